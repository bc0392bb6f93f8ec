// BMP decoding: every header kind and bit depth the game accepts, the refusals and their
// message boxes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "assets/picture.h"
#include "render/textures.h"
#include "bmp_writer.h"
#include "platform/platform.h"
#include "temp_dir.h"

// Every allocation of this test program goes through here, so a test can see the largest
// block the decoder asks for while it handles one file.
namespace {
// Set only around a single decodeBmp call, so the record holds that call's requests and not
// gtest's or the encoder's.
std::atomic<bool> watchingAllocations{false};
std::atomic<size_t> largestAllocation{0};
}  // namespace

// Replaces the global operator new for the whole test binary. The compare-exchange keeps the
// maximum without a lock: on failure it reloads seen into the local, and the loop stops once size
// is no longer larger.
void* operator new(size_t size) {
    if (watchingAllocations.load(std::memory_order_relaxed)) {
        size_t seen = largestAllocation.load(std::memory_order_relaxed);
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    // A zero-byte request still gets a distinct non-null block, as operator new must return one
    // and malloc(0) may give null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() of a block from the operator new above for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Both deletes pair with the malloc above, so every block goes back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using Bytes = std::vector<uint8_t>;
// Colours as 0xRRGGBB, top row first (as a person reads the picture).
using Picture = std::vector<uint32_t>;

// Appends the low 16 bits low byte first, as every BMP field is little-endian.
void le16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Low half first, so 0x11223344 becomes 44 33 22 11.
void le32(Bytes& b, uint32_t v) {
    le16(b, v & 0xffff);
    le16(b, v >> 16);
}

// Describes one BMP to build; encode derives offsets, sizes and the palette count from it, so a
// test sets only the field it means to break.
struct BmpSpec {
    bool fileHeader = true;
    uint32_t headerSize = 40;  // 12 (core), 40, or anything else to build a refused header
    int32_t width = 0, height = 0;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;    // written after the 40-byte header when not empty
    std::vector<uint32_t> palette;  // 0xRRGGBB
    Bytes pixels;                   // the pixel stream as stored
};

// A 12-byte core header holds 16-bit width and height and nothing more. Any other size gets the
// 40-byte layout, zero-padded up to headerSize when larger, so a stated size of 0 still writes all
// 40 bytes and only its size field differs.
Bytes encode(const BmpSpec& s) {
    Bytes info;
    le32(info, s.headerSize);
    if (s.headerSize == 12) {
        le16(info, uint32_t(s.width));
        le16(info, uint32_t(s.height));
        le16(info, 1);
        le16(info, s.bitCount);
    } else {
        le32(info, uint32_t(s.width));
        le32(info, uint32_t(s.height));
        le16(info, 1);
        le16(info, s.bitCount);
        le32(info, s.compression);
        // The image-size field follows the bytes actually stored, so a cut pixel stream is not
        // also a header mismatch.
        le32(info, uint32_t(s.pixels.size()));
        le32(info, 2835);
        le32(info, 2835);
        // Colours-used is the palette's real length, which lets a palette shorter than 2^bpp be
        // written.
        le32(info, uint32_t(s.palette.size()));
        le32(info, 0);
        // For headerSize 108 this adds 68 zero bytes, and any masks follow the padding.
        info.resize(std::max<size_t>(info.size(), s.headerSize), 0);
        for (uint32_t m : s.masks) le32(info, m);
    }
    for (uint32_t c : s.palette) {
        info.push_back(uint8_t(c));
        info.push_back(uint8_t(c >> 8));
        info.push_back(uint8_t(c >> 16));
        // Core palettes take three bytes per entry (blue, green, red), the others four with a zero
        // reserved byte.
        if (s.headerSize != 12) info.push_back(0);
    }
    Bytes out;
    if (s.fileHeader) {
        out = {'B', 'M'};
        // Total size, reserved zeros, then the pixel offset at bytes 10 to 13. For
        // goodPalettePicture: 40 + 8 bytes of palette gives offset 62 and size 70.
        le32(out, uint32_t(14 + info.size() + s.pixels.size()));
        le32(out, 0);
        le32(out, uint32_t(14 + info.size()));
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    return out;
}

// Scales an 8-bit component to the mask's width and shifts it to the mask's lowest set bit,
// rounding to nearest. With 0x7c00, 255 gives shift 10, max 31, (7905 + 127) / 255 = 31, so
// 0x7c00, and 0 gives 0. The tests use only 0 and 255, so a full field must decode back to exactly
// 255.
uint32_t scaleInto(uint32_t component, uint32_t mask) {
    // An empty mask contributes nothing and has no set bit for the search below to find.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint32_t max = mask >> shift;
    return ((component * max + 127) / 255) << shift;
}

uint32_t packMasked(uint32_t c, const uint32_t masks[3]) {
    return scaleInto(c >> 16 & 255, masks[0]) | scaleInto(c >> 8 & 255, masks[1]) |
           scaleInto(c & 255, masks[2]);
}

// Stores the picture's rows bottom-up (or top-down), each padded to 4 bytes.
Bytes storeRows(int w, int h, int bpp, const Picture& pic, const std::vector<uint32_t>& palette,
                const uint32_t masks[3] = nullptr, bool topDown = false) {
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bpp need 9 bytes and get (72 + 31) /
    // 32 * 4 = 12; at 1 bpp they get 4.
    const size_t stride = size_t((w * bpp + 31) / 32 * 4);
    Bytes out(stride * size_t(h), 0);
    for (int row = 0; row < h; ++row) {
        const int picRow = topDown ? row : h - 1 - row;
        uint8_t* dst = &out[size_t(row) * stride];
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pic[size_t(picRow * w + x)];
            // Palette pictures store the index of the colour's first match, so each colour of the
            // picture must be in the palette. Indices pack from the high bits: at 4 bpp pixel 0
            // shifts by 4 into the upper nibble and pixel 1 by 0.
            if (bpp <= 8) {
                uint32_t index = 0;
                while (palette[index] != c) ++index;
                const int bit = x * bpp;
                dst[bit / 8] |= uint8_t(index << (8 - bpp - bit % 8));
            } else if (bpp == 16) {
                const uint32_t v = packMasked(c, masks);
                dst[x * 2] = uint8_t(v);
                dst[x * 2 + 1] = uint8_t(v >> 8);
            } else if (bpp == 24) {
                // 24-bit pixels are stored blue, green, red.
                dst[x * 3] = uint8_t(c);
                dst[x * 3 + 1] = uint8_t(c >> 8);
                dst[x * 3 + 2] = uint8_t(c >> 16);
            } else {
                // Copied in the host's byte order, which matches the file's little-endian order on
                // a little-endian host.
                const uint32_t v = packMasked(c, masks);
                std::memcpy(dst + x * 4, &v, 4);
            }
        }
    }
    return out;
}

// The decoder's promised layout: bottom row first, r g b, no padding.
Bytes expectedRgb(int w, int h, const Picture& pic) {
    Bytes out;
    // Walks pic from its last row up, since pic lists the top row first.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pic[size_t(y * w + x)];
            out.push_back(uint8_t(c >> 16));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c));
        }
    return out;
}

