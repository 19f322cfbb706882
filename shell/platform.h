#pragma once
// The thin seam between the program's logic and Windows: files, processes, the
// environment, message boxes, the registry read-back and the two services of the
// Oxalen component. WindowsPlatform does the real thing; tests replace single calls.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "shell/handle.h"

namespace tarvik {

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::wstring windowsDirectory() = 0;
    virtual void restartComputer() = 0;

    virtual void setCurrentDirectory(const std::wstring& path) = 0;
    // Creates or empties the file and writes exactly these bytes; the file is closed on return.
    virtual void writeFile(const std::wstring& path, std::string_view bytes) = 0;
    virtual void deleteFile(const std::wstring& path) = 0;

    // Starts `program` (a full path, never searched) with `commandLine`, in the current directory.
    virtual KernelHandle startProgram(const std::wstring& program, const std::wstring& commandLine, int showCode) = 0;
    // Starts `program` (a full path, never searched) with `commandLine`, and lets it go.
    virtual void startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) = 0;
    // True when the process ended within the bound.
    virtual bool waitForExit(HANDLE process, std::chrono::milliseconds bound) = 0;

    // A string value under HKEY_LOCAL_MACHINE, or nothing when the key, the value or a string is missing.
    virtual std::optional<std::wstring> machineString(const std::wstring& subKey, const std::wstring& name) = 0;

    virtual void messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) = 0;

    // The variable's value, or empty when it is not set.
    virtual std::wstring environmentVariable(const std::wstring& name) = 0;
    // The system directory, without a trailing backslash.
    virtual std::wstring systemDirectory() = 0;
    // True when `path` names an existing file, not a folder.
    virtual bool isFile(const std::wstring& path) = 0;
};

class WindowsPlatform : public Platform {
public:
    std::wstring windowsDirectory() override;
    void restartComputer() override;
    void setCurrentDirectory(const std::wstring& path) override;
    void writeFile(const std::wstring& path, std::string_view bytes) override;
    void deleteFile(const std::wstring& path) override;
    KernelHandle startProgram(const std::wstring& program, const std::wstring& commandLine, int showCode) override;
    void startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) override;
    bool waitForExit(HANDLE process, std::chrono::milliseconds bound) override;
    std::optional<std::wstring> machineString(const std::wstring& subKey, const std::wstring& name) override;
    void messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) override;
    std::wstring environmentVariable(const std::wstring& name) override;
    std::wstring systemDirectory() override;
    bool isFile(const std::wstring& path) override;

protected:
    // The two system steps of a restart; each gives ERROR_SUCCESS or the system's error code.
    virtual DWORD enableShutdownRight();
    virtual DWORD requestRestart();
};

}  // namespace tarvik
