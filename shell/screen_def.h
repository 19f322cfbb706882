#pragma once
// A screen as fixed content: caption, client size, placement, frame, icon,
// background, controls and menus, with one handler per event it answers.
// Geometry is in twips (1/1440 inch), 15 to the pixel at any display setting.

#include <windows.h>

#include <vector>

#include "shell/commands.h"

namespace tarvik {

class Screen;
using Handler = void (*)(Screen&);
// Click handler of a control-array element: receives the element's index.
using ArrayHandler = void (*)(Screen&, int index);

enum class ScreenId { Start, Choose, Win95, Win98, WinNT, Faq, Product, Author, Quellin };

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Colour {
    bool system = true;
    COLORREF value = COLOR_BTNFACE;  // a COLOR_ index when system
    COLORREF resolve() const { return system ? GetSysColor(static_cast<int>(value)) : value; }
};
constexpr Colour systemColour(int index) { return {true, static_cast<COLORREF>(index)}; }
constexpr Colour fixedColour(BYTE red, BYTE green, BYTE blue) { return {false, RGB(red, green, blue)}; }

struct Font {
    const wchar_t* face = L"MS Sans Serif";
    double points = 8.25;
    bool underline = false;
};

enum class ControlKind {
    Picture,  // picture box; a Picture button when it has a click handler
    Label,    // drawn on the screen's surface, no window of its own
    Holder,   // hidden multi-line text box holding fixed text
    TextBox,  // visible multi-line, read-only, vertically scrolling text
    Line,     // rect.left/top to rect.left+width/top+height
    Timer,    // no visible part
};

enum class Border { None, Flat, Sunken };

struct Control {
    ControlKind kind = ControlKind::Picture;
    const wchar_t* name = L"";
    TwipsRect rect{};
    int tabIndex = -1;  // -1: not in the tab order
    int picture = 0;    // resource number
    bool autoSize = false;
    Border border = Border::Flat;
    // A label's text; a picture box's lettering (or what it shows), its name for assistive technology.
    const wchar_t* caption = L"";
    const char* text = "";         // holder and text box content (ASCII)
    Font font{};
    Colour back = systemColour(COLOR_WINDOW);
    Colour fore = systemColour(COLOR_WINDOWTEXT);
    int arrayIndex = -1;  // element index of a control array, else -1
    Handler onClick = nullptr;
    ArrayHandler onArrayClick = nullptr;
    Handler onTimer = nullptr;
};

enum class Placement { SystemChooses, CentreScreen, CentreOwner };

struct MenuEntry {
    const wchar_t* caption;
    const wchar_t* name;
    Command command;
    WORD shortcutKey;  // Ctrl + this virtual key, or 0
    Handler onChoose;
};

struct Menu {
    const wchar_t* caption;
    const wchar_t* name;
    std::vector<MenuEntry> entries;
};

struct ScreenDef {
    ScreenId id;
    const wchar_t* name;
    const wchar_t* caption;
    int clientWidth;  // twips
    int clientHeight;
    Placement placement = Placement::SystemChooses;
    bool framed = true;  // false: no border, no title bar, no taskbar button
    int icon = 0;
    Colour background = systemColour(COLOR_BTNFACE);
    int backgroundPicture = 0;
    std::vector<Control> controls{};  // in the order they are defined
    std::vector<Menu> menus{};
    bool hasOxalen = false;  // holds its own Oxalen1 (no visible part)
    TwipsRect oxalenDesignRect{};
    Handler onLoad = nullptr;
};

// The fixed content of every screen, by name.
const ScreenDef& screenDefinition(ScreenId id);

}  // namespace tarvik
