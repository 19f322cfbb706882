#pragma once
// Installing a registry template: write it to a file in the Windows
// directory, have the registry editor import it, remove the file, check that
// every value took, and confirm.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

class Screen;

// A template as a screen holds it: the hidden holder with its text, and the file it is written to.
struct RegistryTemplate {
    const wchar_t* holder;
    const wchar_t* fileName;
};

inline constexpr wchar_t kInstallConfirmation[] =
    L"The new settings have been successfully installed.  Please restart your computer now!";
inline constexpr wchar_t kRestoreConfirmation[] =
    L"The original settings have been successfully restored.  Please restart your computer now!";

// How long the registry editor may take before the installation counts as failed.
inline constexpr std::chrono::milliseconds kRegistryEditorBound{30'000};

void InstallTemplate(Screen& caller, const RegistryTemplate& registryTemplate, std::wstring_view confirmation,
                     std::chrono::milliseconds editorBound = kRegistryEditorBound);

// One value line of a template with the key line before it.
struct TemplateValue {
    std::wstring key;  // below HKEY_LOCAL_MACHINE
    std::wstring name;
    std::wstring value;
};
std::vector<TemplateValue> templateValues(std::string_view text);

}  // namespace tarvik
