// frmProduct: the product's banner and the credit line.

#include "resources/product.h"
#include "resources/resource_ids.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

// Returns one static definition built on first use. The caption is joined at compile time from
// "About " and the product title macro, so it reads "About Tarvik 3.0" and follows any change to
// that macro.
const ScreenDef& productScreen() {
    // Picture1 sets autoSize, unlike the fixed credit label below it. Both sit on the menu-text
    // system colour, and only Exit carries a letter, 'Q'.
    static const ScreenDef screen{
        .id = ScreenId::Product,
        .name = L"frmProduct",
        .caption = TARVIK_WIDE("About " TARVIK_PRODUCT_TITLE),
        .clientWidth = 6750,
        .clientHeight = 2520,
        .placement = Placement::SystemChooses,
        .icon = ICO_TREFOIL,
        .background = systemColour(COLOR_MENUTEXT),
        .controls =
            {
                {.kind = ControlKind::Picture, .name = L"Picture1", .rect = {480, 240, 6030, 1530}, .tabIndex = 0,
                 .picture = IDP_BANNER, .autoSize = true,
                 .caption = L"Tarvik: Increase your internet connection speed!"},
                {.kind = ControlKind::Label, .name = L"Label1", .rect = {1800, 2160, 4095, 255}, .tabIndex = 1,
                 .caption = L"Designed and programmed by Daniel Morrow", .back = systemColour(COLOR_MENUTEXT),
                 .fore = systemColour(COLOR_HIGHLIGHTTEXT)},
            },
        .menus = {{L"File",
                   L"mnuFile",
                   {
                       {L"Back to Main", L"mnuBack", kCommandBack, 0, ReturnToMain},
                       {L"Exit", L"mnuExit", kCommandExit, 'Q', QuitProgram},
                   }}},
    };
    return screen;
}

}  // namespace tarvik
