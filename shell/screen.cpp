/*
 * Turns a ScreenDef into a live window. The constructor registers the window classes once, loads
 * pictures, creates the top-level window with its menu, shortcuts and icons, and then creates the
 * child windows in tab order. Labels and lines have no windows: paint draws them on the screen
 * itself, and label clicks are hit-tested here. Picture boxes report clicks as BN_CLICKED
 * commands, whose id, kFirstControlId plus the control's index, leads back to the slot; timers use
 * the same numbers. windowProcedure finds the Screen from the window's user data and turns any
 * exception into App::fail.
 */
#include "shell/screen.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "installer/oxalen.h"
#include "shell/app.h"
#include "shell/failure.h"

namespace tarvik {

namespace {

constexpr wchar_t kScreenClass[] = L"TarvikScreen";
constexpr wchar_t kPictureBoxClass[] = L"TarvikPictureBox";

// The program is not DPI-aware: Windows tells it 96 dpi and scales its windows as a whole, while
// Wine reports the real setting and scales nothing. Either way twips and points convert at 96 dpi,
// so that every picture, one image pixel per pixel, fills the box designed around it.
constexpr int kDesignDpi = 96;

// Above 96 dpi the system may map "MS Sans Serif" to its large-font set, whose smallest size is
// taller than the design's 8.25 point: the labels would wrap and lose lines. The 96-dpi set,
// added for this program alone, gives the design's sizes back. Without the file the system's
// choice stands.
bool addDesignSizeRasterFont() {
    wchar_t directory[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(directory, MAX_PATH);
    // A zero length means failure, and a length of MAX_PATH or more means the buffer was too
    // small. Either way no font is added.
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring file = std::wstring(directory, length) + L"\\Fonts\\sserife.fon";
    // FR_PRIVATE makes the font visible to this process only. The result counts the fonts added,
    // so zero means the file was not loaded.
    return AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) > 0;
}

std::wstring widen(const char* text) {
    const std::string_view bytes(text);
    return std::wstring(bytes.begin(), bytes.end());  // fixed texts are ASCII
}

// A picture box: the picture unscaled from the inside's top-left corner, the
// back colour beyond it, a click reported to the parent on button-up, no
// pressed, hover or focus look, and no key that acts.
struct PictureBoxState {
    // Points into the owning Placed's picture; when it is null, only the back colour is drawn.
    const Picture* picture = nullptr;
    Colour back{};
    // Set on button-down and cleared on button-up or lost capture, so a click counts only when the
    // press began in this box.
    bool pressed = false;
};

LRESULT CALLBACK pictureBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The user data stays zero until WM_NCCREATE stores it, so state is null for the earliest
    // messages, and each use below checks for that.
    auto* state = reinterpret_cast<PictureBoxState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        // The create parameter is the Placed's PictureBoxState, which placeControls passes to
        // CreateWindowExW.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        break;
    case WM_ERASEBKGND:
        // Returning 1 marks the background as handled; WM_PAINT fills the whole box itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        // A fresh brush for each paint, deleted when the GdiObject leaves scope.
        GdiObject brush(CreateSolidBrush(state ? state->back.resolve() : GetSysColor(COLOR_WINDOW)));
        FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
        if (state && state->picture) state->picture->draw(dc, 0, 0);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Only a box with a tab stop takes the focus when clicked.
        if (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) SetFocus(window);
        if (state) state->pressed = true;
        // Capture keeps the button-up coming here even when the mouse has left the box.
        SetCapture(window);
        return 0;
    case WM_LBUTTONDBLCLK:  // the second press of a double click is no second click
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = state && state->pressed;
        if (state) state->pressed = false;
        if (GetCapture() == window) ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        // The coordinates are signed 16-bit values. Under capture, a release left of or above the
        // box gives negative numbers, which the short casts keep negative so that PtInRect rejects
        // them.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (wasPressed && PtInRect(&client, point)) {
            // SendMessage runs the parent's command handler before it returns.
            SendMessageW(GetParent(window), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED), reinterpret_cast<LPARAM>(window));
        }
        return 0;  // the click may have closed the screen: touch nothing after it
    }
    case WM_CAPTURECHANGED:
        // Losing the capture to another window cancels the pending click.
        if (state) state->pressed = false;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;  // arrows do not move the focus
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A read-only text box that keeps its caret and selection when tabbed into.
WNDPROC editProcedure = nullptr;
// Passes every message to the original edit procedure. For WM_GETDLGCODE it clears DLGC_HASSETSEL,
// the flag that asks the dialog manager to select the whole text when the box is tabbed into.
LRESULT CALLBACK textBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(editProcedure, window, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~DLGC_HASSETSEL : result;
}

