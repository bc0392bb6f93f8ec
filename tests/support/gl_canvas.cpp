/*
 * Test support for GL drawing code: a hidden window set up the way the game sets up its own,
 * read-back of the buffer being drawn, small textures built in memory, and a check that a draw
 * looks the same after the GL state has been scrambled. GlCanvas owns the platform layer's single
 * window from construction to destruction. expectSameAfterDisturbance ties the pieces together: it
 * clears, draws and reads rows once as a reference, then clears, calls disturbGlState, draws and
 * compares.
 */
#include "gl_canvas.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "app/app.h"
#include "platform/platform.h"

namespace testsupport {

GlCanvas::GlCanvas(int width, int height) : width_(width), height_(height) {
    platform::WindowRequest request;
    request.title = "test";
    request.width = width;
    request.height = height;
    request.hidden = true;
    // On failure ok_ stays false and no GL setup is done, so the test should check ok() before
    // drawing.
    if (platform::openWindow(request) != platform::WindowError::None) return;
    resizeView(width, height);
    initRenderState();
    // Reads and draws both go to the back buffer, so pixels drawn are read back without a buffer
    // swap.
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_BACK);
    ok_ = true;
}

GlCanvas::~GlCanvas() {
    platform::closeWindow();
}

void GlCanvas::clear(float r, float g, float b) {
    glClearColor(r, g, b, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Resets the clear colour to black so the tint does not carry over into later glClear calls.
    glClearColor(0, 0, 0, 0);
}

void GlCanvas::fillDepth(float depth) {
    glClearDepth(depth);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Restores the far clear depth that clear() and other code rely on.
    glClearDepth(1.0);
}

Rgb GlCanvas::pixel(int x, int y) const {
    GLubyte p[3] = {0, 0, 0};
    // Alignment 1 packs the RGB bytes tightly, matching the 3-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

std::vector<Rgb> GlCanvas::row(int y) const {
    std::vector<GLubyte> bytes(static_cast<size_t>(width_) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, y, width_, 1, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<Rgb> out(static_cast<size_t>(width_));
    for (size_t i = 0; i < out.size(); ++i) out[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return out;
}

void disturbGlState() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(13, -7, -20);
    glRotatef(30, 0, 1, 0);
}

uint32_t makeTexture(int width, int height, const std::vector<uint8_t>& rgb) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // With the default alignment of 4, rows of width * 3 bytes would be read with padding; a 1 x 1
    // texture has a 3-byte row. `rgb` must hold width * height * 3 bytes, and the new texture is
    // left bound.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return id;
}

uint32_t solidTexture(int r, int g, int b) {
    return makeTexture(1, 1, {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)});
}

uint32_t cellCodedGlyphSheet() {
    constexpr int Size = 256, Cell = 16;
    std::vector<uint8_t> rgb(Size * Size * 3, 0);
    for (int y = 0; y < Size; ++y) {
        // Texture rows are stored bottom-up, so row y counts from the top as (255 - y) / 16; at x
        // = 40, y = 200 this gives row 3, column 2, cell 50, and red 50.
        const int rowFromTop = (Size - 1 - y) / Cell;
        for (int x = 0; x < Size; ++x) {
            const int n = rowFromTop * Cell + x / Cell;
            if (n == 0 || n == 128) continue;
            rgb[(static_cast<size_t>(y) * Size + x) * 3] = static_cast<uint8_t>(n);
        }
    }
    return makeTexture(Size, Size, rgb);
}

void expectSameAfterDisturbance(GlCanvas& canvas, const std::vector<int>& rows, float grey,
                                bool depthAtTheEye, const std::function<void()>& draw) {
    canvas.clear(grey, grey, grey);
    draw();
    std::vector<std::vector<Rgb>> clean;
    for (int y : rows) clean.push_back(canvas.row(y));

    canvas.clear(grey, grey, grey);
    // With depth 0 and depth testing left on by disturbGlState, fragments that test against depth
    // are rejected, so the rows match only when the draw handles depth itself.
    if (depthAtTheEye) canvas.fillDepth(0);
    disturbGlState();
    draw();
    for (size_t r = 0; r < clean.size(); ++r) {
        const std::vector<Rgb> row = canvas.row(rows[r]);
        for (size_t x = 0; x < row.size(); ++x) {
            // ASSERT returns from this helper on the first differing channel, not from the calling
            // test.
            ASSERT_EQ(row[x].r, clean[r][x].r) << "at " << x << ", " << rows[r];
            ASSERT_EQ(row[x].g, clean[r][x].g) << "at " << x << ", " << rows[r];
            ASSERT_EQ(row[x].b, clean[r][x].b) << "at " << x << ", " << rows[r];
        }
    }
}

}  // namespace testsupport
