#pragma once
// A GIF, JPEG or BMP picture kept as a resource, decoded by the platform and
// drawn one image pixel per screen pixel.

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

namespace tarvik {

class Picture {
public:
    Picture() = default;
    explicit Picture(int resource);  // throws Failure when missing or undecodable
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    explicit operator bool() const { return picture_ != nullptr; }
    SIZE size() const { return size_; }
    // Draws at its own size with its top-left corner at (x, y), cut by the DC's clipping.
    void draw(HDC dc, int x, int y) const;

private:
    IPicture* picture_ = nullptr;
    HBITMAP bitmap_ = nullptr;  // owned by picture_
    SIZE size_{};
};

}  // namespace tarvik
