// The splash screen and the main window as built: frames, sizes, layout,
// focus, menus, and the splash's hand-over to the main window.

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace tarvik::testing {
namespace {

class ShellTest : public AppTest {
protected:
    // Handles events until `done` holds or the bound has passed; true when it held.
    bool pumpUntil(const std::function<bool()>& done, DWORD bound) {
        const ULONGLONG deadline = GetTickCount64() + bound;
        while (!done()) {
            if (GetTickCount64() >= deadline) return false;
            pump(20);
        }
        return true;
    }
};

// Opens the splash with its timer stopped, so that a slow test never sees the hand-over.
Screen& holdSplash(App& app) {
    Screen& splash = app.show(ScreenId::Start);
    // An interval of 0 keeps the splash on screen however long a test runs.
    splash.setTimerInterval(L"Timer1", 0);
    return splash;
}

// Every bit in a Required mask must be set and every bit in a Forbidden mask clear. client is the
// client-area size in pixels, and centred compares the outer rectangle with the screen.
struct WindowCase {
    ScreenId id;
    const wchar_t* caption;
    SIZE client;
    DWORD styleRequired;
    DWORD styleForbidden;
    DWORD exStyleRequired;
    DWORD exStyleForbidden;
    bool centred;
    bool hasMenu;
};

// The splash is a frameless popup tool window. The main window has a caption, a sizing frame and a
// minimize box, but no maximize box.
const WindowCase kWindows[] = {
    {ScreenId::Start, L"Loading...", {188, 316}, WS_POPUP,
     WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW,
     WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME, true, false},
    {ScreenId::Choose, L"Welcome to Tarvik 3.0", {494, 280}, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX,
     WS_MAXIMIZEBOX | WS_POPUP, 0, WS_EX_TOOLWINDOW, false, true},
};

TEST_F(ShellTest, SplashAndMainWindowHaveTheirFramesAndSizes) {
    // The splash is held so that both windows exist together when they are checked.
    holdSplash(*app);
    open(ScreenId::Choose);
    for (const WindowCase& expected : kWindows) {
        SCOPED_TRACE(expected.caption);
        const HWND window = find(expected.id)->window();
        EXPECT_EQ(textOf(window), expected.caption);
        const RECT client = clientRect(window);
        EXPECT_EQ(client.right, expected.client.cx);
        EXPECT_EQ(client.bottom, expected.client.cy);

        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        EXPECT_EQ(style & expected.styleRequired, expected.styleRequired);
        EXPECT_EQ(style & expected.styleForbidden, 0u);
        EXPECT_EQ(exStyle & expected.exStyleRequired, expected.exStyleRequired);
        EXPECT_EQ(exStyle & expected.exStyleForbidden, 0u);
        EXPECT_EQ(GetMenu(window) != nullptr, expected.hasMenu);
        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);  // no owner: a taskbar button of its own unless a tool window
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(IsIconic(window));
        EXPECT_FALSE(IsZoomed(window));
        EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        if (expected.centred) {
            RECT outer;
            GetWindowRect(window, &outer);
            // A centred window's left and right edges sum to the screen width. On a 1024-pixel
            // screen, a 200-wide window at 412 to 612 gives 1024, and 1 pixel is allowed for
            // rounding.
            EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
            EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
        }
    }
}

// Windows enlarges the windows of a program that is not DPI-aware as a whole, so that its pictures
// keep filling their boxes; Wine reads none of this, so only the manifest can show it.
TEST(ProgramManifest, LeavesDisplayScalingToWindowsWithSharpText) {
    // Loaded as a data file, so no code in the program runs. Type 24 with ID 1 is the manifest
    // resource.
    HMODULE program = LoadLibraryExW(TARVIK_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_TRUE(found);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    // The bytes are copied before FreeLibrary, because the locked pointer points into the loaded
    // module.
    const std::string manifest(bytes, SizeofResource(program, found));
    FreeLibrary(program);
    EXPECT_NE(manifest.find(R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">false</dpiAware>)"),
              std::string::npos);
    EXPECT_NE(manifest.find(R"(<gdiScaling xmlns="http://schemas.microsoft.com/SMI/2017/WindowsSettings">true</gdiScaling>)"),
              std::string::npos);
    // A dpiAwareness element would take precedence over dpiAware, so none may be present.
    EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos);
}

// box minus inside gives the border: main Picture1 is 230 wide and 228 inside, one pixel a side
// for the flat border. The splash Picture1 is 194 wide and 190 inside, two pixels a side for the
// sunken edge.
struct PlacementCase {
    ScreenId id;
    const wchar_t* name;
    RECT box;     // client pixels of the screen
    SIZE inside;  // the box less its border
    bool sunken;  // else the flat one-pixel border
};

const PlacementCase kPlacements[] = {
    {ScreenId::Start, L"Picture1", {0, -24, 194, 320}, {190, 340}, true},
    {ScreenId::Choose, L"Picture1", {32, 24, 262, 201}, {228, 175}, false},
    {ScreenId::Choose, L"pcWin95", {272, 32, 474, 84}, {200, 50}, false},
    {ScreenId::Choose, L"pcWin98", {272, 96, 474, 148}, {200, 50}, false},
    {ScreenId::Choose, L"pcWinNT", {272, 160, 474, 212}, {200, 50}, false},
    {ScreenId::Choose, L"Picture2", {272, 224, 468, 275}, {194, 49}, false},
    {ScreenId::Choose, L"Picture3", {40, 224, 242, 276}, {200, 50}, false},
};

TEST_F(ShellTest, PictureBoxesStandWhereDesignedAndStayWhenTheWindowGrows) {
    holdSplash(*app);
    Screen& main = open(ScreenId::Choose);
    // Round 0 checks the layout as opened and round 1 after the main window has grown by 150 by
    // 120 pixels. The boxes must not move or resize.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as opened" : "after growing the windows");
        for (const PlacementCase& expected : kPlacements) {
            SCOPED_TRACE(expected.name);
            const Screen& screen = *find(expected.id);
            const HWND box = screen.controlWindow(expected.name);
            expectRect(placeOf(box), expected.box);
            expectRect(screen.controlRect(expected.name), expected.box);
            const RECT inside = clientRect(box);
            EXPECT_EQ(inside.right, expected.inside.cx);
            EXPECT_EQ(inside.bottom, expected.inside.cy);
            const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
            const LONG_PTR exStyle = GetWindowLongPtrW(box, GWL_EXSTYLE);
            EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, expected.sunken);
            EXPECT_EQ((style & WS_BORDER) != 0, !expected.sunken);
            EXPECT_TRUE(IsWindowVisible(box));
        }
        // Grow only the main window: the splash has no frame to drag.
        RECT outer;
        GetWindowRect(main.window(), &outer);
        SetWindowPos(main.window(), nullptr, 0, 0, outer.right - outer.left + 150, outer.bottom - outer.top + 120,
                     SWP_NOMOVE | SWP_NOZORDER);
        pump();
    }
    // The holder of the restore text stays hidden through the resize.
    EXPECT_FALSE(IsWindowVisible(main.controlWindow(L"txtRestore")));
}

