#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>

#include "assets/assets.h"
#include "frontend/frontend.h"
#include "frontend/screen_space.h"

uint32_t smallFontBase = 0;
uint32_t largeFontBase = 0;

namespace {

constexpr int FontSheetSlot = 0;
constexpr int FontMaskSlot = 40;
constexpr int CellsPerRow = 16;
constexpr float CellSize = 1.0f / CellsPerRow;  // in texture coordinates
constexpr int GlyphSetSize = 128;               // cells per glyph set; set 1 starts at cell 128
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 127;
constexpr int TextBufferSize = 256;             // 255 characters and the terminator
static_assert(FontListCount == 2 * GlyphSetSize, "two glyph sets fill the sheet");
static_assert(LastPrintable - FirstPrintable < GlyphSetSize, "printable codes fit one set");

// One list per cell: the glyph's quad (quad x quad units, lower-left corner at the current
// origin) followed by a move of `advance` to the right.
uint32_t buildFont(float quad, float advance) {
    const GLuint base = glGenLists(FontListCount);
    if (base == 0) return 0;
    glBindTexture(GL_TEXTURE_2D, textureIds[FontSheetSlot]);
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
    return base;
}

void deleteFont(uint32_t& base) {
    if (base != 0) glDeleteLists(base, FontListCount);
    base = 0;
}

// Both passes call the same lists from the same origin: the mask darkens the area under each
// glyph, then the glyph sheet adds the letters.
void printText(uint32_t base, int x, int y, int set, const char* format, va_list args) {
    if (format == nullptr) return;
    char text[TextBufferSize];
    std::vsnprintf(text, sizeof text, format, args);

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

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    beginScreenSpace();
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glListBase(base + GlyphSetSize * set);
    const bool drawable = base != 0 && count > 0;

    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, textureIds[FontMaskSlot]);
    if (drawable) glCallLists(count, GL_UNSIGNED_BYTE, cells);

    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, textureIds[FontSheetSlot]);
    if (drawable) glCallLists(count, GL_UNSIGNED_BYTE, cells);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPopMatrix();
    endScreenSpace();
}

}  // namespace

// A new rendering context has no lists: a build never deletes, the window's destruction does.
void buildSmallFont() {
    smallFontBase = buildFont(16, 10);
}

void buildLargeFont() {
    largeFontBase = buildFont(20, 14);
}

void deleteSmallFont() {
    deleteFont(smallFontBase);
}

void deleteLargeFont() {
    deleteFont(largeFontBase);
}

void printSmall(int x, int y, int set, const char* format, ...) {
    va_list args;
    va_start(args, format);
    printText(smallFontBase, x, y, set, format, args);
    va_end(args);
}

void printLarge(int x, int y, int set, const char* format, ...) {
    va_list args;
    va_start(args, format);
    printText(largeFontBase, x, y, set, format, args);
    va_end(args);
}
