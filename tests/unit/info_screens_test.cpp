// The help and about screens as built: window, controls, looks, focus, menus
// and shortcuts, and how the main window's About and Help menus show them.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "resources/product.h"

namespace tarvik::testing {
namespace {

// Converts each wchar_t to one char, for trace messages built from the ASCII control names used
// here.
std::string narrow(const wchar_t* name) { return std::string(name, name + wcslen(name)); }

// The Ctrl key held down for the thread while in scope, as the accelerator check reads it.
class CtrlHeld {
public:
    // Copies the thread's key state, marks Ctrl and left Ctrl as down, and installs the copy. The
    // destructor puts the saved state back.
    CtrlHeld() {
        GetKeyboardState(saved_);
        BYTE held[256];
        std::copy(std::begin(saved_), std::end(saved_), held);
        // 0x80 is the high bit that the keyboard state uses for a key that is down.
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
        SetKeyboardState(held);
    }
    ~CtrlHeld() { SetKeyboardState(saved_); }
    // Copies are forbidden, since a copy would restore the saved state a second time.
    CtrlHeld(const CtrlHeld&) = delete;
    CtrlHeld& operator=(const CtrlHeld&) = delete;

private:
    // One byte per virtual key, as GetKeyboardState fills it.
    BYTE saved_[256];
};

// Parameter row for InfoScreenTest; label names the test instance.
struct InfoScreen {
    const char* label;
    ScreenId id;
    Command menuCommand;  // the main window's entry that shows it
    const wchar_t* caption;
    LONG clientWidth;  // pixels at 96 dpi
    LONG clientHeight;
};

// The four screens shown from the main window, each with the command that shows it, its caption
// and its client size.
const InfoScreen kInfoScreens[] = {
    {"Faq", ScreenId::Faq, kCommandFrequentQuestions, L"Frequently Asked Questions", 429, 346},
    {"Product", ScreenId::Product, kCommandAboutProduct, L"About Tarvik 3.0", 450, 168},
    {"Author", ScreenId::Author, kCommandAboutAuthor, L"About the Author", 429, 267},
    {"Quellin", ScreenId::Quellin, kCommandAboutQuellin, L"About the Quellin Group", 422, 278},
};

class InfoScreenTest : public AppTest, public ::testing::WithParamInterface<InfoScreen> {};

// Shows the screen through the main window and checks it. Then the same command is sent again: the
// existing screen and window must be reused, and only one window may carry the caption.
TEST_P(InfoScreenTest, MainMenuShowsItOnceWithItsCaptionAndClientSize) {
    const InfoScreen& expected = GetParam();
    Screen& main = open(ScreenId::Choose);
    SendMessageW(main.window(), WM_COMMAND, expected.menuCommand, 0);
    pump();
    Screen* shown = find(expected.id);
    ASSERT_NE(shown, nullptr);
    const HWND window = shown->window();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(textOf(window), expected.caption);
    // right and bottom are compared as the client width and height.
    const RECT client = clientRect(window);
    EXPECT_EQ(client.right, expected.clientWidth);
    EXPECT_EQ(client.bottom, expected.clientHeight);
    EXPECT_EQ(find(ScreenId::Choose), &main) << "the main window stays open beside it";

    SendMessageW(main.window(), WM_COMMAND, expected.menuCommand, 0);
    pump();
    EXPECT_EQ(find(expected.id), shown);
    EXPECT_EQ(shown->window(), window);
    // A repeated command must not create a second window with this caption.
    EXPECT_EQ(windowsCaptioned(expected.caption), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoScreenTest, ::testing::ValuesIn(kInfoScreens),
                         [](const auto& info) { return std::string(info.param.label); });

// Where one control should stand. hasWindow tells a child window, read with placeOf, from a
// control the screen draws itself, read with controlRect.
struct Placement {
    ScreenId id;
    const wchar_t* name;
    bool hasWindow;  // labels are drawn on the screen's surface
    RECT pixels;     // client coordinates
};

// Checks both the control's kind, window or drawn, and its rectangle in client pixels.
TEST_F(AppTest, ControlsStandWhereDesigned) {
    const Placement placements[] = {
        {ScreenId::Faq, L"Text1", true, {24, 64, 409, 321}},
        {ScreenId::Faq, L"Label1", false, {80, 32, 369, 65}},
        // The banner box takes its 400x100 picture's size plus the one-pixel border.
        {ScreenId::Product, L"Picture1", true, {32, 16, 434, 118}},
        {ScreenId::Product, L"Label1", false, {120, 144, 393, 161}},
        {ScreenId::Author, L"picPhoto", true, {240, 32, 405, 198}},
        {ScreenId::Author, L"lblBio", false, {8, 24, 201, 201}},
        {ScreenId::Author, L"Label3", false, {256, 224, 369, 241}},
        {ScreenId::Author, L"lbl3", false, {432, 56, 545, 81}},
        {ScreenId::Quellin, L"Label1", false, {72, 128, 257, 169}},
        {ScreenId::Quellin, L"Label2", false, {24, 184, 409, 225}},
        {ScreenId::Quellin, L"Label3", false, {40, 240, 353, 257}},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(::testing::Message() << "control " << narrow(placement.name)
                                          << " of screen " << static_cast<int>(placement.id));
        // Opened once per entry; several entries name the same screen.
        Screen& screen = open(placement.id);
        const HWND window = screen.controlWindow(placement.name);
        // A mismatch here means the control is a window where a drawn label was expected, or the
        // reverse.
        EXPECT_EQ(window != nullptr, placement.hasWindow);
        // Both readings are in client coordinates, matching the table.
        const RECT actual = placement.hasWindow ? placeOf(window) : screen.controlRect(placement.name);
        EXPECT_EQ(actual.left, placement.pixels.left);
        EXPECT_EQ(actual.top, placement.pixels.top);
        EXPECT_EQ(actual.right, placement.pixels.right);
        EXPECT_EQ(actual.bottom, placement.pixels.bottom);
    }
}

// The left edge of lbl3 lies past the client width, so no part of the label is visible.
TEST_F(AppTest, AuthorSignatureLiesWhollyBeyondTheClientArea) {
    Screen& author = open(ScreenId::Author);
    EXPECT_GT(author.controlRect(L"lbl3").left, clientRect(author.window()).right);
}

// Expected look of one label. An empty caption means the caption is not compared.
struct LabelLook {
    ScreenId id;
    const wchar_t* name;
    std::wstring caption;
    Font font;
    Colour back;
    Colour fore;
};

TEST_F(AppTest, LabelsHaveTheirCaptionsFontsAndColours) {
    // Value-initialized Font, for labels that keep the default font fields.
    const Font standard{};
    const LabelLook looks[] = {
        {ScreenId::Faq, L"Label1", L"Frequently Asked Questions", {L"Roughew-Light", 14.25, false},
         systemColour(COLOR_BTNTEXT), fixedColour(0xFF, 0x00, 0x00)},
        {ScreenId::Product, L"Label1", L"", standard, systemColour(COLOR_MENUTEXT),
         systemColour(COLOR_HIGHLIGHTTEXT)},
        {ScreenId::Author, L"Label3", SupportMail, {L"MS Sans Serif", 8.25, true}, systemColour(COLOR_BTNTEXT),
         fixedColour(0x00, 0x00, 0xFF)},
        {ScreenId::Author, L"lbl3", L"", {L"BrushArt", 18, false}, systemColour(COLOR_BTNTEXT),
         systemColour(COLOR_HIGHLIGHTTEXT)},
        {ScreenId::Author, L"lblBio", L"", standard, systemColour(COLOR_MENUTEXT),
         systemColour(COLOR_HIGHLIGHTTEXT)},
        {ScreenId::Quellin, L"Label1", L"Click on the URL to visit our site!", standard, systemColour(COLOR_BTNTEXT),
         fixedColour(0xFF, 0xFF, 0xFF)},
        {ScreenId::Quellin, L"Label2", MakerHomepage, {L"Arial", 18, false}, systemColour(COLOR_BTNTEXT),
         fixedColour(0xFF, 0x80, 0x00)},
        {ScreenId::Quellin, L"Label3", std::wstring(L"e-mail to : ") + SupportMail, standard,
         fixedColour(0x00, 0x00, 0x00), fixedColour(0xFF, 0x80, 0x00)},
    };
    for (const LabelLook& look : looks) {
        SCOPED_TRACE(::testing::Message() << "label " << narrow(look.name)
                                          << " of screen " << static_cast<int>(look.id));
        Screen& screen = open(look.id);
        const Control& label = controlDef(screen, look.name);
        ASSERT_EQ(label.kind, ControlKind::Label);
        // Captions checked elsewhere, such as that of lblBio, are left empty in the table and
        // skipped here.
        if (!look.caption.empty()) {
            EXPECT_EQ(std::wstring(label.caption), look.caption);
        }
        // No label caption may contain an ampersand.
        EXPECT_EQ(std::wstring(label.caption).find(L'&'), std::wstring::npos);
        EXPECT_STREQ(label.font.face, look.font.face);
        EXPECT_DOUBLE_EQ(label.font.points, look.font.points);
        EXPECT_EQ(label.font.underline, look.font.underline);
        // Both fields of each Colour are compared, so a system colour and a fixed colour with the
        // same number count as different.
        EXPECT_EQ(label.back.system, look.back.system);
        EXPECT_EQ(label.back.value, look.back.value);
        EXPECT_EQ(label.fore.system, look.fore.system);
        EXPECT_EQ(label.fore.value, look.fore.value);
    }
}

// Text that wraps past a one-line label's height is cut off: each must fit on one line.
TEST_F(AppTest, OneLineLabelsFitTheirCaptionOnOneLine) {
    // Labels whose height holds a single line of text.
    const std::pair<ScreenId, const wchar_t*> oneLiners[] = {
        {ScreenId::Faq, L"Label1"},    {ScreenId::Product, L"Label1"}, {ScreenId::Author, L"Label3"},
        {ScreenId::Author, L"lbl3"},   {ScreenId::Quellin, L"Label2"}, {ScreenId::Quellin, L"Label3"},
    };
    // A memory DC used only to measure text.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& [id, name] : oneLiners) {
        SCOPED_TRACE(::testing::Message() << "label " << narrow(name) << " of screen "
                                          << static_cast<int>(id));
        Screen& screen = open(id);
        const Control& label = controlDef(screen, name);
        const RECT place = screen.controlRect(name);
        // Points become pixel height at 96 dpi: 8.25 * 96 / 72 rounds to 11, 14.25 to 19 and 18 to
        // 24. A negative height asks for the character height without internal leading.
        HFONT font = CreateFontW(-static_cast<int>(std::lround(label.font.points * 96 / 72)), 0, 0, 0, FW_NORMAL,
                                 FALSE, label.font.underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, label.font.face);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The bottom starts at 0. DT_CALCRECT extends it to fit the text wrapped at the label's
        // width.
        RECT wrapped{0, 0, place.right - place.left, 0};
        // DT_NOPREFIX keeps any '&' from being treated as a mnemonic marker.
        DrawTextW(dc, label.caption, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, previous);
        DeleteObject(font);
        // A single line is tmHeight high, so anything taller has wrapped.
        EXPECT_LE(wrapped.bottom, metrics.tmHeight) << "wraps onto a second line";
        // DT_CALCRECT can widen the rectangle for text that cannot break, and that must not happen
        // either.
        EXPECT_LE(wrapped.right, place.right - place.left);
    }
    DeleteDC(dc);
}

TEST_F(AppTest, AuthorBiographyIsOneParagraphOf481Characters) {
    const std::wstring biography = controlDef(open(ScreenId::Author), L"lblBio").caption;
    // The count is in UTF-16 units of the wide caption.
    EXPECT_EQ(biography.size(), 481u);
    EXPECT_EQ(biography.find_first_of(L"\r\n"), std::wstring::npos);
}

// The background as the screen erases it, into a bitmap of the client area's size.
class ErasedBackground {
public:
    // Builds a 32-bit DIB of the client size, selects it into a memory DC and asks the window to
    // erase onto it; pixels are then read with at().
    explicit ErasedBackground(HWND window) : size_(clientRect(window)) {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 is the top row, as in client
        // coordinates.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size_.right, -size_.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        // The message is sent synchronously, so the bitmap holds the erased background when the
        // constructor returns.
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc_), 0);
    }
    // The bitmap is deselected first, because a bitmap still selected into a DC cannot be deleted.
    ~ErasedBackground() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    ErasedBackground(const ErasedBackground&) = delete;
    ErasedBackground& operator=(const ErasedBackground&) = delete;

