// Ctrl shortcuts on the help and about screens, typed as real keystrokes:
// each acts only where that screen's menu gives it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support.h"

namespace tarvik::e2e {
namespace {

// A shortcut that does something has done it well within this time.
constexpr DWORD kIgnoredKeyMs = 1'000;

// Each test gets its own program: program_ is started when the fixture is built, before SetUp,
// which then waits up to the main window timeout for its main window.
class InfoKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = waitForWindow(program_.id(), kMainCaption, kMainWindowTimeoutMs);
        ASSERT_TRUE(main_);
    }

    // Chooses the screen's menu entry on the main window and returns the screen's window, or null
    // if it does not appear within the window timeout.
    HWND open(const InfoScreen& screen) {
        chooseMenu(main_, screen.command);
        return waitForWindow(program_.id(), screen.caption, kWindowTimeoutMs);
    }

    Process program_ = Process::start(TARVIK_EXE);
    HWND main_ = nullptr;
};

class ScreenWithoutShortcuts : public InfoKeyboard, public ::testing::WithParamInterface<InfoScreen> {};

TEST_P(ScreenWithoutShortcuts, CtrlQAndCtrlBDoNothing) {
    HWND screen = open(GetParam());
    ASSERT_TRUE(screen);
    // The letters serve as virtual-key codes, which for A to Z equal their capital ASCII codes.
    for (const WORD key : {'Q', 'B'}) {
        SCOPED_TRACE(static_cast<char>(key));
        sendCtrlKey(screen, key);
        // Otherwise the keys went elsewhere and prove nothing.
        ASSERT_EQ(GetForegroundWindow(), screen);
        // Shows the keystroke was ignored rather than acted on: the program has not exited within
        // the second, and the screen and the main window are still the same handles.
        EXPECT_FALSE(program_.waitForExit(kIgnoredKeyMs));
        EXPECT_EQ(findWindow(program_.id(), GetParam().caption), screen);
        EXPECT_EQ(findWindow(program_.id(), kMainCaption), main_);
    }
}

// Test names come from each screen's name field, such as frmQuellin.
INSTANTIATE_TEST_SUITE_P(InfoScreens, ScreenWithoutShortcuts, ::testing::Values(kQuellin, kFaq),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenWithCtrlQ : public InfoKeyboard, public ::testing::WithParamInterface<InfoScreen> {};

TEST_P(ScreenWithCtrlQ, CtrlQEndsTheProgram) {
    HWND screen = open(GetParam());
    ASSERT_TRUE(screen);
    sendCtrlKey(screen, 'Q');
    ASSERT_TRUE(program_.waitForExit(kWindowTimeoutMs));
    EXPECT_EQ(program_.exitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(InfoScreens, ScreenWithCtrlQ, ::testing::Values(kProduct, kAuthor),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoKeyboard, CtrlBOnTheAuthorScreenGoesBackToTheMainWindow) {
    HWND author = open(kAuthor);
    ASSERT_TRUE(author);
    sendCtrlKey(author, 'B');
    // Only the author screen closes, and the main window is the one that was already there, not a
    // new one.
    EXPECT_TRUE(waitForWindowGone(program_.id(), kAuthor.caption, kWindowTimeoutMs));
    EXPECT_EQ(findWindow(program_.id(), kMainCaption), main_);
    EXPECT_TRUE(program_.running());
}

}  // namespace
}  // namespace tarvik::e2e