void registerClasses(WNDPROC screenProcedure) {
    // A function-local static runs the registration once per process. Later calls do nothing,
    // whatever procedure they pass.
    static const bool registered = [screenProcedure] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW screen{};
        screen.cbSize = sizeof screen;
        screen.lpfnWndProc = screenProcedure;
        screen.hInstance = instance;
        screen.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        screen.lpszClassName = kScreenClass;
        WNDCLASSEXW picture{};
        picture.cbSize = sizeof picture;
        // CS_DBLCLKS turns a double click's second press into WM_LBUTTONDBLCLK, which the box
        // ignores, so a quick double click counts as one click.
        picture.style = CS_DBLCLKS;
        picture.lpfnWndProc = pictureBoxProcedure;
        picture.hInstance = instance;
        picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        picture.lpszClassName = kPictureBoxClass;
        if (!RegisterClassExW(&screen) || !RegisterClassExW(&picture)) {
            failWithSystemError(L"Cannot register the window classes.");
        }
        return true;
    }();
    (void)registered;
}

GdiObject createFont(const Font& font) {
    // The design-size font file is added once, before the first font is created, so every font
    // created here can use it.
    [[maybe_unused]] static const bool designSizesAdded = addDesignSizeRasterFont();
    // Points convert at 96 dpi, and the height is negative to ask for the character height: 8.25
    // points gives lround(11.0) = 11, so the height is -11.
    const int height = -static_cast<int>(std::lround(font.points * kDesignDpi / 72.0));
    // The weight is always normal, with no italic or strike-out; only underline comes from the
    // design.
    HFONT handle = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, font.underline, FALSE, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               font.face);
    if (!handle) failWithSystemError(std::wstring(L"Cannot create the font \"") + font.face + L"\".");
    return GdiObject(handle);
}

// focusFirstControl considers only picture boxes and text boxes, so a hidden holder never takes
// the first focus.
bool takesFocus(const Control& control) {
    return control.kind == ControlKind::Picture || control.kind == ControlKind::TextBox;
}

// Labels, lines and timers are drawn or run by the screen itself and get no window.
bool hasWindow(const Control& control) {
    return control.kind == ControlKind::Picture || control.kind == ControlKind::TextBox ||
           control.kind == ControlKind::Holder;
}

}  // namespace

// MulDiv rounds to the nearest pixel. At 1440 twips to the inch, 15 twips make a pixel, 7410 twips
// make 494, and 100 twips make 6.67, rounded to 7.
int toPixels(int twips) { return MulDiv(twips, kDesignDpi, 1440); }

// Width and height are converted on their own and added in pixels, so a box keeps its designed
// pixel size wherever it sits: {600, 3120, 3240, 0} gives left 40, top 208, right 256 and bottom
// 208.
RECT toPixels(const TwipsRect& rect) {
    const int left = toPixels(rect.left);
    const int top = toPixels(rect.top);
    return {left, top, left + toPixels(rect.width), top + toPixels(rect.height)};
}