constexpr uint32_t Red = 0xff0000, Green = 0x00ff00, Blue = 0x0000ff, White = 0xffffff,
                   Black = 0x000000, Yellow = 0xffff00;
// Top row Red, Green, Blue; bottom row White, Black, Yellow.
const Picture sixColours = {Red, Green, Blue, White, Black, Yellow};  // 3 x 2
const uint32_t masks555[3] = {0x7c00, 0x03e0, 0x001f};
const uint32_t masks565[3] = {0xf800, 0x07e0, 0x001f};
const uint32_t masks888[3] = {0xff0000, 0x00ff00, 0x0000ff};
// Red sits in the lowest byte, the reverse of masks888, so masks read wrongly would swap red and
// blue.
const uint32_t masksRgbx[3] = {0x000000ff, 0x0000ff00, 0x00ff0000};

struct DecodeCase {
    const char* name;
    BmpSpec spec;
    Picture picture;
};

// add fixes every case at 3 x 2. The spec s carries over from case to case, so each case changes
// only the fields it names.
std::vector<DecodeCase> decodeCases() {
    const std::vector<uint32_t> six(sixColours.begin(), sixColours.end());
    const Picture twoColours = {Black, White, Black, White, White, Black};
    std::vector<DecodeCase> cases;
    auto add = [&](const char* name, BmpSpec s, const Picture& p) {
        s.width = 3;
        s.height = 2;
        cases.push_back({name, s, p});
    };
    BmpSpec s;
    s.pixels = storeRows(3, 2, 24, sixColours, {});
    add("24 bpp, rows padded to 12 bytes", s, sixColours);
    // The same pixels with no file header, found straight after the info header.
    s.fileHeader = false;
    add("24 bpp without the file header", s, sixColours);
    s.fileHeader = true;
    s.headerSize = 12;
    add("24 bpp core header", s, sixColours);

    s = BmpSpec{};
    s.bitCount = 1;
    s.palette = {Black, White};
    s.pixels = storeRows(3, 2, 1, twoColours, s.palette);
    add("1 bpp palette", s, twoColours);
    s.bitCount = 4;
    s.palette = six;
    s.pixels = storeRows(3, 2, 4, sixColours, six);
    add("4 bpp palette", s, sixColours);
    s.bitCount = 8;
    s.fileHeader = false;  // the pixels follow the six-entry palette directly
    s.pixels = storeRows(3, 2, 8, sixColours, six);
    add("8 bpp short palette without the file header", s, sixColours);
    s.fileHeader = true;
    s.headerSize = 12;
    s.palette.resize(256, 0x123456);  // a core palette always has 2^bpp entries
    add("8 bpp core header", s, sixColours);

    s = BmpSpec{};
    s.bitCount = 16;
    // Compression 0 at 16 bpp means the 5-5-5 layout, so no masks are written.
    s.pixels = storeRows(3, 2, 16, sixColours, {}, masks555);
    add("16 bpp 5-5-5", s, sixColours);
    // Compression 3 writes the three masks after the 40-byte header.
    s.compression = 3;
    s.masks = {masks565[0], masks565[1], masks565[2]};
    s.pixels = storeRows(3, 2, 16, sixColours, {}, masks565);
    add("16 bpp 5-6-5 bit fields", s, sixColours);

    s = BmpSpec{};
    s.bitCount = 32;
    s.pixels = storeRows(3, 2, 32, sixColours, {}, masks888);
    add("32 bpp", s, sixColours);
    s.compression = 3;
    s.masks = {masksRgbx[0], masksRgbx[1], masksRgbx[2]};
    s.pixels = storeRows(3, 2, 32, sixColours, {}, masksRgbx);
    add("32 bpp bit fields", s, sixColours);

    s = BmpSpec{};
    // add would overwrite the height, so this case is pushed directly with height -2, marking rows
    // stored top first.
    s.pixels = storeRows(3, 2, 24, sixColours, {}, nullptr, true);
    cases.push_back({"24 bpp top-down", s, sixColours});
    cases.back().spec.width = 3;
    cases.back().spec.height = -2;

    // Run-length 8 bpp (palette indices: 0 Red, 1 Green, 2 Blue, 3 White, 4 Black, 5 Yellow).
    // Bottom row: three runs of one, end of line; top row: a literal of three (padded to an
    // even length), end of picture.
    s = BmpSpec{};
    s.bitCount = 8;
    s.compression = 1;
    s.palette = six;
    s.pixels = {1, 3, 1, 4, 1, 5, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1};
    add("RLE8 runs and a literal", s, sixColours);
    // Run-length 4 bpp. Bottom row: a literal of three nibbles; top row: a run of two
    // alternating nibbles (Red, Green), then a run of one (Blue).
    s.bitCount = 4;
    s.compression = 2;
    // 0 3 opens a literal of nibbles 3, 4, 5 held in two bytes; 0 0 ends the row; 2 0x01 draws
    // nibbles 0 then 1; 1 0x22 draws nibble 2; 0 1 ends the picture.
    s.pixels = {0, 3, 0x34, 0x50, 0, 0, 2, 0x01, 1, 0x22, 0, 1};
    add("RLE4 literal and runs", s, sixColours);
    // A delta skips pixels, which stay black; pixels past the right edge are dropped.
    s.bitCount = 8;
    s.compression = 1;
    // 0 2 2 0 moves two right and none up, leaving two black pixels; 1 3 draws White at x 2; 0 0
    // ends the row; 5 0 is five Red, of which three fit; 0 1 ends the picture.
    s.pixels = {0, 2, 2, 0, 1, 3, 0, 0, 5, 0, 0, 1};
    add("RLE8 delta and clipped run", s, {Red, Red, Red, Black, Black, White});
    return cases;
}

