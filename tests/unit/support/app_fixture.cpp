/*
 * Supports in-process tests of the real screens. TestPlatform records message boxes, detached
 * starts and restart requests instead of carrying them out, and AppTest owns an App built on that
 * platform and drives its event handling through pump(). Free helpers send mouse messages, read
 * window text, menus and placement, and capture painted pixels by drawing into a 32-bit DIB
 * section. Those captures are compared with a picture's own rendering. Other helpers manage a
 * temporary directory, the registry-editor double's files and the registry values a template sets.
 * Screens are found among the calling thread's top-level windows of class TarvikScreen, so the
 * window helpers only see screens of the test's own thread.
 */
#include "app_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "installer/install.h"
#include "shell/picture.h"

namespace tarvik::testing {

std::wstring TestPlatform::windowsDirectory() {
    // An empty override falls through to the real platform's directory, so tests that never set it
    // see the real one.
    return windowsDirectoryOverride.empty() ? WindowsPlatform::windowsDirectory() : windowsDirectoryOverride;
}

void TestPlatform::startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) {
    // Only recorded: nothing is launched, and tests read the program, command line and show code
    // back from detachedStarts.
    detachedStarts.push_back({program, commandLine, showCode});
}

void TestPlatform::messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) {
    // Recorded without showing anything, so no modal box ever blocks the test thread.
    messageBoxes.push_back({owner, text, title, style});
}

void AppTest::TearDown() {
    // The App is destroyed first so that its windows are gone before the queue is drained, and
    // what their destruction posts is removed as well.
    app.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {  // a posted WM_QUIT must not reach the next test
    }
}

