// What several end-to-end tests share: the program's windows and buttons as a
// person finds them, and direct access to the registry and the Windows directory.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "shell/commands.h"

namespace tarvik::e2e {

inline constexpr wchar_t kMainCaption[] = L"Welcome to Tarvik 3.0";
inline constexpr wchar_t kSplashCaption[] = L"Loading...";
// The splash lasts 3 s; a loaded machine takes a while longer to start the program.
inline constexpr DWORD kMainWindowTimeoutMs = 10'000;
inline constexpr DWORD kWindowTimeoutMs = 5'000;
inline constexpr DWORD kExitTimeoutMs = 5'000;
// Beyond the program's own 30 s bound on the registry editor.
inline constexpr DWORD kInstallTimeoutMs = 40'000;

// The main window's picture buttons.
inline constexpr TwipsRect kPcWin95{4080, 480, 3030, 780};
inline constexpr TwipsRect kPcWin98{4080, 1440, 3030, 780};
inline constexpr TwipsRect kPcWinNT{4080, 2400, 3030, 780};
inline constexpr TwipsRect kRestoreButton{4080, 3360, 2940, 765};
inline constexpr TwipsRect kMainRestartButton{600, 3360, 3030, 780};

// The per-system screens' picture buttons, alike on all three.
inline constexpr TwipsRect kDialUpButton{3840, 240, 3030, 780};
inline constexpr TwipsRect kCableButton{3840, 1200, 3030, 780};
inline constexpr TwipsRect kScreenRestartButton{3840, 2160, 3030, 780};

struct SystemScreen {
    const wchar_t* caption;
    TwipsRect opener;   // its button on the main window
    const char* label;  // for test names
};

inline constexpr SystemScreen kSystemScreens[] = {
    {L"Windows 95 Tarvik Installation", kPcWin95, "Win95"},
    {L"Windows 98 Tarvik Installation", kPcWin98, "Win98"},
    {L"Windows NT Installation", kPcWinNT, "WinNT"},
};

// Some screen other than the given one, to show that it is left alone.
inline const SystemScreen& anotherScreen(const SystemScreen& screen) {
    return std::wstring_view(screen.caption) == kSystemScreens[0].caption ? kSystemScreens[1] : kSystemScreens[0];
}

inline std::string screenLabel(const testing::TestParamInfo<SystemScreen>& info) { return info.param.label; }

// The help screen and the three about screens, each opened from the main window's menus.
struct InfoScreen {
    const char* name;
    UINT command;  // its entry on the main window
    const wchar_t* caption;
};
inline void PrintTo(const InfoScreen& screen, std::ostream* out) { *out << screen.name; }

inline constexpr InfoScreen kProduct{"frmProduct", kCommandAboutProduct, L"About Tarvik 3.0"};
inline constexpr InfoScreen kAuthor{"frmAuthor", kCommandAboutAuthor, L"About the Author"};
inline constexpr InfoScreen kQuellin{"frmQuellin", kCommandAboutQuellin, L"About the Quellin Group"};
inline constexpr InfoScreen kFaq{"frmFAQ", kCommandFrequentQuestions, L"Frequently Asked Questions"};
inline void PrintTo(const SystemScreen& screen, std::ostream* out) { *out << screen.label; }

// Every failing check also prints the message boxes that the started programs show, so that a
// box nobody expected (the program's failure box, above all) explains the failure.
class MessageBoxReporter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        for (const MessageBoxInfo& box : openMessageBoxes()) {
            std::cout << "A message box is open: title " << testing::PrintToString(box.title) << ", text "
                      << testing::PrintToString(box.text) << std::endl;
        }
    }
};
inline const bool kMessageBoxesReported = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new MessageBoxReporter);
    return true;
}();

// The program's own confirmation: that text, its title, one OK button and no icon.
inline void expectConfirmation(const MessageBoxInfo& box, std::wstring_view text) {
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, L"Tarvik 3.0");
    EXPECT_EQ(box.buttons, 1);
    EXPECT_FALSE(box.hasIcon);
}

inline std::wstring captionOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

inline int countWindows(DWORD pid, const std::wstring& caption) {
    int count = 0;
    for (HWND window : visibleWindows(pid)) count += captionOf(window) == caption;
    return count;
}

inline HWND waitForMainWindow(const Process& program) {
    return waitForWindow(program.id(), kMainCaption, kMainWindowTimeoutMs);
}

// Clicks a picture button of the main window and waits for the screen it opens.
inline HWND openScreen(const Process& program, HWND main, const SystemScreen& screen) {
    HWND button = childAt(main, screen.opener);
    if (!button) return nullptr;
    clickCentre(button);
    return waitForWindow(program.id(), screen.caption, kWindowTimeoutMs);
}

// The close box, as the system menu reports it.
inline void pressCloseBox(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

// The program still runs a moment after something that must not end it.
inline bool keepsRunning(Process& program) { return !program.waitForExit(500); }

// ---- Registry and Windows directory, as the program sees them ----

inline std::optional<std::wstring> machineString(const std::wstring& key, const std::wstring& name) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &handle) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t value[512] = {};
    DWORD type = 0;
    DWORD size = sizeof value - sizeof(wchar_t);
    const LSTATUS status =
        RegQueryValueExW(handle, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::wstring(value);
}

// Removes a key with everything below it; a key that is not there is fine.
inline void deleteMachineTree(const std::wstring& key) {
    const LSTATUS status = RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << "RegDeleteTreeW failed: " << status;
}

inline void deleteMachineValue(const std::wstring& key, const std::wstring& name) {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str());
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << "RegDeleteKeyValueW failed: " << status;
}

// The keys the templates write, below HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kNetTransKey[] = L"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0002";
inline constexpr wchar_t kMstcpKey[] = L"System\\CurrentControlSet\\Services\\VxD\\MSTCP";
inline constexpr wchar_t kMstcpParametersKey[] = L"System\\CurrentControlSet\\Services\\VXD\\MSTCP\\Parameters";
inline constexpr wchar_t kTcpipParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
inline constexpr const wchar_t* kTcpipTemplateValues[] = {L"TcpWindowSize", L"DefaultTTL", L"EnablePMTUDiscovery",
                                                          L"EnablePMTUBHDetect"};

// Leaves none of the templates' values behind, so that a read-back proves a fresh import.
// The Tcpip key is Wine's own and keeps its other values.
inline void clearTemplateValues() {
    ASSERT_NO_FATAL_FAILURE(deleteMachineTree(kNetTransKey));
    ASSERT_NO_FATAL_FAILURE(deleteMachineTree(kMstcpKey));  // with its Parameters
    for (const wchar_t* name : kTcpipTemplateValues)
        ASSERT_NO_FATAL_FAILURE(deleteMachineValue(kTcpipParametersKey, name));
}

// The prefix's C:\windows, the same directory the program installs from.
inline std::wstring windowsDirectory() {
    wchar_t directory[MAX_PATH] = {};
    GetWindowsDirectoryW(directory, MAX_PATH);
    return directory;
}

inline bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace tarvik::e2e
