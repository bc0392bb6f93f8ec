#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "render/textures.h"
#include "display.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "gl_canvas.h"

namespace {

using testsupport::GlCanvas;

// Cell of character c in glyph set `set`.
int cellOf(char c, int set) {
    return c - 32 + 128 * set;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas = std::make_unique<GlCanvas>();
        ASSERT_TRUE(canvas->ok());
        textures.textureIds[names::FontSheet] = testsupport::cellCodedGlyphSheet();
        // The mask keeps everything.
        textures.textureIds[names::FontMask] = testsupport::solidTexture(255, 255, 255);
        // Lists on both sides of the fonts' blocks: calling either paints the whole screen.
        sentinelBefore = makeSentinel();
        buildFonts(fonts, textures);
        sentinelAfter = makeSentinel();
        canvas->clear();
    }
    void TearDown() override {
        deleteFonts(fonts);
        canvas.reset();
    }

    static GLuint makeSentinel() {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glBegin(GL_QUADS);
        glVertex2f(-1000, -1000);
        glVertex2f(1000, -1000);
        glVertex2f(1000, 1000);
        glVertex2f(-1000, 1000);
        glEnd();
        glEndList();
        return list;
    }

    // Cell drawn at (x, y): the red channel of the coded sheet.
    int cellAt(int x, int y) const { return canvas->pixel(x, y).r; }

    // Number of pixels of row y that are not black.
    int litPixels(int y) const {
        int n = 0;
        for (const auto& p : canvas->row(y)) n += (p.r | p.g | p.b) != 0;
        return n;
    }

    std::unique_ptr<GlCanvas> canvas;
    TextureSet textures;
    Fonts fonts;
    GLuint sentinelBefore = 0, sentinelAfter = 0;
};

TEST_F(FontTest, FormattedDigitLandsOneAdvanceRight) {
    printText(fonts.smallFont, 100, 50, 0, "%2i", 7);
    // The space is blank; the 7's 16 x 16 quad covers pixels 110..125 by 50..65.
    EXPECT_EQ(cellAt(110, 50), cellOf('7', 0));
    EXPECT_EQ(cellAt(125, 65), cellOf('7', 0));
    EXPECT_EQ(cellAt(109, 58), 0);
    EXPECT_EQ(cellAt(126, 58), 0);
    EXPECT_EQ(cellAt(118, 49), 0);
    EXPECT_EQ(cellAt(118, 66), 0);
    EXPECT_EQ(litPixels(58), 16);
}

TEST_F(FontTest, FontsDifferInQuadAndAdvance) {
    struct Case {
        bool large;
        int quad, advance;
    };
    for (const Case& c : {Case{false, 16, 10}, Case{true, 20, 14}}) {
        SCOPED_TRACE(c.large ? "large" : "small");
        canvas->clear();
        printText(c.large ? fonts.largeFont : fonts.smallFont, 100, 50, 0, "77");
        const int y = 50 + c.quad / 2;
        // Where the two quads overlap the glyphs add up.
        EXPECT_EQ(cellAt(100, y), cellOf('7', 0));
        EXPECT_EQ(cellAt(100 + c.advance, y), 2 * cellOf('7', 0));
        EXPECT_EQ(cellAt(100 + c.quad - 1, y), 2 * cellOf('7', 0));
        EXPECT_EQ(cellAt(100 + c.quad, y), cellOf('7', 0));
        EXPECT_EQ(cellAt(100 + c.advance + c.quad - 1, y), cellOf('7', 0));
        EXPECT_EQ(cellAt(100 + c.advance + c.quad, y), 0);
        EXPECT_EQ(cellAt(102, 50 + c.quad - 1), cellOf('7', 0));
        EXPECT_EQ(cellAt(102, 50 + c.quad), 0);
    }
}

