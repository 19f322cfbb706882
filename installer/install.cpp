#include "installer/install.h"

#include <windows.h>

#include "installer/oxalen.h"
#include "resources/product.h"
#include "shell/failure.h"
#include "shell/platform.h"
#include "shell/screen.h"

namespace tarvik {

namespace {

constexpr std::wstring_view kMachineRoot = L"HKEY_LOCAL_MACHINE\\";

std::wstring widen(std::string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring quotedWhenBlank(const std::wstring& path) {
    return path.find(L' ') == std::wstring::npos ? path : L"\"" + path + L"\"";
}

// Every value must now be in the registry as the string the template gives it.
void checkImported(Platform& platform, std::string_view text, const std::wstring& fileName) {
    for (const TemplateValue& value : templateValues(text)) {
        const auto found = platform.machineString(value.key, value.name);
        if (!found || *found != value.value) {
            throw Failure(L"The registry editor did not import " + fileName + L": the value \"" + value.name +
                          L"\" of HKEY_LOCAL_MACHINE\\" + value.key + L" is " +
                          (found ? L"\"" + *found + L"\"" : std::wstring(L"missing")) + L" instead of \"" +
                          value.value + L"\".");
        }
    }
}

}  // namespace

std::vector<TemplateValue> templateValues(std::string_view text) {
    std::vector<TemplateValue> values;
    std::wstring key;
    while (!text.empty()) {
        const size_t end = text.find("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            key = widen(line.substr(1, line.size() - 2));
            if (key.starts_with(kMachineRoot)) key.erase(0, kMachineRoot.size());
        } else if (line.size() > 4 && line.front() == '"' && line.back() == '"') {
            const size_t separator = line.find("\"=\"");
            if (separator == std::string_view::npos) continue;
            values.push_back({key, widen(line.substr(1, separator - 1)),
                              widen(line.substr(separator + 3, line.size() - separator - 4))});
        }
    }
    return values;
}

void InstallTemplate(Screen& caller, const RegistryTemplate& registryTemplate, std::wstring_view confirmation,
                     std::chrono::milliseconds editorBound) {
    Platform& platform = caller.platform();
    const Oxalen& oxalen = caller.oxalen();
    const std::wstring fileName = registryTemplate.fileName;

    // 1. The Windows directory, its drive included, becomes the current directory.
    platform.setCurrentDirectory(oxalen.WindowsDirectory());

    // 2 and 3. The holder's text, byte for byte, into the file.
    const std::wstring filePath = oxalen.WindowsDirectory() + L"\\" + fileName;
    const std::string text = caller.holderText(registryTemplate.holder);
    platform.writeFile(filePath, text);

    // 4. The registry editor, by its full path and hidden; its silent switch
    //    keeps it from waiting on a message box nobody can see.
    const std::wstring editor = oxalen.WindowsDirectory() + L"\\regedit.exe";
    const KernelHandle process = platform.startProgram(editor, quotedWhenBlank(editor) + L" /s " + fileName, SW_HIDE);

    // 5. Once the editor has ended, the file goes.
    if (!platform.waitForExit(process.get(), editorBound)) {
        throw Failure(L"The registry editor " + editor + L" did not finish importing " + fileName + L" within " +
                      std::to_wstring((editorBound.count() + 999) / 1000) + L" seconds.");
    }
    platform.deleteFile(oxalen.WindowsDirectory() + L"\\" + fileName);
    checkImported(platform, text, fileName);

    // 6. The confirmation.
    platform.messageBox(caller.window(), std::wstring(confirmation), ProductTitle, MB_OK);
}

}  // namespace tarvik