TEST_F(ShellTest, FocusStartsOnTheTitleAndTabCyclesThePictureBoxes) {
    Screen& main = open(ScreenId::Choose);
    const std::vector<HWND> cycle = {
        main.controlWindow(L"Picture1"), main.controlWindow(L"pcWin95"),  main.controlWindow(L"pcWin98"),
        main.controlWindow(L"pcWinNT"),  main.controlWindow(L"Picture2"), main.controlWindow(L"Picture3"),
    };
    ASSERT_TRUE(makeActive(*app, main.window()));
    // Activation puts the focus on the first box in the cycle.
    EXPECT_EQ(GetFocus(), cycle[0]);

    // The order the dialog manager follows for Tab and Shift+Tab; hidden txtRestore is not in it.
    for (size_t index = 0; index < cycle.size(); ++index) {
        SCOPED_TRACE(index);
        // The modulo closes the ring, so Tab from Picture3 leads back to Picture1, and Shift+Tab
        // goes the other way.
        EXPECT_EQ(GetNextDlgTabItem(main.window(), cycle[index], FALSE), cycle[(index + 1) % cycle.size()]);
        EXPECT_EQ(GetNextDlgTabItem(main.window(), cycle[(index + 1) % cycle.size()], TRUE), cycle[index]);
    }

    // The event loop hands Tab to the dialog manager: from the last button back to the first.
    ASSERT_TRUE(makeActive(*app, main.window()));
    SetFocus(cycle.back());
    PostMessageW(cycle.back(), WM_KEYDOWN, VK_TAB, 1);
    // In WM_KEYUP's lParam, bits 30 and 31 mark the key as previously down and now released, with
    // a repeat count of 1.
    PostMessageW(cycle.back(), WM_KEYUP, VK_TAB, 0xC0000001);
    pump();
    EXPECT_EQ(GetActiveWindow(), main.window());
    EXPECT_EQ(GetFocus(), cycle.front());
}