TEST_F(FontTest, GlyphSetAboveOneCountsAsOne) {
    const struct {
        int set, expected;
    } cases[] = {{0, cellOf('A', 0)}, {1, cellOf('A', 1)}, {5, cellOf('A', 1)}, {-3, cellOf('A', 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        canvas->clear();
        printText(fonts.smallFont, 100, 50, c.set, "A");
        EXPECT_EQ(cellAt(105, 58), c.expected);
    }
}

TEST_F(FontTest, EmptyTextDrawsNothingAndRestoresTheMatrices) {
    canvas->clear(0.25f, 0.5f, 0.75f);
    const testsupport::Rgb before = canvas->pixel(105, 58);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);

    printText(fonts.smallFont, 100, 50, 0, "%s", "");

    const testsupport::Rgb after = canvas->pixel(105, 58);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), textures[names::FontSheet]);
    GLfloat projectionAfter[16], modelViewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(projectionAfter[i], projection[i]);
        EXPECT_EQ(modelViewAfter[i], modelView[i]);
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Text sets up the state it draws with: after whatever an earlier pass left, and over a scene
// that fills the depth buffer close to the eye, the same pixels appear.
TEST_F(FontTest, DrawsTheSameWhateverStateItFinds) {
    auto print = [&] {
        printText(fonts.smallFont, 100, 50, 1, "Lap %i", 7);
        printText(fonts.largeFont, 300, 150, 0, "%2i", 42);
    };
    print();
    const auto smallRow = canvas->row(58), largeRow = canvas->row(160);
    ASSERT_EQ(litPixels(58), 36 + 16);  // "Lap" in three overlapping quads, "7" past a blank

    canvas->clear();
    canvas->fillDepth(0);
    testsupport::disturbGlState();
    print();
    for (const auto& [y, expected] : {std::pair{58, &smallRow}, std::pair{160, &largeRow}}) {
        const auto row = canvas->row(y);
        for (size_t x = 0; x < row.size(); ++x) {
            ASSERT_EQ(row[x].r, (*expected)[x].r) << "at " << x << ", " << y;
            ASSERT_EQ(row[x].g, (*expected)[x].g) << "at " << x << ", " << y;
            ASSERT_EQ(row[x].b, (*expected)[x].b) << "at " << x << ", " << y;
        }
    }
}

// The mask pass multiplies the screen under each glyph before the sheet adds the glyph: with
// a black mask, a grey screen turns black under the quad and shows the glyph alone there.
TEST_F(FontTest, MaskClearsTheGlyphsQuadBeforeTheSheetAdds) {
    TextureSet masked = textures;
    masked.textureIds[names::FontMask] = testsupport::solidTexture(0, 0, 0);
    Fonts maskedFonts;
    buildFonts(maskedFonts, masked);
    canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    printText(maskedFonts.smallFont, 100, 50, 0, "7");
    deleteFonts(maskedFonts);
    const testsupport::Rgb inside = canvas->pixel(108, 58), outside = canvas->pixel(120, 58);
    EXPECT_EQ(inside.r, cellOf('7', 0));
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(outside.g, 128);
}

TEST_F(FontTest, NullFormatDrawsNothing) {
    printText(fonts.smallFont, 100, 50, 0, nullptr);
    printText(fonts.largeFont, 100, 50, 1, nullptr);
    EXPECT_EQ(litPixels(58), 0);
}

TEST_F(FontTest, CharactersWithoutGlyphsAreSkipped) {
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        canvas->clear();
        // Control codes, DEL's neighbours above 127 and the top of the byte range.
        printText(fonts.smallFont, 100, 50, set, "\x01\x1f%c\x80\xc8\xff", '7');
        EXPECT_EQ(cellAt(100, 58), cellOf('7', set));
        EXPECT_EQ(cellAt(115, 58), cellOf('7', set));
        EXPECT_EQ(litPixels(58), 16);
        EXPECT_EQ(litPixels(300), 0);  // no list outside the font's block was called
    }
    // 127 is the last code with a glyph.
    canvas->clear();
    printText(fonts.smallFont, 100, 50, 1, "\x7f");
    EXPECT_EQ(cellAt(105, 58), cellOf('\x7f', 1));
}

