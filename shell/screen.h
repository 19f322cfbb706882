#pragma once
// One open screen: the top-level window built from a ScreenDef, its child
// controls, pictures, fonts and timers, and the dispatch of its events to the
// definition's handlers.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/handle.h"
#include "shell/picture.h"
#include "shell/screen_def.h"

namespace tarvik {

class App;
class Oxalen;
class Platform;

// Twips to pixels at 96 dpi, whatever the display's setting.
int toPixels(int twips);
RECT toPixels(const TwipsRect& rect);

class Screen {
public:
    Screen(App& app, const ScreenDef& def);  // the window is created hidden
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const ScreenDef& def() const { return def_; }
    HWND window() const { return window_; }
    App& app() const { return app_; }
    Platform& platform() const;
    Oxalen& oxalen() const;  // this screen's own Oxalen1

    // The whole text of a hidden holder, read from its window now.
    std::string holderText(const wchar_t* name) const;
    HWND controlWindow(const wchar_t* name) const;
    // Where a control stands, in pixels relative to the client area.
    RECT controlRect(const wchar_t* name) const;

    void enableTimer(const wchar_t* name, bool enabled);
    void setTimerInterval(const wchar_t* name, UINT milliseconds);
    bool timerRunning(const wchar_t* name) const;

    void showFirstTime();  // visible, normal, active, focus on the first control in tab order
    void bringToFront();   // restored if minimized, then active, its state kept

private:
    struct Placed;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createWindow();
    void placeControls();
    void paint();
    void eraseBackground(HDC dc);
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onActivate(WPARAM wParam);
    void focusFirstControl();
    const Placed& find(const wchar_t* name) const;
    Placed& find(const wchar_t* name);
    int labelAt(POINT point) const;
    void updateTimer(Placed& timer);

    App& app_;
    const ScreenDef& def_;
    HWND window_ = nullptr;
    std::vector<Placed> controls_;  // parallel to def_.controls; never resized after construction
    Picture background_;
    MenuHandle menu_;
    IconHandle bigIcon_;
    IconHandle smallIcon_;
    std::unique_ptr<Oxalen> oxalen_;
    HWND lastFocus_ = nullptr;
    int pressedLabel_ = -1;

    friend class App;
    AcceleratorTable accelerators_;
};

}  // namespace tarvik
