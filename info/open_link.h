#pragma once
// Opening the maker's web page or the support mail address with the user's
// default program, through the platform's "start" program.

#include <string_view>

#include "resources/product.h"

namespace tarvik {

class Screen;

inline constexpr wchar_t kHomepageLink[] = TARVIK_WIDE(TARVIK_HOMEPAGE);
inline constexpr wchar_t kSupportMailLink[] = TARVIK_WIDE("mailto:" TARVIK_SUPPORT_MAIL);

// Starts "start <address>" with the given show-window code and returns at once.
void OpenLink(Screen& caller, std::wstring_view address, int showCode);

}  // namespace tarvik