TEST_F(FontTest, LongTextIsCutAt255Characters) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += static_cast<char>('A' + i % 26);
    // Character i starts at -2400 + 10 i: characters 250..255 fall on 100..150.
    printText(fonts.smallFont, -2400, 50, 0, "%s", text.c_str());
    for (int i = 250; i <= 254; ++i) {
        SCOPED_TRACE(i);
        // Pixels 6..9 units into a character belong to it alone.
        EXPECT_EQ(cellAt(-2400 + 10 * i + 8, 58), cellOf(text[i], 0));
    }
    EXPECT_EQ(cellAt(-2400 + 10 * 255 + 8, 58), 0);
    // Lit from the left edge to the end of character 254's quad.
    EXPECT_EQ(litPixels(58), -2400 + 10 * 254 + 16);
}

// A batch draws its lines as printText draws them one by one, wherever they do not overlap;
// pieces of one line that fill each other's blanks make the whole line.
TEST_F(FontTest, BatchDrawsWhatPrintTextDraws) {
    const auto printLines = [&] {
        printText(fonts.smallFont, 100, 50, 1, "Lap %i", 7);
        printText(fonts.smallFont, 100, 50, 0, "      *%2i", 42);
        printText(fonts.smallFont, 100, 80, 0, "%s", "A\x01B");
    };
    const auto batchLines = [&] {
        TextBatch batch(fonts.smallFont);
        batch.add(100, 50, 1, "Lap %i", 7);
        batch.add(100, 50, 0, "      *%2i", 42);
        batch.add(100, 80, 0, "%s", "A\x01B");
        batch.draw();
    };
    printLines();
    const auto first = canvas->row(58), second = canvas->row(88);
    ASSERT_GT(litPixels(58), 0);
    ASSERT_GT(litPixels(88), 0);
    canvas->clear();
    testsupport::disturbGlState();
    batchLines();
    for (const auto& [y, expected] : {std::pair{58, &first}, std::pair{88, &second}}) {
        const auto row = canvas->row(y);
        for (size_t x = 0; x < row.size(); ++x) ASSERT_EQ(row[x].r, (*expected)[x].r) << "at " << x << ", " << y;
    }
}

TEST_F(FontTest, BatchMasksBeforeItAddsAndLeavesBlanksOut) {
    TextureSet masked = textures;
    masked.textureIds[names::FontMask] = testsupport::solidTexture(0, 0, 0);
    Fonts maskedFonts;
    buildFonts(maskedFonts, masked);
    canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    TextBatch batch(maskedFonts.smallFont);
    batch.add(100, 50, 0, " 7");
    batch.draw();
    deleteFonts(maskedFonts);
    // The black mask clears under the 7 only: the blank before it is not drawn at all.
    EXPECT_EQ(canvas->pixel(118, 58).r, cellOf('7', 0));
    EXPECT_EQ(canvas->pixel(118, 58).g, 0);
    EXPECT_EQ(canvas->pixel(105, 58).g, 128);
}

TEST_F(FontTest, BatchKeepsToItsRoomAndNeedsABuiltFont) {
    std::string text(TextBatch::MaxGlyphs + 20, 'A');
    {
        // Glyphs past the room are left out: the line ends after MaxGlyphs characters.
        TextBatch batch(fonts.smallFont);
        batch.add(-1000, 50, 0, "%s", text.c_str());
        batch.draw();
    }
    EXPECT_EQ(litPixels(58), -1000 + 10 * (TextBatch::MaxGlyphs - 1) + 16);
    canvas->clear();
    const Font unbuilt;
    TextBatch none(unbuilt);
    none.add(100, 50, 0, "7");
    none.add(100, 50, 0, nullptr);
    none.draw();
    EXPECT_EQ(litPixels(58), 0);
}

TEST_F(FontTest, DeleteReleasesTheListsAndRebuildWorks) {
    const uint32_t base = fonts.smallFont.base;
    ASSERT_NE(base, 0u);
    EXPECT_TRUE(glIsList(base));
    EXPECT_TRUE(glIsList(base + 255));
    deleteFonts(fonts);
    EXPECT_EQ(fonts.smallFont.base, 0u);
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
    // Printing without a font draws nothing; rebuilding brings the text back.
    printText(fonts.smallFont, 100, 50, 0, "7");
    EXPECT_EQ(litPixels(58), 0);
    buildFonts(fonts, textures);
    printText(fonts.smallFont, 100, 50, 0, "7");
    EXPECT_EQ(cellAt(105, 58), cellOf('7', 0));
}

}  // namespace
