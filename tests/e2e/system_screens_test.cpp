/*
 * Runs each case once per system screen, with a fixture that starts the program, waits for the
 * main window and opens the screen under test through its picture button. The cases cover the Back
 * menu entry with the main window still open or already closed, Exit from the screen, and the
 * close box, which closes only the screen until it is the program's last window.
 */
#include <gtest/gtest.h>

#include "driver.h"
#include "support.h"

namespace tarvik::e2e {
namespace {

// Every case starts with the main window and the screen under test open.
class SystemScreenEndToEnd : public testing::TestWithParam<SystemScreen> {
  protected:
    void SetUp() override {
        main_ = waitForMainWindow(program_);
        ASSERT_TRUE(main_);
        screen_ = openScreen(program_, main_, GetParam());
        ASSERT_TRUE(screen_);
    }

    const wchar_t* caption() const { return GetParam().caption; }

    // Initialised as the fixture is built, so the program is already starting when SetUp waits on
    // it.
    Process program_ = Process::start(TARVIK_EXE);
    HWND main_ = nullptr;
    HWND screen_ = nullptr;
};

TEST_P(SystemScreenEndToEnd, BackWithTheMainWindowOpenKeepsThatOneMainWindow) {
    HWND other = openScreen(program_, main_, anotherScreen(GetParam()));
    ASSERT_TRUE(other);

    chooseMenu(screen_, kCommandBack);

    ASSERT_TRUE(waitForWindowGone(program_.id(), caption(), kWindowTimeoutMs));
    EXPECT_EQ(countWindows(program_.id(), kMainCaption), 1);
    EXPECT_EQ(findWindow(program_.id(), kMainCaption), main_);
    // Back touches neither the main window nor the other open screen.
    EXPECT_EQ(findWindow(program_.id(), anotherScreen(GetParam()).caption), other);
    EXPECT_TRUE(keepsRunning(program_));
}

// With the main window closed, Back brings up a main window again and closes the screen, and the
// program keeps running.
TEST_P(SystemScreenEndToEnd, BackAfterTheMainWindowWasClosedOpensANewOne) {
    pressCloseBox(main_);
    ASSERT_TRUE(waitForWindowGone(program_.id(), kMainCaption, kWindowTimeoutMs));

    chooseMenu(screen_, kCommandBack);

    HWND newMain = waitForWindow(program_.id(), kMainCaption, kWindowTimeoutMs);
    ASSERT_TRUE(newMain);
    EXPECT_TRUE(childAt(newMain, kPcWin95));  // built from scratch, with its buttons
    EXPECT_TRUE(waitForWindowGone(program_.id(), caption(), kWindowTimeoutMs));
    EXPECT_TRUE(keepsRunning(program_));
}

TEST_P(SystemScreenEndToEnd, ExitEndsTheProgramWithEveryWindow) {
    chooseMenu(screen_, kCommandExit);

    ASSERT_TRUE(program_.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program_.exitCode(), 0u);
}

TEST_P(SystemScreenEndToEnd, CloseBoxClosesOnlyThisScreenUntilItIsTheLastWindow) {
    pressCloseBox(screen_);
    ASSERT_TRUE(waitForWindowGone(program_.id(), caption(), kWindowTimeoutMs));
    EXPECT_EQ(findWindow(program_.id(), kMainCaption), main_);
    EXPECT_TRUE(keepsRunning(program_));

    // Opened again, alone once the main window is closed, its close box ends the program.
    HWND again = openScreen(program_, main_, GetParam());
    ASSERT_TRUE(again);
    // Closing the main window first leaves the reopened screen as the only window, so its close
    // box ends the program with exit code 0.
    pressCloseBox(main_);
    ASSERT_TRUE(waitForWindowGone(program_.id(), kMainCaption, kWindowTimeoutMs));
    pressCloseBox(again);
    ASSERT_TRUE(program_.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program_.exitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, SystemScreenEndToEnd, testing::ValuesIn(kSystemScreens), screenLabel);

}  // namespace
}  // namespace tarvik::e2e
