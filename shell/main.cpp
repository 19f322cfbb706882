// Tarvik: the splash screen first; everything else follows from the screens' handlers.

#include <windows.h>

#include "shell/app.h"
#include "shell/failure.h"
#include "shell/platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tarvik::WindowsPlatform platform;
    tarvik::App app(platform);
    try {
        app.start();
    } catch (...) {
        app.fail(tarvik::describeCurrentException());
    }
    return app.run();
}
