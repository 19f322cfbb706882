// The six install buttons of the per-system screens, with Wine's own registry editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support.h"

namespace tarvik::e2e {
namespace {

// A string value expected under HKLM after the import: key path, value name and data.
struct Value {
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* data;
};

struct InstallCase {
    const char* label;
    SystemScreen screen;
    TwipsRect button;
    const wchar_t* fileName;
    std::vector<Value> values;
    bool tcpipUntouched;  // none of the Windows NT cable values appear
};
// Lets gtest print a case by its label.
void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.label; }

// The dial-up templates for all three systems set these same two values.
const std::vector<Value> kDialUpValues = {
    {kNetTransKey, L"MaxMTU", L"576"},
    {kMstcpKey, L"DefaultRcvWindow", L"2144"},
};

const InstallCase kInstallCases[] = {
    {"Win95DialUp", kSystemScreens[0], kDialUpButton, L"w95dial.reg", kDialUpValues, false},
    {"Win98DialUp", kSystemScreens[1], kDialUpButton, L"w98dial.reg", kDialUpValues, false},
    // Windows NT gets the same dial-up text: nothing under the Tcpip key.
    {"WinNTDialUp", kSystemScreens[2], kDialUpButton, L"NTdial.reg", kDialUpValues, true},
    {"Win95Cable",
     kSystemScreens[0],
     kCableButton,
     L"w95cable.reg",
     {{kNetTransKey, L"MaxMTU", L"1500"},
      {kMstcpKey, L"DefaultRcvWindow", L"64240"},
      {kMstcpKey, L"DefaultTTL", L"128"},
      {kMstcpKey, L"PMTUDiscovery", L"0"},
      {kMstcpKey, L"PMTUBlackHoleDetect", L"0"}},
     false},
    {"Win98Cable",
     kSystemScreens[1],
     kCableButton,
     L"w98cable.reg",
     {{kNetTransKey, L"MaxMTU", L"1500"},
      {kMstcpKey, L"DefaultRcvWindow", L"372300"},
      {kMstcpKey, L"DefaultTTL", L"128"},
      {kMstcpKey, L"PMTUDiscovery", L"0"},
      {kMstcpKey, L"PMTUBlackHoleDetect", L"0"},
      {kMstcpParametersKey, L"Tcp1323Opts", L"3"},
      {kMstcpParametersKey, L"SackOpts", L"1"},
      {kMstcpParametersKey, L"MaxDupAcks", L"3"}},
     false},
    {"WinNTCable",
     kSystemScreens[2],
     kCableButton,
     L"NTcable.reg",
     {{kTcpipParametersKey, L"TcpWindowSize", L"64240"},
      {kTcpipParametersKey, L"DefaultTTL", L"128"},  // its template line ends in a blank
      {kTcpipParametersKey, L"EnablePMTUDiscovery", L"0"},
      {kTcpipParametersKey, L"EnablePMTUBHDetect", L"0"}},
     false},
};

class InstallEndToEnd : public testing::TestWithParam<InstallCase> {};

// Clicks the button, then checks the confirmation box, every value in the registry, that the
// template file is gone, and that OK closes only the box.
TEST_P(InstallEndToEnd, ButtonImportsItsTemplateAndConfirms) {
    const InstallCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(clearTemplateValues());
    // The template's path in the Windows folder; after the import it must no longer exist.
    const std::wstring templateFile = windowsDirectory() + L"\\" + c.fileName;
    // A fresh program for each case, ended by the Process destructor if it still runs.
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    HWND screen = openScreen(program, main, c.screen);
    ASSERT_TRUE(screen);
    // Found by its exact place, converted from twips to pixels.
    HWND button = childAt(screen, c.button);
    ASSERT_TRUE(button);

    // Posted, so this returns at once; the wait for the box below covers the import.
    clickCentre(button);

    auto box = waitForMessageBox(program.id(), kInstallTimeoutMs);
    ASSERT_TRUE(box);
    expectConfirmation(*box, L"The new settings have been successfully installed.  Please restart your computer now!");
    // Each value is read back as a string; a failure names the key and value.
    for (const Value& value : c.values) {
        EXPECT_EQ(machineString(value.key, value.name), value.data) << "HKLM\\" << value.key << " " << value.name;
    }
    // Only the Windows NT dial-up case checks that none of the Tcpip cable values exist.
    if (c.tcpipUntouched) {
        for (const wchar_t* name : kTcpipTemplateValues) {
            EXPECT_EQ(machineString(kTcpipParametersKey, name), std::nullopt) << name;
        }
    }
    EXPECT_FALSE(fileExists(templateFile));

    pressOk(*box);
    // The box is found again by its title, which must disappear once OK is handled.
    EXPECT_TRUE(waitForWindowGone(program.id(), box->title, kWindowTimeoutMs));
    // The system screen must still be the same window, not a new one.
    EXPECT_EQ(findWindow(program.id(), c.screen.caption), screen);
    EXPECT_TRUE(keepsRunning(program));
}

INSTANTIATE_TEST_SUITE_P(Buttons, InstallEndToEnd, testing::ValuesIn(kInstallCases),
                         [](const testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvik::e2e
