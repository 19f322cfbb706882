/*
 * Oxalen passes both requests to the Platform it holds. It trims trailing backslashes from the
 * Windows directory and fails when nothing remains.
 */
#include "installer/oxalen.h"

#include "shell/failure.h"
#include "shell/platform.h"

namespace tarvik {

std::wstring Oxalen::WindowsDirectory() const {
    std::wstring directory = platform_.windowsDirectory();
    while (!directory.empty() && directory.back() == L'\\') directory.pop_back();
    // A path made only of backslashes trims down to empty.
    if (directory.empty()) throw Failure(L"Oxalen1 gives no Windows directory.");
    return directory;
}

void Oxalen::RestartComputer() const { platform_.restartComputer(); }

}  // namespace tarvik
