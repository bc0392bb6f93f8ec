#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

// The band's lower-left corner from the screen's, screen units: left of the race's
// speedometer and above its steering graphic.
constexpr float NoteFromLeft = 13, NoteFromBottom = 112;
constexpr float NoteMargin = 10;  // between the band's edges and the text, screen units

}  // namespace

void drawNote(const Fonts& fonts, const char* text) {
    const Font& font = fonts.smallFont;
    if (font.base == 0 || text == nullptr || text[0] == '\0') return;
    glpass::screen();
    const ScreenSpace screen;
    const ScreenEdges edges = screenEdges();
    // The text is cut where it would leave the screen.
    const float room = edges.right - edges.left - 2 * (NoteFromLeft + NoteMargin);
    const int fitting = std::max(0, static_cast<int>(room / font.advance) - 1);
    const int length = std::min(static_cast<int>(std::strlen(text)), fitting);
    if (length < 1) return;
    const float textWidth = font.advance * static_cast<float>(length - 1) + font.quad;
    const float x0 = edges.left + NoteFromLeft;
    const float x1 = x0 + textWidth + 2 * NoteMargin;
    const float y0 = edges.bottom + NoteFromBottom, y1 = y0 + font.quad + 2 * NoteMargin;

    // A dark band that keeps the text readable over any scene or menu.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.05f, 0.06f, 0.08f, 0.7f);
    drawQuad(x0, y0, x1, y1);
    printText(font, static_cast<int>(x0 + NoteMargin), static_cast<int>(y0 + NoteMargin), 0,
              "%.*s", length, text);
}
