// The four links, driven from outside: each starts the start double that the
// program finds through a folder put first on its PATH, never the start.exe
// planted beside the program and in its current folder; with no start program
// on the PATH, the system's command interpreter (a double too) runs "start".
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

std::vector<std::wstring> recordsIn(const std::filesystem::path& record) {
    return splitLines(readFileText(record.wstring()));
}

std::wstring environmentPath() {
    std::wstring path(32'767, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// A copy of the program in a folder of its own, started in another folder, each with a start
// double planted in it; a third folder, first on the program's PATH, holds the start double it
// should find.
class LinksEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeFolders());
        ASSERT_TRUE(CopyFileW(kStartDouble, (pathFolder() / L"start.exe").c_str(), TRUE));
        ASSERT_NO_FATAL_FAILURE(launch(pathFolder().wstring() + L";" + environmentPath()));
    }

    void TearDown() override {
        program_.reset();
        std::error_code error;
        EXPECT_TRUE(whenDoublesHaveEnded([&] {
            std::filesystem::remove_all(folder_, error);
            return !error;
        })) << "cannot remove " << folder_.string();
    }

    // A double that has just written its line may not have ended yet, and its exe and folder stay
    // in use until it has: retries `step` until it succeeds, within a bound.
    template <typename Step>
    static bool whenDoublesHaveEnded(Step step) {
        const ULONGLONG deadline = GetTickCount64() + kCleanupTimeoutMs;
        for (;;) {
            if (step()) return true;
            if (GetTickCount64() >= deadline) return false;
            Sleep(kPollMs);
        }
    }

    // The program's folder and its current folder with a start double planted in each, and an empty
    // folder for the PATH.
    void makeFolders() {
        folder_ = freshFolder();
        for (const std::filesystem::path& folder : {programFolder(), currentFolder(), pathFolder()}) {
            std::filesystem::create_directory(folder);
        }
        ASSERT_TRUE(CopyFileW(TARVIK_EXE, (programFolder() / L"Tarvik.exe").c_str(), TRUE));
        for (const std::filesystem::path& planted : {programFolder(), currentFolder()}) {
            ASSERT_TRUE(CopyFileW(kStartDouble, (planted / L"start.exe").c_str(), TRUE));
        }
    }

    // Starts the program with this PATH, in its current folder.
    void launch(const std::wstring& path) {
        // The program inherits the environment; each test runs in a process of its own.
        ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", path.c_str()));
        program_ = Process::start((programFolder() / L"Tarvik.exe").wstring(), L"", currentFolder().wstring());
        main_ = waitForWindow(pid(), kMainCaption, kMainWindowTimeoutMs);
        ASSERT_TRUE(main_);
    }

    DWORD pid() const { return program_->id(); }
    std::filesystem::path programFolder() const { return folder_ / L"program"; }
    std::filesystem::path currentFolder() const { return folder_ / L"current"; }
    std::filesystem::path pathFolder() const { return folder_ / L"path"; }

    HWND openScreen(UINT command, const wchar_t* caption) {
        chooseMenu(main_, command);
        return waitForWindow(pid(), caption, kWindowTimeoutMs);
    }

    // Waits until `count` starts are recorded, then a little longer for any extra one.
    std::vector<std::wstring> waitForRecords(size_t count) const {
        const std::filesystem::path record = recordFile();
        const ULONGLONG deadline = GetTickCount64() + kRecordTimeoutMs;
        while (recordsIn(record).size() < count && GetTickCount64() < deadline) Sleep(kPollMs);
        Sleep(kSettleMs);
        return recordsIn(record);
    }

    // Where the start that the program should run writes its lines.
    virtual std::filesystem::path recordFile() const { return pathFolder() / L"start.record"; }

    // After waitForRecords: neither planted double ran.
    void expectNothingPlantedRan() const {
        EXPECT_EQ(recordsIn(programFolder() / L"start.record"), std::vector<std::wstring>{}) << "beside the program";
        EXPECT_EQ(recordsIn(currentFolder() / L"start.record"), std::vector<std::wstring>{}) << "current folder";
    }

    void expectNoMessageBox() const {
        const std::optional<MessageBoxInfo> box = waitForMessageBox(pid(), 0);
        EXPECT_FALSE(box) << "\"" << box->title << "\": " << box->text;
    }

    static constexpr const wchar_t* kStartDouble = TARVIK_DOUBLES_DIR L"/start.exe";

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
    expectNothingPlantedRan();
    EXPECT_EQ(findWindow(pid(), kMainCaption), main_);
    expectNoMessageBox();
}

