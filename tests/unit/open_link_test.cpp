// The four links: what each starts, where the start program is looked for, the
// command interpreter where there is none, and what starts nothing.

#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "info/open_link.h"
#include "resources/product.h"
#include "shell/failure.h"

namespace tarvik::testing {
namespace {

// The two addresses are built from the product macros, the mail one with a mailto: prefix.
const std::wstring kHomepage = TARVIK_WIDE(TARVIK_HOMEPAGE);
const std::wstring kMail = L"mailto:" TARVIK_WIDE(TARVIK_SUPPORT_MAIL);
// The search platform reports this fixed system directory, so the interpreter's path is known in
// advance.
const std::wstring kSystemDirectory = L"C:\\WINNT\\system32";
const std::wstring kInterpreter = kSystemDirectory + L"\\cmd.exe";

// Copies each wide character into a char, for gtest failure messages.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(LinkAddresses, AreTheHomepageAndTheBareMailAddressWithNothingTheInterpreterWouldRead) {
    EXPECT_EQ(kHomepage, L"http://" TARVIK_WIDE(TARVIK_MAKER_HOST) L"/soft.htm");
    // 7 is the length of "mailto:", so what remains must be the bare support address.
    EXPECT_EQ(kMail.substr(7), SupportMail);
    EXPECT_EQ(std::wstring(SupportMail).find_first_of(L"?&"), std::wstring::npos) << "no subject or other fields";
    // cmd.exe reads its "start" line itself: quotes, blanks, redirections and variables would change it.
    for (const std::wstring& address : {kHomepage, kMail}) {
        EXPECT_EQ(address.find_first_of(L"\"' \t&|<>^%!()"), std::wstring::npos) << narrow(address);
    }
}

// A PATH and the files that exist, as the search sees them; starts are recorded, or fail.
class SearchPlatform : public TestPlatform {
public:
    // Returned for PATH only. Every other variable is read from TestPlatform.
    std::wstring path;
    // isFile is true only for an exact string in this set. A candidate built with a doubled or
    // different separator therefore counts as missing.
    std::set<std::wstring> files;
    bool startsFail = false;

    std::wstring environmentVariable(const std::wstring& name) override {
        return name == L"PATH" ? path : TestPlatform::environmentVariable(name);
    }
    std::wstring systemDirectory() override { return kSystemDirectory; }
    bool isFile(const std::wstring& candidate) override { return files.contains(candidate); }
    void startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) override {
        // The start is recorded before it fails, so a failed start still shows up in
        // detachedStarts.
        TestPlatform::startDetached(program, commandLine, showCode);
        if (startsFail) {
            failWithSystemError(L"Cannot start the program \"" + commandLine + L"\".", ERROR_FILE_NOT_FOUND);
        }
    }
};

class SearchTest : public AppTest {
protected:
    // The app is built on search, the platform these tests control.
    SearchTest() { app = std::make_unique<App>(search); }

    SearchPlatform search;
};

// Screen that holds the link, and what the user does to it.
struct Link {
    const char* label;
    ScreenId screen;
    void (*use)(Screen& screen);
    // Points at kHomepage or kMail; the start command line must end with it.
    const std::wstring* address;
    // The show code the start must be given: hidden for the menu entries, minimized for the
    // labels.
    int showCode;
};

// The whole command is passed as wParam, so the high word is zero and Windows reads it as a menu
// command.
void chooseMenu(Screen& screen, UINT command) { SendMessageW(screen.window(), WM_COMMAND, command, 0); }

