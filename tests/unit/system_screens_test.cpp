// frmWin95, frmWin98 and frmWinNT as built, and every handler but the two
// installing ones (those import into the registry: see registry/).

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace tarvik::testing {
namespace {

// A hidden text box of a system screen and where it stands.
struct Holder {
    const wchar_t* name;
    RECT place;  // client pixels
};

// One row per system screen. Each screen names its equivalent controls differently, so the tests
// reach them through these fields.
struct SystemScreenCase {
    const char* testName;
    ScreenId id;
    const wchar_t* mainButton;  // the main window's button that shows it
    const wchar_t* caption;
    SIZE client;
    // When false, the position is not checked.
    bool centred;
    const wchar_t* backCaption;
    const wchar_t* heading;
    const wchar_t* dialUp;
    const wchar_t* cable;
    const wchar_t* restart;
    const wchar_t* tabCycle[4];  // the picture boxes in tab order
    Holder holders[2];
};

// Holder places give 17x19 boxes on Win95 and Win98 and 17x25 on WinNT.
const SystemScreenCase kSystemScreens[] = {
    {"Win95", ScreenId::Win95, L"pcWin95", L"Windows 95 Tarvik Installation", {477, 214}, false, L"Back To Main",
     L"Picture2", L"pcdial", L"pccable", L"Picture1", {L"Picture1", L"pcdial", L"pccable", L"Picture2"},
     {{L"txtDial", {16, 184, 33, 203}}, {L"txtW95cab", {64, 184, 81, 203}}}},
    {"Win98", ScreenId::Win98, L"pcWin98", L"Windows 98 Tarvik Installation", {477, 214}, false, L"Back to Main",
     L"Picture1", L"pcw98dial", L"pcw98cable", L"pcrestart", {L"Picture1", L"pcw98dial", L"pcw98cable", L"pcrestart"},
     {{L"txtw98dial", {40, 184, 57, 203}}, {L"txtw98cable", {72, 184, 89, 203}}}},
    {"WinNT", ScreenId::WinNT, L"pcWinNT", L"Windows NT Installation", {478, 212}, true, L"Back to Main", L"Picture1",
     L"pNTdial", L"pNTcable", L"pcReboot", {L"Picture1", L"pNTdial", L"pNTcable", L"pcReboot"},
     {{L"txtNTdial", {32, 184, 49, 209}}, {L"txtNTcable", {64, 184, 81, 209}}}},
};

// gtest prints parameters with this, so failure messages name the case.
void PrintTo(const SystemScreenCase& screen, std::ostream* out) { *out << screen.testName; }

constexpr ScreenId kAllSystemScreens[] = {ScreenId::Win95, ScreenId::Win98, ScreenId::WinNT};

class SystemScreenTest : public AppTest, public ::testing::WithParamInterface<SystemScreenCase> {
protected:
    Screen& openIt() { return open(GetParam().id); }

    // The focus of the window once it is active: the control that had it when it was last active.
    HWND focusWhileActive(HWND window) {
        // EXPECT, not ASSERT: a failed activation is reported, but the focus is still returned and
        // the test goes on.
        EXPECT_TRUE(makeActive(*app, window));
        return GetFocus();
    }
    // Tab as the event loop delivers it to the active window.
    HWND pressTab(HWND window) {
        const HWND from = focusWhileActive(window);
        // Posted to the focused control, so the key travels the queue and reaches the App's event
        // loop as a real keystroke does. The key-up lParam has a repeat count of one and the
        // previous-state and transition bits set, as a real release has.
        PostMessageW(from, WM_KEYDOWN, VK_TAB, 0);
        PostMessageW(from, WM_KEYUP, VK_TAB, 0xC0000001);
        pump();
        // Tab must move the focus within the window, never to another window.
        EXPECT_EQ(GetActiveWindow(), window);
        return GetFocus();
    }

    void choose(Screen& screen, UINT command) {
        // A zero high word marks the command as coming from a menu rather than an accelerator.
        SendMessageW(screen.window(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
        pump();
    }
    void expectEverythingClosed() {
        EXPECT_TRUE(app->ended());
        EXPECT_EQ(app->exitCode(), 0);
        EXPECT_TRUE(screenWindows().empty());
        EXPECT_EQ(find(ScreenId::Choose), nullptr);
        for (ScreenId id : kAllSystemScreens) EXPECT_EQ(find(id), nullptr);
        // Ending must not ask or warn the user about anything.
        EXPECT_TRUE(platform.messageBoxes.empty());
    }
};

TEST_P(SystemScreenTest, HasTheFrameOfEveryScreen) {
    const HWND window = openIt().window();
    EXPECT_EQ(textOf(window), GetParam().caption);
    const RECT client = clientRect(window);
    EXPECT_EQ(client.right, GetParam().client.cx);
    EXPECT_EQ(client.bottom, GetParam().client.cy);

    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD required = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    // Every one of the required bits must be present.
    EXPECT_EQ(style & required, required);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_POPUP), 0u);
    // Not a tool window, so it keeps a normal title bar.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
    EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
    if (GetParam().centred) {
        RECT outer;
        GetWindowRect(window, &outer);
        // A window centred on the display has left plus right equal to the display width; a
        // 500-pixel window on 1920 gives 710 plus 1210. The tolerance of 1 absorbs an odd leftover
        // pixel.
        EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
        EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
    }
}

TEST_P(SystemScreenTest, ControlsStandWhereDesigned) {
    Screen& screen = openIt();
    const SystemScreenCase& expected = GetParam();
    struct Box {
        const wchar_t* name;
        RECT place;
        SIZE inside;  // the picture: a flat one-pixel border around it
    };
    // Each outer place is two pixels larger than its inside, one per border side; the heading is
    // 202x152 around 200x150.
    const Box boxes[] = {
        {expected.heading, {8, 24, 210, 176}, {200, 150}},
        {expected.dialUp, {256, 16, 458, 68}, {200, 50}},
        {expected.cable, {256, 80, 458, 132}, {200, 50}},
        {expected.restart, {256, 144, 458, 196}, {200, 50}},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(box.name)));
        const HWND window = screen.controlWindow(box.name);
        expectRect(placeOf(window), box.place);
        const RECT inside = clientRect(window);
        EXPECT_EQ(inside.right, box.inside.cx);
        EXPECT_EQ(inside.bottom, box.inside.cy);
        EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_BORDER);
        EXPECT_TRUE(IsWindowVisible(window));
    }
    for (const Holder& holder : expected.holders) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(holder.name)));
        const HWND window = screen.controlWindow(holder.name);
        expectRect(placeOf(window), holder.place);
        EXPECT_FALSE(IsWindowVisible(window));
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_TRUE(style & ES_MULTILINE);
        EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), 0);
    }
}

