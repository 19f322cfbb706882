#include <gtest/gtest.h>

#include "driver.h"

namespace tarvik::e2e {
namespace {

TEST(RestoreEndToEnd, RestoreButtonConfirms) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForWindow(program.id(), L"Welcome to Tarvik 3.0", 10000);
    ASSERT_TRUE(main);
    HWND restore = childAt(main, {4080, 3360, 2940, 765});
    ASSERT_TRUE(restore);
    clickCentre(restore);
    auto box = waitForMessageBox(program.id(), 30000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, L"Tarvik 3.0");
    EXPECT_EQ(box->text, L"The original settings have been successfully restored.  Please restart your computer now!");
    pressOk(*box);
}

}  // namespace
}  // namespace tarvik::e2e
