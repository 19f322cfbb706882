// The screens at the display scaling of the prefix they run in (TARVIK_TEST_DPI: 96, 120 or 144):
// each looks as it does at 96 dpi. Client areas and controls keep the proportions of their design at
// 15 twips to the pixel, every picture fills the box designed around it, and text keeps its lines.

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "app_fixture.h"
#include "shell/picture.h"

namespace tarvik::testing {
namespace {

int settingUnderTest() {
    const char* value = std::getenv("TARVIK_TEST_DPI");
    return value ? std::atoi(value) : 0;
}

TEST(DisplayScaling, PrefixIsSetToTheScalingUnderTest) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), settingUnderTest());
    ReleaseDC(nullptr, screen);
}

LONG pixelsAt96(int twips) { return std::lround(twips / 15.0); }

// Where the design puts a control at 96 dpi; a box that sizes itself takes its picture and border.
RECT designAt96(const Control& control) {
    const LONG left = pixelsAt96(control.rect.left);
    const LONG top = pixelsAt96(control.rect.top);
    RECT rect{left, top, left + pixelsAt96(control.rect.width), top + pixelsAt96(control.rect.height)};
    if (control.autoSize) {
        const SIZE picture = Picture(control.picture).size();
        rect.right = left + picture.cx + 2;
        rect.bottom = top + picture.cy + 2;
    }
    return rect;
}

// The top rows of the lines of text that a label shows: each run of rows with text is a line.
std::vector<LONG> lineTops(const Screen& screen, const Control& label) {
    const Pixels shown = shownPixels(screen.window(), screen.controlRect(label.name));
    const uint32_t back = Pixels::of(label.back.resolve());
    std::vector<LONG> tops;
    bool inLine = false;
    for (LONG y = 0; y < shown.height; ++y) {
        bool ink = false;
        for (LONG x = 0; x < shown.width && !ink; ++x) ink = shown.at(x, y) != back;
        if (ink && !inLine) tops.push_back(y);
        inLine = ink;
    }
    return tops;
}

struct ScaledScreenCase {
    ScreenId id;
    const char* label;
};

void PrintTo(const ScaledScreenCase& screen, std::ostream* out) { *out << screen.label; }

const ScaledScreenCase kScreens[] = {
    {ScreenId::Choose, "MainWindow"},
    {ScreenId::Win98, "Windows98"},
    {ScreenId::Author, "AboutTheAuthor"},
};

class ScaledScreen : public AppTest, public ::testing::WithParamInterface<ScaledScreenCase> {};

TEST_P(ScaledScreen, KeepsTheProportionsOfItsDesign) {
    const Screen& screen = open(GetParam().id);
    const ScreenDef& def = screen.def();
    const RECT client = clientRect(screen.window());
    // The one factor by which the whole window may be enlarged: 1 where nothing scales it.
    const double scale = client.right / static_cast<double>(pixelsAt96(def.clientWidth));
    EXPECT_NEAR(client.bottom, scale * pixelsAt96(def.clientHeight), 1.0) << "client height";

    for (const Control& control : def.controls) {
        const HWND window = screen.controlWindow(control.name);
        const bool shown = window ? IsWindowVisible(window) != FALSE
                                  : control.kind == ControlKind::Label || control.kind == ControlKind::Line;
        if (!shown) continue;
        SCOPED_TRACE(control.name);
        const RECT design = designAt96(control);
        const RECT actual = window ? placeOf(window) : screen.controlRect(control.name);
        EXPECT_NEAR(actual.left, scale * design.left, 1.0);
        EXPECT_NEAR(actual.top, scale * design.top, 1.0);
        EXPECT_NEAR(actual.right, scale * design.right, 1.0);
        EXPECT_NEAR(actual.bottom, scale * design.bottom, 1.0);
    }
}

TEST_P(ScaledScreen, PicturesFillTheBoxesDesignedAroundThem) {
    const Screen& screen = openInFront(GetParam().id);
    const ScreenDef& def = screen.def();
    for (const Control& control : def.controls) {
        if (control.kind == ControlKind::Picture) expectPictureFillsItsBox(screen, control.name, control.picture);
    }
    if (!def.backgroundPicture) return;

    // The background picture covers the client area, unscaled, wherever no control lies over it.
    const Picture background(def.backgroundPicture);
    const RECT client = clientRect(screen.window());
    ASSERT_LE(client.right, background.size().cx);
    ASSERT_LE(client.bottom, background.size().cy);
    const Pixels expected = render(client.right, client.bottom, [&](HDC dc) { background.draw(dc, 0, 0); });
    std::vector<RECT> covered;
    for (const Control& control : def.controls) {
        const HWND window = screen.controlWindow(control.name);
        if (window && IsWindowVisible(window)) covered.push_back(placeOf(window));
    }
    EXPECT_EQ(differingPixels(shownPixels(screen.window(), client), expected, {0, 0}, covered), 0)
        << "background pixels that differ from the picture";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScaledScreenCase>& info) { return info.param.label; });

// The biography as at 96 dpi: its 8.25-point lines 13 pixels apart, all 13 of them in its rectangle.
TEST_F(AppTest, AuthorBiographyKeepsItsLinesAsAt96Dpi) {
    const Screen& author = openInFront(ScreenId::Author);
    const std::vector<LONG> tops = lineTops(author, controlDef(author, L"lblBio"));
    ASSERT_EQ(tops.size(), 13u);
    for (size_t line = 1; line < tops.size(); ++line) EXPECT_EQ(tops[line] - tops[line - 1], 13) << line;
}

}  // namespace
}  // namespace tarvik::testing
