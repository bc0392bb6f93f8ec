#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>

#include "assets/gl_passes.h"
#include "frontend/frontend.h"
#include "frontend/screen_space.h"

namespace {

constexpr int CellsPerRow = 16;
constexpr float CellSize = 1.0f / CellsPerRow;  // in texture coordinates
constexpr int GlyphSetSize = 128;               // cells per glyph set; set 1 starts at cell 128
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 127;
constexpr int TextBufferSize = 256;             // 255 characters and the terminator
static_assert(FontListCount == 2 * GlyphSetSize, "two glyph sets fill the sheet");
static_assert(LastPrintable - FirstPrintable < GlyphSetSize, "printable codes fit one set");

// One list per cell: the glyph's quad (quad x quad units, lower-left corner at the current
// origin) followed by a move of `advance` to the right. A new rendering context has no lists:
// a build never deletes, deleteFonts does.
Font buildFont(float quad, float advance, const TextureSet& textures) {
    Font font;
    font.sheet = textures[names::FontSheet];
    font.mask = textures[names::FontMask];
    const GLuint base = glGenLists(FontListCount);
    if (base == 0) return font;
    for (int n = 0; n < FontListCount; ++n) {
        const float cx = static_cast<float>(n % CellsPerRow) / CellsPerRow;
        const float cy = static_cast<float>(n / CellsPerRow) / CellsPerRow;
        glNewList(base + n, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, 1 - cy - CellSize);
        glVertex2f(0, 0);
        glTexCoord2f(cx + CellSize, 1 - cy - CellSize);
        glVertex2f(quad, 0);
        glTexCoord2f(cx + CellSize, 1 - cy);
        glVertex2f(quad, quad);
        glTexCoord2f(cx, 1 - cy);
        glVertex2f(0, quad);
        glEnd();
        glTranslatef(advance, 0, 0);
        glEndList();
    }
    font.base = base;
    return font;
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

// Both passes call the same lists from the same origin: the mask darkens the area under each
// glyph, then the glyph sheet adds the letters.
void printText(const Font& font, int x, int y, int set, const char* format, ...) {
    if (format == nullptr) return;
    char text[TextBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    // Cell offsets inside the chosen set; characters without a glyph are left out.
    GLubyte cells[TextBufferSize];
    GLsizei count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const int c = static_cast<signed char>(*p);
        if (c >= FirstPrintable && c <= LastPrintable) {
            cells[count++] = static_cast<GLubyte>(c - FirstPrintable);
        }
    }
    if (set > 1) set = 1;
    if (set < 0) set = 0;
    const bool drawable = font.base != 0 && count > 0;

    glpass::screen();
    glEnable(GL_BLEND);
    const ScreenSpace screen;
    glListBase(font.base + GlyphSetSize * set);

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