    // GetPixel returns the colour in the same RGB form as GetSysColor and RGB(), so results
    // compare directly.
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    LONG width() const { return size_.right; }
    LONG height() const { return size_.bottom; }

private:
    RECT size_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

// Samples the bottom-right and bottom-middle pixels, away from the logo drawn at the top left of
// the Quellin screen.
TEST_F(AppTest, BackgroundsHaveTheirColours) {
    const std::pair<ScreenId, COLORREF> backgrounds[] = {
        {ScreenId::Faq, GetSysColor(COLOR_BTNTEXT)},
        {ScreenId::Product, GetSysColor(COLOR_MENUTEXT)},
        {ScreenId::Author, GetSysColor(COLOR_BTNTEXT)},
        {ScreenId::Quellin, RGB(0, 0, 0)},
    };
    for (const auto& [id, colour] : backgrounds) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(id));
        const ErasedBackground background(open(id).window());
        // width() - 1 and height() - 1 address the last pixel in each direction.
        EXPECT_EQ(background.at(background.width() - 1, background.height() - 1), colour);
        EXPECT_EQ(background.at(background.width() / 2, background.height() - 1), colour);
    }
}

// Every pixel that is not black must lie in the 268x83 rectangle at the origin, and at least one
// pixel there must be non-black.
TEST_F(AppTest, QuellinLogoIsDrawnUnscaledAtTheTopLeftOnBlack) {
    const ErasedBackground background(open(ScreenId::Quellin).window());
    int logoPixels = 0;
    int strayPixels = 0;
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            if (background.at(x, y) == RGB(0, 0, 0)) continue;
            // The condition picks which counter goes up: inside the logo's rectangle or outside
            // it.
            ++(x < 268 && y < 83 ? logoPixels : strayPixels);
        }
    }
    EXPECT_GT(logoPixels, 0);
    EXPECT_EQ(strayPixels, 0) << "nothing but black beyond the logo's 268x83 pixels";
}

