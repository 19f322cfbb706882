// The pictures and icons as stored in the program's resources, read byte by
// byte, and the pictures as the main window and the splash put them on screen.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.h"
#include "resources/resource_ids.h"
#include "shell/picture.h"

namespace tarvik::testing {
namespace {

// Returns the raw bytes of resource id of the given type from module, by default the running
// program, or an empty view if the resource is missing or cannot be locked. The view points into
// the loaded module.
std::string_view resourceBytes(int id, const wchar_t* type, HMODULE module = GetModuleHandleW(nullptr)) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return {};
    const void* bytes = LockResource(LoadResource(module, found));
    return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found)) : std::string_view{};
}

// Reads little- or big-endian numbers; past the end it gives 0 and stays not ok.
class Reader {
public:
    explicit Reader(std::string_view bytes, size_t at = 0) : bytes_(bytes), at_(at) {}
    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    // Once past the end, every read gives 0 and ok() stays false for good, so a caller can read a
    // whole header and check ok() once.
    uint32_t u8() {
        if (at_ >= bytes_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    // Little-endian: the bytes 0x34 then 0x12 give 0x1234. The low byte is stored before the
    // second read, which fixes the order of the reads.
    uint32_t u16() {
        const uint32_t low = u8();
        return low | u8() << 8;
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | u16() << 16;
    }
    uint32_t u16be() {
        const uint32_t high = u8();
        return high << 8 | u8();
    }
    // Skipping past the end marks the reader not ok and leaves it at the end: with 10 bytes and at
    // 8, skip(5) stops at 10.
    void skip(size_t count) {
        if (count > bytes_.size() - std::min(at_, bytes_.size())) ok_ = false;
        at_ = std::min(at_ + count, bytes_.size());
    }

private:
    std::string_view bytes_;
    size_t at_;
    bool ok_ = true;
};

struct GifFrame {
    uint32_t left, top, width, height;
    uint32_t localColours;
};

struct Gif {
    std::string_view signature;
    uint32_t width = 0, height = 0;
    uint32_t globalColours = 0;
    std::vector<GifFrame> frames;
    bool transparency = false;
    bool complete = false;  // the trailer was reached through well-formed blocks
};

// Each sub-block is a length byte followed by that many bytes. The zero-length terminator is
// consumed too, and the loop stops early if the reader runs out.
void skipSubBlocks(Reader& reader) {
    while (reader.ok()) {
        const uint32_t length = reader.u8();
        if (length == 0) return;
        reader.skip(length);
    }
}

Gif parseGif(std::string_view bytes) {
    Gif gif;
    gif.signature = bytes.substr(0, 6);
    Reader reader(bytes, 6);
    gif.width = reader.u16();
    gif.height = reader.u16();
    const uint32_t packed = reader.u8();
    reader.skip(2);  // background colour index, aspect ratio
    // The top bit says a global colour table follows. Its low three bits n give 2^(n+1) entries of
    // three bytes, so n = 7 means 256 colours and 768 bytes skipped.
    if (packed & 0x80) {
        gif.globalColours = 1u << ((packed & 7) + 1);
        reader.skip(3 * gif.globalColours);
    }
    while (reader.ok()) {
        const uint32_t block = reader.u8();
        if (!reader.ok()) break;
        // 0x3B is the GIF trailer, and only reaching it through this loop sets complete.
        if (block == 0x3B) {
            gif.complete = true;
            break;
        }
        // 0x21 opens an extension: a label byte, then sub-blocks. In a graphic control extension,
        // bit 0 of the first byte after the length is the transparency flag; the rest of that
        // block is skipped before the terminator.
        if (block == 0x21) {
            const uint32_t label = reader.u8();
            if (label == 0xF9) {  // graphic control extension
                const uint32_t length = reader.u8();
                if (reader.u8() & 1) gif.transparency = true;
                reader.skip(length - 1);
            }
            skipSubBlocks(reader);
        } else if (block == 0x2C) {
            GifFrame frame{reader.u16(), reader.u16(), reader.u16(), reader.u16(), 0};
            const uint32_t framePacked = reader.u8();
            if (framePacked & 0x80) {
                frame.localColours = 1u << ((framePacked & 7) + 1);
                reader.skip(3 * frame.localColours);
            }
            reader.u8();  // LZW minimum code size
            skipSubBlocks(reader);
            gif.frames.push_back(frame);
        } else {
            break;  // no such block: malformed
        }
    }
    return gif;
}

struct GifCase {
    int id;
    const char* name;
    uint32_t width, height;
};

const GifCase kGifs[] = {
    {IDP_SPLASH, "splash", 190, 340},
    {IDP_CHOOSE_TITLE, "choose title", 300, 200},
    {IDP_WIN95, "Windows 95", 200, 50},
    {IDP_WIN98, "Windows 98", 200, 50},
    {IDP_WINNT, "Windows NT", 200, 50},
    {IDP_RESTORE, "restore", 200, 50},
    {IDP_RESTART, "restart", 200, 50},
    {IDP_DIALUP, "dial-up", 200, 50},
    {IDP_CABLE, "cable", 200, 50},
    {IDP_CONNECTION_HEADING, "connection heading", 200, 150},
    {IDP_BANNER, "banner", 400, 100},
    {IDP_LOGO, "logo", 268, 83},
};

TEST(Artwork, GifPicturesHaveTheirSize256ColoursOneFrameAndNoTransparency) {
    for (const GifCase& expected : kGifs) {
        SCOPED_TRACE(expected.name);
        const std::string_view bytes = resourceBytes(expected.id, RT_RCDATA);
        // A missing resource ends the whole test, not just this picture's pass of the loop.
        ASSERT_FALSE(bytes.empty());
        const Gif gif = parseGif(bytes);
        EXPECT_TRUE(gif.signature == "GIF89a" || gif.signature == "GIF87a") << gif.signature;
        EXPECT_EQ(gif.width, expected.width);
        EXPECT_EQ(gif.height, expected.height);
        EXPECT_EQ(gif.globalColours, 256u);
        EXPECT_TRUE(gif.complete);
        EXPECT_FALSE(gif.transparency);
        ASSERT_EQ(gif.frames.size(), 1u);
        const GifFrame& frame = gif.frames.front();
        // The one frame covers the whole picture, in the global colours or in 256 of its own.
        EXPECT_EQ(frame.left, 0u);
        EXPECT_EQ(frame.top, 0u);
        EXPECT_EQ(frame.width, expected.width);
        EXPECT_EQ(frame.height, expected.height);
        EXPECT_TRUE(frame.localColours == 0 || frame.localColours == 256) << frame.localColours;
    }
}

TEST(Artwork, SkyIsA640By480BitmapWith256PaletteColours) {
    const std::string_view bytes = resourceBytes(IDP_SKY, RT_RCDATA);
    // 54 bytes are the 14-byte file header plus the 40-byte info header that the reads below
    // cover.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Offset 10 holds where the pixels start; the info header follows at 14.
    Reader reader(bytes, 10);
    const uint32_t pixelsAt = reader.u32();
    const uint32_t headerSize = reader.u32();
    const int32_t width = static_cast<int32_t>(reader.u32());
    const int32_t height = static_cast<int32_t>(reader.u32());
    reader.skip(2);  // planes
    const uint32_t bitCount = reader.u16();
    const uint32_t compression = reader.u32();
    reader.skip(12);  // image size, resolution
    const uint32_t coloursUsed = reader.u32();
    ASSERT_TRUE(reader.ok());
    EXPECT_GE(headerSize, 40u);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(std::abs(height), 480);
    EXPECT_EQ(bitCount, 8u);
    // For 8 bits per pixel, a colours-used count of 0 means the full 256.
    EXPECT_EQ(coloursUsed == 0 ? 256u : coloursUsed, 256u);
    // The palette lies between the header and the pixels, which are all there.
    EXPECT_GE(pixelsAt, 14 + headerSize + 256 * 4);
    // Only uncompressed pixels have a known size. A 640-byte row is already a multiple of 4, so
    // 480 rows take 307200 bytes with no padding.
    if (compression == BI_RGB) {
        EXPECT_GE(bytes.size(), pixelsAt + 640u * 480u);
    }
}

TEST(Artwork, PhotoIsAJfifJpegOf163By284InThreeComponents) {
    const std::string_view bytes = resourceBytes(IDP_PHOTO, RT_RCDATA);
    Reader reader(bytes);
    ASSERT_EQ(reader.u16be(), 0xFFD8u);
    bool jfif = false;
    std::optional<uint32_t> frameMarker;
    uint32_t width = 0, height = 0, components = 0, precision = 0;
    // Walks the segments marker by marker until a frame header is found or the bytes run out.
    // first marks the segment right after start-of-image.
    for (bool first = true; reader.ok() && !frameMarker; first = false) {
        uint32_t marker = reader.u8();
        ASSERT_EQ(marker, 0xFFu) << "at " << reader.at();
        while (marker == 0xFF && reader.ok()) marker = reader.u8();  // fill bytes
        ASSERT_NE(marker, 0xDAu) << "scan data before any frame header";
        const size_t segment = reader.at();
        const uint32_t length = reader.u16be();
        if (first) {
            EXPECT_EQ(marker, 0xE0u);
            // The JFIF identifier, including its null, starts just after the two-byte length
            // field.
            jfif = marker == 0xE0 && bytes.substr(segment + 2, 5) == std::string_view("JFIF\0", 5);
        }
        if (marker == 0xC0 || marker == 0xC2) {
            frameMarker = marker;
            precision = reader.u8();
            height = reader.u16be();
            width = reader.u16be();
            components = reader.u8();
        }
        // The length counts its own two bytes but not the marker, so a length of 16 read at offset
        // 4 puts the next marker at 20. If that lies past the end, the next read fails and the
        // loop ends.
        reader = Reader(bytes, segment + length);
    }
    EXPECT_TRUE(jfif);
    ASSERT_TRUE(frameMarker) << "no baseline or progressive frame header";
    EXPECT_EQ(precision, 8u);
    EXPECT_EQ(width, 163u);
    EXPECT_EQ(height, 284u);
    EXPECT_EQ(components, 3u);
}

struct IconImage {
    uint32_t size;
    uint32_t bits;
    bool operator==(const IconImage&) const = default;
};

struct IconCase {
    int id;
    const char* name;
    std::vector<IconImage> images;
    bool ordered;  // else any order
};

const IconCase kIcons[] = {
    {ICO_DART, "dart", {{32, 4}, {16, 4}}, false},
    {ICO_SHUTTLE, "shuttle", {{32, 4}, {16, 4}}, false},
    {ICO_AIRLINER, "airliner", {{32, 4}, {16, 4}}, false},
    {ICO_BOOKS, "books", {{32, 4}, {16, 4}}, false},
    {ICO_TREFOIL, "trefoil", {{32, 4}, {16, 4}}, false},
    {ICO_QUESTION, "question", {{32, 4}, {32, 1}, {32, 4}}, true},
    {ICO_WATCH, "watch", {{32, 4}, {16, 4}}, false},
};

struct IconGroup {
    std::vector<IconImage> images;
    std::vector<std::string_view> bytes;  // each image's RT_ICON resource
};

// The icon group's entries, checked against the images they name as they go.
IconGroup readIconGroup(int id, HMODULE module = GetModuleHandleW(nullptr)) {
    IconGroup group;
    const std::string_view directory = resourceBytes(id, RT_GROUP_ICON, module);
    Reader reader(directory);
    // Reads the reserved word, the type word (1 for icons) and the entry count. Each 14-byte entry
    // then holds width, height, colour count, a reserved byte, planes, bit count, byte size and
    // the RT_ICON id.
    reader.skip(2);
    EXPECT_EQ(reader.u16(), 1u) << "not an icon directory";
    const uint32_t count = reader.u16();
    for (uint32_t index = 0; index < count && reader.ok(); ++index) {
        const uint32_t width = reader.u8();
        const uint32_t height = reader.u8();
        const uint32_t colours = reader.u8();
        reader.skip(3);  // reserved, planes
        const uint32_t bits = reader.u16();
        reader.skip(4);  // bytes in resource
        const uint32_t imageId = reader.u16();
        SCOPED_TRACE(index);
        EXPECT_EQ(width, height);
        // The colour count is 2^bits below 8 bits and 0 otherwise, so 4 bits gives 16.
        EXPECT_EQ(colours, bits < 8 ? 1u << bits : 0u);
        group.images.push_back({width, bits});

        const std::string_view image = resourceBytes(static_cast<int>(imageId), RT_ICON, module);
        group.bytes.push_back(image);
        // Each image must be a bitmap, not a PNG, whose header matches its directory entry: a
        // 32-pixel image reads 32 by 64.
        EXPECT_NE(image.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
        Reader header(image);
        EXPECT_EQ(header.u32(), 40u) << "not a BITMAPINFOHEADER";
        EXPECT_EQ(header.u32(), width);
        EXPECT_EQ(header.u32(), 2 * height);  // the colour image over the mask
        header.skip(2);
        EXPECT_EQ(header.u16(), bits);
        EXPECT_TRUE(header.ok());
    }
    EXPECT_TRUE(reader.ok());
    return group;
}

TEST(Artwork, IconsHold16ColourBitmapImagesOfTheirSizes) {
    std::vector<std::string_view> largeImages;
    for (const IconCase& expected : kIcons) {
        SCOPED_TRACE(expected.name);
        const IconGroup group = readIconGroup(expected.id);
        if (expected.ordered) {
            EXPECT_EQ(group.images, expected.images);
        } else {
            EXPECT_TRUE(std::is_permutation(group.images.begin(), group.images.end(), expected.images.begin(),
                                            expected.images.end()));
        }
        if (!group.bytes.empty()) largeImages.push_back(group.bytes.front());
    }
    // Every icon is a drawing of its own.
    for (size_t first = 0; first < largeImages.size(); ++first) {
        for (size_t second = first + 1; second < largeImages.size(); ++second) {
            // string_view compares contents, so two icons whose first images hold the same bytes
            // fail here.
            EXPECT_NE(largeImages[first], largeImages[second]) << kIcons[first].name << " and " << kIcons[second].name;
        }
    }
}

TEST(Artwork, SystemScreensShareOneIconAndEveryOtherScreenHasItsOwn) {
    // The three system screens share one icon. Sorting and finding no equal neighbours then checks
    // that it and the six other screens' icons all differ.
    const int shared = screenDefinition(ScreenId::Win95).icon;
    EXPECT_EQ(screenDefinition(ScreenId::Win98).icon, shared);
    EXPECT_EQ(screenDefinition(ScreenId::WinNT).icon, shared);
    std::vector<int> icons{shared};
    for (ScreenId id : {ScreenId::Start, ScreenId::Choose, ScreenId::Faq, ScreenId::Product, ScreenId::Author,
                        ScreenId::Quellin}) {
        icons.push_back(screenDefinition(id).icon);
    }
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(std::adjacent_find(icons.begin(), icons.end()), icons.end());
    // After sorting, front is the smallest id, so the splash's icon must have the lowest id of
    // them all.
    EXPECT_EQ(icons.front(), screenDefinition(ScreenId::Start).icon) << "the program's icon is the splash's";
    EXPECT_EQ(screenDefinition(ScreenId::Author).icon, ICO_QUESTION);
}

TEST(Artwork, ProgramFileCarriesTheSplashIcon) {
    HMODULE program = LoadLibraryExW(TARVIK_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    // Explorer shows the first icon group of the file.
    int first = 0;
    // The callback records the first group's name and returns FALSE to stop there. A name given as
    // a string becomes -1, which matches no icon id.
    EnumResourceNamesW(
        program, RT_GROUP_ICON,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
            *reinterpret_cast<int*>(found) = IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<UINT_PTR>(name)) : -1;
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    EXPECT_EQ(first, screenDefinition(ScreenId::Start).icon);
    // The group in the file must hold the same image bytes as the splash icon's group in the
    // running program.
    if (first > 0) {
        const IconGroup inProgram = readIconGroup(first, program);
        const IconGroup splash = readIconGroup(screenDefinition(ScreenId::Start).icon);
        EXPECT_EQ(inProgram.bytes, splash.bytes);
    }
    // Freed only after the comparison, because the byte views point into the loaded file.
    FreeLibrary(program);
}

using ArtworkOnScreen = AppTest;

TEST_F(ArtworkOnScreen, MainWindowShowsItsPicturesUnscaled) {
    Screen& main = openInFront(ScreenId::Choose);
    expectPictureFillsItsBox(main, L"Picture1", IDP_CHOOSE_TITLE);
    expectPictureFillsItsBox(main, L"pcWin95", IDP_WIN95);
    expectPictureFillsItsBox(main, L"pcWin98", IDP_WIN98);
    expectPictureFillsItsBox(main, L"pcWinNT", IDP_WINNT);
    expectPictureFillsItsBox(main, L"Picture2", IDP_RESTORE);
    expectPictureFillsItsBox(main, L"Picture3", IDP_RESTART);
}

TEST_F(ArtworkOnScreen, SplashShowsAllButTheTop22RowsOfItsPicture) {
    Screen& splash = open(ScreenId::Start);
    splash.setTimerInterval(L"Timer1", 0);  // no hand-over while the pixels are read
    pump();
    const HWND box = splash.controlWindow(L"Picture1");
    POINT insideOrigin{0, 0};
    // Maps the picture box's client origin into the splash's client coordinates. At (2, -22) the
    // box sits 22 pixels above the client area, hiding its top rows.
    MapWindowPoints(box, splash.window(), &insideOrigin, 1);
    EXPECT_EQ(insideOrigin.x, 2);
    EXPECT_EQ(insideOrigin.y, -22);
    expectPictureFillsItsBox(splash, L"Picture1", IDP_SPLASH);
}

}  // namespace
}  // namespace tarvik::testing
