/*
 * Implements the 2D helpers: ScreenSpace pushes both matrices, loads an 800 x 600 orthographic
 * projection and an identity model-view, and its destructor pops both, so drawing in between uses
 * screen units with the origin at the bottom left.
 */
#include "frontend/screen_space.h"

#include <GL/gl.h>

ScreenSpace::ScreenSpace() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, ScreenSpaceWidth, 0, ScreenSpaceHeight, -1, 1);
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
    // Pass one multiplies the screen by the mask; pass two adds the picture.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, mask);
    drawQuad(x0, y0, x1, y1);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, picture);
    drawQuad(x0, y0, x1, y1);
}