TEST_P(SystemScreenTest, FocusStartsFirstInTabOrderAndTabSkipsTheHolders) {
    Screen& screen = openIt();
    std::vector<HWND> cycle;
    for (const wchar_t* name : GetParam().tabCycle) cycle.push_back(screen.controlWindow(name));
    // If the first focus is wrong, the cycle below proves nothing, so the test stops here.
    ASSERT_EQ(focusWhileActive(screen.window()), cycle[0]);
    for (size_t step = 1; step <= cycle.size() + 1; ++step) {
        // Five Tabs on a cycle of four: Tab 4 expects cycle[0] and Tab 5 cycle[1], proving that
        // the wrap repeats and the hidden holders never take focus.
        EXPECT_EQ(pressTab(screen.window()), cycle[step % cycle.size()]) << "after Tab number " << step;
    }
}

TEST_P(SystemScreenTest, FileMenuLeadsBackOrOut) {
    const HWND window = openIt().window();
    EXPECT_EQ(menuBarCaptions(window), std::vector<std::wstring>{L"File"});
    // File holds just the two entries Back and Exit.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(window), 0)), 2);
    EXPECT_EQ(menuCaption(window, kCommandBack), GetParam().backCaption);
    EXPECT_EQ(menuCaption(window, kCommandExit), L"Exit\tCtrl+Q");
}

TEST_P(SystemScreenTest, MainWindowShowsItOnceBesideItself) {
    Screen& main = open(ScreenId::Choose);
    click(main.controlWindow(GetParam().mainButton));
    pump();
    ASSERT_NE(find(GetParam().id), nullptr);
    const HWND first = find(GetParam().id)->window();

    click(main.controlWindow(GetParam().mainButton));
    pump();
    ASSERT_NE(find(GetParam().id), nullptr);
    // The second click must bring back the same window, not make a new one.
    EXPECT_EQ(find(GetParam().id)->window(), first);
    // Counts the thread's actual windows independently of what find reports.
    EXPECT_EQ(windowsCaptioned(GetParam().caption), 1);
    EXPECT_NE(find(ScreenId::Choose), nullptr);
}