TEST_F(ShellTest, MainWindowMenusHoldTheirEntriesAndOnlyExitHasAShortcut) {
    struct Entry {
        const wchar_t* caption;
        UINT command;
    };
    struct MenuCase {
        const wchar_t* caption;
        std::vector<Entry> entries;
    };
    const std::vector<MenuCase> expected = {
        {L"File", {{L"Exit\tCtrl+Q", kCommandExit}}},
        {L"About",
         {{L"About Tarvik", kCommandAboutProduct},
          {L"About the Author", kCommandAboutAuthor},
          {L"About Quellin Software", kCommandAboutQuellin}}},
        {L"Help",
         {{L"Frequently Asked Questions", kCommandFrequentQuestions},
          {L"Quellin Software Homepage", kCommandHomepage},
          {L"Technical Support E-mail", kCommandSupportMail}}},
    };
    Screen& main = open(ScreenId::Choose);
    HMENU bar = GetMenu(main.window());
    ASSERT_EQ(menuBarCaptions(main.window()),
              (std::vector<std::wstring>{expected[0].caption, expected[1].caption, expected[2].caption}));
    for (int menu = 0; menu < 3; ++menu) {
        SCOPED_TRACE(expected[menu].caption);
        HMENU popup = GetSubMenu(bar, menu);
        ASSERT_TRUE(popup);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected[menu].entries.size()));
        for (int entry = 0; entry < GetMenuItemCount(popup); ++entry) {
            const Entry& want = expected[menu].entries[static_cast<size_t>(entry)];
            SCOPED_TRACE(want.caption);
            wchar_t caption[128] = {};
            GetMenuStringW(popup, static_cast<UINT>(entry), caption, 128, MF_BYPOSITION);
            EXPECT_STREQ(caption, want.caption);  // no '&', and a tab only before the one shortcut
            EXPECT_EQ(GetMenuItemID(popup, entry), want.command);
            // No entry may be checked, greyed, disabled, a separator, a submenu or a column break.
            EXPECT_EQ(GetMenuState(popup, static_cast<UINT>(entry), MF_BYPOSITION) &
                          (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK),
                      0u);
        }
    }
}

TEST_F(ShellTest, SplashHandsOverToTheMainWindowOnceAfterThreeSeconds) {
    const ULONGLONG started = GetTickCount64();
    app->start();
    Screen* splash = find(ScreenId::Start);
    ASSERT_TRUE(splash);
    const HWND splashWindow = splash->window();
    EXPECT_TRUE(IsWindowVisible(splashWindow));
    EXPECT_TRUE(splash->timerRunning(L"Timer1"));
    EXPECT_EQ(screenWindows().size(), 1u);  // nothing else at start

    // After 2 s the splash must still be the same screen, with no main window yet.
    pump(2000);
    EXPECT_EQ(find(ScreenId::Start), splash);
    EXPECT_FALSE(find(ScreenId::Choose)) << "handed over early";

    ASSERT_TRUE(pumpUntil([&] { return find(ScreenId::Choose) != nullptr; }, 3000));
    // At least 2950 ms must have passed since start, which allows for tick granularity.
    EXPECT_GE(GetTickCount64() - started, 2950u);
    EXPECT_FALSE(find(ScreenId::Start));
    EXPECT_FALSE(IsWindow(splashWindow));
    const HWND mainWindow = find(ScreenId::Choose)->window();
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    EXPECT_EQ(screenWindows(), std::vector<HWND>{mainWindow});

    // A second tick would show a main window again: close it, keep another screen open, and wait.
    open(ScreenId::Faq);
    SendMessageW(mainWindow, WM_CLOSE, 0, 0);
    pump(3500);
    EXPECT_FALSE(find(ScreenId::Choose));
    EXPECT_FALSE(find(ScreenId::Start));
    EXPECT_EQ(screenWindows().size(), 1u);
    EXPECT_FALSE(app->ended());
}

TEST_F(ShellTest, ClosingTheSplashBeforeItsTickEndsTheProgram) {
    app->start();
    const HWND splash = find(ScreenId::Start)->window();
    SendMessageW(splash, WM_CLOSE, 0, 0);  // what Alt+F4 leads to
    EXPECT_FALSE(IsWindow(splash));
    // Closing the splash before its tick ends the program with code 0 and posts a quit message
    // carrying 0.
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 0);
    EXPECT_EQ(takeQuitMessage(), 0);

    // Waiting past the tick shows that no main window appears once the splash is gone.
    pump(3500);
    EXPECT_FALSE(find(ScreenId::Choose));
    EXPECT_TRUE(screenWindows().empty());
}

}  // namespace
}  // namespace tarvik::testing
