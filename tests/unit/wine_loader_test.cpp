// Wine must start every process of the tests through its preloader; scripts/setup says why.
// Without it a start fails now and then with "Internal error" from CreateProcessW and no other
// trace. Wine uses the preloader when it lies beside the loader.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(WineLoader, HasItsPreloaderBesideIt) {
    wchar_t loader[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(L"WINELOADER", loader, MAX_PATH);
    ASSERT_TRUE(length > 0 && length < MAX_PATH) << "WINELOADER is not set";
    const std::wstring preloader = L"Z:" + std::wstring(loader) + L"-preloader";
    EXPECT_NE(GetFileAttributesW(preloader.c_str()), INVALID_FILE_ATTRIBUTES)
        << "no " << std::string(preloader.begin(), preloader.end()) << ": install wine64-preloader";
}

}  // namespace
}  // namespace tarvik::testing
