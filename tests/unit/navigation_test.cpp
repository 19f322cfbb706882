// Showing screens once, going back to the main window, ending the program,
// the main window's picture buttons, and the failure convention.

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "shell/failure.h"

namespace tarvik::testing {
namespace {

// Fixture for the navigation tests. Its helper leavesInFront runs an action and then checks three
// things in turn: the screen is open, it is the active window, and it is in front. It returns an
// AssertionResult, so EXPECT_TRUE prints the reason for the first check that fails.
class NavigationTest : public AppTest {
protected:
    // True when `act` leaves the screen `id` the active window, in front of this thread's other screens.
    ::testing::AssertionResult leavesInFront(ScreenId id, const std::function<void()>& act) {
        act();
        // The checks below run only after pump has returned, so they see the windows as the action
        // left them, including anything it posted.
        pump();
        const Screen* screen = find(id);
        if (!screen) return ::testing::AssertionFailure() << "the screen is not open";
        if (GetActiveWindow() != screen->window()) return ::testing::AssertionFailure() << "not the active window";
        if (!inFront(screen->window())) return ::testing::AssertionFailure() << "not in front";
        return ::testing::AssertionSuccess();
    }
};

// The command id goes in the low word and zero in the high word, with lParam 0. Windows reads that
// as a menu command, not an accelerator or a control notification.
void choose(HWND window, UINT command) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

// The seven screens other than the main one (Choose). The Back tests loop over them.
const ScreenId kSecondaryScreens[] = {ScreenId::Win95,   ScreenId::Win98,  ScreenId::WinNT,  ScreenId::Faq,
                                      ScreenId::Product, ScreenId::Author, ScreenId::Quellin};

// Choose plus the seven secondary screens, eight in all. Its size is how many windows are expected
// once every show action has run.
const ScreenId kAllButSplash[] = {ScreenId::Choose, ScreenId::Win95,   ScreenId::Win98,  ScreenId::WinNT,
                                  ScreenId::Faq,    ScreenId::Product, ScreenId::Author, ScreenId::Quellin};

// A main-window action that shows a screen: a click on a Picture button, or a menu entry.
struct ShowAction {
    const wchar_t* what;
    // When button is set, command is not read. The button entries therefore carry 0.
    const wchar_t* button;  // nullptr: the menu command
    UINT command;
    // The screen this action is expected to bring to the front.
    ScreenId shows;
};

// Three picture buttons, found by control name, and four menu commands. Together they cover the
// seven secondary screens once each.
const ShowAction kShowActions[] = {
    {L"pcWin95", L"pcWin95", 0, ScreenId::Win95},
    {L"pcWin98", L"pcWin98", 0, ScreenId::Win98},
    {L"pcWinNT", L"pcWinNT", 0, ScreenId::WinNT},
    {L"About Tarvik", nullptr, kCommandAboutProduct, ScreenId::Product},
    {L"About the Author", nullptr, kCommandAboutAuthor, ScreenId::Author},
    {L"About Quellin Software", nullptr, kCommandAboutQuellin, ScreenId::Quellin},
    {L"Frequently Asked Questions", nullptr, kCommandFrequentQuestions, ScreenId::Faq},
};

// Clicks the named control on the main window, or sends the menu command to the main window
// itself.
void perform(Screen& main, const ShowAction& action) {
    if (action.button) {
        click(main.controlWindow(action.button));
    } else {
        choose(main.window(), action.command);
    }
}

TEST_F(NavigationTest, EachScreenOpensOnceAndComesBackToTheFrontWhenShownAgain) {
    Screen& main = open(ScreenId::Choose);
    const HWND mainWindow = main.window();
    // Each action is performed three times: from nothing, again while the main window is active,
    // and again while the screen is minimized.
    for (const ShowAction& action : kShowActions) {
        SCOPED_TRACE(action.what);
        EXPECT_TRUE(leavesInFront(action.shows, [&] { perform(main, action); }));
        ASSERT_TRUE(find(action.shows));
        const HWND window = find(action.shows)->window();
        EXPECT_TRUE(IsWindowVisible(window));
        // A null owner means the shown screen is a top-level window of its own, not owned by the
        // main window.
        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);

        // Shown again from behind the active main window, then while minimized: the same window,
        // restored, in front.
        ASSERT_TRUE(makeActive(*app, mainWindow));
        EXPECT_TRUE(leavesInFront(action.shows, [&] { perform(main, action); }));
        ASSERT_TRUE(find(action.shows));
        // The same handle shows that showing the screen again reused its window instead of opening
        // a second one.
        EXPECT_EQ(find(action.shows)->window(), window);
        ShowWindow(window, SW_MINIMIZE);
        ASSERT_TRUE(makeActive(*app, mainWindow));
        // The minimized state is asserted before acting, so the IsIconic check further down can
        // only pass if perform restored the window.
        ASSERT_TRUE(IsIconic(window));
        EXPECT_TRUE(leavesInFront(action.shows, [&] { perform(main, action); }));
        ASSERT_TRUE(find(action.shows));
        EXPECT_EQ(find(action.shows)->window(), window);
        EXPECT_FALSE(IsIconic(window));
    }
    // Everything at once, each once, the main window still the same one.
    EXPECT_EQ(screenWindows().size(), std::size(kAllButSplash));
    EXPECT_EQ(find(ScreenId::Choose)->window(), mainWindow);
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    // No show action may raise an error box.
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(NavigationTest, BackKeepsAnOpenMainWindowAsItWasAndActivatesIt) {
    Screen& main = open(ScreenId::Choose);
    const HWND mainWindow = main.window();
    // A state the designed one lacks: another size and the focus on another button.
    SetWindowPos(mainWindow, nullptr, 0, 0, 700, 480, SWP_NOMOVE | SWP_NOZORDER);
    // The main window is made active first, so the focus set on the next line lands inside it.
    ASSERT_TRUE(makeActive(*app, mainWindow));
    SetFocus(main.controlWindow(L"pcWinNT"));
    // Taken once. Each Back in the loop must leave the main window at exactly this rectangle.
    RECT before;
    GetWindowRect(mainWindow, &before);
    for (ScreenId id : kSecondaryScreens) {
        SCOPED_TRACE(screenDefinition(id).name);
        // A bystander between the caller and the main window: the one the system would
        // activate next if Back left that to it.
        const ScreenId bystander = id == ScreenId::Faq ? ScreenId::Product : ScreenId::Faq;
        // The bystander is Faq, except when the screen going back is Faq itself; then Product
        // takes its place. So the bystander is never the caller. The caller's handle is kept so it
        // can be checked after the window is gone.
        HWND caller = nullptr;
        EXPECT_TRUE(leavesInFront(
            ScreenId::Choose,
            [&] {
                // The bystander opens before the caller, so it sits just behind the caller.
                // leavesInFront then proves that Choose, not the bystander, became active.
                open(bystander);
                caller = open(id).window();
                choose(caller, kCommandBack);
            }));
        // Back closes the calling screen: it is no longer registered and its handle is no longer a
        // window.
        EXPECT_FALSE(find(id));
        EXPECT_FALSE(IsWindow(caller));
        ASSERT_TRUE(find(ScreenId::Choose));
        EXPECT_EQ(find(ScreenId::Choose)->window(), mainWindow);
        // Back closes only the caller. The bystander stays open.
        EXPECT_TRUE(find(bystander));
        ASSERT_TRUE(makeActive(*app, mainWindow));
        // Reactivating the main window and finding the focus still on pcWinNT shows that Back kept
        // the focus the main window had.
        EXPECT_EQ(GetFocus(), main.controlWindow(L"pcWinNT"));
        RECT after;
        GetWindowRect(mainWindow, &after);
        // An equal rectangle shows that Back neither resized nor moved the main window.
        EXPECT_TRUE(EqualRect(&after, &before));
        EXPECT_FALSE(app->ended());
    }
}

TEST_F(NavigationTest, BackAfterTheMainWindowClosedOpensANewOneInItsDesignedState) {
    for (ScreenId id : kSecondaryScreens) {
        SCOPED_TRACE(screenDefinition(id).name);
        Screen& main = open(ScreenId::Choose);
        const HWND oldMain = main.window();
        // The old main window is resized so that a fresh window can be told apart by its size.
        SetWindowPos(oldMain, nullptr, 0, 0, 700, 480, SWP_NOMOVE | SWP_NOZORDER);
        const HWND caller = open(id).window();

        // WM_SYSCOMMAND with SC_CLOSE takes the same path as a click on the close box.
        SendMessageW(oldMain, WM_SYSCOMMAND, SC_CLOSE, 0);  // its close box
        pump();
        // Closing the main window while another screen is open neither ends the program nor posts
        // a quit message.
        EXPECT_FALSE(find(ScreenId::Choose));
        EXPECT_TRUE(IsWindow(caller));
        EXPECT_FALSE(app->ended());
        EXPECT_FALSE(takeQuitMessage());

        choose(caller, kCommandBack);
        pump();
        EXPECT_FALSE(find(id));
        EXPECT_FALSE(IsWindow(caller));
        Screen* fresh = find(ScreenId::Choose);
        ASSERT_TRUE(fresh);
        // A different handle shows that Back created a new main window instead of reviving the
        // closed one.
        EXPECT_NE(fresh->window(), oldMain);
        // The fresh main window is the only screen left; the caller closed itself.
        EXPECT_EQ(screenWindows(), std::vector<HWND>{fresh->window()});
        const RECT client = clientRect(fresh->window());
        // The fresh window has the fixed client size, not the 700 by 480 window size set on the
        // old one.
        EXPECT_EQ(client.right, 494);
        EXPECT_EQ(client.bottom, 280);
        EXPECT_TRUE(IsWindowVisible(fresh->window()));
        ASSERT_TRUE(makeActive(*app, fresh->window()));
        // In its designed state the focus starts on Picture1, not on a button chosen earlier.
        EXPECT_EQ(GetFocus(), fresh->controlWindow(L"Picture1"));
        EXPECT_FALSE(app->ended());
    }
}

TEST_F(NavigationTest, OnlyClosingTheLastScreenEndsTheProgram) {
    const HWND main = open(ScreenId::Choose).window();
    const HWND help = open(ScreenId::Faq).window();
    const HWND author = open(ScreenId::Author).window();
    // The main window and then the help screen close in turn. The Author screen keeps the program
    // running through both.
    for (HWND window : {main, help}) {
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        pump();
        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(app->ended());
        EXPECT_FALSE(takeQuitMessage());
    }
    EXPECT_EQ(screenWindows(), std::vector<HWND>{author});
    // No pump follows this close. The end, its exit code and the quit message must all be in place
    // as soon as SendMessage returns.
    SendMessageW(author, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 0);
    // Earlier, takeQuitMessage gave nothing. Here it yields the quit with code 0.
    EXPECT_EQ(takeQuitMessage(), 0);
    EXPECT_TRUE(screenWindows().empty());
}

// Parameterized by the screen whose Exit command is chosen.
class QuitTest : public AppTest, public ::testing::WithParamInterface<ScreenId> {};

TEST_P(QuitTest, ExitClosesEveryScreenAndEndsWithCodeZero) {
    // Four screens are open, among them every parameter value, so find on the next line never
    // returns null.
    for (ScreenId id : {ScreenId::Choose, ScreenId::Win98, ScreenId::Faq, ScreenId::Author}) open(id);
    choose(find(GetParam())->window(), kCommandExit);
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 0);
    EXPECT_EQ(takeQuitMessage(), 0);
    EXPECT_TRUE(screenWindows().empty());
    // Checked screen by screen, so a failure names the screen that survived.
    for (ScreenId id : kAllButSplash) EXPECT_FALSE(find(id)) << screenDefinition(id).name;
    EXPECT_TRUE(platform.messageBoxes.empty());
}

// Exit is tried from the main window, from an information screen and from the Author screen.
INSTANTIATE_TEST_SUITE_P(FromScreens, QuitTest, ::testing::Values(ScreenId::Choose, ScreenId::Win98, ScreenId::Author));

// Ctrl plus a key, as the event loop receives it while the screen is active.
void pressCtrl(HWND screen, WORD key) {
    // The current keyboard state is read and only VK_CONTROL is changed. Its high bit, 0x80, marks
    // the key as down, so a GetKeyState check in the handler sees Ctrl pressed.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // The messages are posted, not sent, so they arrive through the message loop as real
    // keystrokes would. lParam 1 is a repeat count of one. 0xC0000001 adds bits 30 and 31: the key
    // was down and is now released.
    PostMessageW(screen, WM_KEYDOWN, key, 1);
    PostMessageW(screen, WM_KEYUP, key, 0xC0000001);
}

// Called after the posted keys are pumped, so Ctrl is not left down for later cases or tests.
void releaseCtrl() {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST_F(NavigationTest, CtrlQEndsTheProgramOnlyWhereExitCarriesIt) {
    struct Case {
        ScreenId active;
        WORD key;
        bool ends;
    };
    // The ending case comes last, because afterwards no screen is left for find to return.
    const Case cases[] = {
        {ScreenId::Choose, 'B', false},
        {ScreenId::Faq, 'Q', false},  // its Exit has no shortcut
        {ScreenId::Choose, 'Q', true},
    };
    open(ScreenId::Choose);
    open(ScreenId::Faq);
    for (const Case& c : cases) {
        SCOPED_TRACE(screenDefinition(c.active).name);
        // Printed as a character, so the trace shows the letter, for example Q.
        SCOPED_TRACE(static_cast<char>(c.key));
        const HWND window = find(c.active)->window();
        ASSERT_TRUE(makeActive(*app, window));
        pressCtrl(window, c.key);
        pump();
        releaseCtrl();
        EXPECT_EQ(app->ended(), c.ends);
        // Two screens remain when the program keeps running: Choose and Faq.
        EXPECT_EQ(screenWindows().size(), c.ends ? 0u : 2u);
    }
}

// Ways of acting on a picture button, and how many times each should run its command.
struct Gesture {
    const char* what;
    void (*act)(HWND button);
    // How many restart requests the gesture should cause.
    int runs;
};

// Press at (10, 10), inside the button, and release at (-20, -20), left of and above its client
// area. The expected run count for this gesture is zero.
void pressInsideReleaseOutside(HWND button) {
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
}

// The focus goes to the button first, so the posted keys reach it. A character of 0 skips WM_CHAR.
void typeKey(HWND button, WORD key, wchar_t character) {
    SetFocus(button);
    PostMessageW(button, WM_KEYDOWN, key, 1);
    if (character) PostMessageW(button, WM_CHAR, character, 1);
    PostMessageW(button, WM_KEYUP, key, 0xC0000001);
}

// Only the mouse gestures that complete a click should run the command. Enter and Space on the
// focused button should run nothing.
const Gesture kGestures[] = {
    {"click", click, 1},
    {"double click", doubleClick, 1},
    {"press inside, release outside", pressInsideReleaseOutside, 0},
    {"Enter", [](HWND button) { typeKey(button, VK_RETURN, L'\r'); }, 0},
    {"Space", [](HWND button) { typeKey(button, VK_SPACE, L' '); }, 0},
};

TEST_F(NavigationTest, RestartButtonRestartsOncePerClickWithNoMessage) {
    Screen& main = open(ScreenId::Choose);
    for (const Gesture& gesture : kGestures) {
        SCOPED_TRACE(gesture.what);
        // Reset for every gesture, so each count stands alone.
        platform.restartRequests = 0;
        gesture.act(main.controlWindow(L"Picture3"));
        pump();
        EXPECT_EQ(platform.restartRequests, gesture.runs);
        EXPECT_TRUE(platform.messageBoxes.empty());
        // Restarting through the test platform opens and closes no screen.
        EXPECT_EQ(screenWindows(), std::vector<HWND>{main.window()});
        EXPECT_FALSE(app->ended());
    }
}

TEST_F(NavigationTest, TitlePictureLineAndBackgroundAnswerNoClick) {
    Screen& main = open(ScreenId::Choose);
    click(main.controlWindow(L"Picture1"));
    doubleClick(main.controlWindow(L"Picture1"));
    clickAt(main.window(), {100, 208});  // on Line1
    clickAt(main.window(), {10, 270});   // bare background
    // A third point, near the right edge of the client area, that should also answer nothing.
    clickAt(main.window(), {490, 10});
    pump();
    EXPECT_EQ(screenWindows(), std::vector<HWND>{main.window()});
    EXPECT_EQ(platform.restartRequests, 0);
    EXPECT_TRUE(platform.messageBoxes.empty());
    // No link or other program may be started by these clicks.
    EXPECT_TRUE(platform.detachedStarts.empty());
    EXPECT_FALSE(app->ended());
}

// The system refuses the restart at one of its two steps.
struct Refusal {
    const char* name;
    // ERROR_SUCCESS lets that step pass.
    DWORD rightError;
    DWORD restartError;
    const wchar_t* step;  // how the error box names the failing step
};
// Gives gtest the case name to print for this parameter.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// Each case has exactly one failing step. The other step's error is ERROR_SUCCESS.
const Refusal kRefusals[] = {
    {"RightNotGranted", ERROR_NOT_ALL_ASSIGNED, ERROR_SUCCESS, L"Cannot obtain the right to restart the computer."},
    {"RestartRefused", ERROR_SUCCESS, ERROR_ACCESS_DENIED, L"Cannot restart the computer."},
};

// The real restart of the platform, its two system steps answered by the test.
class RefusingPlatform : public TestPlatform {
public:
    explicit RefusingPlatform(const Refusal& refusal) : refusal_(refusal) {}
    // The qualified call runs WindowsPlatform's own restartComputer, past TestPlatform's override.
    // Its two system steps still reach the overrides below.
    void restartComputer() override { WindowsPlatform::restartComputer(); }
    DWORD enableShutdownRight() override { return refusal_.rightError; }
    DWORD requestRestart() override { return refusal_.restartError; }

private:
    const Refusal& refusal_;
};

class RefusedRestartTest : public AppTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The app is built on refusing instead of the fixture's default platform.
    void SetUp() override { app = std::make_unique<App>(refusing); }
    RefusingPlatform refusing{GetParam()};  // outlives app: TearDown releases app first
};

TEST_P(RefusedRestartTest, ShowsOneErrorBoxNamingTheStepAndEndsTheProgramWithCodeOne) {
    const Refusal& refusal = GetParam();
    // Whichever error is nonzero is the one the box must report. For RightNotGranted that is
    // ERROR_NOT_ALL_ASSIGNED. For RestartRefused rightError is zero, so it is ERROR_ACCESS_DENIED.
    const DWORD error = refusal.rightError ? refusal.rightError : refusal.restartError;
    Screen& main = open(ScreenId::Choose);
    // Extra screens are open so the test can show that the failure closes all of them.
    open(ScreenId::Win95);
    open(ScreenId::Faq);
    // The failure must be handled inside the click, not escape it as an exception.
    EXPECT_NO_THROW(click(main.controlWindow(L"Picture3")));
    ASSERT_EQ(refusing.messageBoxes.size(), 1u);
    const TestPlatform::MessageBoxCall& box = refusing.messageBoxes.front();
    EXPECT_NE(box.text.find(refusal.step), std::wstring::npos) << box.text;
    // The box gives the system's text for the error followed by its number, in the form "text
    // (error N)".
    EXPECT_NE(box.text.find(systemErrorText(error) + L" (error " + std::to_wstring(error) + L")"), std::wstring::npos)
        << box.text;
    EXPECT_EQ(box.title, L"Tarvik 3.0");
    EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 1);
    EXPECT_EQ(takeQuitMessage(), 1);
    EXPECT_TRUE(screenWindows().empty());
    pump(100);
    // After more pumping there is still only one box; nothing raises a second one later.
    EXPECT_EQ(refusing.messageBoxes.size(), 1u);
}

// Test names come from Refusal::name, for example Steps/RefusedRestartTest.…/RightNotGranted.
INSTANTIATE_TEST_SUITE_P(Steps, RefusedRestartTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::testing
