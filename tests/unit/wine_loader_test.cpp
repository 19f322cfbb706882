// How Wine starts every process of the tests. Without its preloader, Wine's loader sits at
// 0x7d000000 and the kernel places the heap at random within 1 GB above it; now and then the
// heap covers 0x7ffe0000, where Wine must map the shared user data, and the new process dies
// before it has started ("Internal error" from CreateProcessW). The preloader reserves those
// addresses before anything else is mapped. Wine uses it when it lies beside the loader.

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
