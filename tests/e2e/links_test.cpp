// The four links, driven from outside: each starts the "start" program that
// Windows finds first, in the program's own folder, where a copy of the
// program sits beside the start double that records every start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "resources/product.h"
#include "support.h"

namespace tarvik::e2e {
namespace {

constexpr DWORD kRecordTimeoutMs = 5'000;
// A start that should not have happened gets this long to show in the record.
constexpr DWORD kSettleMs = 700;
constexpr DWORD kCleanupTimeoutMs = 5'000;
constexpr DWORD kPollMs = 20;

constexpr const wchar_t* kAuthorCaption = kAuthor.caption;
constexpr const wchar_t* kQuellinCaption = kQuellin.caption;

const std::wstring kHomepageCommand = std::wstring(L"start ") + MakerHomepage;
const std::wstring kMailCommand = std::wstring(L"start mailto:") + SupportMail;

constexpr TwipsRect kAuthorMailLabel{3840, 3360, 1695, 255};
constexpr TwipsRect kQuellinInvitation{1080, 1920, 2775, 615};
constexpr TwipsRect kQuellinWebLabel{360, 2760, 5775, 615};
constexpr TwipsRect kQuellinMailLine{600, 3600, 4695, 255};

std::filesystem::path freshFolder() {
    static int made = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / (L"tarvik-links-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++made));
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::wstring> splitLines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find(L'\n', begin)) != std::wstring::npos; begin = end + 1) {
        lines.push_back(text.substr(begin, end - begin));
    }
    return lines;
}

// A copy of the program with the start double beside it, in a folder of its own.
class LinksEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = freshFolder();
        ASSERT_TRUE(CopyFileW(TARVIK_EXE, (folder_ / L"Tarvik.exe").c_str(), TRUE));
        ASSERT_TRUE(CopyFileW(TARVIK_DOUBLES_DIR L"/start.exe", (folder_ / L"start.exe").c_str(), TRUE));
        program_ = Process::start((folder_ / L"Tarvik.exe").wstring());
        main_ = waitForWindow(pid(), kMainCaption, kMainWindowTimeoutMs);
        ASSERT_TRUE(main_);
    }

    void TearDown() override {
        program_.reset();
        // A double that has just written its line may not have ended yet.
        std::error_code error;
        const ULONGLONG deadline = GetTickCount64() + kCleanupTimeoutMs;
        for (;;) {
            std::filesystem::remove_all(folder_, error);
            if (!error || GetTickCount64() >= deadline) break;
            Sleep(kPollMs);
        }
        EXPECT_FALSE(error) << "cannot remove " << folder_.string();
    }

    DWORD pid() const { return program_->id(); }

    HWND openScreen(UINT command, const wchar_t* caption) {
        chooseMenu(main_, command);
        return waitForWindow(pid(), caption, kWindowTimeoutMs);
    }

    std::vector<std::wstring> records() const { return splitLines(readFileText((folder_ / L"start.record").wstring())); }

    // Waits until `count` starts are recorded, then a little longer for any extra one.
    std::vector<std::wstring> waitForRecords(size_t count) const {
        const ULONGLONG deadline = GetTickCount64() + kRecordTimeoutMs;
        while (records().size() < count && GetTickCount64() < deadline) Sleep(kPollMs);
        Sleep(kSettleMs);
        return records();
    }

    void expectNoMessageBox() const { EXPECT_FALSE(waitForMessageBox(pid(), 0)); }

    std::filesystem::path folder_;
    std::optional<Process> program_;
    HWND main_ = nullptr;
};

TEST_F(LinksEndToEnd, HelpMenuEntriesStartTheirAddressHidden) {
    // Separate starts may finish in either order, so each is awaited before the next.
    chooseMenu(main_, kCommandHomepage);
    EXPECT_EQ(waitForRecords(1), (std::vector<std::wstring>{L"0|" + kHomepageCommand}));
    chooseMenu(main_, kCommandSupportMail);
    EXPECT_EQ(waitForRecords(2), (std::vector<std::wstring>{L"0|" + kHomepageCommand, L"0|" + kMailCommand}));
    EXPECT_EQ(findWindow(pid(), kMainCaption), main_);
    expectNoMessageBox();
}

TEST_F(LinksEndToEnd, AuthorMailLabelStartsTheMailAddressMinimizedOnEveryClick) {
    HWND author = openScreen(kCommandAboutAuthor, kAuthorCaption);
    ASSERT_TRUE(author);
    clickPlace(author, kAuthorMailLabel);
    clickPlace(author, kAuthorMailLabel);
    const std::wstring record = L"2|" + kMailCommand;
    EXPECT_EQ(waitForRecords(2), (std::vector<std::wstring>{record, record}));
    EXPECT_EQ(findWindow(pid(), kAuthorCaption), author);
    expectNoMessageBox();
}

TEST_F(LinksEndToEnd, QuellinWebLabelStartsTheHomepageMinimizedOnEveryClick) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    clickPlace(quellin, kQuellinWebLabel);
    clickPlace(quellin, kQuellinWebLabel);
    const std::wstring record = L"2|" + kHomepageCommand;
    EXPECT_EQ(waitForRecords(2), (std::vector<std::wstring>{record, record}));
    EXPECT_EQ(findWindow(pid(), kQuellinCaption), quellin);
    expectNoMessageBox();
}

TEST_F(LinksEndToEnd, QuellinInvitationAndMailLineStartNothing) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    clickPlace(quellin, kQuellinMailLine);
    clickPlace(quellin, kQuellinInvitation);
    // The web label, clicked last, shows the earlier clicks have been handled.
    clickPlace(quellin, kQuellinWebLabel);
    EXPECT_EQ(waitForRecords(1), (std::vector<std::wstring>{L"2|" + kHomepageCommand}));
}

// The system carries a start program of its own; the one found first, in the
// program's folder, is made one that cannot run.
TEST_F(LinksEndToEnd, AStartThatFailsIsReportedAndEndsTheProgram) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    std::ofstream(folder_ / L"start.exe", std::ios::binary | std::ios::trunc) << "not a program";
    clickPlace(quellin, kQuellinWebLabel);
    const std::optional<MessageBoxInfo> box = waitForMessageBox(pid(), kWindowTimeoutMs);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, ProductTitle);
    EXPECT_NE(box->text.find(L"\"" + kHomepageCommand + L"\""), std::wstring::npos) << "names what failed";
    EXPECT_NE(box->text.find(std::to_wstring(ERROR_BAD_EXE_FORMAT)), std::wstring::npos) << "names the error";
    EXPECT_TRUE(box->hasIcon);
    EXPECT_EQ(box->buttons, 1);
    pressOk(*box);
    ASSERT_TRUE(program_->waitForExit(kWindowTimeoutMs));
    EXPECT_EQ(program_->exitCode(), 1u);
}

}  // namespace
}  // namespace tarvik::e2e