TEST(BmpDecode, HeaderKindsAndBitDepths) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const Bytes file = encode(c.spec);
        RgbImage image;
        ASSERT_EQ(decodeBmp(file.data(), file.size(), image), BmpError::None);
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels, expectedRgb(3, 2, c.picture));
    }
}

TEST(BmpDecode, MatchesTheGamesOwnWriter) {
    // 5 x 3: rows of 15 bytes padded to 16 in the file.
    Picture pic;
    for (uint32_t i = 0; i < 15; ++i) pic.push_back(i * 0x0a1317);
    Bytes top;
    // top holds r, g, b with the top row first; matching the bottom-up expectedRgb holds only if
    // encodeBmp24 reads its rows in that order.
    for (uint32_t c : pic) top.insert(top.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    const Bytes file = writers::encodeBmp24(5, 3, top.data());
    RgbImage image;
    ASSERT_EQ(decodeBmp(file.data(), file.size(), image), BmpError::None);
    EXPECT_EQ(image.pixels, expectedRgb(5, 3, pic));
}

// A valid 2 x 2 picture at 8 bpp, for the refusal cases to break.
BmpSpec goodPalettePicture() {
    BmpSpec s;
    s.width = 2;
    s.height = 2;
    s.bitCount = 8;
    s.palette = {Red, Green};
    s.pixels = {0, 1, 0, 0, 1, 0, 0, 0};
    return s;
}

TEST(BmpDecode, RefusesMalformedFiles) {
    struct Case {
        const char* name;
        Bytes file;
        BmpError error;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, const BmpSpec& s, BmpError e) {
        cases.push_back({name, encode(s), e});
    };
    {
        RgbImage probe;
        // The base picture decodes, so each refusal below comes from what its case changes.
        const Bytes good = encode(goodPalettePicture());
        ASSERT_EQ(decodeBmp(good.data(), good.size(), probe), BmpError::None);
    }
    BmpSpec s = goodPalettePicture();
    // Size 0 still writes 40 bytes and 64 pads to 64, so the stated size alone brings the refusal.
    for (uint32_t size : {108u, 124u, 64u, 0u}) {
        s.headerSize = size;
        add("header size other than 12 or 40", s, BmpError::UnknownFormat);
    }
    s = goodPalettePicture();
    // One byte short of two 4-byte rows; the image-size field shrinks with it.
    s.pixels.resize(7);
    add("pixel rows cut short", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.pixels = {0, 7, 0, 0, 1, 0, 0, 0};
    add("palette index beyond the palette", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.width = 0x7fffffff;
    s.height = 0x7fffffff;
    add("width times height overflows", s, BmpError::ConversionError);
    // Height back to 2, so only the width is wrong.
    s.width = -2;
    s.height = 2;
    add("negative width", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.bitCount = 7;
    add("bit count 7", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.compression = 4;
    add("embedded JPEG", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.bitCount = 16;
    s.compression = 3;
    s.masks = {0x7c00, 0x0360, 0x001f};  // a hole in the green mask
    s.palette.clear();
    add("bit-field mask with a hole", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.compression = 1;
    // Run of 2 Red, end of row, run of 2 Green: both rows are drawn, yet with no 0 1 end marker
    // the stream is refused.
    s.pixels = {2, 0, 0, 0, 2, 1};
    add("run-length stream ends before the picture", s, BmpError::ConversionError);
    // A literal of eight indices with only 0 1 after it.
    s.pixels = {0, 8, 0, 1};
    add("run-length literal past the end", s, BmpError::ConversionError);
    s = goodPalettePicture();
    s.compression = 1;
    s.height = -2;
    add("top-down run-length picture", s, BmpError::ConversionError);

    Bytes file = encode(goodPalettePicture());
    // Bytes 10 and 11 hold the low half of the pixel offset, 62 before; they become 0xfff0, 65520,
    // in a 70-byte file.
    file[10] = 0xf0;  // pixel offset far past the end
    file[11] = 0xff;
    cases.push_back({"pixel offset outside the file", file, BmpError::ConversionError});
    file = encode(goodPalettePicture());
    // Bytes 46 and 47 are the colours-used field, 32 bytes into the info header; 0 1 makes 256
    // entries, 1024 bytes, in a file zero-padded to 154.
    file[46] = 0;  // 256 palette entries claimed; the file holds 2 and the pixels
    file[47] = 1;
    file.resize(14 + 40 + 100);
    cases.push_back({"palette beyond the file", file, BmpError::ConversionError});
    file = encode(goodPalettePicture());
    // Thirty bytes keep the file header and only 16 bytes of the info header.
    file.resize(30);
    cases.push_back({"info header cut short", file, BmpError::ConversionError});
    // An empty buffer counts as an open failure, a bare signature as an unknown format.
    cases.push_back({"empty", Bytes{}, BmpError::OpenFailed});
    cases.push_back({"only the file signature", Bytes{'B', 'M'}, BmpError::UnknownFormat});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage image;
        image.width = 77;
        EXPECT_EQ(decodeBmp(c.file.data(), c.file.size(), image), c.error);
        EXPECT_EQ(image.width, 77) << "the output is only written on success";
    }
}

// Each header claims 8192 x 8192 while the file stays under 2000 bytes, so the claimed size must
// be checked against the data before any output buffer is made.
TEST(BmpDecode, RefusesPicturesLargerThanTheFileBeforeAllocatingThem) {
    // Headers claiming 8192 x 8192 (192 MiB of RGB) over a few bytes of pixel data.
    std::vector<std::pair<const char*, BmpSpec>> cases;
    BmpSpec s = goodPalettePicture();
    s.width = 8192;
    s.height = 8192;
    cases.emplace_back("8 bpp rows", s);
    // At 1 bpp a row still needs 1024 bytes, far more than the eight present.
    s.bitCount = 1;
    cases.emplace_back("1 bpp rows", s);
    s.bitCount = 24;
    s.palette.clear();
    s.fileHeader = false;
    cases.emplace_back("24 bpp rows without the file header", s);
    s = goodPalettePicture();
    s.width = 8192;
    s.height = 8192;
    s.compression = 1;
    s.pixels = {4, 1, 0, 0, 4, 0};  // two rows of runs, then the stream stops
    cases.emplace_back("RLE8 stream without its end", s);
    s.pixels = {4, 1, 0, 0, 2, 9, 0, 1};  // palette index 9 of 2
    cases.emplace_back("RLE8 run beyond the palette before the end marker", s);
    s.bitCount = 4;
    s.compression = 2;
    s.pixels = {0, 6, 0x01, 0x10};  // a literal of six nibbles holding two bytes
    cases.emplace_back("RLE4 literal past the end", s);

    for (const auto& [name, header] : cases) {
        SCOPED_TRACE(name);
        const Bytes file = encode(header);
        // Holds the premise that each file really is small.
        ASSERT_LT(file.size(), 2000u);
        RgbImage image;
        // Reset and watched only around decodeBmp, so the 64 KiB ceiling applies to the decoder
        // alone.
        largestAllocation = 0;
        watchingAllocations = true;
        const BmpError error = decodeBmp(file.data(), file.size(), image);
        watchingAllocations = false;
        EXPECT_EQ(error, BmpError::ConversionError);
        // A buffer of the claimed 192 MiB would break this bound, while small working buffers fit
        // under it.
        EXPECT_LT(largestAllocation.load(), size_t(64 * 1024));
    }
}

// Records every message box the loaders raise and answers Ok; each test gets a fresh temporary
// folder.
class BmpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::MessageAnswer::Ok;
        });
    }
    void TearDown() override { platform::setMessageBoxHandler({}); }
    testsupport::TempDir dir;
    std::vector<platform::MessageBoxRequest> boxes;
};

// Each file that fails to decode raises one box captioned Error: the open-failure text puts the
// path before a newline, the other two after one.
TEST_F(BmpFileTest, MessagesForFilesThatDoNotDecode) {
    BmpSpec wrongHeader = goodPalettePicture();
    wrongHeader.headerSize = 108;
    Bytes truncated = encode(goodPalettePicture());
    // Dropping three bytes cuts into the last pixel row, a conversion error rather than an unknown
    // format.
    truncated.resize(truncated.size() - 3);
    struct Case {
        const char* file;
        Bytes bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty.bmp", {}, "Failed to open DIB file " + dir.file("empty.bmp") + ".\n"},
        {"v4.bmp", encode(wrongHeader), "Unknown DIB file format.\n" + dir.file("v4.bmp")},
        {"short.bmp", truncated, "Image file conversion error.\n" + dir.file("short.bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        const std::string path = dir.write(c.file, c.bytes);
        EXPECT_FALSE(loadBmp(path.c_str()));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, "Error");
    }
}

// A missing file or a null path returns nothing with no box, unlike an empty file, which gets the
// open-failure box.
TEST_F(BmpFileTest, MissingFileAndNullPathGiveNothingSilently) {
    EXPECT_FALSE(loadBmp(dir.file("nowhere.bmp").c_str()));
    EXPECT_FALSE(loadBmp(nullptr));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(BmpFileTest, ReadsAFileFromDisk) {
    const std::string path = dir.write("pic.bmp", encode(goodPalettePicture()));
    std::optional<RgbImage> image = loadBmp(path.c_str());
    ASSERT_TRUE(image);
    // expectedRgb takes the picture top row first: Green Red over Red Green.
    EXPECT_EQ(image->pixels, expectedRgb(2, 2, {Green, Red, Red, Green}));
    // A folder opens for reading but holds no picture.
    EXPECT_FALSE(loadBmp(dir.path().c_str()));
    // The folder raises the same open-failure text as an empty file.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to open DIB file " + dir.path() + ".\n");
}

}  // namespace
