#pragma once
// The open screens and the program's life: showing and unloading screens, the
// two navigation operations, the failure convention and the event loop.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "shell/screen_def.h"

namespace tarvik {

class Platform;

class App {
public:
    explicit App(Platform& platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform() const { return platform_; }

    void start();  // the splash screen
    // Opens the screen in its designed state, or brings the open one to the front.
    Screen& show(ScreenId id);
    void unload(Screen& screen);
    void returnToMain(Screen& caller);
    void quitProgram();
    // A message box naming the error, then the end of the program.
    void fail(const std::wstring& message);

    Screen* find(ScreenId id) const;
    Screen* screenOf(HWND window) const;
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    int run();  // the event loop, until the program ends
    // Handles every waiting event without blocking; tests drive the program with it.
    void handleWaitingEvents();

private:
    friend class Screen;
    void screenDestroyed(Screen& screen);
    void handleEvent(MSG& message);
    void endProgram(int exitCode);
    void releaseClosedScreens();

    Platform& platform_;
    bool oleStarted_ = false;
    std::map<ScreenId, std::unique_ptr<Screen>> open_;
    // Closed screens live on until the handler that closed them has returned.
    std::vector<std::unique_ptr<Screen>> closed_;
    bool ended_ = false;
    int exitCode_ = 0;
};

// The screens' common operations; File menus take them as their handlers.
void ReturnToMain(Screen& caller);
void QuitProgram(Screen& caller);

}  // namespace tarvik