TEST_F(AppTest, FocusGoesToTheFirstControlThatTakesIt) {
    const std::pair<ScreenId, const wchar_t*> firsts[] = {
        {ScreenId::Faq, L"Text1"},
        {ScreenId::Product, L"Picture1"},
        {ScreenId::Author, L"picPhoto"},
        {ScreenId::Quellin, nullptr},  // labels only: the window itself
    };
    for (const auto& [id, name] : firsts) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(id));
        Screen& screen = open(id);
        // Focus is set when the window becomes active, so the screen is activated before reading
        // it.
        ASSERT_TRUE(makeActive(*app, screen.window()));
        EXPECT_EQ(GetFocus(), name ? screen.controlWindow(name) : screen.window());
    }
}

// Expected File menu entries in order: command id and full caption, including any tab-separated
// shortcut text.
struct MenuLayout {
    ScreenId id;
    std::vector<std::pair<UINT, std::wstring>> fileEntries;
};

TEST_F(AppTest, FileMenusHoldTheirEntriesAndShortcutTexts) {
    const MenuLayout layouts[] = {
        {ScreenId::Faq, {{kCommandBack, L"Back"}, {kCommandExit, L"Exit"}}},
        {ScreenId::Product, {{kCommandBack, L"Back to Main"}, {kCommandExit, L"Exit\tCtrl+Q"}}},
        {ScreenId::Author, {{kCommandBack, L"Back to Main\tCtrl+B"}, {kCommandExit, L"Quit\tCtrl+Q"}}},
        {ScreenId::Quellin, {{kCommandBack, L"Back to Main"}, {kCommandExit, L"Exit"}}},
    };
    for (const MenuLayout& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(layout.id));
        const HWND window = open(layout.id).window();
        // The menu bar must hold the File menu alone.
        EXPECT_EQ(menuBarCaptions(window), std::vector<std::wstring>{L"File"});
        HMENU file = GetSubMenu(GetMenu(window), 0);
        // Asserted, so the loop below never indexes fileEntries beyond its size.
        ASSERT_EQ(GetMenuItemCount(file), static_cast<int>(layout.fileEntries.size()));
        for (int position = 0; position < GetMenuItemCount(file); ++position) {
            // 64 characters hold the longest caption; GetMenuStringW cuts anything longer.
            wchar_t caption[64] = {};
            GetMenuStringW(file, position, caption, 64, MF_BYPOSITION);
            EXPECT_EQ(GetMenuItemID(file, position), layout.fileEntries[position].first);
            EXPECT_EQ(caption, layout.fileEntries[position].second);
            // No entry may be checked, disabled or grayed.
            EXPECT_EQ(GetMenuState(file, position, MF_BYPOSITION) & (MF_CHECKED | MF_DISABLED | MF_GRAYED), 0u);
        }
    }
}

