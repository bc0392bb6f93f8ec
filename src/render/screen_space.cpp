/*
 * Fits the 800 x 600 screen space to the viewport's aspect. ScreenSpace sets up an orthographic
 * view of those edges for its lifetime, and the quad helpers draw textured rectangles in that
 * space.
 */
#include "render/screen_space.h"

#include <GL/gl.h>

#include "render/screens.h"

ScreenEdges screenEdges() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    ScreenEdges edges{0, ScreenSpaceWidth, 0, ScreenSpaceHeight};
    // A zero or negative viewport size returns the plain 800 x 600 space and avoids dividing by
    // zero.
    if (viewport[2] <= 0 || viewport[3] <= 0) return edges;
    const float aspect = static_cast<float>(viewport[2]) / static_cast<float>(viewport[3]);
    // Less than a unit of margin is the rounding of a 4:3 letterbox, not a wider view.
    const float side = (ScreenSpaceHeight * aspect - ScreenSpaceWidth) / 2;
    const float above = (ScreenSpaceWidth / aspect - ScreenSpaceHeight) / 2;
    // For example, at 1280 x 720 the aspect is 1.778, so side is (1066.7 - 800) / 2 = 133.3 and
    // edges span -133.3..933.3, while above is -75 and unused.
    if (side >= 1) {
        edges.left = -side;
        edges.right = ScreenSpaceWidth + side;
    } else if (above >= 1) {
        edges.bottom = -above;
        edges.top = ScreenSpaceHeight + above;
    }
    return edges;
}

ScreenSpace::ScreenSpace() {
    const ScreenEdges edges = screenEdges();
    glMatrixMode(GL_PROJECTION);
    // Pushing before loading lets the destructor's pops restore the caller's matrices.
    glPushMatrix();
    glLoadIdentity();
    glOrtho(edges.left, edges.right, edges.bottom, edges.top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

ScreenSpace::~ScreenSpace() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void drawQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
}

void drawMaskedQuad(uint32_t mask, uint32_t picture, float x0, float y0, float x1, float y1) {
    // The first pass multiplies the mask into the screen's colour, and the second adds the picture
    // on top.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, mask);
    drawQuad(x0, y0, x1, y1);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, picture);
    drawQuad(x0, y0, x1, y1);
}
