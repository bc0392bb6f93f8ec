// Test helpers for drawing code: a hidden window with the game's GL state, pixel read-back
// and small textures made in the test.
#pragma once

#include <functional>

#include <cstdint>
#include <vector>

namespace testsupport {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A hidden window of width x height with a GL 1.x context, the viewport and perspective of
// the game (resizeView) and its fixed GL state (initRenderState). Call requireDisplay()
// first. One canvas at a time (the platform layer has one window).
class GlCanvas {
public:
    GlCanvas(int width = 800, int height = 600);
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool ok() const { return ok_; }
    // Clears colour (to r, g, b in 0..1) and depth (to 1).
    void clear(float r = 0, float g = 0, float b = 0);
    // Sets the whole depth buffer to `depth` (0..1), as a scene drawn that close leaves it.
    void fillDepth(float depth);
    // The colour of the pixel at (x, y), origin bottom left, from the buffer being drawn.
    Rgb pixel(int x, int y) const;
    // A whole row of pixels.
    std::vector<Rgb> row(int y) const;

private:
    bool ok_ = false;
    int width_, height_;
};

// Leaves the GL state as a careless earlier pass might: blending on with a function that
// keeps the screen as it is, depth testing, lighting, culling and sphere mapping on, texturing
// off with the ADD environment, a dim translucent colour, no texture bound and a camera-like
// model-view matrix. The projection and the buffers are untouched. A draw that sets up its own
// pass draws the same after this as on a fresh canvas.
void disturbGlState();

// Draws with `draw` on a canvas cleared to `grey`, then again on a canvas cleared the same way
// after disturbGlState (and over a depth buffer filled at the eye when `depthAtTheEye`): the
// given rows must come out the same, pixel for pixel.
void expectSameAfterDisturbance(GlCanvas& canvas, const std::vector<int>& rows, float grey,
                                bool depthAtTheEye, const std::function<void()>& draw);

// A texture of width x height from RGB bytes, bottom row first, nearest filtering, no
// mipmaps, so every texel reads back exactly.
uint32_t makeTexture(int width, int height, const std::vector<uint8_t>& rgb);
// A 1 x 1 texture of one colour (0..255).
uint32_t solidTexture(int r, int g, int b);

// A 256 x 256 glyph sheet whose 16 x 16 cells are each filled with one colour whose red
// channel is the cell's number (cell n at column n % 16, row n / 16 from the top); cells 0
// and 128 (the spaces) are black. Drawn additively on black, a pixel's red channel tells
// which cell covers it.
uint32_t cellCodedGlyphSheet();

}  // namespace testsupport