// What a File action is expected to lead to.
enum class Outcome { Nothing, BackToMain, ProgramEnds };

struct FileAction {
    const char* label;
    ScreenId id;
    bool shortcut;  // Ctrl+key on the active screen, else the menu entry's command
    UINT keyOrCommand;
    Outcome outcome;
};

// Ctrl+B leads back only on Author, and Ctrl+Q ends the program only on Product and Author,
// matching the shortcut texts in their menus. Elsewhere these keys do nothing.
const FileAction kFileActions[] = {
    {"FaqBack", ScreenId::Faq, false, kCommandBack, Outcome::BackToMain},
    {"FaqExit", ScreenId::Faq, false, kCommandExit, Outcome::ProgramEnds},
    {"FaqCtrlB", ScreenId::Faq, true, 'B', Outcome::Nothing},
    {"FaqCtrlQ", ScreenId::Faq, true, 'Q', Outcome::Nothing},
    {"ProductBack", ScreenId::Product, false, kCommandBack, Outcome::BackToMain},
    {"ProductExit", ScreenId::Product, false, kCommandExit, Outcome::ProgramEnds},
    {"ProductCtrlB", ScreenId::Product, true, 'B', Outcome::Nothing},
    {"ProductCtrlQ", ScreenId::Product, true, 'Q', Outcome::ProgramEnds},
    {"AuthorBack", ScreenId::Author, false, kCommandBack, Outcome::BackToMain},
    {"AuthorQuit", ScreenId::Author, false, kCommandExit, Outcome::ProgramEnds},
    {"AuthorCtrlB", ScreenId::Author, true, 'B', Outcome::BackToMain},
    {"AuthorCtrlQ", ScreenId::Author, true, 'Q', Outcome::ProgramEnds},
    {"QuellinBack", ScreenId::Quellin, false, kCommandBack, Outcome::BackToMain},
    {"QuellinExit", ScreenId::Quellin, false, kCommandExit, Outcome::ProgramEnds},
    {"QuellinCtrlB", ScreenId::Quellin, true, 'B', Outcome::Nothing},
    {"QuellinCtrlQ", ScreenId::Quellin, true, 'Q', Outcome::Nothing},
};

