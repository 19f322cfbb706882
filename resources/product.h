#pragma once
// The product's title and the maker's two contact values, each defined once.
// Macros, so that fixed texts can be joined with them at compile time.

#define TARVIK_WIDE_(text) L##text
#define TARVIK_WIDE(text) TARVIK_WIDE_(text)

#define TARVIK_PRODUCT_TITLE "Tarvik 3.0"
#define TARVIK_MAKER_HOST "quellin.test"
#define TARVIK_HOMEPAGE "http://" TARVIK_MAKER_HOST "/soft.htm"
#define TARVIK_SUPPORT_MAIL "help@quellin.test"

namespace tarvik {

inline constexpr wchar_t ProductTitle[] = TARVIK_WIDE(TARVIK_PRODUCT_TITLE);
inline constexpr wchar_t MakerHomepage[] = TARVIK_WIDE(TARVIK_HOMEPAGE);
inline constexpr wchar_t SupportMail[] = TARVIK_WIDE(TARVIK_SUPPORT_MAIL);

}  // namespace tarvik
