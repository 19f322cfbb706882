// floor_window: the least a Win32 program does to start like Tarvik, for the benchmark to
// compare against. A frameless window of the splash screen's size, centred, and at its
// first timer tick a captioned main window with a menu bar, then the frameless one goes.
// No pictures, no OLE: only what any such program must do.

#include <windows.h>

#include "tools/floor.h"

namespace {

constexpr wchar_t kSplashClass[] = L"FloorSplash";
constexpr wchar_t kMainClass[] = L"FloorMain";
constexpr UINT_PTR kHandOverTimer = 1;
// The handover waits for a tick only so that both windows exist as in the program;
// only the first window and the peak working set are compared, so it need not take seconds.
constexpr UINT kHandOverMs = 10;
// The client sizes of Tarvik's splash screen and main window at 96 dpi.
constexpr SIZE kSplashSize{188, 316};
constexpr SIZE kMainSize{494, 280};

HMENU mainMenu() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, tarvik::kCommandExit, L"Exit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    return bar;
}

void showMainWindow(HINSTANCE instance) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    RECT frame{0, 0, kMainSize.cx, kMainSize.cy};
    AdjustWindowRect(&frame, style, TRUE);
    HWND main = CreateWindowExW(0, kMainClass, L"Floor", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, mainMenu(), instance, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
}

LRESULT CALLBACK splashProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kHandOverTimer) {
        KillTimer(window, kHandOverTimer);
        showMainWindow(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)));
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW splashClass{};
    splashClass.lpfnWndProc = splashProcedure;
    splashClass.hInstance = instance;
    splashClass.hbrBackground = GetSysColorBrush(COLOR_MENUTEXT);
    splashClass.lpszClassName = kSplashClass;
    WNDCLASSW mainClass = splashClass;
    mainClass.lpfnWndProc = floor_program::mainWindowProcedure;
    mainClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    mainClass.lpszClassName = kMainClass;
    RegisterClassW(&splashClass);
    RegisterClassW(&mainClass);

    const int x = (GetSystemMetrics(SM_CXSCREEN) - kSplashSize.cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kSplashSize.cy) / 2;
    HWND splash = CreateWindowExW(WS_EX_TOOLWINDOW, kSplashClass, L"Floor", WS_POPUP, x, y, kSplashSize.cx,
                                  kSplashSize.cy, nullptr, nullptr, instance, nullptr);
    ShowWindow(splash, SW_SHOWNORMAL);
    SetTimer(splash, kHandOverTimer, kHandOverMs, nullptr);
    return floor_program::runMessageLoop();
}
