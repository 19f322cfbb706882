#include "info/open_link.h"

#include <optional>
#include <string>

#include "shell/platform.h"
#include "shell/screen.h"

namespace tarvik {

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "C:\..." or "\\server\...": a folder that does not depend on the current drive or folder.
bool isAbsoluteFolder(std::wstring_view folder) {
    if (folder.size() < 3) return false;
    const bool drive = isDriveLetter(folder[0]) && folder[1] == L':' && isSeparator(folder[2]);
    const bool share = isSeparator(folder[0]) && isSeparator(folder[1]);
    return drive || share;
}

// The first `fileName` in the folders of PATH, in order; relative entries are passed over.
std::optional<std::wstring> findOnSearchPath(Platform& platform, std::wstring_view fileName) {
    const std::wstring path = platform.environmentVariable(L"PATH");
    for (size_t begin = 0; begin <= path.size();) {
        size_t end = path.find(L';', begin);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring_view folder = std::wstring_view(path).substr(begin, end - begin);
        begin = end + 1;
        if (!isAbsoluteFolder(folder)) continue;
        std::wstring candidate(folder);
        if (!isSeparator(candidate.back())) candidate += L'\\';
        candidate += fileName;
        if (platform.isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

void OpenLink(Screen& caller, std::wstring_view address, int showCode) {
    Platform& platform = caller.platform();
    if (const std::optional<std::wstring> start = findOnSearchPath(platform, L"start.exe")) {
        platform.startDetached(*start, L"start " + std::wstring(address), showCode);
    } else {
        // "start" takes a first quoted argument for a window title; the empty one is that title.
        platform.startDetached(platform.systemDirectory() + L"\\cmd.exe",
                               L"cmd.exe /c start \"\" " + std::wstring(address), showCode);
    }
}

}  // namespace tarvik
