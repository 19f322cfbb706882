// Stands in for start.exe or cmd.exe: appends "<wShowWindow or -1>|<command line>"
// to <its own name>.record beside its own exe (start.record, cmd.record), one line
// for each start.
#include "../driver/driver.h"

#include <string>

using tarvik::e2e::UniqueHandle;

namespace {

constexpr DWORD kLongPath = 32'768;
constexpr int kOpenAttempts = 100;
constexpr DWORD kRetryMs = 20;

std::string toUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring recordPath() {
  std::wstring path(kLongPath, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongPath));
  return path.substr(0, path.find_last_of(L'.')) + L".record";
}

std::string showState() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : "-1";
}

// Another start may hold the file for a moment; it is opened without write sharing.
UniqueHandle openForAppend(const std::wstring& path) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    Sleep(kRetryMs);
  }
  return {};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::string line = showState() + "|" + toUtf8(GetCommandLineW()) + "\n";
  UniqueHandle record = openForAppend(recordPath());
  DWORD written = 0;
  const bool recorded =
      record && WriteFile(record.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
      written == line.size();
  return recorded ? 0 : 1;
}
