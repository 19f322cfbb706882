// The help text and the read-only text box that shows it.

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "resources/help_text.h"
#include "resources/product.h"

namespace tarvik::testing {
namespace {

// Splits only at CR LF pairs, so a lone CR or LF stays inside a line, where the rule check below
// finds it. Text ending in CR LF yields a final empty element, so 22 terminated lines give 23
// elements.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each match moves start past the two-character separator: for "ab\r\ncd", end is 2, "ab" is
    // pushed, and the next search starts at 4.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));  // what follows the last CR LF
    return lines;
}

TEST(HelpText, FollowsItsLineRules) {
    const std::vector<std::string> lines = linesOf(kHelpText);
    // Asserted rather than expected, so that lines[number - 1] stays in range for every line
    // number up to 22.
    ASSERT_EQ(lines.size(), 23u) << "22 lines, each ended by CR LF";
    EXPECT_EQ(lines.back(), "") << "nothing after the last line's CR LF";

    // Both lists hold 1-based line numbers, as the loop below indexes lines[number - 1].
    const std::vector<int> empty{2, 5, 8, 10, 12, 15, 17, 19, 20};
    const std::vector<int> endsInBlank{3, 4, 6, 13, 21};
    for (int number = 1; number <= 22; ++number) {
        SCOPED_TRACE(::testing::Message() << "line " << number);
        const std::string& line = lines[number - 1];
        // Because linesOf split only at pairs, any CR or LF still found here is unpaired.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "no lone CR or LF";
        const bool shouldBeEmpty = std::find(empty.begin(), empty.end(), number) != empty.end();
        EXPECT_EQ(line.empty(), shouldBeEmpty);
        // An empty line has no back(), so the trailing-blank check is skipped for it.
        if (line.empty()) continue;
        const bool shouldEndInBlank = std::find(endsInBlank.begin(), endsInBlank.end(), number) != endsInBlank.end();
        EXPECT_EQ(line.back() == ' ', shouldEndInBlank);
        if (shouldEndInBlank) {
            // Looks at the character before the final blank, to tell one trailing blank from two.
            EXPECT_NE(line[line.size() - 2], ' ') << "exactly one blank at the end";
        }
    }

    EXPECT_EQ(std::count(lines[13].begin(), lines[13].end(), '"'), 2);
    EXPECT_NE(lines[13].find("click on \"Restore to the default values\" in order"), std::string::npos);
    EXPECT_EQ(lines[21], TARVIK_SUPPORT_MAIL ".");
}

// Compares whole lines, so double blanks after full stops, trailing blanks and spellings are all
// pinned exactly as written.
TEST(HelpText, KeepsItsWordingDoubleBlanksAndSpelling) {
    const std::vector<std::string> lines = linesOf(kHelpText);
    ASSERT_EQ(lines.size(), 23u);
    const std::pair<int, const char*> spotLines[] = {
        {1, "1. Why haven't I noticed a difference in my speed?"},
        {3, "Tarvik does NOT work with non-microsoft Dial Up Networking "},
        {4, "connections.  That means, if you are still using Trumpet Winsock or another Dial-Up method, Tarvik will "
            "NOT work. "},
        {7, "speed that I was before.  Why is this?"},
        {9, "Tarvik does not change the speed in which you connect to the internet.  Tarvik changes the maximum speed "
            "in which you can transfer packets on the internet.  Even though it says you are still connected at that "
            "speed your downloads will be faster due to changes that Tarvik makes."},
        {11, "3.  My downloads seem slower than before!  What can I do?"},
        {13, "Even though its almost impossible for Tarvik to make your download "},
        {14, "slower, I have, nevertheless, provided the option to restore your original settings back to normal.  "
             "Just click on \"Restore to the default values\" in order to accomplish this."},
        {16, "4.  I get an error either during the setup process or during intstallation.  What can I do?"},
        {18, "If you get an error, try to re-download the program or e-mail me with the specific error.  I'm always "
             "here to help!"},
        {21, "If you have any other questions, do not hesitate to e-mail me at "},
    };
    // number is 1-based, as in the table above.
    for (const auto& [number, text] : spotLines) {
        SCOPED_TRACE(::testing::Message() << "line " << number);
        EXPECT_EQ(lines[number - 1], text);
    }
}


// Turns each char into one wchar_t of the same value, with no code-page conversion, for comparison
// with the text box's wide text.
std::wstring widened(const char* text) {
    const std::string_view bytes(text);
    return std::wstring(bytes.begin(), bytes.end());
}

// EM_GETSEL writes the start and end character positions into the two DWORDs passed by pointer. A
// bare caret gives start == end.
std::pair<DWORD, DWORD> selectionOf(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Zero-based index of the topmost visible line, counted in the wrapped lines the box displays.
LRESULT firstVisibleLine(HWND edit) { return SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }

// Opens the clipboard, waiting a bounded while for another program to let go of it.
bool openClipboard(HWND owner) {
    // Up to 100 tries, 10 ms apart: about one second in all.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

// Replaces the clipboard content with text as CF_UNICODETEXT. Returns false if the clipboard could
// not be opened or the data was not accepted.
bool putOnClipboard(HWND owner, const std::wstring& text) {
    if (!openClipboard(owner)) return false;
    EmptyClipboard();
    // The size includes the terminating null: "pasted" has 6 characters, so the block is 7 *
    // sizeof(wchar_t) bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once the clipboard accepts the block, the system owns it, so it is freed here only on
    // failure.
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!put) GlobalFree(memory);
    CloseClipboard();
    return put;
}

// Returns a marker string instead of failing when the clipboard stays busy, so the comparison that
// uses it fails with a readable value. Returns an empty string when no Unicode text is present.
std::wstring clipboardText(HWND owner) {
    if (!openClipboard(owner)) return L"<clipboard busy>";
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // Copies the text up to its terminating null into the std::wstring before the handle is
        // unlocked.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Before each test, opens the help screen and looks up its text box; text is the window handle of
// the control named Text1.
class HelpScreenTest : public AppTest {
protected:
    void SetUp() override {
        faq = &open(ScreenId::Faq);
        text = faq->controlWindow(L"Text1");
        // An assertion in SetUp keeps the test body from running with a null handle.
        ASSERT_NE(text, nullptr);
    }

    Screen* faq = nullptr;
    HWND text = nullptr;
};

TEST_F(HelpScreenTest, TextBoxShowsTheHelpTextInAReadOnlyWrappingScrollingBox) {
    // The box must hold exactly the help text, CR LF pairs included.
    EXPECT_EQ(textOf(text), widened(kHelpText));
    const LONG_PTR style = GetWindowLongPtrW(text, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & ES_AUTOHSCROLL) << "long lines wrap instead of scrolling sideways";
    EXPECT_TRUE(GetWindowLongPtrW(text, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Unwrapped, the 22 lines plus the empty line after the last CR LF count 23, so any count
    // above 23 means wrapping.
    EXPECT_GT(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 23) << "long lines wrap";

    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(text, SB_VERT, &scroll));
    // The scroll range spans nMax - nMin + 1 units, which exceeds the page size only when not
    // every line fits.
    EXPECT_GT(scroll.nMax - scroll.nMin + 1, static_cast<int>(scroll.nPage)) << "more text than the box shows";
}

TEST_F(HelpScreenTest, OpensAtTheTopWithTheCaretBeforeTheFirstCharacter) {
    // Focus is only meaningful in the active window, so the screen is activated first.
    ASSERT_TRUE(makeActive(*app, faq->window()));
    EXPECT_EQ(GetFocus(), text);
    EXPECT_EQ(selectionOf(text), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_EQ(firstVisibleLine(text), 0);
}

// Tabbing into the box keeps the caret where it is rather than selecting everything.
TEST_F(HelpScreenTest, TabbingIntoTheTextBoxSelectsNothing) {
    // When an edit box answers with DLGC_HASSETSEL, the dialog manager selects its whole text on
    // tab focus, so the box must not answer with it.
    EXPECT_EQ(SendMessageW(text, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
    ASSERT_TRUE(makeActive(*app, faq->window()));
    SetFocus(faq->window());  // Tab then moves the focus into the box
    // An lParam of 1 is a repeat count of one. The message is posted, so it only takes effect once
    // pump dispatches it.
    PostMessageW(faq->window(), WM_KEYDOWN, VK_TAB, 1);
    pump();
    ASSERT_EQ(GetFocus(), text);
    EXPECT_EQ(selectionOf(text), std::make_pair(DWORD{0}, DWORD{0}));
}

// The read-only edit box asks its parent for colours with WM_CTLCOLORSTATIC. The test sends that
// message to the screen directly and reads the colours the handler set on a scratch memory DC.
TEST_F(HelpScreenTest, TextBoxIsDrawnInWindowColoursAndTheDefaultFont) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The brush the handler returns is the one that fills the box's background.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(faq->window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text)));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    // Only the scratch DC is deleted; the returned brush is not deleted here.
    DeleteDC(dc);
    LOGBRUSH fill{};
    ASSERT_TRUE(GetObjectW(brush, sizeof fill, &fill));
    EXPECT_EQ(fill.lbColor, GetSysColor(COLOR_WINDOW));

    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -11) << "8.25 point at 96 dpi";
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(font.lfUnderline);
}

// One named way of changing the text; label becomes the test name's suffix.
struct Edit {
    const char* label;
    void (*apply)(HWND text);
};

// Each edit needs a selection or a caret inside the text to act on, which LeavesTheTextUnchanged
// sets before applying it.
const Edit kEdits[] = {
    {"Typing", [](HWND text) { SendMessageW(text, WM_CHAR, 'x', 1); }},
    {"Delete",
     [](HWND text) {
         // Delete is sent as key down and key up with no WM_CHAR, as the keyboard produces it.
         SendMessageW(text, WM_KEYDOWN, VK_DELETE, 1);
         SendMessageW(text, WM_KEYUP, VK_DELETE, 1);
     }},
    {"Backspace",
     [](HWND text) {
         // Backspace arrives as a key down, the '\b' character and a key up.
         SendMessageW(text, WM_KEYDOWN, VK_BACK, 1);
         SendMessageW(text, WM_CHAR, '\b', 1);
         SendMessageW(text, WM_KEYUP, VK_BACK, 1);
     }},
    {"Cut", [](HWND text) { SendMessageW(text, WM_CUT, 0, 0); }},
    {"Clear", [](HWND text) { SendMessageW(text, WM_CLEAR, 0, 0); }},
    {"Paste",
     [](HWND text) {
         // An assertion inside a void lambda leaves only the lambda, so a failed clipboard write
         // skips the paste and the test still checks the text.
         ASSERT_TRUE(putOnClipboard(text, L"pasted"));
         SendMessageW(text, WM_PASTE, 0, 0);
     }},
};

// Combines the help-screen fixture with one entry of kEdits as its parameter.
class HelpTextEditTest : public HelpScreenTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(HelpTextEditTest, LeavesTheTextUnchanged) {
    // With a selection and the caret inside the text, every edit would have something to change.
    SendMessageW(text, EM_SETSEL, 3, 10);
    // The selection from 3 to 10 covers seven characters.
    GetParam().apply(text);
    // Lets any posted follow-up messages run before the text is read back.
    pump();
    EXPECT_EQ(textOf(text), widened(kHelpText));
}

// Names each instance after its label, as in Edits/HelpTextEditTest.LeavesTheTextUnchanged/Typing.
INSTANTIATE_TEST_SUITE_P(Edits, HelpTextEditTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HelpScreenTest, CopyPutsExactlyTheSelectionWithItsLineBreaksOnTheClipboard) {
    const std::wstring whole = widened(kHelpText);
    const DWORD start = 40;
    const DWORD end = static_cast<DWORD>(whole.find(L"Networking")) + 10;
    SendMessageW(text, EM_SETSEL, start, end);
    SendMessageW(text, WM_COPY, 0, 0);
    // The copy must equal the same range of the source, character for character, CR LF pairs
    // included.
    EXPECT_EQ(clipboardText(text), whole.substr(start, end - start));
}

TEST_F(HelpScreenTest, ShownAgainWhileOpenKeepsItsScrollPositionAndAfterClosingStartsAtTheTop) {
    Screen& main = open(ScreenId::Choose);
    // Scrolls down 8 lines and moves the selection, so the box no longer looks freshly opened.
    SendMessageW(text, EM_LINESCROLL, 0, 8);
    SendMessageW(text, EM_SETSEL, 100, 120);
    const LRESULT scrolled = firstVisibleLine(text);
    ASSERT_GT(scrolled, 0);

    // Asks for the help screen while it is still open: the same Screen must come back, with its
    // scroll position kept.
    SendMessageW(main.window(), WM_COMMAND, kCommandFrequentQuestions, 0);
    pump();
    ASSERT_EQ(find(ScreenId::Faq), faq);
    EXPECT_EQ(firstVisibleLine(text), scrolled);

    // Closing removes the screen. The next menu command must build a new one that starts at the
    // top with the caret at 0.
    SendMessageW(faq->window(), WM_CLOSE, 0, 0);
    pump();
    ASSERT_EQ(find(ScreenId::Faq), nullptr);
    SendMessageW(main.window(), WM_COMMAND, kCommandFrequentQuestions, 0);
    pump();
    ASSERT_NE(find(ScreenId::Faq), nullptr);
    // Looked up again, because the old handle belonged to the closed screen.
    const HWND reopened = find(ScreenId::Faq)->controlWindow(L"Text1");
    EXPECT_EQ(firstVisibleLine(reopened), 0);
    EXPECT_EQ(selectionOf(reopened), std::make_pair(DWORD{0}, DWORD{0}));
}

}  // namespace
}  // namespace tarvik::testing
