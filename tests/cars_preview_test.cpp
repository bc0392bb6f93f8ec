// Every car on the car-selection turntable stays clear of the rating bars and the buttons
// and inside the screen, whichever way it faces. With BRUMVALE_SHOT_DIR set, the test also
// leaves pictures there: all fifteen cars on the turntable and one car as a race shows it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/car_models.h"
#include "render/textures.h"
#include "bmp_writer.h"
#include "display.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "gl_canvas.h"
#include "race/race.h"
#include "render/scene.h"

namespace {

constexpr int Width = 800, Height = 600;

// A race whose only car, catalogue car `car`, stands at the origin facing +x with its
// steering straight, its wheels rolled `spin` degrees and hanging `drop` below their mounts.
std::unique_ptr<RaceState> raceWithOneCar(int car, float spin, float drop) {
    auto race = std::make_unique<RaceState>();
    race->world.simulator.reset(neSimulator::CreateSimulator(neSimulatorSizeInfo{}, neV3(0, -8, 0)));
    neRigidBody* body = race->world.simulator->CreateRigidBody();
    body->SetPos(neV3(0, 0, 0));
    neM3 upright;
    upright.SetIdentity();
    body->SetRotation(upright);
    CarSlot& slot = race->cars[0];
    slot.body = body;
    slot.world = &race->world;
    slot.carModel = car;
    slot.steer = 0;
    slot.wheelSpin = spin;
    for (float& d : slot.wheelDrop) d = drop;
    return race;
}

struct Frame {
    std::vector<uint8_t> rgb;  // bottom row first

    static Frame read() {
        Frame f;
        f.rgb.resize(static_cast<size_t>(Width) * Height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
        return f;
    }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * Width + x) * 3]; }
};

// Pixels that differ from the clear colour (pure magenta, which no car uses).
struct Extent {
    int x0 = Width, y0 = Height, x1 = -1, y1 = -1, count = 0;
};
Extent drawnExtent(const Frame& f) {
    Extent e;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const uint8_t* p = f.at(x, y);
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
            e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
            e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
            ++e.count;
        }
    return e;
}

// Writes a top-down RGB picture assembled from bottom-up frames.
void saveShot(const std::string& name, int w, int h, const std::vector<uint8_t>& bottomUp) {
    const char* dir = std::getenv("BRUMVALE_SHOT_DIR");
    if (!dir || !*dir) return;
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * w * 3], w * 3,
                    &topDown[static_cast<size_t>(y) * w * 3]);
    writers::writeBmp24(std::string(dir) + "/" + name, w, h, topDown.data());
}

class CarPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas_ = new testsupport::GlCanvas(Width, Height);
        ASSERT_TRUE(canvas_->ok());
        catalogue_ = new CarCatalogue;
        keepCarsLoaded(*catalogue_, CarChoice().set());
        // The glass reflects the shine picture when the numbered pictures are there.
        textures_ = new TextureSet;
        loadTextureSet(*textures_);
    }
    static void TearDownTestSuite() {
        delete textures_;
        textures_ = nullptr;
        delete catalogue_;
        catalogue_ = nullptr;
        delete canvas_;
        canvas_ = nullptr;
    }
    // One menu frame's 3D part: the car selection's turntable at `angle` degrees.
    static void drawTurntable(int car, float angle) {
        drawCarPreview((*catalogue_)[car], angle, (*textures_)[names::ShinePicture]);
    }
    static testsupport::GlCanvas* canvas_;
    static CarCatalogue* catalogue_;
    static TextureSet* textures_;
};
testsupport::GlCanvas* CarPreview::canvas_ = nullptr;
CarCatalogue* CarPreview::catalogue_ = nullptr;
TextureSet* CarPreview::textures_ = nullptr;

