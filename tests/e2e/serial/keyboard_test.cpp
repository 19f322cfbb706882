#include <gtest/gtest.h>

#include "driver.h"

namespace tarvik::e2e {
namespace {

TEST(KeyboardEndToEnd, CtrlQOnTheMainWindowEndsTheProgram) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForWindow(program.id(), L"Welcome to Tarvik 3.0", 10000);
    ASSERT_TRUE(main);
    sendCtrlKey(main, 'Q');
    EXPECT_TRUE(program.waitForExit(5000));
}

}  // namespace
}  // namespace tarvik::e2e
