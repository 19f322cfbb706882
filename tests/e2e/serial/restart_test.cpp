// The restart buttons. Under Wine a reboot request runs "wineboot --end-session":
// every process with a top-level window gets WM_QUERYENDSESSION and WM_ENDSESSION
// and is terminated if it lingers; then wineboot runs the prefix's start-up steps
// without restarting its services. Processes without windows (this test), the
// desktop and the services live on, so the shared prefix serves; the tests run
// alone only because any other program's windows would end with the session.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <tlhelp32.h>

#include <optional>

#include "../support.h"

namespace tarvik::e2e {
namespace {

constexpr DWORD kSessionEndTimeoutMs = 30'000;

bool wineBootRunning() {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (_wcsicmp(entry.szExeFile, L"wineboot.exe") == 0) return true;
    }
    return false;
}

// Bounded: a session end that never finishes fails here rather than in a later test.
bool waitForSessionEndOver() {
    const ULONGLONG deadline = GetTickCount64() + kSessionEndTimeoutMs;
    while (wineBootRunning()) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(50);
    }
    return true;
}

struct RestartCase {
    std::optional<SystemScreen> screen;  // none: the main window's own button
    TwipsRect button;
    const char* label;
};
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.label; }

class RestartEndToEnd : public testing::TestWithParam<RestartCase> {};

// The witness is a second copy of the program that nobody clicks: it ends only
// because the session ends, so a program that merely quit would leave it running.
TEST_P(RestartEndToEnd, ClickEndsTheSessionAndWithItTheProgram) {
    const RestartCase& c = GetParam();
    Process witness = Process::start(TARVIK_EXE);
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    ASSERT_TRUE(waitForMainWindow(witness));
    HWND top = main;
    if (c.screen) {
        top = openScreen(program, main, *c.screen);
        ASSERT_TRUE(top);
    }
    HWND button = childAt(top, c.button);
    ASSERT_TRUE(button);

    clickCentre(button);

    // No question and no message first: the program simply ends, with every window.
    ASSERT_TRUE(program.waitForExit(kSessionEndTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
    EXPECT_TRUE(witness.waitForExit(kSessionEndTimeoutMs));
    EXPECT_TRUE(waitForSessionEndOver());
}

INSTANTIATE_TEST_SUITE_P(Buttons, RestartEndToEnd,
                         testing::Values(RestartCase{std::nullopt, kMainRestartButton, "MainWindow"},
                                         RestartCase{kSystemScreens[0], kScreenRestartButton, "Win95"},
                                         RestartCase{kSystemScreens[1], kScreenRestartButton, "Win98"},
                                         RestartCase{kSystemScreens[2], kScreenRestartButton, "WinNT"}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.label); });

// The session's end leaves the prefix fit for the tests that follow.
TEST(RestartEndToEndAftermath, ProgramStartsAgainAfterARestart) {
    {
        Process program = Process::start(TARVIK_EXE);
        HWND main = waitForMainWindow(program);
        ASSERT_TRUE(main);
        HWND restart = childAt(main, kMainRestartButton);
        ASSERT_TRUE(restart);
        clickCentre(restart);
        ASSERT_TRUE(program.waitForExit(kSessionEndTimeoutMs));
        ASSERT_TRUE(waitForSessionEndOver());
    }
    Process again = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(again);
    ASSERT_TRUE(main);
    chooseMenu(main, kCommandExit);
    EXPECT_TRUE(again.waitForExit(kExitTimeoutMs));
}

}  // namespace
}  // namespace tarvik::e2e