struct Screen::Placed {
    // Null until placeControls reaches this slot. Each slot matches def.controls at the same
    // index.
    const Control* def = nullptr;
    HWND window = nullptr;
    RECT rect{};  // pixels, client coordinates
    Picture picture;
    // Its address becomes the picture box's user data, so a Placed must not move once its window
    // exists. controls_ is sized once, in the constructor.
    PictureBoxState pictureState;
    GdiObject font;
    GdiObject brush;
    // A timer runs only when it is enabled and has an interval above zero; timerRunning records
    // whether SetTimer is active.
    bool timerEnabled = false;
    UINT timerInterval = 0;
    bool timerRunning = false;
};

// controls_ gets one empty slot per designed control before any window exists, which fixes each
// slot's index. The window must exist before placeControls creates children in it.
Screen::Screen(App& app, const ScreenDef& def) : app_(app), def_(def), controls_(def.controls.size()) {
    registerClasses(windowProcedure);
    if (def_.backgroundPicture) background_ = Picture(def_.backgroundPicture);
    if (def_.hasOxalen) oxalen_ = std::make_unique<Oxalen>(app_.platform());
    createWindow();
    placeControls();
}

Screen::~Screen() {
    if (window_) {
        // Clearing the user data first sends the messages of the destruction, including
        // WM_NCDESTROY, to DefWindowProc instead of to this Screen as it is torn down.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

Platform& Screen::platform() const { return app_.platform(); }

Oxalen& Screen::oxalen() const {
    // Only screens whose definition sets hasOxalen create the component; asking any other screen
    // for it throws.
    if (!oxalen_) throw Failure(std::wstring(L"The screen ") + def_.name + L" holds no Oxalen1 control.");
    return *oxalen_;
}

void Screen::createWindow() {
    const bool hasMenu = !def_.menus.empty();
    if (hasMenu) {
        // The bar is built before the window, so AdjustWindowRectEx can count it and the window
        // can own it from creation.
        menu_ = MenuHandle(CreateMenu());
        std::vector<ACCEL> shortcuts;
        for (const Menu& menu : def_.menus) {
            HMENU popup = CreatePopupMenu();
            for (const MenuEntry& entry : menu.entries) {
                std::wstring caption = entry.caption;
                if (entry.shortcutKey) {
                    caption += L"\tCtrl+";
                    caption += static_cast<wchar_t>(entry.shortcutKey);
                    // Virtual-key codes for A to Z equal the upper-case ASCII letters, so with
                    // FVIRTKEY the key 'Q' means Ctrl+Q.
                    shortcuts.push_back({FCONTROL | FVIRTKEY, entry.shortcutKey, static_cast<WORD>(entry.command)});
                }
                // Choosing the entry, or pressing its accelerator, sends WM_COMMAND with this
                // command and an lParam of 0, which onCommand looks up in the menus.
                AppendMenuW(popup, MF_STRING, entry.command, caption.c_str());
            }
            AppendMenuW(menu_.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.caption);
        }
        if (!shortcuts.empty()) {
            // Entries without a shortcut key add no accelerator; a screen with none creates no
            // table.
            accelerators_ = AcceleratorTable(CreateAcceleratorTableW(shortcuts.data(), static_cast<int>(shortcuts.size())));
        }
    }

    const DWORD style = def_.framed
                            ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN
                            : WS_POPUP | WS_CLIPCHILDREN;
    const DWORD exStyle = def_.framed ? 0 : WS_EX_TOOLWINDOW;  // a frameless splash has no taskbar button
    // AdjustWindowRectEx grows the wanted client rectangle to the outer size for this style, menu
    // and extended style.
    RECT frame{0, 0, toPixels(def_.clientWidth), toPixels(def_.clientHeight)};
    AdjustWindowRectEx(&frame, style, hasMenu, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    // For example, a 480-pixel-wide window on a 1024-pixel-wide screen gets x = 272.
    if (def_.placement != Placement::SystemChooses) {  // shown without an owner: centred on the screen
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    // Passing this as the create parameter lets windowProcedure bind the window to this Screen
    // from WM_NCCREATE on.
    window_ = CreateWindowExW(exStyle, kScreenClass, def_.caption, style, x, y, width, height, nullptr, menu_.get(),
                              GetModuleHandleW(nullptr), this);
    if (!window_) failWithSystemError(std::wstring(L"Cannot create the window ") + def_.name + L".");
    // Released only after creation succeeded; if creation fails, the MenuHandle still destroys the
    // bar during unwinding.
    menu_.release();  // the window owns its menu now

    // A menu bar that wraps takes more room than one line: give the client area its size back.
    RECT client;
    GetClientRect(window_, &client);
    // A bar that wraps to two lines leaves the client area one menu row short, and missingHeight
    // is that row's height.
    const int missingWidth = toPixels(def_.clientWidth) - client.right;
    const int missingHeight = toPixels(def_.clientHeight) - client.bottom;
    if (missingWidth || missingHeight) {
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + missingWidth,
                     outer.bottom - outer.top + missingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (def_.icon) {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        // Each size is loaded at the system's own metrics for that icon kind, so neither icon is
        // scaled from the other.
        bigIcon_ = IconHandle(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(def_.icon), IMAGE_ICON,
                                                           GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_ = IconHandle(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(def_.icon), IMAGE_ICON,
                                                             GetSystemMetrics(SM_CXSMICON),
                                                             GetSystemMetrics(SM_CYSMICON), 0)));
        if (!bigIcon_ || !smallIcon_) failWithSystemError(std::wstring(L"Cannot load the icon of ") + def_.name + L".");
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }
}

void Screen::placeControls() {
    // Windows are created in tab order: the dialog manager tabs in that order.
    std::vector<size_t> order(def_.controls.size());
    std::iota(order.begin(), order.end(), 0);
    // A negative tab index sorts last, and stable_sort keeps the designed order among equal
    // indices: tab indices 3, -1 and 1 are created in the order 1, 3, -1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int left = def_.controls[a].tabIndex < 0 ? INT_MAX : def_.controls[a].tabIndex;
        const int right = def_.controls[b].tabIndex < 0 ? INT_MAX : def_.controls[b].tabIndex;
        return left < right;
    });

    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (size_t index : order) {
        const Control& control = def_.controls[index];
        Placed& placed = controls_[index];
        placed.def = &control;
        placed.rect = toPixels(control.rect);
        // The id comes from the designed index, not the tab position, so onCommand and the timers
        // reach the slot directly: id 1003 is slot 3.
        const HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstControlId + index));

        switch (control.kind) {
        case ControlKind::Picture: {
            placed.picture = Picture(control.picture);
            placed.pictureState = {&placed.picture, control.back, false};
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (control.tabIndex >= 0 ? WS_TABSTOP : 0) |
                                (control.border == Border::Flat ? WS_BORDER : 0);
            const DWORD exStyle = control.border == Border::Sunken ? WS_EX_CLIENTEDGE : 0;
            // Auto-size replaces the designed size with the picture's pixel size plus the border
            // on both sides: a 202 by 52 bitmap with a flat 1-pixel border gives a 204 by 54 box.
            if (control.autoSize) {
                const int edge = control.border == Border::Flat     ? GetSystemMetrics(SM_CXBORDER)
                                 : control.border == Border::Sunken ? GetSystemMetrics(SM_CXEDGE)
                                                                    : 0;
                placed.rect.right = placed.rect.left + placed.picture.size().cx + 2 * edge;
                placed.rect.bottom = placed.rect.top + placed.picture.size().cy + 2 * edge;
            }
            placed.window = CreateWindowExW(exStyle, kPictureBoxClass, control.caption, style, placed.rect.left,
                                            placed.rect.top, placed.rect.right - placed.rect.left,
                                            placed.rect.bottom - placed.rect.top, window_, id, instance,
                                            &placed.pictureState);
            break;
        }
        case ControlKind::Holder:
        case ControlKind::TextBox: {
            // A holder is an edit control that is never shown and only carries text for holderText
            // to read back by name. A text box is shown read-only, with scrolling.
            const bool visible = control.kind == ControlKind::TextBox;
            const DWORD style = WS_CHILD | WS_TABSTOP | ES_MULTILINE |
                                (visible ? WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL : 0);
            placed.window = CreateWindowExW(visible ? WS_EX_CLIENTEDGE : 0, L"EDIT", L"", style, placed.rect.left,
                                            placed.rect.top, placed.rect.right - placed.rect.left,
                                            placed.rect.bottom - placed.rect.top, window_, id, instance, nullptr);
            if (placed.window) {
                // A limit of 0 lifts the edit control's default text limit, so a long text is not
                // cut short.
                SendMessageW(placed.window, EM_SETLIMITTEXT, 0, 0);
                SetWindowTextW(placed.window, widen(control.text).c_str());
                if (visible) {
                    placed.font = createFont(control.font);
                    placed.brush = GdiObject(CreateSolidBrush(control.back.resolve()));
                    SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(placed.font.get()), FALSE);
                    // Subclassed so that tabbing in keeps the caret; the previous procedure goes
                    // into editProcedure for textBoxProcedure to call.
                    editProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                        placed.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(textBoxProcedure)));
                }
            }
            break;
        }
        case ControlKind::Label:
            placed.font = createFont(control.font);
            break;
        case ControlKind::Timer:
            placed.timerEnabled = true;  // as designed: enabled, with no interval yet
            break;
        case ControlKind::Line:
            break;
        }
        // Checked after the switch for every kind that needs a window. An edit control that could
        // not be created skips its setup above and fails here.
        if (hasWindow(control) && !placed.window) {
            failWithSystemError(std::wstring(L"Cannot create the control ") + control.name + L" of " + def_.name + L".");
        }
    }
}

