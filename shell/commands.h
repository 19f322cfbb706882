#pragma once
// Command numbers of the menu entries. Kept clear of IDOK and IDCANCEL, which
// the dialog manager sends on Enter and Esc. Test drivers post these too.

#include <windows.h>

namespace tarvik {

enum Command : UINT {
    kCommandBack = 100,
    kCommandExit = 101,
    kCommandAboutProduct = 110,
    kCommandAboutAuthor = 111,
    kCommandAboutQuellin = 112,
    kCommandFrequentQuestions = 113,
    kCommandHomepage = 114,
    kCommandSupportMail = 115,
};

// Child control n of a screen (in the order the screen defines them) has this id.
inline constexpr UINT kFirstControlId = 1000;

}  // namespace tarvik