TEST_F(CarPreview, EveryCarTurnsClearOfTheBarsAndButtons) {
    // Rating bars reach x 315 at most (a rating of 1.0); the buttons end at y 58.
    const int barsRight = 315, buttonsTop = 58;
    for (int k = 0; k < CarCount; ++k) {
        for (float angle : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 220.0f, 270.0f, 315.0f}) {
            SCOPED_TRACE("car " + std::to_string(k) + " at " + std::to_string(angle));
            canvas_->clear(1, 0, 1);
            drawTurntable(k, angle);
            Extent e = drawnExtent(Frame::read());
            ASSERT_GT(e.count, 12000);
            EXPECT_GT(e.x0, barsRight);
            EXPECT_GT(e.y0, buttonsTop);
            EXPECT_LT(e.x1, Width - 1);
            EXPECT_LT(e.y1, Height - 1);
        }
    }
    if (!std::getenv("BRUMVALE_SHOT_DIR")) return;
    // The picture: every car at the turntable's start angle on the menu's night blue, each
    // tile a 400 x 400 cut around the car, shrunk to 240 x 240.
    const int tile = 240, cols = 5, rows = 3, cut = 400;
    std::vector<uint8_t> collage(static_cast<size_t>(tile) * cols * tile * rows * 3, 0);
    for (int k = 0; k < CarCount; ++k) {
        canvas_->clear(0.08f, 0.13f, 0.24f);
        drawTurntable(k, 220.0f);
        Frame f = Frame::read();
        int tx = (k % cols) * tile, ty = (rows - 1 - k / cols) * tile;
        const int x0 = 335, y0 = 125;  // around where the turntable puts the car
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                const uint8_t* p = f.at(x0 + x * cut / tile, y0 + y * cut / tile);
                std::copy_n(p, 3, &collage[(static_cast<size_t>(ty + y) * tile * cols + tx + x) * 3]);
            }
    }
    saveShot("cars_preview.bmp", tile * cols, tile * rows, collage);
}

// Whether the pixel where a body-space point lands was drawn.
bool drawnAt(const Frame& f, float x, float y, float z) {
    GLdouble model[16], proj[16], wx, wy, wz;
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
    int px = static_cast<int>(wx), py = static_cast<int>(wy);
    if (px < 0 || px >= Width || py < 0 || py >= Height) return false;
    const uint8_t* p = f.at(px, py);
    return !(p[0] == 255 && p[1] == 0 && p[2] == 255);
}

void raceView(float ex, float ey, float ez, float cx, float cy, float cz) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(ex, ey, ez, cx, cy, cz, 0, 1, 0);
    const float light[4] = {200, 600, 0, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

TEST_F(CarPreview, ARaceCarStandsOnItsFourWheels) {
    // With the suspension at rest the road lies 1.78 below the body's origin; each tyre
    // must reach it (seen from the side, level with the road) and hardly sink into it.
    const float drop = 1.78f, road = -drop;
    for (int k = 0; k < CarCount; ++k) {
        SCOPED_TRACE(k);
        canvas_->clear(1, 0, 1);
        raceView(0.3f, road + 0.02f, 14, 0.3f, road + 0.02f, 0);
        const std::unique_ptr<RaceState> race = raceWithOneCar(k, 25, drop);
        drawCars(*race, racePose(*race, RaceCarry{}), *catalogue_, *textures_);
        Frame f = Frame::read();
        for (float x : {-2.0f, 2.6f}) {
            EXPECT_TRUE(drawnAt(f, x, road + 0.03f, 1.6f)) << "wheel at x " << x;
            EXPECT_FALSE(drawnAt(f, x, road - 0.1f, 1.6f)) << "wheel at x " << x;
        }
    }
    // The picture: a three-quarter view from behind on a grey road, front wheels turned.
    if (!std::getenv("BRUMVALE_SHOT_DIR")) return;
    canvas_->clear(0.45f, 0.55f, 0.7f);
    raceView(-6.5f, 2.6f, 5.5f, 0.5f, -0.8f, 0);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    const float grey[4] = {0.35f, 0.36f, 0.38f, 1}, none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, grey);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glVertex3f(-40, road, -40);
    glVertex3f(-40, road, 40);
    glVertex3f(40, road, 40);
    glVertex3f(40, road, -40);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    const std::unique_ptr<RaceState> race = raceWithOneCar(7, 25, drop);
    race->cars[0].steer = 0.35f;
    drawCars(*race, racePose(*race, RaceCarry{}), *catalogue_, *textures_);
    saveShot("car_race.bmp", Width, Height, Frame::read().rgb);
}

}  // namespace
