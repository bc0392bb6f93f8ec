#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "assets/picture.h"
#include "render/textures.h"
#include "pictures.h"

namespace {

using pictures::Picture;

// Baking takes a few seconds: every test shares one set.
const std::vector<Picture>& baked() {
    static const std::vector<Picture> all = pictures::bakeAll(true);
    return all;
}

// Channel k of the pixel at column x, row y from the top, as 0..1.
double channel(const Picture& p, int x, int y, int k) {
    return p.rgb[(static_cast<size_t>(y) * p.width + x) * 3 + k] / 255.0;
}
double luminance(const Picture& p, int x, int y) {
    return 0.3 * channel(p, x, y, 0) + 0.59 * channel(p, x, y, 1) + 0.11 * channel(p, x, y, 2);
}
// The pixel under a point given in a picture's design units (y down) when the picture is a
// design of dw x dh units stretched over it.
double luminanceAt(const Picture& p, double x, double y, double dw, double dh) {
    int px = std::clamp(static_cast<int>(x / dw * p.width), 0, p.width - 1);
    int py = std::clamp(static_cast<int>(y / dh * p.height), 0, p.height - 1);
    return luminance(p, px, py);
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// All 81 files exist and the game's own loader decodes each to the baker's picture (slots
// 50..54 come from the track baker).
TEST(Pictures, EverySlotDecodesWithTheGamesLoader) {
    for (int slot = 0; slot < names::TextureSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const std::string path = names::texturePath(slot);
        std::optional<RgbImage> image = loadBmp(path.c_str());
        ASSERT_TRUE(image.has_value());
        ASSERT_GT(image->width, 0);
        ASSERT_GT(image->height, 0);
        if (slot >= names::FirstTrackPicture && slot <= names::LastTrackPicture) continue;
        const Picture& p = baked()[slot];
        ASSERT_EQ(image->width, p.width);
        ASSERT_EQ(image->height, p.height);
        // The loader keeps the file's bottom-up rows; the baker's rows run top down.
        const size_t row = static_cast<size_t>(p.width) * 3;
        for (int y = 0; y < p.height; ++y)
            ASSERT_EQ(std::memcmp(&image->pixels[row * y], &p.rgb[row * (p.height - 1 - y)], row), 0) << "row " << y;
    }
}

// Every picture goes through mipmap building or, for the sky, straight to the GL: all sides
// are powers of two, and the unfiltered sky faces are large enough not to look blocky.
TEST(Pictures, SizesArePowersOfTwo) {
    for (int slot = 0; slot < names::TextureSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const Picture& p = baked()[slot];
        EXPECT_TRUE(powerOfTwo(p.width) && powerOfTwo(p.height)) << p.width << " x " << p.height;
        EXPECT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height * 3);
    }
    for (int face = 1; face <= 5; ++face) {
        EXPECT_GE(baked()[face].width, 1024);
        EXPECT_GE(baked()[face].height, 1024);
    }
}

// In every masked pair the picture adds nothing where the mask lets the beneath show.
TEST(Pictures, MaskedPicturesAreBlackWhereTheMaskIsOpen) {
    const struct {
        int mask, picture;
    } pairs[] = {{40, 0}, {6, 7}, {8, 9}, {70, 69}, {72, 71}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.picture);
        const Picture& m = baked()[pair.mask];
        const Picture& p = baked()[pair.picture];
        ASSERT_EQ(m.width, p.width);
        ASSERT_EQ(m.height, p.height);
        int open = 0, leaks = 0;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (channel(m, x, y, 0) == 1.0) {
                    ++open;
                    leaks += luminance(p, x, y) > 0;
                }
        EXPECT_GT(open, 0);
        EXPECT_EQ(leaks, 0);
    }
}

// The font sheet: 16 x 16 cells; characters 33..126 of both sets hold a glyph whose ink
// stays within the small font's 10-unit advance, covered by the mask.
class FontSheet : public ::testing::Test {
protected:
    const Picture& sheet = baked()[0];
    const Picture& mask = baked()[40];
    int cellSize() const { return sheet.width / pictures::FontCells; }

    struct Ink {
        int pixels = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
        double r = 0, g = 0, b = 0;  // mean colour of the ink
    };
    Ink ink(int c, int set) const {
        const int cell = pictures::fontCell(c, set), n = cellSize();
        const int x0 = (cell % pictures::FontCells) * n, y0 = (cell / pictures::FontCells) * n;
        Ink k;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (luminance(sheet, x0 + x, y0 + y) > 0.25) {
                    ++k.pixels;
                    k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
                    k.r += channel(sheet, x0 + x, y0 + y, 0), k.g += channel(sheet, x0 + x, y0 + y, 1);
                    k.b += channel(sheet, x0 + x, y0 + y, 2);
                }
        if (k.pixels) k.r /= k.pixels, k.g /= k.pixels, k.b /= k.pixels;
        return k;
    }
};

