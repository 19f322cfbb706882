// The fonts the screens are drawn with, as the prefix they run in offers them.

#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

int CALLBACK collectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM faces) {
    (*reinterpret_cast<std::map<std::wstring, DWORD>*>(faces))[font->lfFaceName] |= type;
    return 1;
}

// Every face with the kinds (TRUETYPE_FONTTYPE, RASTER_FONTTYPE) it comes in.
std::map<std::wstring, DWORD> installedFaces() {
    std::map<std::wstring, DWORD> faces;
    LOGFONTW every{};
    every.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &every, collectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    return faces;
}

// Without Marlett the caption buttons show letters; without the others every label in the
// default font, and the frames' captions, take a substitute's metrics. "MS Sans Serif" is a
// raster font, as in Windows: Wine skips the outline-less TrueType file of that name.
TEST(PrefixFonts, OfferTheFontsOfTheFramesAndTheDefaultFont) {
    const std::map<std::wstring, DWORD> faces = installedFaces();
    const std::pair<const wchar_t*, DWORD> expected[] = {
        {L"Marlett", TRUETYPE_FONTTYPE},
        {L"Tahoma", TRUETYPE_FONTTYPE},
        {L"MS Sans Serif", RASTER_FONTTYPE},
    };
    for (const auto& [face, kind] : expected) {
        SCOPED_TRACE(::testing::Message() << std::string(face, face + wcslen(face)));
        const auto found = faces.find(face);
        if (found == faces.end()) {
            ADD_FAILURE() << "not installed";
            continue;
        }
        EXPECT_TRUE(found->second & kind) << "installed only as font type " << found->second;
    }
}

}  // namespace
}  // namespace tarvik::testing
