/*
 * Wraps Win32 calls behind WindowsPlatform: Windows folders, restarting, the current directory,
 * files, processes, registry strings, message boxes and environment variables. Most methods turn a
 * failed call into failWithSystemError, with a message naming the path or action. machineString,
 * environmentVariable, isFile and the two restart helpers report through their return value
 * instead. Both ways of starting a program go through createProcess, which closes the thread
 * handle on success, so callers deal only with the process handle.
 */
#include <vector>

#include "shell/failure.h"
#include "shell/platform.h"

namespace tarvik {

namespace {

// Starts the program with the requested show code, through STARTF_USESHOWWINDOW, and inherits no
// handles. On failure the message quotes the command line. Only hProcess is left open for the
// caller.
PROCESS_INFORMATION createProcess(const wchar_t* program, const std::wstring& commandLine, int showCode) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCode);
    std::wstring mutableLine = commandLine;  // CreateProcessW may write into it
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        failWithSystemError(L"Cannot start the program \"" + commandLine + L"\".");
    }
    CloseHandle(process.hThread);
    return process;
}

// GetWindowsDirectoryW or GetSystemDirectoryW, without a trailing backslash.
std::wstring systemFolder(UINT(WINAPI* get)(LPWSTR, UINT), const wchar_t* failure) {
    std::vector<wchar_t> buffer(MAX_PATH);
    UINT length = get(buffer.data(), static_cast<UINT>(buffer.size()));
    // A result not below the buffer size means the path did not fit and is the size it needs,
    // terminator included. The buffer is grown to that and the call repeated.
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = get(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    // Zero means the call itself failed, on the first try or on the retry.
    if (length == 0) failWithSystemError(failure);
    std::wstring directory(buffer.data(), length);
    while (!directory.empty() && directory.back() == L'\\') directory.pop_back();
    return directory;
}

}  // namespace

std::wstring WindowsPlatform::windowsDirectory() {
    return systemFolder(GetWindowsDirectoryW, L"Cannot find the Windows directory.");
}

std::wstring WindowsPlatform::systemDirectory() {
    return systemFolder(GetSystemDirectoryW, L"Cannot find the system directory.");
}

// The two stages give separate messages, telling whether the right or the restart was refused.
// Each passes its error code explicitly.
void WindowsPlatform::restartComputer() {
    if (const DWORD error = enableShutdownRight()) {
        failWithSystemError(L"Cannot obtain the right to restart the computer.", error);
    }
    if (const DWORD error = requestRestart()) failWithSystemError(L"Cannot restart the computer.", error);
}

// Returns 0 when the shutdown right is enabled, else a Win32 error code. Once the token is opened,
// KernelHandle closes it on every return.
DWORD WindowsPlatform::enableShutdownRight() {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken)) {
        return GetLastError();
    }
    KernelHandle token(rawToken);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return GetLastError();
    // Only one privilege is changed and the previous state is not asked for, hence the zero length
    // and null outputs.
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    return GetLastError();  // also when it succeeds: ERROR_NOT_ALL_ASSIGNED if the account lacks the right
}

// Returns ERROR_SUCCESS when the request was accepted. The reason flags mark the restart as
// planned and made by an application.
DWORD WindowsPlatform::requestRestart() {
    // Programs are asked to close, nothing is forced: no other program loses its data.
    return ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED) ? ERROR_SUCCESS
                                                                                                  : GetLastError();
}

void WindowsPlatform::setCurrentDirectory(const std::wstring& path) {
    if (!SetCurrentDirectoryW(path.c_str())) {
        failWithSystemError(L"Cannot make \"" + path + L"\" the current directory.");
    }
}

// Creates or truncates the file without sharing and writes all bytes in one call, so a short write
// counts as a failure. The handle is released and closed explicitly, so a failed close can be
// reported.
void WindowsPlatform::writeFile(const std::wstring& path, std::string_view bytes) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) failWithSystemError(L"Cannot create the file \"" + path + L"\".");
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        failWithSystemError(L"Cannot write the file \"" + path + L"\".");
    }
    if (!CloseHandle(file.release())) failWithSystemError(L"Cannot close the file \"" + path + L"\".");
}

void WindowsPlatform::deleteFile(const std::wstring& path) {
    if (!DeleteFileW(path.c_str())) failWithSystemError(L"Cannot delete the file \"" + path + L"\".");
}

// The caller owns the returned process handle, for example to pass to waitForExit.
KernelHandle WindowsPlatform::startProgram(const std::wstring& program, const std::wstring& commandLine,
                                           int showCode) {
    return KernelHandle(createProcess(program.c_str(), commandLine, showCode).hProcess);
}

// Same start, but the process handle is closed at once, so the program runs on untracked.
void WindowsPlatform::startDetached(const std::wstring& program, const std::wstring& commandLine, int showCode) {
    CloseHandle(createProcess(program.c_str(), commandLine, showCode).hProcess);
}

// True only when the process ended within the bound. A timeout gives false, and WAIT_FAILED is
// fatal.
bool WindowsPlatform::waitForExit(HANDLE process, std::chrono::milliseconds bound) {
    const DWORD result = WaitForSingleObject(process, static_cast<DWORD>(bound.count()));
    if (result == WAIT_FAILED) failWithSystemError(L"Cannot wait for a started program.");
    return result == WAIT_OBJECT_0;
}

// Reads a REG_SZ value under HKEY_LOCAL_MACHINE in the 64-bit view. A missing key, a missing value
// or another type gives nullopt rather than failing.
std::optional<std::wstring> WindowsPlatform::machineString(const std::wstring& subKey, const std::wstring& name) {
    HKEY rawKey = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &rawKey) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    RegistryKey key(rawKey);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    // The first query gave only the size in bytes. One extra character is allocated because a
    // stored string need not end in a terminator. For example, 10 bytes give 6 characters, offered
    // as 12 bytes.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // size now holds the bytes actually copied. Any stored terminators are then dropped from the
    // end.
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

// Zero means the box could not be shown, not that a button was chosen, so it is fatal.
void WindowsPlatform::messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) {
    if (MessageBoxW(owner, text.c_str(), title.c_str(), style) == 0) {
        failWithSystemError(L"Cannot show a message box.");
    }
}

std::wstring WindowsPlatform::environmentVariable(const std::wstring& name) {
    // The first call gives the size with the terminator, or 0 when the variable is not set.
    std::wstring value(GetEnvironmentVariableW(name.c_str(), nullptr, 0), L'\0');
    // An unset variable ends here. A variable set to an empty value gets a one-character buffer
    // and ends empty below.
    if (value.empty()) return value;
    const DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    // On success the length excludes the terminator and so is below the buffer size. A larger
    // result, such as when the variable grew between calls, or a failure gives an empty string.
    // For example, a 10-character value gets an 11-character buffer, returns 10, and is cut to 10.
    value.resize(length < value.size() ? length : 0);
    return value;
}

// True only for an existing path that is not a directory. Any error reading attributes, such as a
// missing path, gives false.
bool WindowsPlatform::isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace tarvik
