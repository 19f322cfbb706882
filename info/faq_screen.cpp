// frmFAQ: the frequently asked questions in a read-only scrolling text.

#include "resources/help_text.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

// Built once on the first call and returned as the same static object. Text1 receives the whole
// help text as its contents, CR LF line ends included. The title label alone uses a fixed colour,
// red; the rest follow the system colours.
const ScreenDef& faqScreen() {
    // Unlike the author screen's menu, neither File item gives a letter here: both pass 0.
    static const ScreenDef screen{
        .id = ScreenId::Faq,
        .name = L"frmFAQ",
        .caption = L"Frequently Asked Questions",
        .clientWidth = 6435,
        .clientHeight = 5190,
        .placement = Placement::SystemChooses,
        .icon = ICO_BOOKS,
        .background = systemColour(COLOR_BTNTEXT),
        .controls =
            {
                {.kind = ControlKind::TextBox, .name = L"Text1", .rect = {360, 960, 5775, 3855}, .tabIndex = 0,
                 .text = kHelpText},
                {.kind = ControlKind::Label, .name = L"Label1", .rect = {1200, 480, 4335, 495}, .tabIndex = 1,
                 .caption = L"Frequently Asked Questions", .font = {L"Roughew-Light", 14.25},
                 .back = systemColour(COLOR_BTNTEXT), .fore = fixedColour(0xFF, 0x00, 0x00)},
            },
        .menus = {{L"File",
                   L"mnuFile",
                   {
                       {L"Back", L"mnuBack", kCommandBack, 0, ReturnToMain},
                       {L"Exit", L"mnuExit", kCommandExit, 0, QuitProgram},
                   }}},
    };
    return screen;
}

}  // namespace tarvik
