// frmstart: the splash picture for three seconds, then the main window.

#include "resources/resource_ids.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

namespace {

void Form_Load(Screen& screen) {
    screen.enableTimer(L"Timer1", true);
    screen.setTimerInterval(L"Timer1", 3000);
}

// Stopping the timer first makes the hand-over happen once, however long it takes.
void Timer1_Timer(Screen& screen) {
    screen.setTimerInterval(L"Timer1", 0);
    screen.app().show(ScreenId::Choose);
    screen.app().unload(screen);
}

}  // namespace

const ScreenDef& splashScreen() {
    static const ScreenDef screen{
        .id = ScreenId::Start,
        .name = L"frmstart",
        .caption = L"Loading...",
        .clientWidth = 2820,
        .clientHeight = 4740,
        .placement = Placement::CentreScreen,
        .framed = false,
        .icon = ICO_DART,
        .background = systemColour(COLOR_MENUTEXT),
        .controls =
            {
                {.kind = ControlKind::Picture, .name = L"Picture1", .rect = {0, -360, 2910, 5160}, .tabIndex = 0,
                 .picture = IDP_SPLASH, .border = Border::Sunken, .caption = L"Quellin Tarvik VER 3.0"},
                {.kind = ControlKind::Timer, .name = L"Timer1", .onTimer = Timer1_Timer},
            },
        .onLoad = Form_Load,
    };
    return screen;
}

}  // namespace tarvik
