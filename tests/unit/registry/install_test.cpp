#include "app_fixture.h"

#include "installer/install.h"

namespace tarvik::testing {
namespace {

using InstallTest = AppTest;

TEST_F(InstallTest, RestoreWithTheRealEditorConfirms) {
    Screen& main = open(ScreenId::Choose);
    InstallTemplate(main, {L"txtRestore", L"restore.reg"}, kRestoreConfirmation);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, kRestoreConfirmation);
}

}  // namespace
}  // namespace tarvik::testing
