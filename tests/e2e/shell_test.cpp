/*
 * Starts a fresh copy of the program for each test and drives it through its windows. The splash
 * must give way to exactly one main window at the right time. Exit must end the program with every
 * window, and the close box must end it only when its window is the last one. Further cases check
 * that a picture button opens its screen only once however often it is clicked, and that each
 * picture box carries the words in its picture as its window text.
 */
#include <gtest/gtest.h>

#include "driver.h"
#include "support.h"

namespace tarvik::e2e {
namespace {

// This is the splash's own duration. kLateSlackMs lets the main window come up to that much later
// again under load.
constexpr DWORD kSplashMs = 3'000;
// Under a loaded Wine the main window comes late, never early.
constexpr DWORD kEarliestMainMs = 2'500;
constexpr DWORD kLateSlackMs = 3'000;

TEST(ShellEndToEnd, SplashThenMainWindowAboutThreeSecondsLater) {
    // Taken before the process starts, so the measured span can only be longer than the program's
    // own.
    const ULONGLONG started = GetTickCount64();
    Process program = Process::start(TARVIK_EXE);
    ASSERT_TRUE(waitForWindow(program.id(), kSplashCaption, kWindowTimeoutMs));
    const ULONGLONG splashSeen = GetTickCount64();
    EXPECT_FALSE(findWindow(program.id(), kMainCaption));

    HWND main = waitForMainWindow(program);
    const ULONGLONG mainSeen = GetTickCount64();
    ASSERT_TRUE(main);
    // The splash was up no earlier than the start and no later than it was seen.
    EXPECT_GE(mainSeen - started, kEarliestMainMs);
    // Example: with the splash seen at 400 ms and the main window at 5900 ms, 5900 ≥ 2500 and 5500
    // ≤ 6000, so both checks pass.
    EXPECT_LE(mainSeen - splashSeen, kSplashMs + kLateSlackMs);
    EXPECT_TRUE(waitForWindowGone(program.id(), kSplashCaption, 1'000));
    // The splash has gone, and exactly one main window remains.
    EXPECT_EQ(countWindows(program.id(), kMainCaption), 1);
}

TEST(ShellEndToEnd, ExitEndsTheProgramWithEveryWindow) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    ASSERT_TRUE(openScreen(program, main, kSystemScreens[1]));
    ASSERT_TRUE(openScreen(program, main, kSystemScreens[2]));

    chooseMenu(main, kCommandExit);

    ASSERT_TRUE(program.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
}

TEST(ShellEndToEnd, CloseBoxOnTheOnlyWindowEndsTheProgram) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);

    pressCloseBox(main);

    ASSERT_TRUE(program.waitForExit(kExitTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
}

// Closing the main window does not end the program while a system screen is still open, and that
// screen keeps its handle.
TEST(ShellEndToEnd, CloseBoxOnTheMainWindowLeavesAnOpenScreenRunning) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    HWND screen = openScreen(program, main, kSystemScreens[1]);
    ASSERT_TRUE(screen);

    pressCloseBox(main);

    ASSERT_TRUE(waitForWindowGone(program.id(), kMainCaption, kWindowTimeoutMs));
    EXPECT_TRUE(keepsRunning(program));
    EXPECT_EQ(findWindow(program.id(), kSystemScreens[1].caption), screen);
}

TEST(ShellEndToEnd, ASecondClickOnAPictureButtonOpensNoSecondScreen) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    HWND win98 = openScreen(program, main, kSystemScreens[1]);
    ASSERT_TRUE(win98);

    clickCentre(childAt(main, kPcWin98));
    // Handled in the order posted: once Windows NT is open the second click is done.
    ASSERT_TRUE(openScreen(program, main, kSystemScreens[2]));

    // There is still one Windows 98 screen, and it is the same window as before the second click.
    EXPECT_EQ(countWindows(program.id(), kSystemScreens[1].caption), 1);
    EXPECT_EQ(findWindow(program.id(), kSystemScreens[1].caption), win98);
}

// What assistive technology announces for a picture box is its window text: the words in its picture.
TEST(ShellEndToEnd, PictureBoxesAreNamedByTheWordsInTheirPictures) {
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    HWND win95 = openScreen(program, main, kSystemScreens[0]);
    ASSERT_TRUE(win95);
    struct Named {
        HWND screen;
        TwipsRect place;
        const wchar_t* name;
    };
    const Named boxes[] = {
        {main, {480, 360, 3450, 2655}, L"Choose Your Operating System"},
        {main, kPcWin95, L"Windows 95"},
        {main, kPcWin98, L"Windows 98"},
        {main, kPcWinNT, L"Windows NT"},
        {main, kRestoreButton, L"Restore original settings"},
        {main, kMainRestartButton, L"Restart the Computer"},
        {win95, {120, 360, 3030, 2280}, L"Choose Your Connection Type:"},
        {win95, kDialUpButton, L"Dial Up Connection (56K or less)"},
        {win95, kCableButton, L"Insane Speed Up (ISDN, Cable or Higher Only)"},
        {win95, kScreenRestartButton, L"Restart the Computer"},
    };
    for (const Named& box : boxes) {
        SCOPED_TRACE(toUtf8(box.name));
        HWND window = childAt(box.screen, box.place);
        ASSERT_TRUE(window);
        // Texts longer than 127 characters would be cut off, and every expected name is well below
        // that.
        wchar_t name[128] = {};
        GetWindowTextW(window, name, 128);
        EXPECT_STREQ(name, box.name);
    }
}

}  // namespace
}  // namespace tarvik::e2e
