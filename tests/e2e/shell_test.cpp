#include <gtest/gtest.h>

#include "driver.h"

namespace tarvik::e2e {
namespace {

TEST(ShellEndToEnd, SplashThenMainWindow) {
    Process program = Process::start(TARVIK_EXE);
    ASSERT_TRUE(waitForWindow(program.id(), L"Loading...", 5000));
    ASSERT_TRUE(waitForWindow(program.id(), L"Welcome to Tarvik 3.0", 8000));
    EXPECT_TRUE(waitForWindowGone(program.id(), L"Loading...", 2000));
}

}  // namespace
}  // namespace tarvik::e2e
