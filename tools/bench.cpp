// bench: measures the real program under the running Windows (or Wine).
//   bench startup EXE RUNS   exe size, peak working set, start -> splash, splash -> main window
//   bench restore EXE RUNS   click on the restore button -> confirmation, against a bare
//                            "regedit /s restore.reg" of the same file
// Prints medians over RUNS runs.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"
#include "resources/templates.h"

using namespace tarvik::e2e;

namespace {

constexpr wchar_t kMainCaption[] = L"Welcome to Tarvik 3.0";
constexpr TwipsRect kRestoreButton{4080, 3360, 2940, 765};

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

// Milliseconds until the process shows a visible window with that caption, or a negative number.
double millisecondsUntilWindow(DWORD pid, const wchar_t* caption, double since, double limit = 20000) {
    while (now() - since < limit) {
        if (findWindow(pid, caption)) return now() - since;
        Sleep(1);
    }
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int startup(const std::wstring& exe, int runs) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(exe.c_str(), GetFileExInfoStandard, &attributes);
    std::vector<double> toSplash, toMain, peakKiB;
    for (int run = 0; run < runs; ++run) {
        const double started = now();
        Process program = Process::start(exe);
        const double splash = millisecondsUntilWindow(program.id(), L"Loading...", started);
        const double main = millisecondsUntilWindow(program.id(), kMainCaption, started);
        if (splash < 0 || main < 0) return 1;
        toSplash.push_back(splash);
        toMain.push_back(main - splash);
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.id());
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (process && GetProcessMemoryInfo(process, &counters, sizeof counters)) {
            peakKiB.push_back(static_cast<double>(counters.PeakWorkingSetSize) / 1024.0);
        }
        if (process) CloseHandle(process);
        chooseMenu(findWindow(program.id(), kMainCaption), 101);
        program.waitForExit(5000);
    }
    std::printf("exe size:                       %lu bytes\n", attributes.nFileSizeLow);
    if (!peakKiB.empty()) std::printf("peak working set (median):      %.0f KiB\n", median(peakKiB));
    std::printf("start -> splash visible:        %.0f ms (median of %d)\n", median(toSplash), runs);
    std::printf("splash -> main window:          %.0f ms (median of %d)\n", median(toMain), runs);
    return 0;
}

int restore(const std::wstring& exe, int runs) {
    std::vector<double> program, bare;
    Process tarvik = Process::start(exe);
    HWND main = waitForWindow(tarvik.id(), kMainCaption, 15000);
    if (!main) return 1;
    for (int run = 0; run < runs; ++run) {
        const double clicked = now();
        clickCentre(childAt(main, kRestoreButton));
        std::optional<MessageBoxInfo> box;
        while (!box && now() - clicked < 30000) box = waitForMessageBox(tarvik.id(), 1);
        if (!box) return 1;
        program.push_back(now() - clicked);
        pressOk(*box);
        waitForWindowGone(tarvik.id(), box->title, 5000);
    }
    chooseMenu(main, 101);

    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring file = std::wstring(windows) + L"\\restore.reg";
    const std::wstring editor = std::wstring(windows) + L"\\regedit.exe";
    for (int run = 0; run < runs; ++run) {
        const double started = now();
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(handle, tarvik::kRestoreTemplate, sizeof tarvik::kRestoreTemplate - 1, &written, nullptr);
        CloseHandle(handle);
        std::wstring commandLine = editor + L" /s restore.reg";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started_process{};
        if (!CreateProcessW(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, windows, &startup,
                            &started_process)) {
            return 1;
        }
        WaitForSingleObject(started_process.hProcess, 30000);
        CloseHandle(started_process.hThread);
        CloseHandle(started_process.hProcess);
        DeleteFileW(file.c_str());
        bare.push_back(now() - started);
    }
    const double programMedian = median(program);
    const double bareMedian = median(bare);
    std::printf("restore click -> confirmation:  %.0f ms (median of %d)\n", programMedian, runs);
    std::printf("bare regedit /s restore.reg:    %.0f ms (median of %d)\n", bareMedian, runs);
    std::printf("ratio:                          %.2f\n", programMedian / bareMedian);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench startup|restore EXE RUNS\n");
        return 2;
    }
    const std::wstring what = argv[1];
    const int runs = std::max(1, _wtoi(argv[3]));
    if (what == L"startup") return startup(argv[2], runs);
    if (what == L"restore") return restore(argv[2], runs);
    return 2;
}