// Clicks the parent window at the centre of the control's rectangle. For example, {10, 20, 110,
// 40} gives the point (60, 30).
void clickLabel(Screen& screen, const wchar_t* name) {
    const RECT place = screen.controlRect(name);
    clickAt(screen.window(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

const Link kLinks[] = {
    {"MainMenuHomepage", ScreenId::Choose, [](Screen& s) { chooseMenu(s, kCommandHomepage); }, &kHomepage, SW_HIDE},
    {"MainMenuSupportMail", ScreenId::Choose, [](Screen& s) { chooseMenu(s, kCommandSupportMail); }, &kMail,
     SW_HIDE},
    {"AuthorMailLabel", ScreenId::Author, [](Screen& s) { clickLabel(s, L"Label3"); }, &kMail, SW_SHOWMINIMIZED},
    {"QuellinWebLabel", ScreenId::Quellin, [](Screen& s) { clickLabel(s, L"Label2"); }, &kHomepage,
     SW_SHOWMINIMIZED},
};

class LinkTest : public SearchTest, public ::testing::WithParamInterface<Link> {};

TEST_P(LinkTest, EachUseStartsTheStartProgramOnThePathAndLeavesTheScreenAsItWas) {
    const Link& link = GetParam();
    // C:\tools has no start.exe, so the search has to go on to C:\WINNT.
    search.path = L"C:\\tools;C:\\WINNT";
    search.files = {L"C:\\WINNT\\start.exe"};
    Screen& screen = open(link.screen);
    const HWND window = screen.window();

    // Two uses give two starts, 1 and then 2. Each use starts the program anew.
    for (size_t use = 1; use <= 2; ++use) {
        link.use(screen);
        pump();
        ASSERT_EQ(search.detachedStarts.size(), use);
        const TestPlatform::StartCall& start = search.detachedStarts.back();
        EXPECT_EQ(start.program, L"C:\\WINNT\\start.exe");
        EXPECT_EQ(start.commandLine, L"start " + *link.address);
        EXPECT_EQ(start.showCode, link.showCode);
    }

    EXPECT_TRUE(search.messageBoxes.empty());
    EXPECT_FALSE(app->ended());
    EXPECT_EQ(find(link.screen), &screen);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_P(LinkTest, WithoutAStartProgramTheSystemsCommandInterpreterRunsItsOwnStart) {
    const Link& link = GetParam();
    search.path = L"C:\\tools;C:\\WINNT";
    Screen& screen = open(link.screen);

    link.use(screen);
    pump();

    ASSERT_EQ(search.detachedStarts.size(), 1u);
    EXPECT_EQ(search.detachedStarts[0].program, kInterpreter);
    // The empty quoted argument is start's window title, so the address that follows is taken as
    // the thing to open.
    EXPECT_EQ(search.detachedStarts[0].commandLine, L"cmd.exe /c start \"\" " + *link.address);
    EXPECT_EQ(search.detachedStarts[0].showCode, link.showCode);
    EXPECT_TRUE(search.messageBoxes.empty());
    EXPECT_FALSE(app->ended());
}

TEST_P(LinkTest, WhenNeitherCanBeStartedShowsTheErrorThenEndsTheProgramWithEveryWindow) {
    const Link& link = GetParam();
    // Every start fails. With no PATH and no files, the one attempt is the interpreter.
    search.startsFail = true;
    const HWND main = open(ScreenId::Choose).window();
    Screen& screen = open(link.screen);
    const HWND window = screen.window();
    const HWND other = open(ScreenId::Faq).window();  // a bystander closes too

    link.use(screen);
    pump();

    // Only one start: after the failure nothing is tried again.
    ASSERT_EQ(search.detachedStarts.size(), 1u);
    ASSERT_EQ(search.messageBoxes.size(), 1u);
    const TestPlatform::MessageBoxCall& box = search.messageBoxes[0];
    EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(box.title, ProductTitle);
    // The error text quotes the whole interpreter command line.
    EXPECT_NE(box.text.find(L"\"cmd.exe /c start \"\" " + *link.address + L"\""), std::wstring::npos);
    EXPECT_NE(box.text.find(systemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos);

    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 1);
    for (HWND closed : {main, window, other}) EXPECT_FALSE(IsWindow(closed));
    for (ScreenId id : {ScreenId::Choose, ScreenId::Faq, link.screen}) EXPECT_EQ(find(id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.label); });

// Cuts at the last backslash or slash. For example, C:\x\app.exe gives C:\x.
std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

// Each case sets PATH and the existing files. The single start shows which candidate the search
// picked.
TEST_F(SearchTest, LooksForStartExeInTheAbsoluteFoldersOfPathInOrderAndNowhereElse) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring besideTheProgram = folderOf(exe) + L"\\start.exe";
    const std::wstring inTheCurrentFolder = std::wstring(current) + L"\\start.exe";

    struct Case {
        const char* label;
        std::wstring path;
        std::vector<std::wstring> files;
        std::wstring found;  // the program started
    };
    // In "relative entries", the empty entry, ".", "tools", "\tools" and "C:tools" all hold a
    // start.exe, yet only the absolute C:\sys may be chosen.
    const Case cases[] = {
        {"first folder wins", L"C:\\a;C:\\b", {L"C:\\b\\start.exe", L"C:\\a\\start.exe"}, L"C:\\a\\start.exe"},
        {"later folder", L"C:\\a;C:\\b", {L"C:\\b\\start.exe"}, L"C:\\b\\start.exe"},
        {"only start.exe counts", L"C:\\a;C:\\b",
         {L"C:\\a\\start", L"C:\\a\\start.com", L"C:\\a\\start.bat", L"C:\\b\\start.exe"}, L"C:\\b\\start.exe"},
        {"trailing backslash", L"C:\\a\\", {L"C:\\a\\start.exe"}, L"C:\\a\\start.exe"},
        {"forward slashes", L"d:/b/", {L"d:/b/start.exe"}, L"d:/b/start.exe"},
        {"network share", L"\\\\server\\tools", {L"\\\\server\\tools\\start.exe"}, L"\\\\server\\tools\\start.exe"},
        {"relative entries are passed over", L";.;tools;\\tools;C:tools;C:\\sys",
         {L"start.exe", L"\\start.exe", L".\\start.exe", L"tools\\start.exe", L"\\tools\\start.exe",
          L"C:tools\\start.exe", L"C:\\sys\\start.exe"},
         L"C:\\sys\\start.exe"},
        {"program and current folder are not searched", L"C:\\sys", {besideTheProgram, inTheCurrentFolder},
         kInterpreter},
        {"no PATH", L"", {besideTheProgram, inTheCurrentFolder, L"start.exe"}, kInterpreter},
    };
    Screen& main = open(ScreenId::Choose);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        search.path = test.path;
        // Files and starts are reset for each case, so each case sees exactly its own one start.
        search.files = std::set<std::wstring>(test.files.begin(), test.files.end());
        search.detachedStarts.clear();
        chooseMenu(main, kCommandHomepage);
        pump();
        ASSERT_EQ(search.detachedStarts.size(), 1u);
        EXPECT_EQ(search.detachedStarts[0].program, test.found);
    }
}

TEST_F(AppTest, ClicksBesideTheLinksStartNothing) {
    struct Spot {
        ScreenId screen;
        // The logo has no control name, so it is clicked at a fixed point.
        const wchar_t* name;  // nullptr: the logo at the top left
    };
    const Spot spots[] = {
        {ScreenId::Quellin, L"Label1"}, {ScreenId::Quellin, L"Label3"}, {ScreenId::Quellin, nullptr},
        {ScreenId::Author, L"lblBio"},  {ScreenId::Author, L"picPhoto"}, {ScreenId::Author, L"lbl3"},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(spot.screen) << " control "
                                          << (spot.name ? narrow(spot.name) : std::string("logo")));
        Screen& screen = open(spot.screen);
        if (!spot.name) {
            clickAt(screen.window(), {100, 40});
        } else if (HWND box = screen.controlWindow(spot.name)) {
            click(box);
        } else {
            clickLabel(screen, spot.name);
        }
        pump();
        EXPECT_TRUE(platform.detachedStarts.empty());
        // The same Screen object shows the click neither closed nor reopened the screen.
        EXPECT_EQ(find(spot.screen), &screen);
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
}

// The real platform is pointed at an empty temporary folder, so start.exe is missing and a Failure
// must be thrown.
TEST(WindowsPlatformLinks, StartDetachedNamesTheCommandAndTheSystemsReasonWhenItsProgramIsMissing) {
    WindowsPlatform windows;
    const TempDirectory folder;
    const std::wstring command = L"start " + kHomepage;
    try {
        windows.startDetached(folder.path() + L"\\start.exe", command, SW_HIDE);
        FAIL() << "a missing program started";
    } catch (const Failure& failure) {
        // The message must quote the command line and carry the system's text for the missing
        // file.
        EXPECT_NE(failure.message().find(L"\"" + command + L"\""), std::wstring::npos);
        EXPECT_NE(failure.message().find(systemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos);
    }
}

TEST(WindowsPlatformLinks, FindsWhatTheSearchAndTheFallbackNeed) {
    WindowsPlatform windows;
    const TempDirectory folder;
    const std::wstring file = folder.path() + L"\\start.exe";
    // CREATE_NEW makes an empty file. CloseHandle succeeds only if CreateFileW returned a real
    // handle.
    ASSERT_TRUE(CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
    // A folder named cmd.exe shows that isFile rejects folders.
    ASSERT_TRUE(CreateDirectoryW((folder.path() + L"\\cmd.exe").c_str(), nullptr));
    EXPECT_TRUE(windows.isFile(file));
    EXPECT_FALSE(windows.isFile(folder.path() + L"\\cmd.exe")) << "a folder is not a program";
    EXPECT_FALSE(windows.isFile(folder.path() + L"\\missing.exe"));
    EXPECT_TRUE(windows.isFile(windows.systemDirectory() + L"\\cmd.exe"));

    const wchar_t* name = L"TARVIK_TEST_VARIABLE";
    // An empty value, a short list and 5000 characters must each come back whole.
    for (const std::wstring& value : {std::wstring(), std::wstring(L"C:\\a;C:\\b"), std::wstring(5000, L'x')}) {
        SetEnvironmentVariableW(name, value.c_str());
        EXPECT_EQ(windows.environmentVariable(name), value) << value.size() << " characters";
    }
    // A null value deletes the variable; reading it afterwards gives an empty string.
    SetEnvironmentVariableW(name, nullptr);
    EXPECT_EQ(windows.environmentVariable(name), L"");
}

}  // namespace
}  // namespace tarvik::testing
