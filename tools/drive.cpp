// drive: one step of driving the running program from a script, by window caption.
//   drive wait CAPTION [MS]          a visible window with that caption appears
//   drive menu CAPTION COMMAND       choose a menu entry by its command number
//   drive click CAPTION L T W H      click the control (or the label) at that place, in twips
//   drive close CAPTION              close that window as its close box does
//   drive place CAPTION X Y          move that window, keeping its size
// Exits 0 when the step was done, 1 when the window was not found.

#include <windows.h>

#include <cwchar>
#include <string>

#include "driver.h"

using namespace tarvik::e2e;

namespace {

HWND waitForCaption(const wchar_t* caption, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        HWND window = FindWindowW(nullptr, caption);
        if (window && IsWindowVisible(window)) return window;
        if (GetTickCount64() >= deadline) return nullptr;
        Sleep(20);
    }
}

int number(const wchar_t* text) { return static_cast<int>(std::wcstol(text, nullptr, 10)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring step = argv[1];
    HWND window = waitForCaption(argv[2], step == L"wait" && argc > 3 ? number(argv[3]) : 5000);
    if (!window) return 1;
    if (step == L"menu" && argc == 4) {
        chooseMenu(window, static_cast<UINT>(number(argv[3])));
    } else if (step == L"click" && argc == 7) {
        const TwipsRect place{number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6])};
        if (HWND control = childAt(window, place)) {
            clickCentre(control);
        } else {
            clickPlace(window, place);
        }
    } else if (step == L"close") {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (step == L"place" && argc == 5) {
        SetWindowPos(window, nullptr, number(argv[3]), number(argv[4]), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else if (step != L"wait") {
        return 2;
    }
    return 0;
}
