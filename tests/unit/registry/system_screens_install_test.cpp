// The six installing buttons of frmWin95, frmWin98 and frmWinNT, each with
// the registry-editor double importing into the registry.

#include <string>

#include "app_fixture.h"
#include "installer/install.h"
#include "resources/templates.h"

namespace tarvik::testing {
namespace {

// One installing button: the screen it lives on, its control name, the exact text the editor must
// receive and the file name passed on the command line.
struct InstallButton {
    const char* testName;
    ScreenId screen;
    const wchar_t* button;
    const char* text;
    const wchar_t* file;
};

// The three dial-up buttons send the same template under different file names, so the file name is
// what tells them apart.
const InstallButton kInstallButtons[] = {
    {"Win95DialUp", ScreenId::Win95, L"pcdial", kDialUpTemplate, L"w95dial.reg"},
    {"Win98DialUp", ScreenId::Win98, L"pcw98dial", kDialUpTemplate, L"w98dial.reg"},
    {"WinNTDialUp", ScreenId::WinNT, L"pNTdial", kDialUpTemplate, L"NTdial.reg"},
    {"Win95Cable", ScreenId::Win95, L"pccable", kWin95CableTemplate, L"w95cable.reg"},
    {"Win98Cable", ScreenId::Win98, L"pcw98cable", kWin98CableTemplate, L"w98cable.reg"},
    {"WinNTCable", ScreenId::WinNT, L"pNTcable", kWinNTCableTemplate, L"NTcable.reg"},
};

void PrintTo(const InstallButton& button, std::ostream* out) { *out << button.testName; }

class InstallButtonTest : public AppTest, public ::testing::WithParamInterface<InstallButton> {
protected:
    void SetUp() override {
        // Each test resets only the values of its own template, then sets up the import-mode
        // double in a fresh directory used as the Windows directory.
        forgetTemplateValues(GetParam().text);
        placeEditorDouble(TARVIK_DOUBLES_DIR L"/regedit.exe", windows.path(), "import");
        platform.windowsDirectoryOverride = windows.path();
    }

    TempDirectory windows{L"tarvik-windows"};
};

TEST_P(InstallButtonTest, SendsItsTemplateUnderItsNameAndConfirms) {
    const InstallButton& expected = GetParam();
    Screen& screen = open(expected.screen);
    click(screen.controlWindow(expected.button));
    pump();

    // The file is passed by its bare name after "/s", and "import" reads "done" once the double
    // has run.
    auto record = editorRecord(windows.path());
    EXPECT_EQ(record["commandline"], windows.path() + L"\\regedit.exe /s " + expected.file);
    EXPECT_EQ(record["show"], L"0");
    EXPECT_EQ(record["import"], L"done");
    EXPECT_EQ(readFileBytes(windows.path() + L"\\regedit.received"), expected.text);
    EXPECT_FALSE(fileExists(windows.path() + L"\\" + expected.file));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, kInstallConfirmation);
    EXPECT_EQ(platform.messageBoxes[0].title, L"Tarvik 3.0");
    EXPECT_EQ(platform.messageBoxes[0].style, static_cast<UINT>(MB_OK));
    // The screen must stay open and be the same object that was clicked.
    EXPECT_EQ(find(expected.screen), &screen);
}

INSTANTIATE_TEST_SUITE_P(PerButton, InstallButtonTest, ::testing::ValuesIn(kInstallButtons),
                         [](const ::testing::TestParamInfo<InstallButton>& info) {
                             return std::string(info.param.testName);
                         });

}  // namespace
}  // namespace tarvik::testing
