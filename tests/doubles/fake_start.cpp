// Stands in for start.exe or cmd.exe: appends "<wShowWindow or -1>|<command line>"
// to <its own name>.record beside its own exe (start.record, cmd.record), one line
// for each start.
#include "double.h"

#include <string>

using tarvik::doubles::ownPath;
using tarvik::doubles::showState;
using tarvik::e2e::toUtf8;
using tarvik::e2e::UniqueHandle;

namespace {

constexpr int kOpenAttempts = 100;
constexpr DWORD kRetryMs = 20;

std::wstring recordPath() {
  const std::wstring path = ownPath();
  return path.substr(0, path.find_last_of(L'.')) + L".record";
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
