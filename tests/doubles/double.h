// What the test doubles share: how they were started, for their records.
#pragma once

#include <windows.h>

#include <string>

#include "../driver/driver.h"

namespace tarvik::doubles {

inline constexpr DWORD kLongPath = 32'768;

inline std::wstring ownPath() {
  std::wstring path(kLongPath, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongPath));
  return path;
}

// The show-window code the starter asked for, or -1 when it asked for none.
inline std::string showState() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : "-1";
}

}  // namespace tarvik::doubles
