// frmChoose: the main window, from which the user reaches everything else.

#include "info/open_link.h"
#include "installer/install.h"
#include "installer/oxalen.h"
#include "resources/resource_ids.h"
#include "resources/templates.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

namespace {

// Each picture click goes through App::show, which opens the matching screen or brings the open
// one forward.
void pcWin95_Click(Screen& screen) { screen.app().show(ScreenId::Win95); }
void pcWin98_Click(Screen& screen) { screen.app().show(ScreenId::Win98); }
void pcWinNT_Click(Screen& screen) { screen.app().show(ScreenId::WinNT); }
// txtRestore names the hidden Holder control defined below, whose text is kRestoreTemplate.
void Picture2_Click(Screen& screen) {
    InstallTemplate(screen, {L"txtRestore", L"restore.reg"}, kRestoreConfirmation);
}
// Screen::oxalen throws a Failure unless the screen holds the component; this screen sets
// hasOxalen.
void Picture3_Click(Screen& screen) { screen.oxalen().RestartComputer(); }

void mnuProduct_Click(Screen& screen) { screen.app().show(ScreenId::Product); }
void mnuAuthor_Click(Screen& screen) { screen.app().show(ScreenId::Author); }
void mnuQuellin_Click(Screen& screen) { screen.app().show(ScreenId::Quellin); }
void mnuFAQ_Click(Screen& screen) { screen.app().show(ScreenId::Faq); }
// Both links open through OpenLink with SW_HIDE as the show code.
void mnuHomepage_Click(Screen& screen) { OpenLink(screen, kHomepageLink, SW_HIDE); }
void mnuemail_Click(Screen& screen) { OpenLink(screen, kSupportMailLink, SW_HIDE); }

// The lettering becomes the caption, which is the picture box's window text. A null handler leaves
// the picture unclickable, because onCommand runs only a handler that is set.
Control pictureButton(const wchar_t* name, TwipsRect rect, int tabIndex, int picture, const wchar_t* lettering,
                      bool autoSize, Handler onClick) {
    return {.kind = ControlKind::Picture, .name = name, .rect = rect, .tabIndex = tabIndex, .picture = picture,
            .autoSize = autoSize, .caption = lettering, .onClick = onClick};
}

}  // namespace

// A function-local static builds the definition once, on the first call, and every call returns
// the same object.
const ScreenDef& mainWindow() {
    // Sizes are twips. At the 96-dpi conversion, the 7410 by 4200 client area is 494 by 280
    // pixels. Picture1 has tab index 0 and no handler, so it takes the first focus but does
    // nothing when clicked. The three system pictures size themselves to their bitmaps, so their
    // designed sizes fix only their top-left corners. Line1's width of 3840 - 600 = 3240 and
    // height of 0 make a horizontal line from 40 to 256 pixels at y 208. Exit's 'Q' adds Ctrl+Q as
    // both an accelerator and a caption suffix.
    static const ScreenDef screen{
        .id = ScreenId::Choose,
        .name = L"frmChoose",
        .caption = TARVIK_WIDE("Welcome to " TARVIK_PRODUCT_TITLE),
        .clientWidth = 7410,
        .clientHeight = 4200,
        .placement = Placement::SystemChooses,
        .icon = ICO_SHUTTLE,
        .background = systemColour(COLOR_MENUTEXT),
        .controls =
            {
                pictureButton(L"Picture1", {480, 360, 3450, 2655}, 0, IDP_CHOOSE_TITLE, L"Choose Your Operating System",
                              false, nullptr),
                pictureButton(L"pcWin95", {4080, 480, 3030, 780}, 1, IDP_WIN95, L"Windows 95", true, pcWin95_Click),
                pictureButton(L"pcWin98", {4080, 1440, 3030, 780}, 2, IDP_WIN98, L"Windows 98", true, pcWin98_Click),
                pictureButton(L"pcWinNT", {4080, 2400, 3030, 780}, 3, IDP_WINNT, L"Windows NT", true, pcWinNT_Click),
                pictureButton(L"Picture2", {4080, 3360, 2940, 765}, 4, IDP_RESTORE, L"Restore original settings", false,
                              Picture2_Click),
                {.kind = ControlKind::Holder, .name = L"txtRestore", .rect = {3240, 240, 255, 375}, .tabIndex = 5,
                 .text = kRestoreTemplate},
                pictureButton(L"Picture3", {600, 3360, 3030, 780}, 6, IDP_RESTART, L"Restart the Computer", false,
                              Picture3_Click),
                {.kind = ControlKind::Line, .name = L"Line1", .rect = {600, 3120, 3840 - 600, 0},
                 .fore = systemColour(COLOR_SCROLLBAR)},
            },
        .menus =
            {
                {L"File", L"mnuFile", {{L"Exit", L"mnuExit", kCommandExit, 'Q', QuitProgram}}},
                {L"About",
                 L"mnuAbout",
                 {
                     {L"About Tarvik", L"mnuProduct", kCommandAboutProduct, 0, mnuProduct_Click},
                     {L"About the Author", L"mnuAuthor", kCommandAboutAuthor, 0, mnuAuthor_Click},
                     {L"About Quellin Software", L"mnuQuellin", kCommandAboutQuellin, 0, mnuQuellin_Click},
                 }},
                {L"Help",
                 L"mnuHelp",
                 {
                     {L"Frequently Asked Questions", L"mnuFAQ", kCommandFrequentQuestions, 0, mnuFAQ_Click},
                     {L"Quellin Software Homepage", L"mnuHomepage", kCommandHomepage, 0, mnuHomepage_Click},
                     {L"Technical Support E-mail", L"mnuemail", kCommandSupportMail, 0, mnuemail_Click},
                 }},
            },
        .hasOxalen = true,
        .oxalenDesignRect = {120, 120, 495, 375},
    };
    // Every caller shares this one definition.
    return screen;
}

}  // namespace tarvik