TEST_F(FontSheet, PrintableCharactersHoldGlyphsThatFitTheAdvance) {
    ASSERT_EQ(sheet.width, sheet.height);
    const int n = cellSize();
    for (int set = 0; set < 2; ++set)
        for (int c = 33; c < 127; ++c) {
            SCOPED_TRACE(std::string("set ") + std::to_string(set) + " char '" + static_cast<char>(c) + "'");
            Ink k = ink(c, set);
            ASSERT_GT(k.pixels, 0);
            // Small font: a 16-unit cell advances 10 units, so ink past 10/16 of the cell
            // would run into the next character.
            EXPECT_LT(k.right, n * 10 / 16);
            EXPECT_GE(k.left, 1);
            if (set == 0) EXPECT_NEAR(k.r, k.b, 0.2);  // white numbers
            else EXPECT_GT(k.r, k.b + 0.4);           // orange labels
        }
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(ink(' ', set).pixels, 0);
        EXPECT_EQ(ink(127, set).pixels, 0);
    }
}

// In set 0 '*' and '#' are the clock separators ':' and '.'; set 1 keeps the real signs.
TEST_F(FontSheet, ClockSeparatorsInTheNumberSet) {
    const int n = cellSize();
    Ink colon = ink('*', 0), dot = ink('#', 0), zero = ink('0', 0);
    // ':' spans from about the digits' middle to their baseline, with a gap between its dots.
    EXPECT_EQ(colon.bottom, zero.bottom);
    EXPECT_GT(colon.top, zero.top + n / 8);
    EXPECT_LT(colon.right - colon.left, n / 4);
    // '.' sits on the baseline only.
    EXPECT_EQ(dot.bottom, zero.bottom);
    EXPECT_GT(dot.top, zero.bottom - n / 6);
    // The label set draws an asterisk and a hash.
    EXPECT_LT(ink('*', 1).bottom, zero.bottom - n / 8);
    EXPECT_GT(ink('#', 1).pixels, 2 * colon.pixels);
}

TEST_F(FontSheet, MaskDarkensUnderEveryGlyphAndNowhereElse) {
    ASSERT_EQ(mask.width, sheet.width);
    int uncovered = 0, outline = 0;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            if (luminance(sheet, x, y) > 0.25 && channel(mask, x, y, 0) > 0.1) ++uncovered;
            if (channel(mask, x, y, 0) < 0.5 && luminance(sheet, x, y) == 0) ++outline;
        }
    EXPECT_EQ(uncovered, 0);
    EXPECT_GT(outline, 0);  // the dark outline around the glyphs
    // Empty cells leave the background untouched.
    const int cell = pictures::fontCell(' ', 0), n = cellSize();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) ASSERT_EQ(channel(mask, (cell % 16) * n + x, (cell / 16) * n + y, 0), 1.0);
}

// The needle quad points along its +y axis and is turned by 150 - 8 x speed degrees, so it
// points at 240 - 8 x speed degrees: the dial's ticks must lie along those directions.
TEST(Pictures, DialScaleMatchesTheNeedle) {
    const Picture& dial = baked()[7];
    const Picture& dialMask = baked()[6];
    auto at = [&](const Picture& p, double speed, double radius) {
        double a = (240 - 8 * speed) * M_PI / 180;
        return luminanceAt(p, 100 + radius * std::cos(a), 100 - radius * std::sin(a), 200, 200);
    };
    for (double speed : {0.0, 2.0, 10.0, 18.0}) {
        SCOPED_TRACE(speed);
        EXPECT_GT(at(dial, speed, 80), 0.6);       // a white tick
        EXPECT_LT(at(dialMask, speed, 80), 0.1);   // drawn opaque
        EXPECT_LT(at(dial, speed + 0.5, 80), 0.3); // dark glass between ticks
    }
    EXPECT_GT(at(dial, 22, 80), 0.3);  // orange ticks from 20 up
    // Nothing beyond the ends of the scale.
    EXPECT_LT(at(dial, -2, 80), 0.3);
    EXPECT_LT(at(dial, 27, 80), 0.3);

    const Picture& needle = baked()[9];
    auto needleAt = [&](double x, double y) { return luminanceAt(needle, x + 10, 70 - y, 20, 75); };
    EXPECT_GT(needleAt(0, 60), 0.4);
    EXPECT_GT(needleAt(0, 20), 0.4);
    EXPECT_EQ(needleAt(-8, 40), 0);
    EXPECT_EQ(needleAt(8, 40), 0);
}

