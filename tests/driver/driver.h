// Drives the real program from outside: starts it, finds its windows,
// clicks, types and reads message boxes, the way a person would.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::e2e {

constexpr int kTwipsPerPixel = 15;  // the tests run at 96 dpi

struct TwipsRect {
  int left, top, width, height;
};

// {left, top, left + width, top + height} in pixels, each rounded as the program rounds it.
RECT toPixels(TwipsRect r);

inline std::string toUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

// Move-only owner of a kernel handle.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) noexcept
      : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { close(); }

  HANDLE get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

 private:
  void close() noexcept {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
  }
  HANDLE handle_ = nullptr;
};

// Move-only owner of a started program; ends it if it still runs.
class Process {
 public:
  // Throws std::system_error when CreateProcessW fails.
  [[nodiscard]] static Process start(const std::wstring& exe, const std::wstring& commandLineArgs = L"",
                       const std::wstring& workDir = L"");

  Process(Process&& other) noexcept
      : process_(std::move(other.process_)), id_(std::exchange(other.id_, 0)) {}
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  DWORD id() const;
  bool waitForExit(DWORD timeoutMs);
  DWORD exitCode() const;
  bool running() const;

 private:
  Process(UniqueHandle process, DWORD id) : process_(std::move(process)), id_(id) {}
  void terminateIfRunning() noexcept;

  UniqueHandle process_;
  DWORD id_ = 0;
};

std::vector<HWND> visibleWindows(DWORD pid);
HWND findWindow(DWORD pid, const std::wstring& caption);
HWND waitForWindow(DWORD pid, const std::wstring& caption, DWORD timeoutMs);
bool waitForWindowGone(DWORD pid, const std::wstring& caption, DWORD timeoutMs);

RECT clientRectOfChild(HWND child);
HWND childAt(HWND top, TwipsRect place);
std::vector<HWND> children(HWND top);

void clickAt(HWND window, POINT clientPoint);
void clickCentre(HWND child);
void clickPlace(HWND top, TwipsRect place);
void doubleClickCentre(HWND child);
void chooseMenu(HWND top, UINT commandId);
void sendCtrlKey(HWND top, WORD virtualKey);

struct MessageBoxInfo {
  HWND window;
  std::wstring title;
  std::wstring text;
  int buttons;
  bool hasIcon;
};
std::optional<MessageBoxInfo> waitForMessageBox(DWORD pid, DWORD timeoutMs);
// The message boxes that programs started by Process::start show now.
std::vector<MessageBoxInfo> openMessageBoxes();
void pressOk(const MessageBoxInfo& box);

std::wstring readFileText(const std::wstring& path);

}  // namespace tarvik::e2e