std::string Screen::holderText(const wchar_t* name) const {
    HWND holder = find(name).window;
    const int length = GetWindowTextLengthW(holder);
    // One extra character for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // A read of zero characters is an error only when the text was not empty, which this check
    // tests.
    SetLastError(ERROR_SUCCESS);
    const int read = GetWindowTextW(holder, text.data(), length + 1);
    if (read == 0 && length != 0) failWithSystemError(std::wstring(L"Cannot read the text of ") + name + L".");
    text.resize(static_cast<size_t>(read));
    return std::string(text.begin(), text.end());  // holders keep ASCII only
}

HWND Screen::controlWindow(const wchar_t* name) const { return find(name).window; }

RECT Screen::controlRect(const wchar_t* name) const { return find(name).rect; }

// A linear search by designed name, in which the first match wins; an unknown name throws instead
// of returning nothing.
const Screen::Placed& Screen::find(const wchar_t* name) const {
    for (const Placed& placed : controls_) {
        if (placed.def && std::wstring_view(placed.def->name) == name) return placed;
    }
    throw Failure(std::wstring(L"The screen ") + def_.name + L" has no control " + name + L".");
}

Screen::Placed& Screen::find(const wchar_t* name) {
    // Reuses the const search and casts the const away, which is allowed because this Screen
    // itself is not const.
    return const_cast<Placed&>(static_cast<const Screen*>(this)->find(name));
}

