// The four links: what each starts, what starts nothing, and a missing "start".

#include <string>

#include "app_fixture.h"
#include "info/open_link.h"
#include "resources/product.h"
#include "shell/failure.h"

namespace tarvik::testing {
namespace {

const std::wstring kHomepageCommand = L"start " TARVIK_WIDE(TARVIK_HOMEPAGE);
const std::wstring kMailCommand = L"start mailto:" TARVIK_WIDE(TARVIK_SUPPORT_MAIL);

TEST(LinkCommands, AreStartAndTheBareAddress) {
    for (const std::wstring& command : {kHomepageCommand, kMailCommand}) {
        SCOPED_TRACE(::testing::Message() << "command " << std::string(command.begin(), command.end()));
        EXPECT_EQ(command.find(L'"'), std::wstring::npos);
        EXPECT_EQ(command.find(L'\''), std::wstring::npos);
    }
    EXPECT_EQ(kHomepageCommand.rfind(L"start http://", 0), 0u);
    EXPECT_TRUE(kHomepageCommand.ends_with(L"/soft.htm"));
    EXPECT_EQ(kHomepageCommand.substr(13, kHomepageCommand.size() - 13 - 9), TARVIK_WIDE(TARVIK_MAKER_HOST));
    EXPECT_EQ(kMailCommand.rfind(L"start mailto:", 0), 0u);
    EXPECT_EQ(kMailCommand.substr(13), SupportMail);
    EXPECT_EQ(std::wstring(SupportMail).find_first_of(L"?&"), std::wstring::npos) << "no subject or other fields";
}

// Screen that holds the link, and what the user does to it.
struct Link {
    const char* label;
    ScreenId screen;
    void (*use)(Screen& screen);
    const std::wstring* command;
    int showCode;
};

void chooseMenu(Screen& screen, UINT command) { SendMessageW(screen.window(), WM_COMMAND, command, 0); }

void clickLabel(Screen& screen, const wchar_t* name) {
    const RECT place = screen.controlRect(name);
    clickAt(screen.window(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

const Link kLinks[] = {
    {"MainMenuHomepage", ScreenId::Choose, [](Screen& s) { chooseMenu(s, kCommandHomepage); }, &kHomepageCommand,
     SW_HIDE},
    {"MainMenuSupportMail", ScreenId::Choose, [](Screen& s) { chooseMenu(s, kCommandSupportMail); }, &kMailCommand,
     SW_HIDE},
    {"AuthorMailLabel", ScreenId::Author, [](Screen& s) { clickLabel(s, L"Label3"); }, &kMailCommand,
     SW_SHOWMINIMIZED},
    {"QuellinWebLabel", ScreenId::Quellin, [](Screen& s) { clickLabel(s, L"Label2"); }, &kHomepageCommand,
     SW_SHOWMINIMIZED},
};

class LinkTest : public AppTest, public ::testing::WithParamInterface<Link> {};

TEST_P(LinkTest, EachUseStartsOneCommandAndLeavesTheScreenAsItWas) {
    const Link& link = GetParam();
    Screen& screen = open(link.screen);
    const HWND window = screen.window();

    link.use(screen);
    pump();
    ASSERT_EQ(platform.commands.size(), 1u);
    EXPECT_EQ(platform.commands[0].commandLine, *link.command);
    EXPECT_EQ(platform.commands[0].showCode, link.showCode);

    link.use(screen);
    pump();
    ASSERT_EQ(platform.commands.size(), 2u);
    EXPECT_EQ(platform.commands[1].commandLine, *link.command);
    EXPECT_EQ(platform.commands[1].showCode, link.showCode);

    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_FALSE(app->ended());
    EXPECT_EQ(find(link.screen), &screen);
    EXPECT_TRUE(IsWindowVisible(window));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AppTest, ClicksBesideTheLinksStartNothing) {
    struct Spot {
        ScreenId screen;
        const wchar_t* name;  // nullptr: the logo at the top left
    };
    const Spot spots[] = {
        {ScreenId::Quellin, L"Label1"}, {ScreenId::Quellin, L"Label3"}, {ScreenId::Quellin, nullptr},
        {ScreenId::Author, L"lblBio"},  {ScreenId::Author, L"picPhoto"}, {ScreenId::Author, L"lbl3"},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(spot.screen) << " control "
                                          << (spot.name ? std::string(spot.name, spot.name + wcslen(spot.name))
                                                        : std::string("logo")));
        Screen& screen = open(spot.screen);
        if (!spot.name) {
            clickAt(screen.window(), {100, 40});
        } else if (HWND box = screen.controlWindow(spot.name)) {
            click(box);
        } else {
            clickLabel(screen, spot.name);
        }
        pump();
        EXPECT_TRUE(platform.commands.empty());
        EXPECT_EQ(find(spot.screen), &screen);
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST(WindowsPlatformStartCommand, NamesTheCommandAndTheSystemsReasonWhenItsProgramIsMissing) {
    WindowsPlatform windows;
    const std::wstring command = L"tarvik-no-such-start-program " TARVIK_WIDE(TARVIK_HOMEPAGE);
    try {
        windows.startCommand(command, SW_HIDE);
        FAIL() << "a missing program started";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.message().find(command), std::wstring::npos);
        EXPECT_NE(failure.message().find(systemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos);
    }
}

// As the real platform fails when no program named "start" can be found.
class MissingStartPlatform : public TestPlatform {
public:
    void startCommand(const std::wstring& commandLine, int showCode) override {
        TestPlatform::startCommand(commandLine, showCode);
        failWithSystemError(L"Cannot start the program \"" + commandLine + L"\".", ERROR_FILE_NOT_FOUND);
    }
};

class MissingStartTest : public AppTest, public ::testing::WithParamInterface<Link> {
protected:
    MissingStartTest() { app = std::make_unique<App>(missingStart); }

    MissingStartPlatform missingStart;
};

TEST_P(MissingStartTest, ShowsTheErrorThenEndsTheProgramWithEveryWindow) {
    const Link& link = GetParam();
    const HWND main = open(ScreenId::Choose).window();
    Screen& screen = open(link.screen);
    const HWND window = screen.window();
    const HWND other = open(ScreenId::Faq).window();  // a bystander closes too

    link.use(screen);
    pump();

    ASSERT_EQ(missingStart.commands.size(), 1u);
    ASSERT_EQ(missingStart.messageBoxes.size(), 1u);
    const TestPlatform::MessageBoxCall& box = missingStart.messageBoxes[0];
    EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(box.title, ProductTitle);
    EXPECT_NE(box.text.find(*link.command), std::wstring::npos);
    EXPECT_NE(box.text.find(systemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos);

    EXPECT_TRUE(app->ended());
    EXPECT_EQ(app->exitCode(), 1);
    for (HWND closed : {main, window, other}) EXPECT_FALSE(IsWindow(closed));
    for (ScreenId id : {ScreenId::Choose, ScreenId::Faq, link.screen}) EXPECT_EQ(find(id), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, MissingStartTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tarvik::testing
