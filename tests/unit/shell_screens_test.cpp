#include "app_fixture.h"

namespace tarvik::testing {
namespace {

using ShellTest = AppTest;

TEST_F(ShellTest, MainWindowHasItsCaptionAndClientSize) {
    Screen& main = open(ScreenId::Choose);
    wchar_t caption[64];
    GetWindowTextW(main.window(), caption, 64);
    EXPECT_STREQ(caption, L"Welcome to Tarvik 3.0");
    const RECT client = clientRect(main.window());
    EXPECT_EQ(client.right, 494);
    EXPECT_EQ(client.bottom, 280);
}

}  // namespace
}  // namespace tarvik::testing
