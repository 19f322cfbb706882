// frmQuellin: the maker's logo, its web page as a link, and its mail address.

#include "info/open_link.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

namespace {

// Plain onClick handler of Label2. It opens kHomepageLink, the very string Label2 shows, through
// OpenLink and asks for a minimized window; OpenLink returns without waiting.
void Label2_Click(Screen& screen) { OpenLink(screen, kHomepageLink, SW_SHOWMINIMIZED); }

}  // namespace

// One static definition, built on the first call. Unlike the other information screens, it is
// centred on its owner and draws the logo picture over a fixed black background.
const ScreenDef& quellinScreen() {
    // Only Label2 reacts to clicks. Label3 just shows "e-mail to : " joined with the support
    // address at compile time, so the address is text only here.
    static const ScreenDef screen{
        .id = ScreenId::Quellin,
        .name = L"frmQuellin",
        .caption = L"About the Quellin Group",
        .clientWidth = 6330,
        .clientHeight = 4170,
        .placement = Placement::CentreOwner,
        .icon = ICO_WATCH,
        .background = fixedColour(0x00, 0x00, 0x00),
        .backgroundPicture = IDP_LOGO,
        .controls =
            {
                {.kind = ControlKind::Label, .name = L"Label1", .rect = {1080, 1920, 2775, 615}, .tabIndex = 0,
                 .caption = L"Click on the URL to visit our site!", .back = systemColour(COLOR_BTNTEXT),
                 .fore = fixedColour(0xFF, 0xFF, 0xFF)},
                {.kind = ControlKind::Label, .name = L"Label2", .rect = {360, 2760, 5775, 615}, .tabIndex = 1,
                 .caption = kHomepageLink, .font = {L"Arial", 18}, .back = systemColour(COLOR_BTNTEXT),
                 .fore = fixedColour(0xFF, 0x80, 0x00), .onClick = Label2_Click},
                {.kind = ControlKind::Label, .name = L"Label3", .rect = {600, 3600, 4695, 255}, .tabIndex = 2,
                 .caption = TARVIK_WIDE("e-mail to : " TARVIK_SUPPORT_MAIL), .back = fixedColour(0x00, 0x00, 0x00),
                 .fore = fixedColour(0xFF, 0x80, 0x00)},
            },
        .menus = {{L"File",
                   L"mnuFile",
                   {
                       {L"Back to Main", L"mnuBack", kCommandBack, 0, ReturnToMain},
                       {L"Exit", L"mnuExit", kCommandExit, 0, QuitProgram},
                   }}},
    };
    return screen;
}

}  // namespace tarvik
