/*
 * Maps each ScreenId to the static definition of that screen, so every screen's fixed content is
 * reached through this one switch.
 */
#include "shell/screen_catalog.h"

namespace tarvik {

const ScreenDef& screenDefinition(ScreenId id) {
    switch (id) {
    case ScreenId::Start: return splashScreen();
    case ScreenId::Choose: return mainWindow();
    case ScreenId::Win95: return win95Screen();
    case ScreenId::Win98: return win98Screen();
    case ScreenId::WinNT: return winNTScreen();
    case ScreenId::Faq: return faqScreen();
    case ScreenId::Product: return productScreen();
    case ScreenId::Author: return authorScreen();
    case ScreenId::Quellin: return quellinScreen();
    }
    // Reached only for a value outside the enumeration, which falls back to the main window.
    return mainWindow();
}

}  // namespace tarvik