void Screen::enableTimer(const wchar_t* name, bool enabled) {
    Placed& timer = find(name);
    timer.timerEnabled = enabled;
    updateTimer(timer);
}

void Screen::setTimerInterval(const wchar_t* name, UINT milliseconds) {
    Placed& timer = find(name);
    timer.timerInterval = milliseconds;
    updateTimer(timer);
}

bool Screen::timerRunning(const wchar_t* name) const { return find(name).timerRunning; }

void Screen::updateTimer(Placed& timer) {
    // The id is kFirstControlId plus the slot's index, the same number a WM_TIMER carries back to
    // handle.
    const UINT_PTR id = kFirstControlId + static_cast<UINT_PTR>(&timer - controls_.data());
    // SetTimer with an id already running replaces its interval, so a new interval restarts the
    // timer. Disabling it, or setting the interval to 0, kills it.
    if (timer.timerEnabled && timer.timerInterval > 0) {
        if (!SetTimer(window_, id, timer.timerInterval, nullptr)) {
            failWithSystemError(std::wstring(L"Cannot start the timer ") + timer.def->name + L".");
        }
        timer.timerRunning = true;
    } else if (timer.timerRunning) {
        KillTimer(window_, id);
        timer.timerRunning = false;
    }
}

void Screen::showFirstTime() {
    ShowWindow(window_, SW_SHOWNORMAL);
    // UpdateWindow paints before returning, so the screen is drawn before the event loop runs.
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    focusFirstControl();
}

