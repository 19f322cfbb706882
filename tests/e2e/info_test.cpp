// The help screen and the three about screens, driven from outside through
// the main window's menus and their own File menus.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support.h"

namespace tarvik::e2e {
namespace {

// The screens each test is run for; other() picks from the first two.
const InfoScreen kInfoScreens[] = {kProduct, kAuthor, kQuellin, kFaq};

class InfoScreenEndToEnd : public ::testing::TestWithParam<InfoScreen> {
protected:
    void SetUp() override {
        // The program was started when the fixture was built, so SetUp only waits for its main
        // window; a failed ASSERT here skips the test body.
        main_ = waitForWindow(pid(), kMainCaption, kMainWindowTimeoutMs);
        ASSERT_TRUE(main_);
    }

    DWORD pid() const { return program_.id(); }

    // Chooses the screen's command from the main window's menu and waits for its caption; returns
    // null if it does not show in time.
    HWND open(const InfoScreen& screen) {
        chooseMenu(main_, screen.command);
        return waitForWindow(pid(), screen.caption, kWindowTimeoutMs);
    }

    // Some screen other than this test's own.
    const InfoScreen& other() const {
        // Chosen by command, so the result is never the test's own screen.
        return GetParam().command == kInfoScreens[0].command ? kInfoScreens[1] : kInfoScreens[0];
    }

    // Ended by the Process destructor with the fixture if it still runs.
    Process program_ = Process::start(TARVIK_EXE);
    HWND main_ = nullptr;
};

TEST_P(InfoScreenEndToEnd, ChosenAgainShowsTheSameWindow) {
    HWND screen = open(GetParam());
    ASSERT_TRUE(screen);
    // The same command a second time must bring up no second window.
    chooseMenu(main_, GetParam().command);
    // Handled after the second choice, so it shows that one has been handled too.
    ASSERT_TRUE(open(other()));
    EXPECT_EQ(countWindows(pid(), GetParam().caption), 1);
    EXPECT_EQ(findWindow(pid(), GetParam().caption), screen);
}

TEST_P(InfoScreenEndToEnd, BackWithTheMainWindowOpenKeepsThatMainWindow) {
    HWND screen = open(GetParam());
    ASSERT_TRUE(screen);
    chooseMenu(screen, kCommandBack);
    EXPECT_TRUE(waitForWindowGone(pid(), GetParam().caption, kWindowTimeoutMs));
    EXPECT_EQ(countWindows(pid(), kMainCaption), 1);
    EXPECT_EQ(findWindow(pid(), kMainCaption), main_);
    EXPECT_TRUE(program_.running());
}

TEST_P(InfoScreenEndToEnd, BackAfterTheMainWindowWasClosedOpensANewOne) {
    HWND screen = open(GetParam());
    ASSERT_TRUE(screen);
    // Closes the main window as its system menu would; the program must keep running while an info
    // screen is open.
    PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitForWindowGone(pid(), kMainCaption, kWindowTimeoutMs));
    ASSERT_TRUE(program_.running());
    chooseMenu(screen, kCommandBack);
    EXPECT_TRUE(waitForWindow(pid(), kMainCaption, kWindowTimeoutMs));
    EXPECT_TRUE(waitForWindowGone(pid(), GetParam().caption, kWindowTimeoutMs));
    EXPECT_EQ(countWindows(pid(), kMainCaption), 1);
    EXPECT_TRUE(program_.running());
}

TEST_P(InfoScreenEndToEnd, ExitEndsTheProgramWithEveryWindow) {
    HWND screen = nullptr;
    // Opens every screen and keeps this test's own, so Exit is chosen with all of them open.
    for (const InfoScreen& each : kInfoScreens) {
        HWND opened = open(each);
        ASSERT_TRUE(opened) << each.name;
        if (each.command == GetParam().command) screen = opened;
    }
    chooseMenu(screen, kCommandExit);
    ASSERT_TRUE(program_.waitForExit(kWindowTimeoutMs));
    EXPECT_EQ(program_.exitCode(), 0u);
}

// Each instance is named after its screen.
INSTANTIATE_TEST_SUITE_P(Screens, InfoScreenEndToEnd, ::testing::ValuesIn(kInfoScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::e2e
