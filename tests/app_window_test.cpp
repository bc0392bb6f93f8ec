#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "display.h"
#include "platform/platform.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return answer;
        });
    }
    void TearDown() override {
        destroyWindow();
        platform::setMessageBoxHandler({});
    }
    std::vector<std::string> boxes;
    platform::MessageAnswer answer = platform::MessageAnswer::Yes;
};

void expectView(int width, int height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height == 0 ? 1 : height);
    // 75 degrees vertical field of view: m[5] = 1 / tan(37.5 deg), m[0] = m[5] / aspect.
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    const float f = 1.0f / std::tan(37.5f * 3.14159265f / 180.0f);
    const float aspect = static_cast<float>(width) / static_cast<float>(height == 0 ? 1 : height);
    EXPECT_NEAR(m[5], f, 1e-4);
    EXPECT_NEAR(m[0], f / aspect, 1e-4);
    // Near 0.1 and far 2500.
    EXPECT_NEAR(m[10], -(2500.0f + 0.1f) / (2500.0f - 0.1f), 1e-4);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(WindowTest, CreatesAndRecreatesAtEveryResolution) {
    const int sizes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        FrontEnd& fe = window.frontEnd;
        fe.gameState = Race;
        fe.carAvailable[5] = true;
        fe.trackAvailable[4] = true;
        fe.selectedCar = 7;
        ASSERT_TRUE(createWindow("Brumvale", size[0], size[1], 32, false, 24));
        EXPECT_TRUE(boxes.empty());
        expectView(size[0], size[1]);
        // Every creation starts the front end afresh.
        EXPECT_EQ(fe.gameState, MainMenu);
        EXPECT_EQ(fe.selectedCar, 0);
        EXPECT_EQ(fe.selectedTrack, 1);
        EXPECT_FLOAT_EQ(fe.previewAngle, 220.0f);
        EXPECT_TRUE(fe.carAvailable[0] && fe.carAvailable[1]);
        EXPECT_FALSE(fe.carAvailable[5]);
        EXPECT_TRUE(fe.trackAvailable[1] && fe.trackAvailable[2]);
        EXPECT_FALSE(fe.trackAvailable[4]);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        destroyWindow();
        EXPECT_FALSE(platform::windowOpen());
    }
}

// Options -> Apply makes a new window after minutes in the old one: its loading screen still
// shows for its second, because the frame timing starts over with the new window's clock.
TEST_F(WindowTest, NewWindowShowsItsLoadingScreenAgain) {
    ASSERT_TRUE(createWindow("Brumvale", 320, 240, 32, false, 24));
    destroyWindow();
    // Half-way through a measurement begun two minutes into the old window's clock.
    program.timing.stepFrameCounter = 5;
    program.timing.stepStartTicks = 1200.0f;
    ASSERT_TRUE(createWindow("Brumvale", 320, 240, 32, false, 24));
    for (int frame = 0; frame < 12; ++frame) runFrame();
    EXPECT_TRUE(window.loadingPending);
    EXPECT_LT(window.loadingProgress, 0.5f);
    EXPECT_LT(program.timing.frameTimeFactor, 100.0f);  // hundredths of a second, not minutes
}

// Apply in a window makes it again at the size the player left it, whatever resolution the
// Options show (that one waits for full screen).
TEST_F(WindowTest, ApplyInAWindowKeepsItsSize) {
    Settings& settings = program.settings;
    settings = Settings{};
    ASSERT_TRUE(createWindow("Brumvale", 700, 500, 32, false, 24));
    settings.screenWidth = 1024, settings.screenHeight = 768;
    ASSERT_TRUE(recreateWindow("Brumvale"));
    EXPECT_FALSE(program.fullscreen);
    int w = 0, h = 0;
    platform::clientSize(w, h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 500);
    expectView(700, 500);
    EXPECT_TRUE(window.loadingPending);
    settings = Settings{};
}

TEST_F(WindowTest, VsyncWaitsForTheDisplayOrPacesTheFrames) {
    for (bool vsync : {true, false}) {
        SCOPED_TRACE(vsync);
        program.vsync = vsync;
        ASSERT_TRUE(createWindow("Brumvale", 640, 480, 32, false, 24));
        if (vsync) {
            // Where the driver offers no wait (Mesa's software renderer under Xvfb), the swap
            // paces itself to the display's refresh instead.
            EXPECT_NE(platform::swapInterval() != 0, platform::pacingFrames());
        } else {
            EXPECT_EQ(platform::swapInterval(), 0);
            EXPECT_FALSE(platform::pacingFrames());
        }
        destroyWindow();
        EXPECT_FALSE(platform::pacingFrames());
    }
    program.vsync = true;
}

TEST_F(WindowTest, ZeroHeightCountsAsOne) {
    ASSERT_TRUE(createWindow("Brumvale", 640, 480, 16, false, 16));
    resizeView(300, 0);
    expectView(300, 0);
}

TEST_F(WindowTest, RefusedFullScreenOffersWindowedMode) {
    // The private server is 1024 x 768; 640 x 480 full screen does not exist there.
    ASSERT_TRUE(createWindow("Brumvale", 640, 480, 32, true, 24));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
              "Mode Instead?");
    EXPECT_FALSE(program.fullscreen);
    int w, h;
    platform::clientSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST_F(WindowTest, DecliningWindowedModeCloses) {
    answer = platform::MessageAnswer::No;
    EXPECT_FALSE(createWindow("Brumvale", 640, 480, 32, true, 24));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Program Will Now Close.");
    EXPECT_FALSE(platform::windowOpen());
}

}  // namespace
