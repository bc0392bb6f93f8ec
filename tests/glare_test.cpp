#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "display.h"
#include "render/sun_glare.h"
#include "gl_canvas.h"

namespace {

using testsupport::GlCanvas;

// The glare over a black 800 x 600 scene whose depth buffer is clear (1) except where a test
// writes occluders.
class GlareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas = std::make_unique<GlCanvas>();
        ASSERT_TRUE(canvas->ok());
        canvas->clear();
    }
    void TearDown() override { canvas.reset(); }

    // Identity projection and a model-view that moves the sun to normalised device
    // coordinates (x, y) at depth 0 (window depth 0.5).
    static void sunAt(float x, float y) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(x - SunPosition[0], y - SunPosition[1], -SunPosition[2]);
    }

    // Writes depth 0.25 (in front of the sun) over the window rectangle [x0, x1) x [y0, y1)
    // without touching the colours, then restores the sun's matrices.
    static void occlude(int x0, int y0, int x1, int y1, float sunX, float sunY) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 800, 0, 600, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUADS);
        glVertex3f(x0, y0, 0.5f);
        glVertex3f(x1, y0, 0.5f);
        glVertex3f(x1, y1, 0.5f);
        glVertex3f(x0, y1, 0.5f);
        glEnd();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        sunAt(sunX, sunY);
    }

    int litPixels() const {
        int n = 0;
        for (int y = 0; y < 600; y += 3) {
            for (const auto& p : canvas->row(y)) n += (p.r | p.g | p.b) != 0;
        }
        return n;
    }

    std::unique_ptr<GlCanvas> canvas;
};

TEST_F(GlareTest, StrengthFollowsTheClearShareOfTheSamples) {
    // The sun at the screen centre, pixel (400, 300). The veil alone reaches the corner:
    // 255 x 0.3 x strength, strength = 1.2 x 0.75 x clear share.
    struct Case {
        const char* name;
        int x0, y0, x1, y1;  // occluder, empty for none
        int corner;
    };
    const Case cases[] = {
        {"fully visible", 0, 0, 0, 0, 69},              // strength 0.9, veil alpha 0.27
        {"left half hidden", 0, 0, 400, 600, 38},       // 45 of 81 samples clear: 0.5
        {"centre pixel hidden", 400, 300, 401, 301, 0},  // hides everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clear();
        occlude(c.x0, c.y0, c.x1, c.y1, 0, 0);
        drawSunGlare(sunClearShare());
        EXPECT_NEAR(canvas->pixel(2, 2).r, c.corner, 1);
        EXPECT_NEAR(canvas->pixel(797, 597).r, c.corner, 1);
        if (c.corner == 0) {
            EXPECT_EQ(litPixels(), 0);
        }
    }
}

TEST_F(GlareTest, ClearShareCountsTheUncoveredSamples) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;  // occluder, empty for none
        float sunX, sunY;
        float share;
    };
    const Case cases[] = {
        {"fully visible", 0, 0, 0, 0, 0, 0, 1.0f},
        {"left half hidden", 0, 0, 400, 600, 0, 0, 45.0f / 81},
        {"centre pixel hidden", 400, 300, 401, 301, 0, 0, 0.0f},
        // At the right edge the four columns of samples beyond it count as covered.
        {"at the right edge", 0, 0, 0, 0, 1.0f - 1.0f / 800, 0, 45.0f / 81},
        {"outside the window", 0, 0, 0, 0, 1.5f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clear();
        occlude(c.x0, c.y0, c.x1, c.y1, c.sunX, c.sunY);
        EXPECT_NEAR(sunClearShare(), c.share, 1e-6f);
    }
}

// The glare's strength comes from the share it is given, not from the depth buffer it is
// drawn over: the game measures the share once a frame is complete, for the next frame.
TEST_F(GlareTest, DrawsAsStrongAsTheShareItIsGiven) {
    occlude(0, 0, 800, 600, 0, 0);  // everything covered now
    drawSunGlare(1.0f);
    EXPECT_NEAR(canvas->pixel(2, 2).r, 69, 1);
    canvas->clear();
    occlude(0, 0, 400, 600, 0, 0);
    drawSunGlare(0.0f);
    EXPECT_EQ(litPixels(), 0);
    // A share from a frame that still saw the sun draws nothing once it has left the window.
    canvas->clear();
    sunAt(1.5f, 0);
    drawSunGlare(1.0f);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(GlareTest, FullyVisibleSunDrawsStarStreakAndGhosts) {
    sunAt(0, 0);
    drawSunGlare(sunClearShare());
    // The star's centre is opaque white.
    const testsupport::Rgb centre = canvas->pixel(400, 300);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 255);
    // The streak reaches 2.25 units to each side but only 0.09 up and down: along the
    // horizon it is brighter than the veil just above it, outside the star.
    EXPECT_GT(canvas->pixel(20, 300).g, canvas->pixel(20, 340).g + 20);
    // Outside the star (radius 1.08, 432 pixels wide) and the streak only the veil remains.
    EXPECT_NEAR(canvas->pixel(20, 20).r, 69, 1);
}

