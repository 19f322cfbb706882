/*
 * Ctrl+Q typed as a real keystroke ends the program with exit code 0, whether it reaches the main
 * window alone or a system screen while another system screen and the main window are open too.
 * The parameterised case runs once per entry of kSystemScreens.
 */
#include <gtest/gtest.h>

#include "../support.h"

namespace tarvik::e2e {
namespace {

TEST(KeyboardEndToEnd, CtrlQOnTheMainWindowEndsTheProgram) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);

    sendCtrlKey(main, 'Q');

    ASSERT_TRUE(program.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
}

class SystemScreenKeyboardEndToEnd : public testing::TestWithParam<SystemScreen> {};

// Another screen open as well: it closes with the rest.
TEST_P(SystemScreenKeyboardEndToEnd, CtrlQEndsTheProgramWithTheMainWindowAndEveryScreen) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    // The other screen is opened first, so the screen that receives Ctrl+Q is the one opened last.
    ASSERT_TRUE(openScreen(program, main, anotherScreen(GetParam())));
    HWND screen = openScreen(program, main, GetParam());
    ASSERT_TRUE(screen);

    sendCtrlKey(screen, 'Q');

    ASSERT_TRUE(program.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, SystemScreenKeyboardEndToEnd, testing::ValuesIn(kSystemScreens), screenLabel);

}  // namespace
}  // namespace tarvik::e2e