void AppTest::pump(DWORD milliseconds) {
    // Even with zero milliseconds the loop body runs once, so waiting events are always handled
    // before the deadline is checked.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        app->handleWaitingEvents();
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        // Sleeps until input arrives or the deadline passes instead of spinning. The remaining
        // time is at most the milliseconds asked for, so it fits a DWORD.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

Screen& AppTest::open(ScreenId id) {
    Screen& screen = app->show(id);
    // Lets creation and first-paint messages be handled before the caller inspects the screen.
    pump();
    return screen;
}

Screen& AppTest::openInFront(ScreenId id) {
    Screen& screen = open(id);
    // HWND_TOP raises the screen above the thread's other windows, and the next pump handles the
    // repainting that this causes.
    SetWindowPos(screen.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    pump();
    return screen;
}

namespace {

LPARAM centreOf(HWND window) {
    const RECT client = clientRect(window);
    // Client coordinates packed as a mouse-message lParam; a 200x50 client gives x 100, y 25.
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

}  // namespace

void click(HWND window) {
    const LPARAM centre = centreOf(window);
    // Sent, not posted, so the window has handled both messages before click returns. The up
    // message carries no button flags because no button is held any more.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
}

void doubleClick(HWND window) {
    const LPARAM centre = centreOf(window);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
}

void clickAt(HWND window, POINT clientPoint) {
    const LPARAM point = MAKELPARAM(clientPoint.x, clientPoint.y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
}

const Control& controlDef(const Screen& screen, std::wstring_view name) {
    // Controls are searched in definition order, so with duplicate names the first one wins.
    for (const Control& control : screen.def().controls) {
        if (name == control.name) return control;
    }
    throw std::logic_error("no such control");
}

RECT clientRect(HWND window) {
    // A client rectangle always has left and top 0, so right and bottom are the width and height.
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

std::wstring textOf(HWND window) {
    // One extra character for the terminating null that GetWindowTextW writes, then shrunk to the
    // count actually copied; a caption "File" gives a buffer of 5, resized to 4.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

int windowsCaptioned(const std::wstring& caption) {
    int count = 0;
    for (HWND window : screenWindows()) count += textOf(window) == caption ? 1 : 0;
    return count;
}

Pixels render(LONG width, LONG height, const std::function<void(HDC)>& draw) {
    BITMAPINFO info{};
    // The negative height makes a top-down bitmap, so the first row in memory is the top row as
    // Pixels expects. 32 bits per pixel lets each pixel be read as one uint32_t.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The screen DC only served as the model for the memory DC and the DIB section.
    ReleaseDC(nullptr, screen);
    Pixels pixels{width, height, {}};
    // If the bitmap could not be made, pixels keeps its width and height with no data, and draw is
    // never called.
    if (target && bits) {
        HGDIOBJ previous = SelectObject(memory, target);
        draw(memory);
        // Flushes GDI's batched drawing so the bits read next hold everything draw painted.
        GdiFlush();
        const auto* first = static_cast<const uint32_t*>(bits);
        pixels.data.assign(first, first + width * height);
        // Clears the top byte, which is not part of the colour, so values compare directly with
        // Pixels::of.
        for (uint32_t& pixel : pixels.data) pixel &= 0x00FFFFFF;
        // The memory DC's original bitmap is restored before the DIB section is deleted, since a
        // bitmap still selected into a DC cannot be deleted.
        SelectObject(memory, previous);
        DeleteObject(target);
    }
    DeleteDC(memory);
    return pixels;
}

Pixels shownPixels(HWND window, const RECT& area) {
    HDC windowDc = GetDC(window);
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    Pixels shown =
        render(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, windowDc, area.left, area.top, SRCCOPY); });
    ReleaseDC(window, windowDc);
    return shown;
}

void expectPictureFillsItsBox(const Screen& screen, const wchar_t* name, int picture) {
    SCOPED_TRACE(name);
    const HWND box = screen.controlWindow(name);
    // Forces any pending painting of the screen and the box now, so the capture reads finished
    // output.
    UpdateWindow(screen.window());
    UpdateWindow(box);
    const Picture decoded(picture);
    // The reference is the picture drawn alone at 0,0 on a bitmap of exactly its size.
    const Pixels expected = render(decoded.size().cx, decoded.size().cy, [&](HDC dc) { decoded.draw(dc, 0, 0); });

    // The inside of the box that the screen's client area leaves visible, in box coordinates.
    RECT visible = clientRect(box);
    RECT screenClient = clientRect(screen.window());
    // Mapping two POINTs converts the RECT's two corners from the screen's client coordinates into
    // the box's.
    MapWindowPoints(screen.window(), box, reinterpret_cast<POINT*>(&screenClient), 2);
    // For a box whose inside is 200x150 but whose last 20 rows lie below the screen's client area,
    // visible ends at bottom 130.
    IntersectRect(&visible, &visible, &screenClient);
    // ASSERT returns from this helper, so an empty area stops the check instead of comparing
    // nothing.
    ASSERT_FALSE(IsRectEmpty(&visible));
    EXPECT_LE(visible.right, decoded.size().cx) << "the back colour shows right of the picture";
    EXPECT_LE(visible.bottom, decoded.size().cy) << "the back colour shows below the picture";
    // Clamped so that the comparison never reads past the reference picture, even after the checks
    // above have failed.
    visible.right = std::min(visible.right, decoded.size().cx);
    visible.bottom = std::min(visible.bottom, decoded.size().cy);

    // The origin is visible's top-left because the capture starts there, while the reference
    // starts at the picture's own 0,0.
    EXPECT_EQ(differingPixels(shownPixels(box, visible), expected, {visible.left, visible.top}), 0);
}

int differingPixels(const Pixels& shown, const Pixels& expected, POINT origin, const std::vector<RECT>& ignored) {
    int mismatches = 0;
    for (LONG y = 0; y < shown.height; ++y) {
        for (LONG x = 0; x < shown.width; ++x) {
            // Captured pixel x,y is compared with reference pixel origin+x, origin+y, and ignored
            // rectangles are in these reference coordinates. The reference must cover that range,
            // because at() does not check bounds.
            const POINT at{origin.x + x, origin.y + y};
            const auto inside = [&](const RECT& rect) { return PtInRect(&rect, at) != FALSE; };
            if (std::any_of(ignored.begin(), ignored.end(), inside)) continue;
            // Every mismatch is counted, but only the first three are reported as failures, so a
            // wholly wrong capture gives a count rather than a flood of messages.
            if (shown.at(x, y) != expected.at(at.x, at.y) && ++mismatches <= 3) {
                ADD_FAILURE() << "pixel " << at.x << "," << at.y << " shows " << std::hex << shown.at(x, y)
                              << " instead of " << expected.at(at.x, at.y);
            }
        }
    }
    return mismatches;
}

void expectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

RECT placeOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Converts both corners from screen coordinates to the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring menuCaption(HWND window, UINT command) {
    // The buffer is zeroed so that an unknown command yields an empty caption; captions longer
    // than 255 characters are cut.
    wchar_t caption[256] = {};
    GetMenuStringW(GetMenu(window), command, caption, 256, MF_BYCOMMAND);
    return caption;
}

std::vector<std::wstring> menuBarCaptions(HWND window) {
    std::vector<std::wstring> captions;
    HMENU bar = GetMenu(window);
    // Reads by position, so submenus such as File, which have no command id, are still named.
    for (int index = 0; index < GetMenuItemCount(bar); ++index) {
        wchar_t caption[256] = {};
        GetMenuStringW(bar, index, caption, 256, MF_BYPOSITION);
        captions.push_back(caption);
    }
    return captions;
}

TempDirectory::TempDirectory(const std::wstring& nameHint) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    for (unsigned attempt = 0;; ++attempt) {
        // Process id, tick count and attempt number together keep parallel runs apart. If creation
        // fails, for example because the name exists, the next attempt number is tried.
        path_ = std::wstring(base) + nameHint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    }
}

TempDirectory::~TempDirectory() {
    // Leave the directory first: removing the current directory fails.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);
    // Failures to list or remove the tree are collected here and not thrown out of the destructor.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        // Attributes such as read-only are cleared first so that they do not stand in the way of
        // removal.
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    // Binary mode keeps bytes as stored, and a missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<HWND> screenWindows() {
    std::vector<HWND> windows;
    // EnumThreadWindows visits only the calling thread's top-level windows; the vector travels
    // through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t className[32] = {};
            // Class names of 32 characters or more are cut by the buffer and so never match.
            GetClassNameW(window, className, 32);
            if (std::wstring_view(className) == L"TarvikScreen") {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            // TRUE keeps the enumeration going over every window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::optional<int> takeQuitMessage() {
    MSG message;
    // Filters on WM_QUIT alone, so other queued messages stay for later pumping.
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return std::nullopt;
    return static_cast<int>(message.wParam);
}

void placeEditorDouble(const std::wstring& editorDouble, const std::wstring& directory, const char* mode) {
    // FALSE overwrites an existing regedit.exe. A failed copy returns from the helper before the
    // mode file is written.
    ASSERT_TRUE(CopyFileW(editorDouble.c_str(), (directory + L"\\regedit.exe").c_str(), FALSE));
    // The temporary stream closes at the end of the statement, so the mode file is complete before
    // the double can run.
    std::ofstream(std::filesystem::path(directory + L"\\regedit.mode"), std::ios::binary) << mode;
}

std::map<std::string, std::wstring> editorRecord(const std::wstring& directory) {
    std::map<std::string, std::wstring> record;
    // A missing record file reads as empty and gives an empty map.
    std::istringstream lines(readFileBytes(directory + L"\\regedit.record"));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        // Lines without '=' are skipped; the key ends at the first '=', so values may contain more
        // of them.
        if (equals == std::string::npos) continue;
        const std::string value = line.substr(equals + 1);
        std::wstring wide(value.size(), L'\0');
        // Converts the UTF-8 value to UTF-16. UTF-16 never needs more units than UTF-8 bytes, so
        // value.size() is enough, and the result is resized to what was written.
        wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, value.data(), static_cast<int>(value.size()),
                                                            wide.data(), static_cast<int>(wide.size()))));
        // A later line with the same key overwrites an earlier one.
        record[line.substr(0, equals)] = wide;
    }
    return record;
}

void forgetTemplateValues(std::string_view templateText) {
    for (const TemplateValue& value : templateValues(templateText)) {
        HKEY key = nullptr;
        // KEY_WOW64_64KEY opens the 64-bit registry view whatever the test's own bitness. Keys
        // that cannot be opened are skipped.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, value.key.c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueW(key, value.name.c_str());
            RegCloseKey(key);
        }
    }
}

bool inFront(HWND window) {
    std::vector<HWND> others = screenWindows();
    std::erase(others, window);
    // Walks down the z-order from the window, removing every screen below it; any screen left must
    // be above.
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
        std::erase(others, below);
    }
    return others.empty();
}

bool makeActive(App& app, HWND window) {
    BringWindowToTop(window);
    SetForegroundWindow(window);
    // The window system may still deliver what the change set off; wait for the settled state.
    const ULONGLONG deadline = GetTickCount64() + 2000;
    for (;;) {
        app.handleWaitingEvents();
        // Settled means active, holding the keyboard focus and above every other screen of the
        // thread.
        if (GetActiveWindow() == window && GetFocus() != nullptr && inFront(window)) return true;
        if (GetTickCount64() >= deadline) return false;
        // Waits up to 20 ms for input before checking again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

}  // namespace tarvik::testing
