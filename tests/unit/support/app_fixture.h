#pragma once
// In-process tests: the real screens on the test's own thread, with a platform
// whose message boxes, restarts and detached starts are recorded instead.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app.h"
#include "shell/platform.h"
#include "shell/screen.h"

namespace tarvik::testing {

class TestPlatform : public WindowsPlatform {
public:
    struct MessageBoxCall {
        HWND owner;
        std::wstring text;
        std::wstring title;
        UINT style;
    };
    struct StartCall {
        std::wstring program;
        std::wstring commandLine;
        int showCode;
    };

    std::wstring windowsDirectoryOverride;  // empty: the real one
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<StartCall> detachedStarts;  // recorded, never started
    int restartRequests = 0;

    std::wstring windowsDirectory() override;
    void restartComputer() override { ++restartRequests; }
    void startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) override;
    void messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) override;
};

class AppTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Handles waiting events, then keeps doing so for `milliseconds` more.
    void pump(DWORD milliseconds = 0);
    Screen& open(ScreenId id);
    // Opened and raised above the thread's other windows, so that all it paints can be read back.
    Screen& openInFront(ScreenId id);
    Screen* find(ScreenId id) { return app->find(id); }

    TestPlatform platform;
    std::unique_ptr<App> app = std::make_unique<App>(platform);
};

// A click as the mouse makes it: button down and up at the centre of the window.
void click(HWND window);
// Down, up, double-click message, up: what a double click on a CS_DBLCLKS window delivers.
void doubleClick(HWND window);
// A click at a point of a screen's own surface (labels have no window).
void clickAt(HWND window, POINT clientPoint);

// The definition of a screen's control by name; throws when it has none.
const Control& controlDef(const Screen& screen, std::wstring_view name);
RECT clientRect(HWND window);
std::wstring textOf(HWND window);
// How many of this thread's screens carry that caption.
int windowsCaptioned(const std::wstring& caption);
void expectRect(const RECT& actual, const RECT& expected);
// The child's window rectangle in its parent's client coordinates.
RECT placeOf(HWND child);
// The caption of a menu entry by command, or empty.
std::wstring menuCaption(HWND window, UINT command);
std::vector<std::wstring> menuBarCaptions(HWND window);

// 0x00RRGGBB pixels, top row first.
struct Pixels {
    LONG width = 0;
    LONG height = 0;
    std::vector<uint32_t> data;
    uint32_t at(LONG x, LONG y) const { return data[static_cast<size_t>(y * width + x)]; }
    static uint32_t of(COLORREF colour) { return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour); }
};
// What `draw` paints on a 32-bit bitmap of that size.
Pixels render(LONG width, LONG height, const std::function<void(HDC)>& draw);
// What a window of this thread shows in `area` of its client area, as painted; an area that another
// window covers is not painted.
Pixels shownPixels(HWND window, const RECT& area);

// How many pixels of `shown` differ from `expected` read from `origin` on, leaving out those inside
// `ignored`; the first few are reported as failures.
int differingPixels(const Pixels& shown, const Pixels& expected, POINT origin, const std::vector<RECT>& ignored = {});

// The picture box `name` of `screen` shows its picture one image pixel to one screen pixel from the
// inside's top-left corner, and the picture fills all of the inside that the client area leaves
// visible: the box's back colour shows nowhere.
void expectPictureFillsItsBox(const Screen& screen, const wchar_t* name, int picture);

// A fresh directory under the temporary folder, removed with everything in it at destruction.
class TempDirectory {
public:
    explicit TempDirectory(const std::wstring& nameHint = L"tarvik");
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

std::string readFileBytes(const std::wstring& path);
bool fileExists(const std::wstring& path);

// The thread's top-level screen windows, hidden ones included.
std::vector<HWND> screenWindows();
// Removes a posted WM_QUIT from the queue and gives its exit code, or nothing when none is waiting.
// pump() discards WM_QUIT, so call this before pumping.
std::optional<int> takeQuitMessage();

// The registry-editor double (tests/doubles/fake_regedit.cpp), copied from `editorDouble` into a
// Windows directory of the test's own and set to `mode`: "import", "nothing" or "hang". It records
// how it was started in regedit.record and keeps a copy of the file it was given as regedit.received.
void placeEditorDouble(const std::wstring& editorDouble, const std::wstring& directory, const char* mode);
// regedit.record by key (commandline, cwd, show, arg, missing); empty when the double never ran.
std::map<std::string, std::wstring> editorRecord(const std::wstring& directory);
// Deletes every value the template sets from HKEY_LOCAL_MACHINE, so that finding them later proves an import.
void forgetTemplateValues(std::string_view templateText);

// True when `window` lies above every other screen window of this thread.
bool inFront(HWND window);
// Makes `window` the active window of the test's thread, in front of its other screens and with the
// keyboard focus in it, as a click on its title bar would; false when it does not get there in time.
bool makeActive(App& app, HWND window);

}  // namespace tarvik::testing