// The two labels that are links; each click starts its address minimized.
struct LinkLabel {
    const char* name;
    UINT opener;  // the main window's menu entry that shows its screen
    const wchar_t* caption;
    TwipsRect place;
    const std::wstring* command;
};
void PrintTo(const LinkLabel& label, std::ostream* out) { *out << label.name; }

const LinkLabel kLinkLabels[] = {
    {"AuthorMail", kCommandAboutAuthor, kAuthorCaption, kAuthorMailLabel, &kMailCommand},
    {"QuellinWeb", kCommandAboutQuellin, kQuellinCaption, kQuellinWebLabel, &kHomepageCommand},
};

class LinkLabelEndToEnd : public LinksEndToEnd, public ::testing::WithParamInterface<LinkLabel> {};

TEST_P(LinkLabelEndToEnd, StartsItsAddressMinimizedOnEveryClick) {
    const LinkLabel& label = GetParam();
    HWND screen = openScreen(label.opener, label.caption);
    ASSERT_TRUE(screen);
    clickPlace(screen, label.place);
    clickPlace(screen, label.place);
    const std::wstring record = L"2|" + *label.command;
    EXPECT_EQ(waitForRecords(2), (std::vector<std::wstring>{record, record}));
    expectNothingPlantedRan();
    EXPECT_EQ(findWindow(pid(), label.caption), screen);
    expectNoMessageBox();
}

INSTANTIATE_TEST_SUITE_P(Labels, LinkLabelEndToEnd, ::testing::ValuesIn(kLinkLabels),
                         [](const ::testing::TestParamInfo<LinkLabel>& info) { return std::string(info.param.name); });

TEST_F(LinksEndToEnd, QuellinInvitationAndMailLineStartNothing) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    clickPlace(quellin, kQuellinMailLine);
    clickPlace(quellin, kQuellinInvitation);
    // The web label, clicked last, shows the earlier clicks have been handled.
    clickPlace(quellin, kQuellinWebLabel);
    EXPECT_EQ(waitForRecords(1), (std::vector<std::wstring>{L"2|" + kHomepageCommand}));
}

// The start program found on the PATH cannot run; nothing else is tried in its place.
TEST_F(LinksEndToEnd, AStartThatFailsIsReportedAndEndsTheProgram) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    std::ofstream(pathFolder() / L"start.exe", std::ios::binary | std::ios::trunc) << "not a program";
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
    expectNothingPlantedRan();
}

std::filesystem::path systemDirectory() {
    wchar_t directory[MAX_PATH] = {};
    GetSystemDirectoryW(directory, MAX_PATH);
    return directory;
}

// The program's PATH holds only a folder without a start program, as on Windows NT and later;
// the system's cmd.exe is replaced by the double while the test runs.
class LinksWithoutStartEndToEnd : public LinksEndToEnd {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(makeFolders());
        ASSERT_TRUE(CopyFileW(interpreter().c_str(), (folder_ / L"cmd.exe").c_str(), TRUE));
        ASSERT_TRUE(CopyFileW(kStartDouble, interpreter().c_str(), FALSE));
        interpreterReplaced_ = true;
        ASSERT_NO_FATAL_FAILURE(launch(pathFolder().wstring()));
    }

    void TearDown() override {
        program_.reset();
        if (interpreterReplaced_) {
            EXPECT_TRUE(whenDoublesHaveEnded(
                [&] { return CopyFileW((folder_ / L"cmd.exe").c_str(), interpreter().c_str(), FALSE) != FALSE; }))
                << "cannot put the system's cmd.exe back";
            DeleteFileW(recordFile().c_str());
        }
        LinksEndToEnd::TearDown();
    }

    static std::filesystem::path interpreter() { return systemDirectory() / L"cmd.exe"; }
    std::filesystem::path recordFile() const override { return systemDirectory() / L"cmd.record"; }

    bool interpreterReplaced_ = false;
};

TEST_F(LinksWithoutStartEndToEnd, TheSystemsCommandInterpreterRunsStartWithTheCallersShowCode) {
    HWND quellin = openScreen(kCommandAboutQuellin, kQuellinCaption);
    ASSERT_TRUE(quellin);
    clickPlace(quellin, kQuellinWebLabel);
    EXPECT_EQ(waitForRecords(1), (std::vector<std::wstring>{L"2|cmd.exe /c start \"\" " +
                                                              std::wstring(MakerHomepage)}));
    chooseMenu(main_, kCommandSupportMail);
    EXPECT_EQ(waitForRecords(2),
              (std::vector<std::wstring>{L"2|cmd.exe /c start \"\" " + std::wstring(MakerHomepage),
                                         L"0|cmd.exe /c start \"\" mailto:" + std::wstring(SupportMail)}));
    expectNothingPlantedRan();
    expectNoMessageBox();
}

}  // namespace
}  // namespace tarvik::e2e