TEST_P(SystemScreenTest, RestartButtonAsksForARestartStraightAway) {
    Screen& screen = openIt();
    click(screen.controlWindow(GetParam().restart));
    pump();
    EXPECT_EQ(platform.restartRequests, 1);
    // The four messages of a double click must add exactly one request, not two.
    doubleClick(screen.controlWindow(GetParam().restart));
    pump();
    EXPECT_EQ(platform.restartRequests, 2);
    EXPECT_TRUE(platform.messageBoxes.empty());
    // The screen stays open, as the same object.
    EXPECT_EQ(find(GetParam().id), &screen);
}

TEST_P(SystemScreenTest, HeadingDoesNothing) {
    // An empty Windows directory: a click that installed would fail with a message box.
    const TempDirectory windows;
    platform.windowsDirectoryOverride = windows.path();
    Screen& screen = openIt();
    click(screen.controlWindow(GetParam().heading));
    doubleClick(screen.controlWindow(GetParam().heading));
    pump();
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_TRUE(platform.detachedStarts.empty());
    EXPECT_EQ(platform.restartRequests, 0);
    // Only the screen itself is open: nothing new appeared.
    EXPECT_EQ(screenWindows().size(), 1u);
    EXPECT_FALSE(app->ended());
}

TEST_P(SystemScreenTest, BackWithTheMainWindowOpenKeepsItAndTheOtherScreens) {
    const HWND main = open(ScreenId::Choose).window();
    for (ScreenId id : kAllSystemScreens) open(id);
    choose(*find(GetParam().id), kCommandBack);

    EXPECT_EQ(find(GetParam().id), nullptr);
    ASSERT_NE(find(ScreenId::Choose), nullptr);
    EXPECT_EQ(find(ScreenId::Choose)->window(), main);
    // Back must not open a second main window beside the one already there.
    EXPECT_EQ(windowsCaptioned(L"Welcome to Tarvik 3.0"), 1);
    for (ScreenId id : kAllSystemScreens) {
        if (id != GetParam().id) {
            EXPECT_NE(find(id), nullptr);
        }
    }
    EXPECT_FALSE(app->ended());
}

TEST_P(SystemScreenTest, BackAfterTheMainWindowClosedOpensANewOne) {
    const HWND main = open(ScreenId::Choose).window();
    Screen& screen = openIt();
    SendMessageW(main, WM_CLOSE, 0, 0);
    pump();
    ASSERT_EQ(find(ScreenId::Choose), nullptr);
    ASSERT_FALSE(app->ended());

    // With no main window left, Back must create a new, visible one.
    choose(screen, kCommandBack);
    EXPECT_EQ(find(GetParam().id), nullptr);
    ASSERT_NE(find(ScreenId::Choose), nullptr);
    EXPECT_TRUE(IsWindowVisible(find(ScreenId::Choose)->window()));
    EXPECT_FALSE(app->ended());
}

TEST_P(SystemScreenTest, ExitEndsEverything) {
    open(ScreenId::Choose);
    for (ScreenId id : kAllSystemScreens) open(id);
    // Sent, not pumped: pumping would drop the WM_QUIT.
    SendMessageW(find(GetParam().id)->window(), WM_COMMAND, MAKEWPARAM(kCommandExit, 0), 0);
    expectEverythingClosed();
    // The posted exit code is 0.
    EXPECT_EQ(takeQuitMessage(), 0);
}

TEST_P(SystemScreenTest, CtrlQEndsEverything) {
    open(ScreenId::Choose);
    for (ScreenId id : kAllSystemScreens) open(id);
    const HWND window = find(GetParam().id)->window();

    // Ctrl held as the thread's own key state says, then Q as the event loop delivers it.
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(std::begin(keys), std::end(keys), held);
    // 0x80 is the held bit in a keyboard-state array; both the generic and left Ctrl entries are
    // marked.
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    // The window is made active first so that Q goes to it. The altered state is set just before Q
    // is handled and restored right after, so later tests never see Ctrl held.
    focusWhileActive(window);
    SetKeyboardState(held);
    // lParam 1 is a repeat count of one.
    PostMessageW(window, WM_KEYDOWN, 'Q', 1);
    app->handleWaitingEvents();
    SetKeyboardState(keys);

    expectEverythingClosed();
}

INSTANTIATE_TEST_SUITE_P(PerSystem, SystemScreenTest, ::testing::ValuesIn(kSystemScreens),
                         [](const ::testing::TestParamInfo<SystemScreenCase>& info) {
                             // Each test gets a readable suffix, such as
                             // HasTheFrameOfEveryScreen/Win95.
                             return std::string(info.param.testName);
                         });

}  // namespace
}  // namespace tarvik::testing
