// The restore button with Wine's own registry editor.
#include <gtest/gtest.h>

#include <cstring>

#include "../support.h"

namespace tarvik::e2e {
namespace {

// Creates or truncates the file and writes the text without its terminating null. The ASSERTs here
// end only this helper, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the test as
// well.
void writeFile(const std::wstring& path, const char* text) {
    UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), text, static_cast<DWORD>(strlen(text)), &written, nullptr));
}

TEST(RestoreEndToEnd, RestoreButtonWritesTheOriginalValuesAndConfirms) {
    // Removes the keys and values the templates write, so the values read back below can only come
    // from this click.
    ASSERT_NO_FATAL_FAILURE(clearTemplateValues());
    // A stale file of the same name is replaced by the template, then removed.
    const std::wstring templateFile = windowsDirectory() + L"\\restore.reg";
    ASSERT_NO_FATAL_FAILURE(writeFile(templateFile, "not a registry file\r\n"));
    Process program = Process::start(TARVIK_EXE);
    HWND main = waitForMainWindow(program);
    ASSERT_TRUE(main);
    HWND restore = childAt(main, kRestoreButton);
    ASSERT_TRUE(restore);

    clickCentre(restore);

    // Uses the install timeout because the box appears only once the import has finished.
    auto box = waitForMessageBox(program.id(), kInstallTimeoutMs);
    ASSERT_TRUE(box);
    expectConfirmation(*box, L"The original settings have been successfully restored.  Please restart your computer now!");
    EXPECT_EQ(machineString(kNetTransKey, L"MaxMTU"), L"450");
    EXPECT_EQ(machineString(kMstcpKey, L"DefaultRcvWindow"), L"8132");
    EXPECT_FALSE(fileExists(templateFile));

    pressOk(*box);
    EXPECT_TRUE(waitForWindowGone(program.id(), box->title, kWindowTimeoutMs));
    // Dismissing the confirmation leaves the same main window in place, and the program keeps
    // running.
    EXPECT_EQ(findWindow(program.id(), kMainCaption), main);
    EXPECT_TRUE(keepsRunning(program));
}

}  // namespace
}  // namespace tarvik::e2e
