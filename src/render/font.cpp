#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

constexpr int CellsPerRow = 16;
constexpr float CellSize = 1.0f / CellsPerRow;  // in texture coordinates
constexpr int GlyphSetSize = 128;               // cells per glyph set; set 1 starts at cell 128
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 127;
constexpr int TextBufferSize = 256;             // 255 characters and the terminator
static_assert(FontListCount == 2 * GlyphSetSize, "two glyph sets fill the sheet");
static_assert(LastPrintable - FirstPrintable < GlyphSetSize, "printable codes fit one set");

// The four corners (s, t, x, y) of cell n's quad, counter-clockwise from the lower left, the
// quad `quad` units square with its lower-left corner at (x, y).
void glyphCorners(int n, float quad, float x, float y, float out[16]) {
    const float cx = static_cast<float>(n % CellsPerRow) / CellsPerRow;
    const float cy = static_cast<float>(n / CellsPerRow) / CellsPerRow;
    const float corners[16] = {cx,            1 - cy - CellSize, x,        y,
                               cx + CellSize, 1 - cy - CellSize, x + quad, y,
                               cx + CellSize, 1 - cy,            x + quad, y + quad,
                               cx,            1 - cy,            x,        y + quad};
    std::copy(corners, corners + 16, out);
}

// One list per cell: the glyph's quad (quad x quad units, lower-left corner at the current
// origin) followed by a move of `advance` to the right. A new rendering context has no lists:
// a build never deletes, deleteFonts does.
Font buildFont(float quad, float advance, const TextureSet& textures) {
    Font font;
    font.sheet = textures[names::FontSheet];
    font.mask = textures[names::FontMask];
    font.quad = quad;
    font.advance = advance;
    const GLuint base = glGenLists(FontListCount);
    if (base == 0) return font;
    for (int n = 0; n < FontListCount; ++n) {
        float corners[16];
        glyphCorners(n, quad, 0, 0, corners);
        glNewList(base + n, GL_COMPILE);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(corners[4 * k], corners[4 * k + 1]);
            glVertex2f(corners[4 * k + 2], corners[4 * k + 3]);
        }
        glEnd();
        glTranslatef(advance, 0, 0);
        glEndList();
    }
    font.base = base;
    return font;
}

// The cells of the printable characters of `text` in glyph set `set` (clamped to 0..1), in
// order; returns how many.
int glyphCells(const char* text, int set, GLubyte* cells) {
    if (set > 1) set = 1;
    if (set < 0) set = 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const int c = static_cast<signed char>(*p);
        if (c >= FirstPrintable && c <= LastPrintable)
            cells[count++] = static_cast<GLubyte>(c - FirstPrintable + GlyphSetSize * set);
    }
    return count;
}

void deleteFont(Font& font) {
    if (font.base != 0) glDeleteLists(font.base, FontListCount);
    font = Font{};
}

}  // namespace

void buildFonts(Fonts& fonts, const TextureSet& textures) {
    fonts.smallFont = buildFont(16, 10, textures);
    fonts.largeFont = buildFont(20, 14, textures);
}

void deleteFonts(Fonts& fonts) {
    deleteFont(fonts.smallFont);
    deleteFont(fonts.largeFont);
}

namespace {

// The sheet cells of the formatted text in glyph set `set`; characters without a glyph are
// left out. Returns how many cells were written.
int formatCells(int set, GLubyte cells[TextBufferSize], const char* format, va_list args) {
    char text[TextBufferSize];
    std::vsnprintf(text, sizeof text, format, args);
    return glyphCells(text, set, cells);
}

}  // namespace

// Both passes call the same lists from the same origin: the mask darkens the area under each
// glyph, then the glyph sheet adds the letters.
void printText(const Font& font, int x, int y, int set, const char* format, ...) {
    if (format == nullptr) return;
    GLubyte cells[TextBufferSize];
    va_list args;
    va_start(args, format);
    const GLsizei count = formatCells(set, cells, format, args);
    va_end(args);
    const bool drawable = font.base != 0 && count > 0;

    glpass::screen();
    glEnable(GL_BLEND);
    const ScreenSpace screen;
    glListBase(font.base);

    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, font.mask);
    if (drawable) glCallLists(count, GL_UNSIGNED_BYTE, cells);

    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, font.sheet);
    if (drawable) glCallLists(count, GL_UNSIGNED_BYTE, cells);
}

void TextBatch::add(int x, int y, int set, const char* format, ...) {
    if (format == nullptr) return;
    GLubyte cells[TextBufferSize];
    va_list args;
    va_start(args, format);
    const int count = formatCells(set, cells, format, args);
    va_end(args);
    for (int i = 0; i < count && glyphs_ < MaxGlyphs; ++i) {
        // The blank cells of both sets.
        if (cells[i] % GlyphSetSize == 0) continue;
        const float left = static_cast<float>(x) + font_.advance * static_cast<float>(i);
        glyphCorners(cells[i], font_.quad, left, static_cast<float>(y), &corners_[glyphs_ * 16]);
        ++glyphs_;
    }
}

void TextBatch::draw(TextTint tint) const {
    if (font_.base == 0 || glyphs_ == 0) return;
    glpass::screen();
    glEnable(GL_BLEND);
    const ScreenSpace screen;
    constexpr GLsizei Stride = 4 * sizeof(float);
    glTexCoordPointer(2, GL_FLOAT, Stride, corners_);
    glVertexPointer(2, GL_FLOAT, Stride, corners_ + 2);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, font_.mask);
    glDrawArrays(GL_QUADS, 0, 4 * glyphs_);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(tint.red, tint.green, tint.blue, 1);
    glBindTexture(GL_TEXTURE_2D, font_.sheet);
    glDrawArrays(GL_QUADS, 0, 4 * glyphs_);
    glColor4f(1, 1, 1, 1);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
