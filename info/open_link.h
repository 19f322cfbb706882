#pragma once
// Opening the maker's web page or the support mail address with the user's
// default program, through the platform's "start" program or, where Windows
// has none, the command interpreter's built-in "start".

#include <string_view>

#include "resources/product.h"

namespace tarvik {

class Screen;

inline constexpr wchar_t kHomepageLink[] = TARVIK_WIDE(TARVIK_HOMEPAGE);
inline constexpr wchar_t kSupportMailLink[] = TARVIK_WIDE("mailto:" TARVIK_SUPPORT_MAIL);

// Starts "start <address>" with the given show-window code and returns at once. The start program
// is looked for in the folders of PATH only: the program runs elevated, so a start.exe beside it or
// in the current folder must never run. Without one, the system's cmd.exe runs its own "start".
void OpenLink(Screen& caller, std::wstring_view address, int showCode);

}  // namespace tarvik
