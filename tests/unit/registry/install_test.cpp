/*
 * Tests the restore installation. Clicking the restore picture box should write the restore
 * template into the Windows directory, start the editor there hidden with "/s" and the file name,
 * and show one confirmation box, with the file gone afterwards. SetUp points
 * platform.windowsDirectoryOverride at a fresh temporary directory that holds the editor double in
 * mode "import". TearDown ends any regedit.exe started from that directory before the base
 * teardown runs. The failure tests expect a single error box that names the file, the editor or
 * the registry value, and they expect the program to have ended with exit code 1 and the main
 * screen gone. MappedDrive and the registry helpers prepare a second drive letter and machine
 * values for the cases that need them.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_fixture.h"
#include "installer/install.h"
#include "resources/templates.h"
#include "shell/failure.h"
#include "shell/handle.h"

namespace tarvik::testing {
namespace {

using namespace std::chrono_literals;

// Key paths under HKEY_LOCAL_MACHINE that the not-imported cases seed and then expect to see named
// in the failure text.
constexpr wchar_t kNetTrans[] = L"System\\CurrentControlSet\\Services\\Class\\NetTrans\\0002";
constexpr wchar_t kMstcp[] = L"System\\CurrentControlSet\\Services\\VxD\\MSTCP";

// If the directory is longer than MAX_PATH, GetCurrentDirectoryW writes nothing, so the zeroed
// buffer yields an empty string.
std::wstring currentDirectory() {
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    return directory;
}

// KEY_WOW64_64KEY selects the 64-bit view whatever the test's own bitness. A failed ASSERT_EQ
// returns only from this helper, so the set and the close are then skipped.
void setMachineValue(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                              &opened, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(opened, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(opened);
}

void setMachineString(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
    // The size counts the terminating null: "450" is 3 characters plus 1, which is 4 wchar_t or 8
    // bytes.
    setMachineValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// A hanging double outlives the failed installation; end it so that its directory can go.
void endEditorsStartedFrom(const std::wstring& directory) {
    // Only a process whose full image path equals this one, compared without regard to case, is
    // ended, so an editor started from elsewhere is left running.
    const std::wstring editor = directory + L"\\regedit.exe";
    const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // If no snapshot can be taken, nothing is ended.
    if (!snapshot) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        // The cheap match on the executable name comes first, and a process is opened only when
        // the name matches.
        if (CompareStringOrdinal(entry.szExeFile, -1, L"regedit.exe", -1, TRUE) != CSTR_EQUAL) continue;
        // The limited query right is enough for QueryFullProcessImageNameW, and SYNCHRONIZE is
        // needed for the wait. When OpenProcess fails, the handle tests false and the entry is
        // skipped.
        KernelHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        wchar_t image[MAX_PATH * 2] = {};
        // The size is given in characters, and the call overwrites it with the length it wrote.
        DWORD size = static_cast<DWORD>(std::size(image));
        if (process && QueryFullProcessImageNameW(process.get(), 0, image, &size) &&
            CompareStringOrdinal(image, -1, editor.c_str(), -1, TRUE) == CSTR_EQUAL) {
            TerminateProcess(process.get(), 1);
            // Waits at most 5000 ms and ignores a timeout.
            WaitForSingleObject(process.get(), 5000);
        }
    }
}

// A drive letter of its own for a directory. Wine keeps its drives as links in the prefix's
// dosdevices folder (the parent of what C:\ stands for), so a Unix "ln" started from here adds one.
class MappedDrive {
    using UnixName = char*(CDECL*)(const wchar_t*);

public:
    // The Wine export is looked up at run time. Without it, the constructor returns with link_ and
    // root_ empty, so root() reports that no drive was made.
    explicit MappedDrive(const std::wstring& directory) {
        const auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
        if (!unixName) return;
        const std::wstring target = unixPath(unixName, directory.c_str());
        std::wstring dosDevices = unixPath(unixName, L"C:\\");  // ".../dosdevices/c:/"
        // The search starts at size-2 to pass over the trailing slash. For "/p/dosdevices/c:/" it
        // finds the slash before "c:", and erasing after that slash leaves "/p/dosdevices/".
        dosDevices.erase(dosDevices.find_last_of(L'/', dosDevices.size() - 2) + 1);
        // Only the first free letter from T to Y is tried. If its drive does not appear, link_ is
        // still set, so the destructor removes the link even though root_ stays empty.
        for (wchar_t letter = L'T'; letter <= L'Y'; ++letter) {
            const std::wstring root = std::wstring(1, letter) + L":\\";
            if (GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            // The link is named by the lower-case letter: 'T' - 'A' + 'a' gives 't', so the name
            // is "t:".
            link_ = dosDevices + static_cast<wchar_t>(letter - L'A' + L'a') + L":";
            runUnix(L"Z:\\bin\\ln", L"-s \"" + target + L"\" \"" + link_ + L"\"");
            // The "ln" runs detached, so the drive is polled for until it appears or 5 s pass.
            if (waitFor(root, true)) root_ = root;
            return;
        }
    }
    ~MappedDrive() {
        if (link_.empty()) return;
        runUnix(L"Z:\\bin\\rm", L"\"" + link_ + L"\"");
        // The wait for the drive to vanish happens only if the drive had appeared.
        if (!root_.empty()) waitFor(root_, false);
    }
    // A copy would remove the same link a second time.
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    const std::wstring& root() const { return root_; }  // "T:\", or empty when no drive could be made

private:
    // Frees the returned buffer with HeapFree on the process heap after copying it. The name is
    // widened one byte at a time, and a null result gives an empty string.
    static std::wstring unixPath(UnixName unixName, const wchar_t* path) {
        char* name = unixName(path);
        if (!name) return {};
        const std::string narrow(name);
        HeapFree(GetProcessHeap(), 0, name);
        return std::wstring(narrow.begin(), narrow.end());
    }
    // Wine runs a Unix program detached: there is no process to wait for.
    static void runUnix(const std::wstring& program, const std::wstring& arguments) {
        // CreateProcessW may write into the command line, so a writable buffer from data() is
        // passed. Both handles are closed at once, and a failure to start is ignored.
        std::wstring commandLine = program + L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started)) {
            if (started.hProcess) CloseHandle(started.hProcess);
            if (started.hThread) CloseHandle(started.hThread);
        }
    }
    // Polls every 10 ms until the root's existence matches present. Returns false once 5000 ms
    // have passed.
    static bool waitFor(const std::wstring& root, bool present) {
        const ULONGLONG deadline = GetTickCount64() + 5000;
        while ((GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES) != present) {
            if (GetTickCount64() >= deadline) return false;
            Sleep(10);
        }
        return true;
    }

    // Not empty once "ln" has been run; this is what tells the destructor to run "rm".
    std::wstring link_;
    // Set only after the drive has been seen to appear.
    std::wstring root_;
};

class InstallTest : public AppTest {
protected:
    void SetUp() override {
        forgetTemplateValues(kRestoreTemplate);
        // Each test begins with the double in mode "import" in its own temporary directory, which
        // serves as the Windows directory.
        useWindowsDirectory(windows.path(), "import");
    }
    void TearDown() override {
        // Runs before the base teardown, while the override still names the directory the double
        // was started from.
        endEditorsStartedFrom(platform.windowsDirectoryOverride);
        AppTest::TearDown();
    }

    void useWindowsDirectory(const std::wstring& directory, const char* editorMode) {
        // The double is placed before the override changes. Tests call this again to move to
        // another directory, such as the mapped drive or a path with a blank.
        placeEditorDouble(TARVIK_DOUBLES_DIR L"/regedit.exe", directory, editorMode);
        platform.windowsDirectoryOverride = directory;
    }
    const std::wstring& windowsDirectory() const { return platform.windowsDirectoryOverride; }
    std::wstring templateFile() const { return windowsDirectory() + L"\\restore.reg"; }
    // Holds the bytes the double wrote out, compared exactly against the template text.
    std::string received() const { return readFileBytes(windowsDirectory() + L"\\regedit.received"); }

    // Picture2 of the main window, the restore button.
    void clickRestore() {
        click(open(ScreenId::Choose).controlWindow(L"Picture2"));
        // The click is only posted; pumping lets the installation run before anything is checked.
        pump();
    }

    void expectConfirmedOnce(const wchar_t* confirmation) {
        // Exactly one box is expected. On a mismatch, the double's regedit.record is printed to
        // help diagnose it.
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(platform.messageBoxes[0].text, confirmation)
            << "regedit.record:\n" << readFileBytes(windowsDirectory() + L"\\regedit.record");
        EXPECT_EQ(platform.messageBoxes[0].title, L"Tarvik 3.0");
        EXPECT_EQ(platform.messageBoxes[0].style, static_cast<UINT>(MB_OK));
        EXPECT_FALSE(app->ended());
    }
    // The failure's box is the only one: no confirmation followed it, and the program ended.
    void expectFailureNaming(const std::wstring& what) {
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        // The text only has to contain what, because the box carries other wording around it.
        EXPECT_NE(platform.messageBoxes[0].text.find(what), std::wstring::npos)
            << ::testing::PrintToString(platform.messageBoxes[0].text);
        EXPECT_TRUE(platform.messageBoxes[0].style & MB_ICONERROR);
        EXPECT_TRUE(app->ended());
        EXPECT_EQ(app->exitCode(), 1);
        EXPECT_EQ(find(ScreenId::Choose), nullptr);
    }

    TempDirectory windows{L"tarvik-windows"};
};

TEST_F(InstallTest, RestoreButtonHasTheEditorImportTheHolderSilentlyThenConfirms) {
    // The test starts in another directory, so the later check proves the installation moved into
    // the Windows directory.
    ASSERT_TRUE(SetCurrentDirectoryW(TARVIK_DOUBLES_DIR));
    clickRestore();

    auto record = editorRecord(windowsDirectory());
    EXPECT_EQ(record["commandline"], windowsDirectory() + L"\\regedit.exe /s restore.reg");
    EXPECT_EQ(record["show"], L"0");  // SW_HIDE
    EXPECT_EQ(record["cwd"], windowsDirectory());
    EXPECT_EQ(record.count("missing"), 0u);
    // The editor must have received exactly the text held in the hidden txtRestore holder.
    EXPECT_EQ(received(), find(ScreenId::Choose)->holderText(L"txtRestore"));
    EXPECT_FALSE(fileExists(templateFile()));
    EXPECT_EQ(currentDirectory(), windowsDirectory());
    expectConfirmedOnce(kRestoreConfirmation);
}

TEST_F(InstallTest, ReplacesALongerFileOfTheSameName) {
    // The leftover file is longer than the restore text. If it were overwritten without
    // truncation, its tail would stay and the received bytes would differ.
    const std::string longer = std::string(kWin98CableTemplate) + "; left behind\r\n";
    std::ofstream(std::filesystem::path(templateFile()), std::ios::binary) << longer;
    clickRestore();

    EXPECT_EQ(received(), kRestoreTemplate);
    EXPECT_FALSE(fileExists(templateFile()));
    expectConfirmedOnce(kRestoreConfirmation);
}

TEST_F(InstallTest, WithTheSystemsOwnEditorInTheRealWindowsDirectory) {
    // With the override cleared, the real Windows directory and its own editor are used, so only
    // the file's removal and the confirmation are checked.
    platform.windowsDirectoryOverride.clear();
    clickRestore();

    EXPECT_FALSE(fileExists(platform.windowsDirectory() + L"\\restore.reg"));
    expectConfirmedOnce(kRestoreConfirmation);
}

TEST_F(InstallTest, EditorFindsItsFileOnAnotherDrive) {
    // The Windows directory sits on a mapped drive while the current directory stays on C:. The
    // recorded cwd then shows that the editor was started in the Windows directory on the other
    // drive, where it found restore.reg by its bare name.
    const MappedDrive drive(windows.path());
    ASSERT_FALSE(drive.root().empty()) << "no drive letter could be mapped";
    // For example "T:\Windows", which lies inside the temporary directory the drive maps.
    const std::wstring directory = drive.root() + L"Windows";
    ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
    useWindowsDirectory(directory, "import");
    ASSERT_TRUE(SetCurrentDirectoryW(windows.path().c_str()));  // on C:

    clickRestore();

    auto record = editorRecord(directory);
    EXPECT_EQ(record["cwd"], directory);
    EXPECT_EQ(record.count("missing"), 0u);
    EXPECT_EQ(received(), kRestoreTemplate);
    EXPECT_FALSE(fileExists(templateFile()));
    EXPECT_EQ(currentDirectory(), directory);
    expectConfirmedOnce(kRestoreConfirmation);
}

TEST_F(InstallTest, EditorPathWithABlankIsQuoted) {
    // The blank forces quotes around the editor's path. The "arg" entry shows the double still saw
    // restore.reg as its one argument.
    const TempDirectory spaced(L"tarvik windows");
    useWindowsDirectory(spaced.path(), "import");
    clickRestore();

    auto record = editorRecord(spaced.path());
    EXPECT_EQ(record["commandline"], L"\"" + spaced.path() + L"\\regedit.exe\" /s restore.reg");
    EXPECT_EQ(record["arg"], L"restore.reg");
    EXPECT_EQ(received(), kRestoreTemplate);
    EXPECT_FALSE(fileExists(templateFile()));
    expectConfirmedOnce(kRestoreConfirmation);
}

TEST_F(InstallTest, InstallationsInARowEachComplete) {
    struct Step {
        ScreenId screen;
        const wchar_t* button;
        const char* text;
        const wchar_t* file;
        const wchar_t* confirmation;
    };
    const Step steps[] = {
        {ScreenId::Choose, L"Picture2", kRestoreTemplate, L"restore.reg", kRestoreConfirmation},
        {ScreenId::Choose, L"Picture2", kRestoreTemplate, L"restore.reg", kRestoreConfirmation},
        {ScreenId::Win95, L"pcdial", kDialUpTemplate, L"w95dial.reg", kInstallConfirmation},
        {ScreenId::Choose, L"Picture2", kRestoreTemplate, L"restore.reg", kRestoreConfirmation},
    };
    for (size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE(step);
        // Deleting the previous step's output keeps a stale file from satisfying this step's
        // check.
        DeleteFileW((windowsDirectory() + L"\\regedit.received").c_str());
        click(open(steps[step].screen).controlWindow(steps[step].button));
        pump();

        EXPECT_EQ(received(), steps[step].text);
        EXPECT_FALSE(fileExists(windowsDirectory() + L"\\" + steps[step].file));
        // Boxes accumulate across steps, so after step n there are n+1.
        ASSERT_EQ(platform.messageBoxes.size(), step + 1);
        EXPECT_EQ(platform.messageBoxes.back().text, steps[step].confirmation)
            << "regedit.record:\n" << readFileBytes(windowsDirectory() + L"\\regedit.record");
        ASSERT_FALSE(app->ended());
    }
}

// Another program holds the file open, unshared. (A read-only file would do on Windows, but Wine
// run by root writes over it.)
TEST_F(InstallTest, FileOfTheSameNameThatCannotBeReplacedEndsTheProgram) {
    std::ofstream(std::filesystem::path(templateFile()), std::ios::binary) << "old";
    // A share mode of 0 denies the installation any access until the handle is released after the
    // click.
    FileHandle held(
        CreateFileW(templateFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    clickRestore();
    held.reset();

    expectFailureNaming(templateFile());
    // No record means the editor was never started.
    EXPECT_TRUE(editorRecord(windowsDirectory()).empty()) << "the editor was started";
    EXPECT_EQ(readFileBytes(templateFile()), "old");
}

TEST_F(InstallTest, MissingEditorEndsTheProgramAndLeavesTheFile) {
    // Removing the double from the Windows directory makes the editor missing for this test.
    ASSERT_TRUE(DeleteFileW((windowsDirectory() + L"\\regedit.exe").c_str()));
    clickRestore();

    expectFailureNaming(windowsDirectory() + L"\\regedit.exe");
    EXPECT_EQ(readFileBytes(templateFile()), kRestoreTemplate);
}

TEST_F(InstallTest, EditorPastItsBoundFailsNamingItAndLeavesTheFile) {
    // The double is switched to mode "hang" and the installation is called directly with a 300 ms
    // bound. The Failure reaches the caller instead of a box, and TearDown later ends the hanging
    // double.
    placeEditorDouble(TARVIK_DOUBLES_DIR L"/regedit.exe", windowsDirectory(), "hang");
    Screen& main = open(ScreenId::Choose);
    try {
        InstallTemplate(main, {L"txtRestore", L"restore.reg"}, kRestoreConfirmation, 300ms);
        ADD_FAILURE() << "the installation outlived a hanging editor";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.message().find(windowsDirectory() + L"\\regedit.exe"), std::wstring::npos)
            << ::testing::PrintToString(failure.message());
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_EQ(readFileBytes(templateFile()), kRestoreTemplate);
}

// The editor ends without importing; what the registry then holds decides which value is named.
struct NotImported {
    const char* name;
    void (*leaveInRegistry)();
    const wchar_t* key;
    const wchar_t* value;
};
void PrintTo(const NotImported& row, std::ostream* out) { *out << row.name; }

class NotImportedTest : public InstallTest, public ::testing::WithParamInterface<NotImported> {};

TEST_P(NotImportedTest, EndsTheProgramNamingTheKeyAndValue) {
    // The double ends without importing, so the registry holds only what leaveInRegistry put
    // there.
    placeEditorDouble(TARVIK_DOUBLES_DIR L"/regedit.exe", windowsDirectory(), "nothing");
    GetParam().leaveInRegistry();
    clickRestore();

    expectFailureNaming(L"HKEY_LOCAL_MACHINE\\" + std::wstring(GetParam().key));
    // The value name must appear in double quotes.
    EXPECT_NE(platform.messageBoxes[0].text.find(L"\"" + std::wstring(GetParam().value) + L"\""), std::wstring::npos);
    EXPECT_FALSE(fileExists(templateFile()));
}

// SecondValueDiffers gives MaxMTU a string so that the failure moves on to DefaultRcvWindow.
// NumberInsteadOfString stores the same number as REG_DWORD and expects MaxMTU named again, so the
// value's type is checked as well as its text.
INSTANTIATE_TEST_SUITE_P(
    Registry, NotImportedTest,
    ::testing::Values(
        NotImported{"NothingThere", [] {}, kNetTrans, L"MaxMTU"},
        NotImported{"SecondValueDiffers",
                    [] {
                        setMachineString(kNetTrans, L"MaxMTU", L"450");
                        setMachineString(kMstcp, L"DefaultRcvWindow", L"8192");
                    },
                    kMstcp, L"DefaultRcvWindow"},
        NotImported{"NumberInsteadOfString",
                    [] {
                        const DWORD number = 450;
                        setMachineValue(kNetTrans, L"MaxMTU", REG_DWORD, &number, sizeof number);
                        setMachineString(kMstcp, L"DefaultRcvWindow", L"8132");
                    },
                    kNetTrans, L"MaxMTU"}),
    [](const ::testing::TestParamInfo<NotImported>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvik::testing
