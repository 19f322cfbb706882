// Stands in for regedit.exe. Records how it was started and keeps a copy of the
// file it was given, then, as regedit.mode beside it says, imports that file with
// Wine's own registry editor ("import", the default; how it went is added to the
// record), exits ("nothing") or hangs ("hang").
#include "double.h"

#include <string>

using tarvik::doubles::kLongPath;
using tarvik::doubles::ownPath;
using tarvik::doubles::showState;
using tarvik::e2e::toUtf8;
using tarvik::e2e::UniqueHandle;

namespace {

// Bound on the real editor's run. Past it, the record says timed out and the exit code is 4.
constexpr DWORD kImportTimeoutMs = 30'000;
// How long the hang mode sleeps before exiting with 0.
constexpr DWORD kHangMs = 120'000;

// Keeps the trailing backslash. Without any backslash, npos + 1 wraps to 0 and the result is
// empty.
std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

// Empty when GetCurrentDirectoryW fails, since it then returns 0.
std::wstring currentDirectory() {
  std::wstring directory(kLongPath, L'\0');
  directory.resize(GetCurrentDirectoryW(kLongPath, directory.data()));
  return directory;
}

// Resolves a relative path against the current directory. The result is empty when
// GetFullPathNameW fails.
std::wstring fullPath(const std::wstring& path) {
  std::wstring full(kLongPath, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), kLongPath, full.data(), nullptr));
  return full;
}

// Last argument after the program name; whitespace separates, double quotes group and are dropped.
std::wstring lastArgument(const std::wstring& commandLine) {
  std::wstring current, last;
  bool inQuotes = false, inToken = false;
  int tokens = 0;
  // The first token is the program name, which tokens++ > 0 skips. For a command line of x.exe /s
  // "a b.reg", last becomes a b.reg.
  auto endToken = [&] {
    if (inToken && tokens++ > 0) last = current;
    current.clear();
    inToken = false;
  };
  for (wchar_t c : commandLine) {
    if (c == L'"') {
      // A quote marks a token even when nothing follows inside it, so a lone pair of quotes gives
      // an empty argument.
      inQuotes = !inQuotes;
      inToken = true;
    } else if (!inQuotes && (c == L' ' || c == L'\t')) {
      endToken();
    } else {
      current += c;
      inToken = true;
    }
  }
  endToken();
  return last;
}

// Widens byte by byte, which keeps ASCII text as it is. Text of only blanks gives an empty string.
std::wstring trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  const std::string kept = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  return std::wstring(kept.begin(), kept.end());
}

// No file, a failed read, or only blanks all mean the import mode. At most 63 bytes are read.
std::wstring readMode(const std::wstring& folder) {
  UniqueHandle file(CreateFileW((folder + L"regedit.mode").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return L"import";
  char buffer[64] = {};
  DWORD read = 0;
  ReadFile(file.get(), buffer, sizeof buffer - 1, &read, nullptr);
  const std::wstring mode = trimmed(std::string(buffer, read));
  return mode.empty() ? L"import" : mode;
}

// True only when the file was created, every byte written and the buffers flushed.
bool writeFile(const std::wstring& path, const std::string& bytes) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

// How the import went, for the record: "done", or what went wrong.
std::string importWithWineEditor(const std::wstring& regFile) {
  wchar_t windows[MAX_PATH] = {};
  GetSystemWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring editor = std::wstring(windows) + L"\\regedit.exe";
  // Placed in the real Windows folder, this double would only start itself again.
  if (CompareStringOrdinal(editor.c_str(), -1, ownPath().c_str(), -1, TRUE) == CSTR_EQUAL) {
    return "skipped: the double is the system's editor";
  }
  // The /s switch makes the editor import without asking. Both paths are quoted, because they may
  // hold spaces.
  std::wstring commandLine = L"\"" + editor + L"\" /s \"" + regFile + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return "not started: error " + std::to_string(GetLastError());
  }
  // From here both handles are closed on every return.
  UniqueHandle process(started.hProcess), thread(started.hThread);
  if (WaitForSingleObject(process.get(), kImportTimeoutMs) != WAIT_OBJECT_0) return "timed out";
  DWORD exitCode = 0;
  GetExitCodeProcess(process.get(), &exitCode);
  return exitCode == 0 ? "done" : "failed: exit code " + std::to_string(exitCode);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring folder = folderOf(ownPath());
  const std::wstring commandLine = GetCommandLineW();
  const std::wstring argument = lastArgument(commandLine);
  // Resolved to a full path so the copy and the import use the file the starter meant, whatever
  // directory the import runs in.
  const std::wstring regFile = argument.empty() ? std::wstring() : fullPath(argument);

  std::string record = "commandline=" + toUtf8(commandLine) + "\n" +
                       "cwd=" + toUtf8(currentDirectory()) + "\n" +
                       "show=" + showState() + "\n" +
                       "arg=" + toUtf8(argument) + "\n";
  const std::wstring copy = folder + L"regedit.received";
  // Removing the earlier copy first keeps a file left from a previous run from passing for this
  // one.
  DeleteFileW(copy.c_str());
  // missing=1 covers both a command line without an argument and a file that could not be copied.
  if (regFile.empty() || !CopyFileW(regFile.c_str(), copy.c_str(), FALSE)) record += "missing=1\n";
  // The record is written before the mode is read, so the nothing and hang modes leave one too.
  // Exit code 3 means it could not be written.
  if (!writeFile(folder + L"regedit.record", record)) return 3;

  const std::wstring mode = readMode(folder);
  if (mode == L"nothing") return 0;
  if (mode == L"hang") {
    Sleep(kHangMs);
    return 0;
  }
  // An unknown mode exits with 2, and the record gets no import line.
  if (mode != L"import") return 2;
  const std::string imported = importWithWineEditor(regFile);
  // Rewrites the whole record with the import outcome appended. The exit code is 0 only when the
  // outcome is done, else 4.
  if (!writeFile(folder + L"regedit.record", record + "import=" + imported + "\n")) return 3;
  return imported == "done" ? 0 : 4;
}
