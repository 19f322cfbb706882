/*
 * Drives the program from outside through Win32 calls. Process starts it with CreateProcessW, adds
 * its id to a list kept for this whole process, and terminates it when destroyed or move-assigned
 * over while it still runs. Window lookups enumerate top-level windows by owning process id and
 * compare captions, and the wait functions repeat those lookups every 20 ms until a deadline.
 * Clicks, menu choices and OK presses are posted messages, so they return before the program
 * handles them. Only sendCtrlKey injects real input, and it first waits for the window to have the
 * foreground and the focus.
 */
#include "driver.h"

#include <iterator>
#include <string_view>
#include <system_error>

namespace tarvik::e2e {
namespace {

constexpr DWORD kPollIntervalMs = 20;
constexpr DWORD kForegroundTimeoutMs = 2000;
constexpr DWORD kTerminateTimeoutMs = 5000;
constexpr UINT kReplyTimeoutMs = 1000;
// Control id that describeMessageBox reads the message text from.
constexpr int kMessageBoxTextId = 0xFFFF;

// Calls condition every kPollIntervalMs until it holds or timeoutMs have passed.
template <typename Condition>
bool pollUntil(DWORD timeoutMs, Condition condition) {
  // The deadline is checked only after the condition, so a timeout of 0 still tests once;
  // waitForMessageBox(pid, 0) uses this for a single check.
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(kPollIntervalMs);
  }
}

// For another process's window this reads the stored caption and sends no message.
std::wstring windowText(HWND window) {
  // GetWindowTextLengthW leaves out the terminator, hence the +1. The string is then cut to the
  // count GetWindowTextW really copied, so a window that has gone or has no caption gives an empty
  // string.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring className(HWND window) {
  // The buffer is zeroed, so a failed call yields an empty name; longer names are cut to 255
  // characters.
  wchar_t name[256] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

bool isClass(HWND window, std::wstring_view name) {
  // Ordinal and case-insensitive (TRUE), so "STATIC" matches "Static"; -1 means the class name
  // ends at its terminator.
  return CompareStringOrdinal(className(window).c_str(), -1, name.data(),
                              static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// Integer division rounds toward zero: {0, 0, 75, 23} gives {37, 11}.
POINT centreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Passed through EnumWindows's LPARAM: the process to match and the windows collected so far.
struct WindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK collectVisibleWindow(HWND window, LPARAM searchAddress) {
  auto& search = *reinterpret_cast<WindowSearch*>(searchAddress);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Returning TRUE keeps the enumeration going, so every matching top-level window is collected.
  if (owner == search.pid && IsWindowVisible(window)) search.found.push_back(window);
  return TRUE;
}

// Wine keeps its icon static (id stc1, not 0x14) visible with no icon in it, so ask for the icon.
bool showsIcon(HWND control) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // SS_ICON is a type value, not a flag, so the style is masked with SS_TYPEMASK before comparing.
  if (!isClass(control, L"Static") || (style & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(control)) {
    return false;
  }
  DWORD_PTR icon = 0;
  // SMTO_ABORTIFHUNG with a 1 s limit keeps a hung program from blocking the test; a failure or
  // timeout counts as no icon.
  return SendMessageTimeoutW(control, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &icon) &&
         icon != 0;
}

MessageBoxInfo describeMessageBox(HWND box) {
  // Starts with the caption as title, empty text, no buttons and no icon. The text stays empty
  // when the box has no control with that id.
  MessageBoxInfo info{box, windowText(box), L"", 0, false};
  if (HWND text = GetDlgItem(box, kMessageBoxTextId)) info.text = windowText(text);
  // Every visible Button child counts, so a box with OK and Cancel gives 2.
  for (HWND control : children(box)) {
    if (isClass(control, L"Button") && IsWindowVisible(control)) ++info.buttons;
    if (showsIcon(control)) info.hasIcon = true;
  }
  return info;
}

INPUT keyInput(WORD virtualKey, bool release) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // The event carries the scan code that matches the virtual key as well as the key itself.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Every program this process started, so that its message boxes can be found.
std::vector<DWORD>& startedPrograms() {
  // Function-local static, filled by Process::start and never emptied, so it also keeps the ids of
  // programs that have ended.
  static std::vector<DWORD> ids;
  return ids;
}

}  // namespace

RECT toPixels(TwipsRect r) {
  // Rounded like the program's MulDiv(twips, 96, 1440).
  const auto pixels = [](int twips) { return MulDiv(twips, 1, kTwipsPerPixel); };
  // Left, top, width and height are each rounded on their own before they are added. With left 7
  // and width 7, right is 0 + 0 = 0, while rounding 14 twips at once would give 1.
  return {pixels(r.left), pixels(r.top), pixels(r.left) + pixels(r.width), pixels(r.top) + pixels(r.height)};
}

Process Process::start(const std::wstring& exe, const std::wstring& commandLineArgs,
                       const std::wstring& workDir) {
  // The exe is quoted as the first argument so a path with spaces stays whole. CreateProcessW may
  // write into the command line, so it gets a mutable buffer.
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!commandLineArgs.empty()) commandLine += L" " + commandLineArgs;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // No handles are inherited. An empty workDir passes nullptr, so the program starts in this
  // process's current folder.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workDir.empty() ? nullptr : workDir.c_str(), &startup, &started)) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateProcessW " + toUtf8(commandLine));
  }
  // Wrapped only so that the thread handle is closed when this function returns.
  UniqueHandle thread(started.hThread);
  // Recorded so that openMessageBoxes also searches this program's windows.
  startedPrograms().push_back(started.dwProcessId);
  return Process(UniqueHandle(started.hProcess), started.dwProcessId);
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // Ends the program this object held before taking the other's. The moved-from object is left
    // with no handle and id 0, so its destructor does nothing.
    terminateIfRunning();
    process_ = std::move(other.process_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Process::~Process() { terminateIfRunning(); }

void Process::terminateIfRunning() noexcept {
  if (!running()) return;
  TerminateProcess(process_.get(), 1);
  // Waits up to 5 s for the process to end, so running() is false afterwards in the usual case.
  WaitForSingleObject(process_.get(), kTerminateTimeoutMs);
}

DWORD Process::id() const { return id_; }

bool Process::waitForExit(DWORD timeoutMs) {
  // False with no handle, on timeout, or when the wait fails.
  return process_ && WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD Process::exitCode() const {
  // Stays STILL_ACTIVE if GetExitCodeProcess fails, which is also what a process that is still
  // running reports.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

bool Process::running() const {
  // A zero-timeout wait: WAIT_TIMEOUT means the process object is not yet signalled, so the
  // process still runs.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::vector<HWND> visibleWindows(DWORD pid) {
  WindowSearch search{pid, {}};
  EnumWindows(collectVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND findWindow(DWORD pid, const std::wstring& caption) {
  for (HWND window : visibleWindows(pid)) {
    // Exact, case-sensitive caption match; the first window in enumeration order wins.
    if (windowText(window) == caption) return window;
  }
  return nullptr;
}

HWND waitForWindow(DWORD pid, const std::wstring& caption, DWORD timeoutMs) {
  HWND window = nullptr;
  // The lambda stores each lookup in window, so the result of the last try is returned, which is
  // null on timeout.
  pollUntil(timeoutMs, [&] { return (window = findWindow(pid, caption)) != nullptr; });
  return window;
}

bool waitForWindowGone(DWORD pid, const std::wstring& caption, DWORD timeoutMs) {
  // Also true once the process has ended, since it then has no windows.
  return pollUntil(timeoutMs, [&] { return findWindow(pid, caption) == nullptr; });
}

RECT clientRectOfChild(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // Treats the RECT as two POINTs and maps both from screen coordinates to the parent's client
  // coordinates, so the result can be compared with toPixels of a place.
  MapWindowPoints(HWND_DESKTOP, GetAncestor(child, GA_PARENT), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND childAt(HWND top, TwipsRect place) {
  const RECT wanted = toPixels(place);
  for (HWND child : children(top)) {
    const RECT actual = clientRectOfChild(child);
    // All four edges must match exactly; the first child in z-order that does is returned.
    if (EqualRect(&actual, &wanted)) return child;
  }
  return nullptr;
}

std::vector<HWND> children(HWND top) {
  std::vector<HWND> found;
  // Only direct children, from the top of the z-order down; their own children are not visited.
  for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    found.push_back(child);
  }
  return found;
}

void clickAt(HWND window, POINT clientPoint) {
  // x goes in the low word and y in the high word, in the target window's client coordinates.
  const LPARAM at = MAKELPARAM(clientPoint.x, clientPoint.y);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void clickCentre(HWND child) {
  RECT client{};
  GetClientRect(child, &client);
  clickAt(child, centreOf(client));
}

void clickPlace(HWND top, TwipsRect place) { clickAt(top, centreOf(toPixels(place))); }

void doubleClickCentre(HWND child) {
  RECT client{};
  GetClientRect(child, &client);
  const POINT centre = centreOf(client);
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  // The same order of messages as a real double click: down, up, double-click, up.
  PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(child, WM_LBUTTONUP, 0, at);
  PostMessageW(child, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(child, WM_LBUTTONUP, 0, at);
}

void chooseMenu(HWND top, UINT commandId) {
  // High word 0 marks the command as coming from a menu, and lParam 0 means no control.
  PostMessageW(top, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

namespace {

// Keys go to the window with the keyboard focus. A window that has just become the foreground
// window may not have it yet: the program's thread moves it there when it handles the activation.
bool readyForKeys(HWND top) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  // Needs the foreground, the active window of the program's GUI thread, and the focus on the
  // window or one of its descendants.
  return GetForegroundWindow() == top && GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread) &&
         thread.hwndActive == top && (thread.hwndFocus == top || IsChild(top, thread.hwndFocus));
}

}  // namespace

void sendCtrlKey(HWND top, WORD virtualKey) {
  // Retries SetForegroundWindow on each poll for up to 2 s. The keys are sent even if the window
  // never becomes ready.
  pollUntil(kForegroundTimeoutMs, [&] {
    if (GetForegroundWindow() != top) SetForegroundWindow(top);
    return readyForKeys(top);
  });
  // Ctrl down, key down, key up, Ctrl up, so 'S' becomes Ctrl+S.
  INPUT keys[] = {keyInput(VK_CONTROL, false), keyInput(virtualKey, false),
                  keyInput(virtualKey, true), keyInput(VK_CONTROL, true)};
  SendInput(static_cast<UINT>(std::size(keys)), keys, sizeof(INPUT));
}

std::optional<MessageBoxInfo> waitForMessageBox(DWORD pid, DWORD timeoutMs) {
  std::optional<MessageBoxInfo> found;
  pollUntil(timeoutMs, [&] {
    for (HWND window : visibleWindows(pid)) {
      // The dialog class that message boxes use. The first visible one found is described, and any
      // other dialog of this class would match as well.
      if (className(window) == L"#32770") {
        found = describeMessageBox(window);
        return true;
      }
    }
    return false;
  });
  return found;
}

std::vector<MessageBoxInfo> openMessageBoxes() {
  std::vector<MessageBoxInfo> boxes;
  for (DWORD pid : startedPrograms()) {
    for (HWND window : visibleWindows(pid)) {
      if (className(window) == L"#32770") boxes.push_back(describeMessageBox(window));
    }
  }
  return boxes;
}

void pressOk(const MessageBoxInfo& box) {
  // The WM_COMMAND that a click on OK would send, with the button's handle as lParam. It is
  // posted, so the box may still be open when this returns.
  PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box.window, IDOK)));
}

std::wstring readFileText(const std::wstring& path) {
  // Every kind of sharing is allowed, so a double that is still writing its record does not block
  // the read.
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing or locked file reads as empty text.
  if (!file) return {};
  std::wstring text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    // Each byte becomes one wchar_t unchanged: ASCII comes through exactly, while a multi-byte
    // UTF-8 character becomes one character per byte.
    for (DWORD i = 0; i < read; ++i) text.push_back(static_cast<unsigned char>(buffer[i]));
  }
  return text;
}

}  // namespace tarvik::e2e
