// frmAuthor: the author's photograph, biography, mail link and signature.

#include "info/open_link.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

namespace {

// Caption of lblBio; the compiler joins the adjacent wide literals into one string that has no
// line breaks in it.
constexpr wchar_t kBiography[] =
    L"I started writing small programs when I was twelve, on a second-hand computer my father brought home from "
    L"work. Years later, stuck on a slow modem, I began to study how Windows talks to the internet and found that a "
    L"few settings made a real difference. Tarvik grew out of those evenings of testing. I live with my wife, who "
    L"puts up with the late nights, and I still answer every message myself. If Tarvik helped you in any way at "
    L"all, I would really love to hear all about it, too.";

// Click handler of the Label3 control array, hooked up through onArrayClick. It ignores which
// element was clicked and opens the support mailto link through OpenLink, which returns at once
// and asks for the started window to show minimized.
void Label3_Click(Screen& screen, int /*Index*/) { OpenLink(screen, kSupportMailLink, SW_SHOWMINIMIZED); }

}  // namespace

// Builds the definition once, on the first call, as a function-local static. Every call returns
// that same object, so references to it stay valid until the program ends.
const ScreenDef& authorScreen() {
    // Tab order runs picPhoto, lbl3, Label3, lblBio. Only Label3 reacts to a click and is drawn
    // underlined in fixed blue like a link; the other colours come from the user's system colours.
    static const ScreenDef screen{
        .id = ScreenId::Author,
        .name = L"frmAuthor",
        .caption = L"About the Author",
        .clientWidth = 6435,
        .clientHeight = 4005,
        .placement = Placement::SystemChooses,
        .icon = ICO_QUESTION,
        .background = systemColour(COLOR_BTNTEXT),
        .controls =
            {
                {.kind = ControlKind::Picture, .name = L"picPhoto", .rect = {3600, 480, 2475, 2490}, .tabIndex = 0,
                 .picture = IDP_PHOTO, .caption = L"Photograph of the author"},
                {.kind = ControlKind::Label, .name = L"lblBio", .rect = {120, 360, 2895, 2655}, .tabIndex = 3,
                 .caption = kBiography, .back = systemColour(COLOR_MENUTEXT),
                 .fore = systemColour(COLOR_HIGHLIGHTTEXT)},
                {.kind = ControlKind::Label, .name = L"Label3", .rect = {3840, 3360, 1695, 255}, .tabIndex = 2,
                 .caption = SupportMail, .font = {.underline = true}, .back = systemColour(COLOR_BTNTEXT),
                 .fore = fixedColour(0x00, 0x00, 0xFF), .arrayIndex = 0, .onArrayClick = Label3_Click},
                // Beyond the client area's right edge: it shows only in a widened window.
                {.kind = ControlKind::Label, .name = L"lbl3", .rect = {6480, 840, 1695, 375}, .tabIndex = 1,
                 .caption = L"Daniel", .font = {L"BrushArt", 18}, .back = systemColour(COLOR_BTNTEXT),
                 .fore = systemColour(COLOR_HIGHLIGHTTEXT), .arrayIndex = 1},
            },
        .menus = {{L"File",
                   L"mnuFile",
                   {
                       {L"Back to Main", L"mnuBack", kCommandBack, 'B', ReturnToMain},
                       {L"Quit", L"mnuQuit", kCommandExit, 'Q', QuitProgram},
                   }}},
    };
    return screen;
}

}  // namespace tarvik
