// bench EXE RUNS: measures the real program under the running Windows (or Wine) against its
// floors, the minimal programs floor_window.exe and floor_install.exe beside this one. Each
// round times one run of the program and then one of its floor, so that both meet the same
// state of the machine; it prints the medians, their ratios and the goals.
//   start -> first window visible, and peak working set: Tarvik against floor_window
//   click on the restore button -> confirmation active: Tarvik against floor_install
// Both restore clicks reach programs that are already running and whose window is active, so
// neither process start nor window activation is counted; the clock stops when the message
// box is the active window, the moment a person can answer it.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "installer/install.h"
#include "shell/commands.h"

using namespace tarvik::e2e;

namespace {

constexpr TwipsRect kRestoreButton{4080, 3360, 2940, 765};
constexpr double kWindowLimitMs = 20000;
constexpr double kConfirmationLimitMs = 30000;
constexpr double kExeSizeGoalBytes = 1024 * 1024;

double now() {
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return static_cast<double>(value.QuadPart) * 1000.0 / frequency;
}

// Polls every millisecond: the coarser polling of the tests would blur differences of a few milliseconds.
template <typename Find>
HWND pollWindow(double since, double limit, Find find) {
    while (now() - since < limit) {
        if (HWND window = find()) return window;
        Sleep(1);
    }
    return nullptr;
}

HWND firstVisibleWindow(DWORD pid) {
    const std::vector<HWND> windows = visibleWindows(pid);
    return windows.empty() ? nullptr : windows.front();
}

HWND windowWithMenu(DWORD pid) {
    for (HWND window : visibleWindows(pid)) {
        if (GetMenu(window)) return window;
    }
    return nullptr;
}

HWND activeMessageBox(DWORD pid) {
    HWND active = GetForegroundWindow();
    DWORD owner = 0;
    wchar_t name[16] = {};
    if (!active || !GetWindowThreadProcessId(active, &owner) || owner != pid) return nullptr;
    GetClassNameW(active, name, 16);
    return std::wstring(name) == L"#32770" ? active : nullptr;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::wstring besideThisProgram(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    std::wstring own(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return own.substr(0, own.find_last_of(L'\\') + 1) + fileName;
}

struct Samples {
    std::vector<double> program, floor;
};

struct StartupRun {
    double toFirstWindow, toMainWindow, peakKiB;
};

std::optional<StartupRun> startOnce(const std::wstring& exe) {
    const double started = now();
    Process process = Process::start(exe);
    const DWORD pid = process.id();
    if (!pollWindow(started, kWindowLimitMs, [&] { return firstVisibleWindow(pid); })) return std::nullopt;
    const double toFirstWindow = now() - started;
    HWND main = pollWindow(started, kWindowLimitMs, [&] { return windowWithMenu(pid); });
    if (!main) return std::nullopt;
    const double toMainWindow = now() - started;
    // The peak counts the main window painted: have it painted now rather than whenever its turn comes.
    RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    UniqueHandle handle(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!handle || !GetProcessMemoryInfo(handle.get(), &counters, sizeof counters)) return std::nullopt;
    chooseMenu(main, tarvik::kCommandExit);
    process.waitForExit(5000);
    return StartupRun{toFirstWindow, toMainWindow, static_cast<double>(counters.PeakWorkingSetSize) / 1024.0};
}

// A person's click activates the window before the program sees the button go down: do that before
// the clock starts, for Tarvik and its floor alike.
bool activate(HWND window) {
    return pollWindow(now(), kWindowLimitMs, [&] {
        SetForegroundWindow(window);
        return GetForegroundWindow() == window ? window : nullptr;
    }) != nullptr;
}

// Milliseconds from the click to the confirmation being the active window, or nothing.
std::optional<double> clickToConfirmation(DWORD pid, HWND target) {
    if (!activate(GetAncestor(target, GA_ROOT))) return std::nullopt;
    const double clicked = now();
    clickCentre(target);
    if (!pollWindow(clicked, kConfirmationLimitMs, [&] { return activeMessageBox(pid); })) return std::nullopt;
    const double elapsed = now() - clicked;
    const std::optional<MessageBoxInfo> box = waitForMessageBox(pid, 1000);
    if (!box || box->text != tarvik::kRestoreConfirmation) return std::nullopt;
    pressOk(*box);
    waitForWindowGone(pid, box->title, 5000);
    return elapsed;
}

void printRow(const char* measure, const char* unit, const Samples& samples, double goal) {
    const double program = median(samples.program);
    const double floor = median(samples.floor);
    const double ratio = program / floor;
    std::printf("%-34s %8.0f %-3s %8.0f %-3s %6.3f   <= %.2f  %s\n", measure, program, unit, floor, unit, ratio, goal,
                ratio <= goal ? "met" : "NOT MET");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench EXE RUNS\n");
        return 2;
    }
    const std::wstring exe = argv[1];
    const int runs = std::max(1, _wtoi(argv[2]));

    Samples toFirstWindow, peakKiB;
    std::vector<double> splashToMain;
    for (int run = 0; run < runs; ++run) {
        const std::optional<StartupRun> program = startOnce(exe);
        const std::optional<StartupRun> floor = startOnce(besideThisProgram(L"floor_window.exe"));
        if (!program || !floor) {
            std::fprintf(stderr, "bench: a start-up run showed no main window\n");
            return 1;
        }
        toFirstWindow.program.push_back(program->toFirstWindow);
        toFirstWindow.floor.push_back(floor->toFirstWindow);
        peakKiB.program.push_back(program->peakKiB);
        peakKiB.floor.push_back(floor->peakKiB);
        splashToMain.push_back(program->toMainWindow - program->toFirstWindow);
    }

    Samples confirmation;
    {
        Process tarvik = Process::start(exe);
        Process floor = Process::start(besideThisProgram(L"floor_install.exe"));
        HWND main = pollWindow(now(), kWindowLimitMs, [&] { return windowWithMenu(tarvik.id()); });
        HWND floorWindow = pollWindow(now(), kWindowLimitMs, [&] { return firstVisibleWindow(floor.id()); });
        if (!main || !floorWindow) {
            std::fprintf(stderr, "bench: no window to click\n");
            return 1;
        }
        HWND restoreButton = childAt(main, kRestoreButton);
        for (int run = 0; run < runs; ++run) {
            const std::optional<double> program = clickToConfirmation(tarvik.id(), restoreButton);
            const std::optional<double> bare = clickToConfirmation(floor.id(), floorWindow);
            if (!program || !bare) {
                std::fprintf(stderr, "bench: a click brought no restore confirmation\n");
                return 1;
            }
            confirmation.program.push_back(*program);
            confirmation.floor.push_back(*bare);
        }
        chooseMenu(main, tarvik::kCommandExit);
        chooseMenu(floorWindow, tarvik::kCommandExit);
        tarvik.waitForExit(5000);
        floor.waitForExit(5000);
    }

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(exe.c_str(), GetFileExInfoStandard, &attributes);
    std::printf("Medians of %d rounds; each round runs Tarvik, then its floor.\n\n", runs);
    std::printf("%-34s %12s %12s %6s   %-7s  %s\n", "measure", "Tarvik", "floor", "ratio", "goal", "");
    printRow("start -> first window visible", "ms", toFirstWindow, 1.2);
    printRow("peak working set", "KiB", peakKiB, 1.5);
    printRow("click restore -> confirmation", "ms", confirmation, 1.15);
    std::printf("%-34s %8lu KiB %12s %6s   <= %.0f KiB  %s\n", "exe size", attributes.nFileSizeLow / 1024, "", "",
                kExeSizeGoalBytes / 1024, attributes.nFileSizeLow <= kExeSizeGoalBytes ? "met" : "NOT MET");
    std::printf("%-34s %8.0f ms   (Tarvik only: its splash shows for 3 s)\n", "splash -> main window",
                median(splashToMain));
    return 0;
}
