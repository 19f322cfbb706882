#include "app_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvik::testing {

std::wstring TestPlatform::windowsDirectory() {
    return windowsDirectoryOverride.empty() ? WindowsPlatform::windowsDirectory() : windowsDirectoryOverride;
}

void TestPlatform::startCommand(const std::wstring& commandLine, int showCode) {
    commands.push_back({commandLine, showCode});
    if (runCommands) WindowsPlatform::startCommand(commandLine, showCode);
}

void TestPlatform::messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) {
    messageBoxes.push_back({owner, text, title, style});
}

void AppTest::TearDown() {
    app.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {  // a posted WM_QUIT must not reach the next test
    }
}

void AppTest::pump(DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        app->handleWaitingEvents();
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

Screen& AppTest::open(ScreenId id) {
    Screen& screen = app->show(id);
    pump();
    return screen;
}

namespace {

LPARAM centreOf(HWND window) {
    const RECT client = clientRect(window);
    return MAKELPARAM(client.right / 2, client.bottom / 2);
}

}  // namespace

void click(HWND window) {
    const LPARAM centre = centreOf(window);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
}

void doubleClick(HWND window) {
    const LPARAM centre = centreOf(window);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre);
}

void clickAt(HWND window, POINT clientPoint) {
    const LPARAM point = MAKELPARAM(clientPoint.x, clientPoint.y);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
}

RECT clientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

RECT placeOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring menuCaption(HWND window, UINT command) {
    wchar_t caption[256] = {};
    GetMenuStringW(GetMenu(window), command, caption, 256, MF_BYCOMMAND);
    return caption;
}

std::vector<std::wstring> menuBarCaptions(HWND window) {
    std::vector<std::wstring> captions;
    HMENU bar = GetMenu(window);
    for (int index = 0; index < GetMenuItemCount(bar); ++index) {
        wchar_t caption[256] = {};
        GetMenuStringW(bar, index, caption, 256, MF_BYPOSITION);
        captions.push_back(caption);
    }
    return captions;
}

TempDirectory::TempDirectory(const std::wstring& nameHint) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    for (unsigned attempt = 0;; ++attempt) {
        path_ = std::wstring(base) + nameHint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    }
}

TempDirectory::~TempDirectory() {
    // Leave the directory first: removing the current directory fails.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace tarvik::testing
