#pragma once
// Each screen's fixed content, defined next to its handlers.

#include "shell/screen_def.h"

namespace tarvik {

const ScreenDef& splashScreen();   // shell/splash.cpp
const ScreenDef& mainWindow();     // shell/main_window.cpp
const ScreenDef& win95Screen();    // installer/system_screens.cpp
const ScreenDef& win98Screen();
const ScreenDef& winNTScreen();
const ScreenDef& faqScreen();      // info/faq_screen.cpp
const ScreenDef& productScreen();  // info/product_screen.cpp
const ScreenDef& authorScreen();   // info/author_screen.cpp
const ScreenDef& quellinScreen();  // info/quellin_screen.cpp

}  // namespace tarvik
