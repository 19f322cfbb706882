/*
 * App owns the open screens, keyed by ScreenId, and runs the message loop that drives them. show
 * creates a screen from its definition, runs its onLoad and shows it, or brings an already open
 * screen forward. A destroyed screen moves from open_ to closed_, which is emptied only after each
 * message has been handled, so the Screen outlives the message that destroyed it. ended_ lets the
 * program end only once, whether through quitProgram, fail or the last screen closing, and each of
 * these posts the quit message that stops run.
 */
#include "shell/app.h"

#include <ole2.h>

#include "resources/product.h"
#include "shell/failure.h"
#include "shell/platform.h"

namespace tarvik {

App::App(Platform& platform) : platform_(platform) { oleStarted_ = SUCCEEDED(OleInitialize(nullptr)); }

// ended_ is set before closed_ is cleared, so if screenDestroyed or fail is reached while screens
// are freed, no quit message is posted and no box is shown.
App::~App() {
    for (auto& [id, screen] : open_) {
        closed_.push_back(std::move(screen));
    }
    open_.clear();
    ended_ = true;
    closed_.clear();
    if (oleStarted_) OleUninitialize();
}

void App::start() { show(ScreenId::Start); }

Screen& App::show(ScreenId id) {
    if (Screen* open = find(id)) {
        open->bringToFront();
        return *open;
    }
    // The screen enters open_ before onLoad runs, so a show of the same id from inside onLoad
    // finds it instead of creating a second one.
    auto created = std::make_unique<Screen>(*this, screenDefinition(id));
    Screen& screen = *created;
    open_.emplace(id, std::move(created));
    if (screen.def().onLoad) screen.def().onLoad(screen);
    screen.showFirstTime();
    return screen;
}

void App::unload(Screen& screen) {
    if (screen.window()) DestroyWindow(screen.window());
}

// Choose is shown before the caller goes, so open_ is not left empty and the program does not end.
void App::returnToMain(Screen& caller) {
    show(ScreenId::Choose);
    unload(caller);
}

void App::quitProgram() { endProgram(0); }

void App::fail(const std::wstring& message) {
    if (ended_) return;
    platform_.messageBox(nullptr, message + L"\n\nThe program will now end.", ProductTitle,
                         MB_OK | MB_ICONERROR | MB_TASKMODAL);
    endProgram(1);
}

void App::endProgram(int exitCode) {
    if (ended_) return;
    ended_ = true;
    exitCode_ = exitCode;
    // The windows are gathered first because destroying one may remove its entry from open_ while
    // the loop is still running.
    std::vector<HWND> windows;
    for (const auto& [id, screen] : open_) windows.push_back(screen->window());
    for (HWND window : windows) DestroyWindow(window);
    PostQuitMessage(exitCode);
}

Screen* App::find(ScreenId id) const {
    const auto found = open_.find(id);
    return found == open_.end() ? nullptr : found->second.get();
}

Screen* App::screenOf(HWND window) const {
    for (const auto& [id, screen] : open_) {
        if (screen->window() == window) return screen.get();
    }
    return nullptr;
}

void App::screenDestroyed(Screen& screen) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second.get() == &screen) {
            closed_.push_back(std::move(it->second));
            open_.erase(it);
            break;
        }
    }
    if (open_.empty() && !ended_) {  // the last open screen has closed
        ended_ = true;
        PostQuitMessage(exitCode_);
    }
}

void App::releaseClosedScreens() { closed_.clear(); }

void App::handleEvent(MSG& message) {
    // Shortcuts and Tab belong to the active screen only.
    if (Screen* active = screenOf(GetActiveWindow())) {
        if (active->accelerators_ && TranslateAcceleratorW(active->window(), active->accelerators_.get(), &message)) {
            return;
        }
        if (IsDialogMessageW(active->window(), &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int App::run() {
    MSG message;
    // The loop stops on WM_QUIT (0) and on error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        handleEvent(message);
        releaseClosedScreens();
    }
    releaseClosedScreens();
    return exitCode_;
}

void App::handleWaitingEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        handleEvent(message);
        releaseClosedScreens();
    }
}

void ReturnToMain(Screen& caller) { caller.app().returnToMain(caller); }

void QuitProgram(Screen& caller) { caller.app().quitProgram(); }

}  // namespace tarvik