// The 3D car turns beneath the car-select background around menu point (524, 343): that
// part of the screen shows through the mask and the picture adds at most a dim glow there.
TEST(Pictures, CarSelectLeavesThePreviewOpen) {
    const Picture& mask = baked()[21];
    const Picture& picture = baked()[22];
    for (double y = 262; y <= 430; y += 12)
        for (double x = 396; x <= 684; x += 12) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            ASSERT_GT(luminanceAt(mask, x, y, 800, 600), 0.95);
            ASSERT_LT(luminanceAt(picture, x, y, 800, 600), 0.25);
        }
    // The rating panel on the left is covered.
    EXPECT_LT(luminanceAt(mask, 150, 230, 800, 600), 0.05);
}

// Values the game prints in orange or white must land on dark fields of their background.
TEST(Pictures, PrintedValuesLandOnDarkFields) {
    const struct {
        int slot;
        int x, y;  // print origin, screen space with y up
        int characters, quad, advance;
        double dw, dh;  // the picture's design size
    } prints[] = {
        {11, 280, 470, 8, 16, 10, 800, 600},  // resolution "1024x768"
        {11, 285, 470, 7, 16, 10, 800, 600},  // "640x480"
        {11, 290, 437, 6, 16, 10, 800, 600},  // colour depth
        {11, 290, 401, 6, 16, 10, 800, 600},  // depth buffer
        {11, 575, 470, 3, 16, 10, 800, 600},  // sound "NO" / "YES"
        {11, 575, 437, 3, 16, 10, 800, 600},  // music
        {11, 330, 265, 2, 16, 10, 800, 600},  // mouse sensitivity
        // Results banner at (144, 236), 512 x 128; the place number's second cell.
        {64, 415 - 144 + 14, 270 - 236, 1, 20, 14, 512, 128},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(std::to_string(p.slot) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        const Picture& pic = baked()[p.slot];
        const double screenH = p.dh;
        // Ink lies in the middle of each cell's advance and the middle rows of the quad.
        for (int i = 0; i < p.characters; ++i)
            for (double fx = 0.2; fx <= 0.6; fx += 0.1)
                for (double fy = 0.25; fy <= 0.75; fy += 0.125) {
                    double x = p.x + i * p.advance + fx * p.quad, y = screenH - (p.y + fy * p.quad);
                    EXPECT_LT(luminanceAt(pic, x, y, p.dw, p.dh), 0.12) << "x " << x << " y " << y;
                }
    }
}

// The sky box faces join without seams and carry the horizon at the middle of the sides.
TEST(Pictures, SkyFacesJoinAndKeepTheHorizonAtMidHeight) {
    const auto& s = baked();
    // Across a seam neighbouring texels differ no more than neighbours inside a face do
    // (hard edges such as the hill tops differ by a row here and there, so compare means).
    auto meanStep = [](const Picture& a, int ax, bool aFlip, const Picture& b, int bx, bool rows) {
        double sum = 0;
        const int n = rows ? a.width : a.height;
        for (int i = 0; i < n; ++i) {
            int ia = aFlip ? n - 1 - i : i;
            sum += rows ? std::abs(luminance(a, ia, ax) - luminance(b, i, bx))
                        : std::abs(luminance(a, ax, ia) - luminance(b, bx, i));
        }
        return sum / n;
    };
    // Side faces in turn 1 (-z), 5 (+x), 2 (+z), 4 (-x): each one's right column meets the
    // next one's left column.
    const int ring[] = {1, 5, 2, 4, 1};
    for (int i = 0; i < 4; ++i) {
        const Picture& a = s[ring[i]];
        const Picture& b = s[ring[i + 1]];
        SCOPED_TRACE(std::to_string(ring[i]) + " -> " + std::to_string(ring[i + 1]));
        const double inside = meanStep(a, a.width - 2, false, a, a.width - 1, false);
        EXPECT_LT(meanStep(a, a.width - 1, false, b, 0, false), 2 * inside + 0.001);
    }
    // The top face's upper row (toward -z) meets face 1's top row, reversed along x.
    const Picture& top = s[3];
    const Picture& north = s[1];
    EXPECT_LT(meanStep(north, 0, true, top, 0, true), 2 * meanStep(top, 0, false, top, 1, true) + 0.001);
    // Above the middle row lies blue sky, below it the darker far land.
    for (int face : {1, 2, 4, 5}) {
        const Picture& p = s[face];
        double skyBlue = 0, land = 0, sky = 0;
        for (int x = 0; x < p.width; x += 8) {
            skyBlue += channel(p, x, p.height / 8, 2) - channel(p, x, p.height / 8, 0);
            sky += luminance(p, x, p.height / 4);
            land += luminance(p, x, p.height * 3 / 4);
        }
        EXPECT_GT(skyBlue, 0) << face;
        EXPECT_GT(sky, land * 1.3) << face;
    }
}

// The fade layer must be black: the game draws it as dst x (picture + 1 - alpha).
TEST(Pictures, FadeLayerIsBlack) {
    const Picture& fade = baked()[28];
    EXPECT_TRUE(std::all_of(fade.rgb.begin(), fade.rgb.end(), [](uint8_t v) { return v == 0; }));
}

}  // namespace
