/*
 * Owned wraps one platform handle and closes it exactly once. A traits type supplies the value
 * type, the value that means "nothing" and the close call, and each alias below pairs Owned with
 * one such traits type. Ownership moves and is never copied; release hands the value out without
 * closing it.
 */
#pragma once
// Move-only owners of the platform's handles.

#include <windows.h>

#include <utility>

namespace tarvik {

template <typename Traits>
class Owned {
public:
    using Value = typename Traits::Value;

    Owned() = default;
    explicit Owned(Value value) : value_(value) {}
    // The source is left empty, so its destructor closes nothing.
    Owned(Owned&& other) noexcept : value_(std::exchange(other.value_, Traits::empty())) {}
    Owned& operator=(Owned&& other) noexcept {
        // reset closes the handle held here before taking the other's value. Self-assignment is
        // skipped so that the handle still held is not closed.
        if (this != &other) reset(std::exchange(other.value_, Traits::empty()));
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    Value get() const { return value_; }
    Value release() { return std::exchange(value_, Traits::empty()); }
    explicit operator bool() const { return value_ != Traits::empty(); }
    // Closing is skipped for the empty value, so resetting an empty owner, or constructing one
    // from an empty value, does nothing.
    void reset(Value value = Traits::empty()) {
        if (value_ != Traits::empty()) Traits::close(value_);
        value_ = value;
    }

private:
    Value value_ = Traits::empty();
};

struct KernelHandleTraits {
    using Value = HANDLE;
    static Value empty() { return nullptr; }
    static void close(Value h) { CloseHandle(h); }
};
// File handles count INVALID_HANDLE_VALUE as empty, the value CreateFile returns on failure, where
// the other kernel handles use null.
struct FileHandleTraits {
    using Value = HANDLE;
    static Value empty() { return INVALID_HANDLE_VALUE; }
    static void close(Value h) { CloseHandle(h); }
};
struct GdiObjectTraits {
    using Value = HGDIOBJ;
    static Value empty() { return nullptr; }
    static void close(Value h) { DeleteObject(h); }
};
struct MenuTraits {
    using Value = HMENU;
    static Value empty() { return nullptr; }
    static void close(Value h) { DestroyMenu(h); }
};
struct AcceleratorTraits {
    using Value = HACCEL;
    static Value empty() { return nullptr; }
    static void close(Value h) { DestroyAcceleratorTable(h); }
};
struct IconTraits {
    using Value = HICON;
    static Value empty() { return nullptr; }
    static void close(Value h) { DestroyIcon(h); }
};
struct RegistryKeyTraits {
    using Value = HKEY;
    static Value empty() { return nullptr; }
    static void close(Value h) { RegCloseKey(h); }
};

using KernelHandle = Owned<KernelHandleTraits>;
using FileHandle = Owned<FileHandleTraits>;
using GdiObject = Owned<GdiObjectTraits>;
using MenuHandle = Owned<MenuTraits>;
using AcceleratorTable = Owned<AcceleratorTraits>;
using IconHandle = Owned<IconTraits>;
using RegistryKey = Owned<RegistryKeyTraits>;

}  // namespace tarvik