void Screen::bringToFront() {
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    // Raised in its own right: activation alone does not reorder windows on every system.
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

// Picks the visible picture box or text box with the lowest non-negative tab index; when there is
// none, the screen window itself takes the focus. On frmChoose this is Picture1, with tab index 0.
void Screen::focusFirstControl() {
    HWND first = nullptr;
    int firstTab = INT_MAX;
    for (const Placed& placed : controls_) {
        if (takesFocus(*placed.def) && placed.def->tabIndex >= 0 && placed.def->tabIndex < firstTab &&
            IsWindowVisible(placed.window)) {
            first = placed.window;
            firstTab = placed.def->tabIndex;
        }
    }
    SetFocus(first ? first : window_);
}

void Screen::onActivate(WPARAM wParam) {
    // On deactivation the focused child is remembered so that reactivation can restore it; a focus
    // outside this screen is not kept.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        lastFocus_ = focus && IsChild(window_, focus) ? focus : nullptr;
    } else if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
    } else {
        focusFirstControl();
    }
}

void Screen::onCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A nonzero lParam means a child control sent the command. Only BN_CLICKED from an id inside
    // the control range runs a handler.
    if (lParam != 0) {
        if (HIWORD(wParam) != BN_CLICKED || id < kFirstControlId || id - kFirstControlId >= controls_.size()) return;
        const Control& control = *controls_[id - kFirstControlId].def;
        if (control.onClick) control.onClick(*this);
        return;
    }
    // Otherwise the command came from a menu or an accelerator, and the first entry with that
    // command runs; commands that match no entry, such as IDOK, are ignored.
    for (const Menu& menu : def_.menus) {
        for (const MenuEntry& entry : menu.entries) {
            if (entry.command == id) {
                entry.onChoose(*this);
                return;
            }
        }
    }
}