TEST_F(GlareTest, GhostsLieOnTheLineThroughTheCentre) {
    // Sun at (0.5, 0.5): the strongest ghosts sit at k x (0.5, 0.5) for negative k too,
    // on the far side of the centre; the opposite diagonal carries only the veil.
    sunAt(0.5f, 0.5f);
    drawSunGlare(sunClearShare());
    const int veil = canvas->pixel(780, 20).r;  // far from every fan
    EXPECT_GT(veil, 0);
    // Ghost 11 (k = -0.8, radius 0.6 x strength) centred at (-0.4, -0.4) = pixel (240, 180):
    // faint, a few levels over the veil.
    EXPECT_GT(canvas->pixel(240, 180).r, veil + 6);
    // The mirror position across the diagonal has no ghost.
    EXPECT_NEAR(canvas->pixel(560, 180).r, veil, 1);
}

TEST_F(GlareTest, NothingWhenTheSunIsOffScreenOrBehind) {
    struct Case {
        const char* name;
        float x, y;
    };
    // (0.9, 0.9) is on screen but 1.27 from the centre: the strength would be negative.
    const Case cases[] = {{"right of the window", 1.5f, 0}, {"below the window", 0, -1.2f},
                          {"near the corner", 0.9f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->clear();
        sunAt(c.x, c.y);
        drawSunGlare(sunClearShare());
        EXPECT_EQ(litPixels(), 0);
    }

    // A camera looking away from the sun.
    canvas->clear();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(75.0, 800.0 / 600.0, 0.1, 2500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 0, -SunPosition[0], -SunPosition[1], -SunPosition[2], 0, 1, 0);
    drawSunGlare(sunClearShare());
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(GlareTest, SeenThroughTheGameCamera) {
    // The race's projection with the camera looking straight at the sun from the grid.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(75.0, 800.0 / 600.0, 0.1, 2500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 3, -200, SunPosition[0], SunPosition[1], SunPosition[2], 0, 1, 0);
    drawSunGlare(sunClearShare());
    EXPECT_EQ(canvas->pixel(400, 300).r, 255);
    EXPECT_NEAR(canvas->pixel(2, 2).r, 69, 1);
}

TEST_F(GlareTest, RestoresTheMatrices) {
    sunAt(0, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    GLfloat modelView[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    drawSunGlare(sunClearShare());
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat after[16], projectionAfter[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], modelView[i]);
        EXPECT_EQ(projectionAfter[i], projection[i]);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The glare sets up the state it draws with: after whatever the scene left (lighting,
// texturing, culling, depth testing, another blend function) it draws the same pixels.
TEST_F(GlareTest, DrawsTheSameWhateverStateItFinds) {
    const int rows[] = {2, 180, 300, 340, 597};
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{0.5f, 0.5f}}) {
        SCOPED_TRACE(x);
        canvas->clear();
        sunAt(x, y);
        drawSunGlare(sunClearShare());
        std::vector<std::vector<testsupport::Rgb>> clean;
        for (int r : rows) clean.push_back(canvas->row(r));

        canvas->clear();
        testsupport::disturbGlState();
        sunAt(x, y);
        drawSunGlare(sunClearShare());
        for (size_t r = 0; r < clean.size(); ++r) {
            const auto row = canvas->row(rows[r]);
            for (size_t px = 0; px < row.size(); ++px) {
                ASSERT_EQ(row[px].r, clean[r][px].r) << "at " << px << ", " << rows[r];
                ASSERT_EQ(row[px].g, clean[r][px].g) << "at " << px << ", " << rows[r];
                ASSERT_EQ(row[px].b, clean[r][px].b) << "at " << px << ", " << rows[r];
            }
        }
    }
}

}  // namespace
