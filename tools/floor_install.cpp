// floor_install: the least a Win32 program does to answer a click as Tarvik's restore button
// does, for the benchmark to compare against. A click on its window writes the restore
// template to the Windows directory, has the registry editor import it hidden, deletes the
// file and confirms with Tarvik's message box; no checks, no read-back.

#include <windows.h>

#include <string>

#include "installer/install.h"
#include "resources/product.h"
#include "resources/templates.h"
#include "tools/floor.h"

namespace {

constexpr wchar_t kClass[] = L"FloorInstall";
constexpr wchar_t kFileName[] = L"restore.reg";

void restore(HWND window) {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring file = std::wstring(windows) + L"\\" + kFileName;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(handle, tarvik::kRestoreTemplate, sizeof tarvik::kRestoreTemplate - 1, &written, nullptr);
    CloseHandle(handle);

    const std::wstring editor = std::wstring(windows) + L"\\regedit.exe";
    std::wstring commandLine = editor + L" /s " + kFileName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, windows, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DeleteFileW(file.c_str());
    MessageBoxW(window, tarvik::kRestoreConfirmation, tarvik::ProductTitle, MB_OK);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_LBUTTONUP) return floor_program::mainWindowProcedure(window, message, wParam, lParam);
    restore(window);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENUTEXT);
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kClass, L"Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 200,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    return floor_program::runMessageLoop();
}