// Only labels with a handler count. Where labels overlap, the one defined first wins; the result
// is its index, or -1 when no label is hit.
int Screen::labelAt(POINT point) const {
    for (size_t index = 0; index < controls_.size(); ++index) {
        const Control& control = *controls_[index].def;
        if (control.kind == ControlKind::Label && (control.onClick || control.onArrayClick) &&
            PtInRect(&controls_[index].rect, point)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void Screen::eraseBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    // The background picture, if any, is drawn unscaled from the top-left corner over the solid
    // fill.
    GdiObject brush(CreateSolidBrush(def_.background.resolve()));
    FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    if (background_) background_.draw(dc, 0, 0);
}

void Screen::paint() {
    PAINTSTRUCT paintInfo;
    HDC dc = BeginPaint(window_, &paintInfo);
    // Transparent mode lets the label text sit on the fill drawn just before it.
    SetBkMode(dc, TRANSPARENT);
    for (const Placed& placed : controls_) {
        const Control& control = *placed.def;
        if (control.kind == ControlKind::Label) {
            GdiObject brush(CreateSolidBrush(control.back.resolve()));
            FillRect(dc, &placed.rect, static_cast<HBRUSH>(brush.get()));
            SetTextColor(dc, control.fore.resolve());
            HGDIOBJ previous = SelectObject(dc, placed.font.get());
            RECT text = placed.rect;
            // DT_NOPREFIX shows an ampersand as itself, and DT_WORDBREAK wraps the text at the
            // label's width.
            DrawTextW(dc, control.caption, -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, previous);
        } else if (control.kind == ControlKind::Line) {
            GdiObject pen(CreatePen(PS_SOLID, 1, control.fore.resolve()));
            HGDIOBJ previous = SelectObject(dc, pen.get());
            MoveToEx(dc, placed.rect.left, placed.rect.top, nullptr);
            // A line runs from its rectangle's top-left corner to its bottom-right corner, so a
            // height of 0 makes it horizontal.
            LineTo(dc, placed.rect.right, placed.rect.bottom);
            SelectObject(dc, previous);
        }
    }
    EndPaint(window_, &paintInfo);
}

LRESULT Screen::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // The screen class is registered without a background brush, so the screen fills its own
        // background here.
        eraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        onCommand(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        onActivate(wParam);
        return 0;
    case WM_TIMER: {
        // The unsigned subtraction turns any id below kFirstControlId into a huge index, which the
        // range check rejects.
        const UINT_PTR index = wParam - kFirstControlId;
        if (index < controls_.size() && controls_[index].def->onTimer) controls_[index].def->onTimer(*this);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A press on a clickable label captures the mouse so that its release comes here; a press
        // anywhere else sets pressedLabel_ to -1.
        pressedLabel_ = labelAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        if (pressedLabel_ >= 0) SetCapture(window_);
        return 0;
    case WM_LBUTTONUP: {
        const int pressed = std::exchange(pressedLabel_, -1);
        if (GetCapture() == window_) ReleaseCapture();
        // The click fires only when the release lands on the label that was pressed. A label in an
        // array gets its own arrayIndex.
        if (pressed >= 0 &&
            labelAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}) == pressed) {
            const Control& label = *controls_[pressed].def;
            if (label.onArrayClick) {
                label.onArrayClick(*this, label.arrayIndex);
            } else {
                label.onClick(*this);
            }
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        for (const Placed& placed : controls_) {
            // Only controls given a brush, the visible text boxes, get their designed colours; all
            // others fall through to the default handling.
            if (placed.window == reinterpret_cast<HWND>(lParam) && placed.brush) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, placed.def->fore.resolve());
                SetBkColor(dc, placed.def->back.resolve());
                return reinterpret_cast<LRESULT>(placed.brush.get());
            }
        }
        break;
    case WM_ENDSESSION:
        // wParam is nonzero only when the session really ends.
        if (wParam) app_.quitProgram();  // the session ends: so does the program
        return 0;
    case WM_NCDESTROY:
        // window_ is cleared before App is told, so the destructor will not destroy the window a
        // second time.
        window_ = nullptr;
        app_.screenDestroyed(*this);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Screen::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* screen = reinterpret_cast<Screen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // WM_NCCREATE is the first message that carries the create parameter, so binding here lets
    // every later message, WM_CREATE included, reach the Screen. Earlier messages find no user
    // data and go to DefWindowProc.
    if (message == WM_NCCREATE) {
        screen = static_cast<Screen*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        screen->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(screen));
    }
    if (!screen) return DefWindowProcW(window, message, wParam, lParam);
    // No exception may unwind through the system's frames.
    try {
        return screen->handle(message, wParam, lParam);
    } catch (...) {
        // A failure inside a handler ends the program through App::fail with the error's own
        // words, and the message counts as handled with 0.
        screen->app_.fail(describeCurrentException());
        return 0;
    }
}

}  // namespace tarvik