class FileActionTest : public AppTest, public ::testing::WithParamInterface<FileAction> {};

TEST_P(FileActionTest, HasItsOutcome) {
    const FileAction& action = GetParam();
    Screen& screen = open(action.id);
    const HWND window = screen.window();
    if (action.shortcut) {
        // Keys reach only the active screen.
        ASSERT_TRUE(makeActive(*app, window));
        // Ctrl is held only while the key is posted and pumped. Leaving the block restores the key
        // state before the checks run.
        const CtrlHeld ctrl;
        // The key goes to the focused control, or to the window when nothing has focus, as the
        // keyboard would deliver it.
        PostMessageW(GetFocus() ? GetFocus() : window, WM_KEYDOWN, action.keyOrCommand, 1);
        pump();
    } else {
        SendMessageW(window, WM_COMMAND, action.keyOrCommand, 0);
        pump();
    }
    switch (action.outcome) {
    case Outcome::Nothing:
        EXPECT_EQ(find(action.id), &screen);
        EXPECT_TRUE(IsWindowVisible(window));
        // For Nothing, the action must not bring the main window up either.
        EXPECT_EQ(find(ScreenId::Choose), nullptr);
        EXPECT_FALSE(app->ended());
        break;
    case Outcome::BackToMain:
        EXPECT_EQ(find(action.id), nullptr);
        EXPECT_FALSE(IsWindow(window));
        ASSERT_NE(find(ScreenId::Choose), nullptr);
        EXPECT_TRUE(IsWindowVisible(find(ScreenId::Choose)->window()));
        EXPECT_FALSE(app->ended());
        break;
    case Outcome::ProgramEnds:
        EXPECT_TRUE(app->ended());
        // Ending through these actions must give exit code 0.
        EXPECT_EQ(app->exitCode(), 0);
        EXPECT_EQ(find(action.id), nullptr);
        EXPECT_FALSE(IsWindow(window));
        break;
    }
    // No outcome may show a message box.
    EXPECT_TRUE(platform.messageBoxes.empty());
}

// Names each instance after its label, as in Screens/FileActionTest.HasItsOutcome/AuthorCtrlB.
INSTANTIATE_TEST_SUITE_P(Screens, FileActionTest, ::testing::ValuesIn(kFileActions),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvik::testing
