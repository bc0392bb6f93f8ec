/*
 * Tests of the track scenery's drawing: billboards, the sky box and race smoke. Each drawing test
 * reads back what is drawn, either as world-space polygons through GL feedback or as one pixel
 * from a hidden window. The suite opens that window once, and every test shares it. The smoke and
 * texture names are references into one shared race and texture set, so the tests see and change
 * the same state that the scenery code reads.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "display.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/scene.h"

namespace {

// Side of the window and viewport in pixels. `capture` turns window coordinates back into world
// ones by dividing by this value, so the window and the viewport must both be this size.
constexpr int ViewSize = 260;

// A race's smoke and the scenery's pictures, under the names the tests use.
RaceState race;
TextureSet textures;
neV3 cameraPosition;
float frameTimeFactor = 1;
// Bound to the member of `race` itself, so assigning a new `RaceState` to `race` is seen through
// this reference.
SmokeParticle (&smokeParticles)[SmokeTableSize] = race.smokeParticles;
uint32_t (&textureIds)[TextureSlotCount] = textures.textureIds;

void drawSkyBox(float cx, float cy, float cz, float width, float height, float length) {
    ::drawSkyBox(textures, cx, cy, cz, width, height, length);
}
// The smoke's part of a race frame: drawn as it stands, then aged by one frame.
void drawSmoke() {
    ::drawSmoke(race, cameraPosition, textures);
    // Drawing comes before ageing, so a capture sees each puff's alpha as it was before the frame,
    // and the ageing is visible only afterwards.
    ageSmoke(race, frameTimeFactor);
}

struct FedVertex {
    float x, y, z;     // world position
    float alpha;       // colour alpha
    float s, t;        // texture coordinates
};
using FedPolygon = std::vector<FedVertex>;

class SceneryTest : public ::testing::Test {
protected:
    // Every GL call in the tests needs the context this window makes current, so the suite stops
    // here when there is no display.
    static void SetUpTestSuite() {
        ASSERT_TRUE(testsupport::requireDisplay());
        ASSERT_TRUE(platform::initVideo());
        platform::WindowRequest request;
        request.title = "scenery";
        request.width = request.height = ViewSize;
        request.hidden = true;
        ASSERT_EQ(platform::openWindow(request), platform::WindowError::None);
    }
    static void TearDownTestSuite() { platform::closeWindow(); }

    void SetUp() override {
        glViewport(0, 0, ViewSize, ViewSize);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        // Clears texture names a test may have stored, so the next test draws untextured unless it
        // binds its own.
        for (uint32_t& id : textureIds) id = 0;
    }

    // The polygons `draw` sends down the pipeline, in world coordinates: an orthographic view
    // of the cube |x|, |y|, |z| <= half, read back through GL feedback.
    static std::vector<FedPolygon> capture(float half, const std::function<void()>& draw) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With an identity modelview, this cube maps linearly onto the window and onto depth 0..1,
        // which is what lets the loop below invert the mapping.
        glOrtho(-half, half, -half, half, -half, half);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Returns the number of floats written. A negative count means the buffer overflowed, and
        // then no polygons are read.
        GLint used = glRenderMode(GL_RENDER);
        std::vector<FedPolygon> polygons;
        for (GLint i = 0; i < used;) {
            GLfloat token = buffer[i++];
            if (token != GL_POLYGON_TOKEN) continue;
            // After each polygon token comes its vertex count, then that many vertices.
            int n = static_cast<int>(buffer[i++]);
            FedPolygon polygon;
            // A GL_3D_COLOR_TEXTURE vertex takes 11 floats: window x, y and depth, RGBA colour,
            // and four texture coordinates. Indices 6, 7 and 8 are therefore alpha, s and t.
            for (int k = 0; k < n; ++k, i += 11) {
                const GLfloat* v = &buffer[i];
                // Window 0..ViewSize maps back to -half..half. For example, with half 8 a window x
                // of 130 gives (130/260*2-1)*8 = 0.
                auto world = [&](float window, float size) { return (window / size * 2 - 1) * half; };
                // This glOrtho maps eye z = half to depth 0 and -half to depth 1. A depth of 0.25
                // with half 8 gives (0.5-0.25)*16 = 4.
                polygon.push_back({world(v[0], ViewSize), world(v[1], ViewSize), (0.5f - v[2]) * 2 * half,
                                   v[6], v[7], v[8]});
            }
            polygons.push_back(polygon);
        }
        return polygons;
    }
};

TEST_F(SceneryTest, BillboardCorners) {
    struct Case {
        const char* name;
        float eye[3], point[3];
        float corners[4][3];  // in order (0,0), (1,0), (1,1), (0,1)
    };
    const Case cases[] = {
        {"seen along x", {10, 0, 0}, {0, 0, 0}, {{0, -1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, -1}}},
        {"seen along y", {1, 6, 2}, {1, 1, 2}, {{2, 1, 2}, {1, 1, 3}, {0, 1, 2}, {1, 1, 1}}},
        {"seen along z collapses", {3, 4, 100}, {3, 4, 5}, {{3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}}},
        {"eye at the point", {2, 2, 2}, {2, 2, 2}, {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}},
    };
    const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto polygons = capture(8, [&] {
            drawBillboard(c.eye[0], c.eye[1], c.eye[2], c.point[0], c.point[1], c.point[2]);
        });
        auto matches = [&](const FedVertex& v, int k) {
            return std::fabs(v.x - c.corners[k][0]) < 1e-3 && std::fabs(v.y - c.corners[k][1]) < 1e-3 &&
                   std::fabs(v.z - c.corners[k][2]) < 1e-3 && v.s == tex[k][0] && v.t == tex[k][1];
        };
        bool seen[4] = {};
        for (const FedPolygon& p : polygons)
            for (const FedVertex& v : p) {
                bool known = false;
                for (int k = 0; k < 4; ++k)
                    if (matches(v, k)) known = seen[k] = true;
                EXPECT_TRUE(known) << v.x << " " << v.y << " " << v.z << " st " << v.s << " " << v.t;
            }
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(seen[k]) << "corner " << k;
    }
}

// The box of a race frame: five faces at the exact corners, the top at y = 250, no bottom.
TEST_F(SceneryTest, SkyBoxCorners) {
    // The box spans x and z of ±1250 and y of -250..250. A half of 1300 keeps it all inside the
    // view, so no clipping adds vertices.
    auto polygons = capture(1300, [] { drawSkyBox(0, -250, 0, 2500, 500, 2500); });
    const float a = 1250, lo = -250, hi = 250;
    struct Corner {
        float s, t, x, y, z;
    };
    // Faces in order: low z, high z, top (index 2), low x, high x. Each corner pairs a texture
    // coordinate with a position.
    const Corner expected[5][4] = {
        {{1, 0, a, lo, -a}, {1, 1, a, hi, -a}, {0, 1, -a, hi, -a}, {0, 0, -a, lo, -a}},
        {{1, 0, -a, lo, a}, {1, 1, -a, hi, a}, {0, 1, a, hi, a}, {0, 0, a, lo, a}},
        {{0, 1, a, hi, -a}, {0, 0, a, hi, a}, {1, 0, -a, hi, a}, {1, 1, -a, hi, -a}},
        {{1, 1, -a, hi, -a}, {0, 1, -a, hi, a}, {0, 0, -a, lo, a}, {1, 0, -a, lo, -a}},
        {{0, 0, a, lo, -a}, {1, 0, a, lo, a}, {1, 1, a, hi, a}, {0, 1, a, hi, -a}},
    };
    // Every vertex fed back belongs to a face, with that face's texture coordinates.
    int topPolygons = 0;
    for (const FedPolygon& p : polygons) {
        int face = -1;
        // A polygon is given the first face that contains every one of its vertices, matched to
        // 0.5 units and to exact texture coordinates.
        for (int f = 0; f < 5 && face < 0; ++f) {
            bool all = true;
            for (const FedVertex& v : p) {
                bool found = false;
                for (const Corner& c : expected[f])
                    found = found || (std::fabs(v.x - c.x) < 0.5f && std::fabs(v.y - c.y) < 0.5f &&
                                      std::fabs(v.z - c.z) < 0.5f && v.s == c.s && v.t == c.t);
                all = all && found;
            }
            if (all) face = f;
        }
        EXPECT_GE(face, 0);
        bool allLow = true;
        // A polygon lying wholly at y = lo would be a floor.
        for (const FedVertex& v : p) allLow = allLow && std::fabs(v.y - lo) < 0.5f;
        EXPECT_FALSE(allLow) << "a face at y = -250";
        if (face == 2) ++topPolygons;
    }
    EXPECT_GE(topPolygons, 1);
}

// Seen from inside with back faces culled, each direction shows its own face's picture, and
// looking down shows no floor.
TEST_F(SceneryTest, SkyBoxFacesInwardWithTheirPictures) {
    // Slot 0 is black, the clear colour, and stands for no face being drawn.
    const uint8_t colours[6][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    GLuint names[6] = {};
    glGenTextures(6, names);
    for (int slot = 1; slot <= 5; ++slot) {
        glBindTexture(GL_TEXTURE_2D, names[slot]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // One-texel textures with nearest filtering, modulated by white, make each face read back
        // as exactly its colour.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, colours[slot]);
        textureIds[slot] = names[slot];
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    struct View {
        const char* name;
        float dir[3], up[3];
        int slot;  // 0 = nothing drawn
    };
    const View views[] = {
        {"low z", {0, 0, -1}, {0, 1, 0}, 1}, {"high z", {0, 0, 1}, {0, 1, 0}, 2},
        {"up", {0, 1, 0}, {0, 0, -1}, 3},    {"low x", {-1, 0, 0}, {0, 1, 0}, 4},
        {"high x", {1, 0, 0}, {0, 1, 0}, 5}, {"down", {0, -1, 0}, {0, 0, -1}, 0},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The far plane at 5000 lies beyond the box's farthest corner, about 1786 from the eye, so
        // no face is clipped away.
        gluPerspective(60, 1, 1, 5000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 0, 0, v.dir[0], v.dir[1], v.dir[2], v.up[0], v.up[1], v.up[2]);
        drawSkyBox(0, -250, 0, 2500, 500, 2500);
        uint8_t px[3];
        // Reads only the centre pixel, the one the view direction points at.
        glReadPixels(ViewSize / 2, ViewSize / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], colours[v.slot][0]);
        EXPECT_EQ(px[1], colours[v.slot][1]);
        EXPECT_EQ(px[2], colours[v.slot][2]);
    }
    glDeleteTextures(6, names);
}

// Live puffs are drawn at their life as alpha and then fade and drift; dead ones and those
// past the first hundred are left alone.
TEST_F(SceneryTest, SmokeDrawsAndAdvancesLivePuffs) {
    for (SmokeParticle& p : smokeParticles) p = SmokeParticle{};
    cameraPosition = neV3(0, 0, 50);
    // With a factor of 2, a frame takes 0.01 off life and moves x by velocity times 0.02; y moves
    // by only 50*0.0002.
    frameTimeFactor = 2;
    SmokeParticle& dead = smokeParticles[0];
    dead.corner[0] = neV3(1, 1, 1);
    SmokeParticle& fading = smokeParticles[7];
    // A life this small becomes negative after one aged frame, so the second capture must be
    // empty.
    fading.life = 0.003f;
    fading.velocity = neV3(100, 50, -200);
    for (int k = 0; k < 4; ++k) fading.corner[k] = neV3(k, 2, -k);
    // This index lies just past the active puffs; its life stays 0.5 because it is never aged.
    SmokeParticle& unused = smokeParticles[SmokeActiveCount];
    unused.life = 0.5f;

    auto first = capture(20, drawSmoke);
    ASSERT_FALSE(first.empty());
    for (const FedPolygon& p : first)
        for (const FedVertex& v : p) EXPECT_NEAR(v.alpha, 0.003f, 1e-3);
    EXPECT_FLOAT_EQ(fading.life, 0.003f - 0.01f);
    EXPECT_FLOAT_EQ(fading.corner[0].X(), 0 + 100 * 0.02f);
    EXPECT_FLOAT_EQ(fading.corner[0].Y(), 2 - 50 * 0.0002f);
    EXPECT_FLOAT_EQ(fading.corner[0].Z(), 0 - 200 * 0.02f);
    // Only corner 0 is expected to move; the other corners keep their x.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(fading.corner[k].X(), float(k));
    EXPECT_EQ(dead.life, 0.0f);
    EXPECT_EQ(dead.corner[0].X(), 1.0f);
    EXPECT_EQ(unused.life, 0.5f);

    GLint src, dst;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    // Additive blending: source alpha plus destination.
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);

    // Now faded out: nothing more is drawn.
    EXPECT_TRUE(capture(20, drawSmoke).empty());
    // The faded puff is neither drawn nor aged again, so its life stays where the first frame left
    // it.
    EXPECT_FLOAT_EQ(fading.life, 0.003f - 0.01f);
}

// Needs no GL. A fresh race gives puff i a life of i*0.001, so index 3 gets 0.003 and index 999
// gets 0.999, and the corner set earlier is cleared.
TEST(Smoke, RaceStartStaggersLives) {
    smokeParticles[3].corner[2] = neV3(5, 5, 5);
    race = RaceState{};
    EXPECT_EQ(smokeParticles[0].life, 0.0f);
    EXPECT_FLOAT_EQ(smokeParticles[3].life, 0.003f);
    EXPECT_FLOAT_EQ(smokeParticles[999].life, 0.999f);
    EXPECT_EQ(smokeParticles[3].corner[2].X(), 0.0f);
}

}  // namespace
