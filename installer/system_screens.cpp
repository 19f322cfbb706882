// frmWin95, frmWin98 and frmWinNT: one design, with a table of what differs.

#include "installer/install.h"
#include "installer/oxalen.h"
#include "resources/resource_ids.h"
#include "resources/templates.h"
#include "shell/app.h"
#include "shell/screen_catalog.h"

namespace tarvik {

namespace {

// A control name together with its tab position, since both differ from screen to screen for the
// same role.
struct Named {
    const wchar_t* name;
    int tabIndex;
};

// One row holding everything the three screens do not share; design() turns a row into a full
// ScreenDef.
struct SystemScreen {
    ScreenId id;
    const wchar_t* name;
    const wchar_t* caption;
    int clientWidth;
    int clientHeight;
    Placement placement;
    const wchar_t* backCaption;
    Named heading;
    Named dialUp;
    Named cable;
    Named restart;
    // Name of the hidden holder that carries the dial-up template. The same name becomes both the
    // control's name and RegistryTemplate::holder, which InstallTemplate reads the text from, so
    // the two must stay equal.
    const wchar_t* dialUpHolder;
    TwipsRect dialUpHolderRect;
    const wchar_t* cableHolder;
    TwipsRect cableHolderRect;
    TwipsRect oxalen;
    // Text of the cable holder. The dial-up holder needs no field because all three screens use
    // kDialUpTemplate.
    const char* cableTemplate;
    // Name of the file the template is written to in the Windows directory and handed to the
    // registry editor.
    const wchar_t* dialUpFile;
    const wchar_t* cableFile;
    // Only the NT row sets this; design() passes it on as the cable picture's autoSize.
    bool cableAutoSizes;
};

// Row order is fixed: win95Screen, win98Screen and winNTScreen take rows 0, 1 and 2 by position,
// and rowOf falls back to row 0.
const SystemScreen kSystemScreens[] = {
    {ScreenId::Win95, L"frmWin95", L"Windows 95 Tarvik Installation", 7155, 3210, Placement::SystemChooses,
     L"Back To Main", {L"Picture2", 3}, {L"pcdial", 1}, {L"pccable", 2}, {L"Picture1", 0},
     L"txtDial", {240, 2760, 255, 285}, L"txtW95cab", {960, 2760, 255, 285}, {3120, 2640, 495, 495},
     kWin95CableTemplate, L"w95dial.reg", L"w95cable.reg", false},
    {ScreenId::Win98, L"frmWin98", L"Windows 98 Tarvik Installation", 7155, 3210, Placement::SystemChooses,
     L"Back to Main", {L"Picture1", 0}, {L"pcw98dial", 1}, {L"pcw98cable", 2}, {L"pcrestart", 3},
     L"txtw98dial", {600, 2760, 255, 285}, L"txtw98cable", {1080, 2760, 255, 285}, {3240, 2400, 495, 615},
     kWin98CableTemplate, L"w98dial.reg", L"w98cable.reg", false},
    {ScreenId::WinNT, L"frmWinNT", L"Windows NT Installation", 7170, 3180, Placement::CentreOwner,
     L"Back to Main", {L"Picture1", 0}, {L"pNTdial", 1}, {L"pNTcable", 2}, {L"pcReboot", 3},
     L"txtNTdial", {480, 2760, 255, 375}, L"txtNTcable", {960, 2760, 255, 375}, {3240, 2400, 495, 495},
     kWinNTCableTemplate, L"NTdial.reg", L"NTcable.reg", true},
};

// Finds the row by the screen's definition id with a linear search over the three rows. A screen
// whose id has no row gets the Windows 95 row.
const SystemScreen& rowOf(const Screen& screen) {
    for (const SystemScreen& row : kSystemScreens) {
        if (row.id == screen.def().id) return row;
    }
    return kSystemScreens[0];
}

// pcdial_Click, pcw98dial_Click, pNTdial_Click
void dialUp_Click(Screen& screen) {
    // Holder and file come from the same row. Any Failure thrown by InstallTemplate passes out of
    // this handler.
    InstallTemplate(screen, {rowOf(screen).dialUpHolder, rowOf(screen).dialUpFile}, kInstallConfirmation);
}
// pccable_Click, pcw98cable_Click, pNTcable_Click
void cable_Click(Screen& screen) {
    InstallTemplate(screen, {rowOf(screen).cableHolder, rowOf(screen).cableFile}, kInstallConfirmation);
}
// Picture1_Click, pcrestart_Click, pcReboot_Click
void restart_Click(Screen& screen) { screen.oxalen().RestartComputer(); }

// Everything the screens share is fixed here: the airliner icon, the sky background, and the
// picture positions and captions. The four pictures take tab positions 0 to 3 in each row's own
// order, then the two holders take 4 and 5; for example, frmWin95 puts its restart picture first
// and its heading last. hasOxalen gives the screen the component that restart_Click and
// InstallTemplate use through Screen::oxalen().
ScreenDef design(const SystemScreen& row) {
    return {
        .id = row.id,
        .name = row.name,
        .caption = row.caption,
        .clientWidth = row.clientWidth,
        .clientHeight = row.clientHeight,
        .placement = row.placement,
        .icon = ICO_AIRLINER,
        .background = systemColour(COLOR_BTNFACE),
        .backgroundPicture = IDP_SKY,
        .controls =
            {
                {.kind = ControlKind::Picture, .name = row.heading.name, .rect = {120, 360, 3030, 2280},
                 .tabIndex = row.heading.tabIndex, .picture = IDP_CONNECTION_HEADING,
                 .caption = L"Choose Your Connection Type:"},
                {.kind = ControlKind::Picture, .name = row.dialUp.name, .rect = {3840, 240, 3030, 780},
                 .tabIndex = row.dialUp.tabIndex, .picture = IDP_DIALUP, .caption = L"Dial Up Connection (56K or less)",
                 .onClick = dialUp_Click},
                {.kind = ControlKind::Picture, .name = row.cable.name, .rect = {3840, 1200, 3030, 780},
                 .tabIndex = row.cable.tabIndex, .picture = IDP_CABLE, .autoSize = row.cableAutoSizes,
                 .caption = L"Insane Speed Up (ISDN, Cable or Higher Only)", .onClick = cable_Click},
                {.kind = ControlKind::Picture, .name = row.restart.name, .rect = {3840, 2160, 3030, 780},
                 .tabIndex = row.restart.tabIndex, .picture = IDP_RESTART, .caption = L"Restart the Computer",
                 .onClick = restart_Click},
                {.kind = ControlKind::Holder, .name = row.dialUpHolder, .rect = row.dialUpHolderRect, .tabIndex = 4,
                 .text = kDialUpTemplate},
                {.kind = ControlKind::Holder, .name = row.cableHolder, .rect = row.cableHolderRect, .tabIndex = 5,
                 .text = row.cableTemplate},
            },
        .menus = {{L"File",
                   L"mnuFile",
                   {
                       {row.backCaption, L"mnuBack", kCommandBack, 0, ReturnToMain},
                       {L"Exit", L"mnuExit", kCommandExit, 'Q', QuitProgram},
                   }}},
        .hasOxalen = true,
        .oxalenDesignRect = row.oxalen,
    };
}

}  // namespace

// Each screen builds its definition once, on the first call, by copying the ScreenDef that
// design() returns into a static.
const ScreenDef& win95Screen() {
    static const ScreenDef screen = design(kSystemScreens[0]);
    return screen;
}
const ScreenDef& win98Screen() {
    static const ScreenDef screen = design(kSystemScreens[1]);
    return screen;
}
const ScreenDef& winNTScreen() {
    static const ScreenDef screen = design(kSystemScreens[2]);
    return screen;
}

}  // namespace tarvik
