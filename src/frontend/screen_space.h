// 2D drawing helpers shared by the front end's screens: the 800 x 600 orthographic space
// (origin bottom left, y up) and textured quads in it.
#pragma once

constexpr float ScreenSpaceWidth = 800.0f;
constexpr float ScreenSpaceHeight = 600.0f;

// Saves the projection matrix, sets the 800 x 600 orthographic projection (depth -1..1) and
// leaves the model-view matrix selected.
void beginScreenSpace();
// Restores the projection matrix saved by beginScreenSpace; the model-view matrix stays
// selected.
void endScreenSpace();

// Binds texture slot `slot` of the numbered set.
void bindSlot(int slot);
// A quad from (x0, y0) to (x1, y1) with texture coordinates (0, 0)-(1, 1), counter-clockwise.
void drawQuad(float x0, float y0, float x1, float y1);
// A masked picture: the mask multiplied into the screen, then the picture added. Blending
// must be on; leaves the blend function at (GL_ONE, GL_ONE) and the picture bound.
void drawMaskedQuad(int maskSlot, int pictureSlot, float x0, float y0, float x1, float y1);
