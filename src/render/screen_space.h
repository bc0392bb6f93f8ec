// 2D drawing helpers shared by the front end's screens: the 800 x 600 orthographic space
// (origin bottom left, y up) and textured quads in it.
#pragma once

#include <cstdint>

constexpr float ScreenSpaceWidth = 800.0f;
constexpr float ScreenSpaceHeight = 600.0f;

// The part of the 800 x 600 space the current viewport shows. The space keeps its aspect and
// sits centred: a viewport wider than 4:3 shows more of it at the sides (left < 0,
// right > 800), a taller one more above and below. A menu's letterboxed 4:3 viewport shows
// exactly 0..800 x 0..600.
struct ScreenEdges {
    float left, right, bottom, top;
};
ScreenEdges screenEdges();

// For its lifetime, the orthographic projection of screenEdges() (depth -1..1) and an identity
// model-view; both matrices are pushed on entry and popped on exit, so the window's
// projection and the caller's model-view survive. The model-view matrix is left selected.
class ScreenSpace {
public:
    ScreenSpace();
    ~ScreenSpace();
    ScreenSpace(const ScreenSpace&) = delete;
    ScreenSpace& operator=(const ScreenSpace&) = delete;
};

// A quad from (x0, y0) to (x1, y1) with texture coordinates (0, 0)-(1, 1), counter-clockwise.
void drawQuad(float x0, float y0, float x1, float y1);
// A masked picture (GL texture names): the mask multiplied into the screen, then the picture
// added. Blending must be on; sets the blend function for each of its two quads.
void drawMaskedQuad(uint32_t mask, uint32_t picture, float x0, float y0, float x1, float y1);

struct TextureSet;
// The menus' pointer at (mouseX, mouseY) of menu space (y down); the triangle's tip, its
// vertex (0, 20), lies exactly there.
void drawMenuPointer(int mouseX, int mouseY, const TextureSet& textures);
