// A resizable window: where the menus go in any client area, how the pointer maps into them,
// and a real window resized wide: the race fills it at its aspect, the menus keep 4:3 between
// black bars and their hit boxes stay under their pictures.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "display.h"
#include "render/screen_space.h"
#include "gl_canvas.h"
#include "platform/platform.h"

namespace {

TEST(MenuViewport, LargestFourThreeRectangleCentred) {
    struct Case {
        int width, height;
        MenuViewport expected;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1024, 768, {0, 0, 1024, 768}},
        {1600, 900, {200, 0, 1200, 900}},     // wide: bars at the sides
        {1920, 1080, {240, 0, 1440, 1080}},
        {1366, 768, {171, 0, 1024, 768}},     // an odd pixel of bar goes to the right
        {640, 800, {0, 160, 640, 480}},       // tall: bars above and below
        {801, 600, {0, 0, 800, 600}},
        {640, 481, {0, 1, 640, 480}},         // the odd row of bar goes to the top
        {320, 240, {0, 0, 320, 240}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const MenuViewport v = menuViewport(c.width, c.height);
        EXPECT_EQ(v.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(v.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(v.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(v.height, c.expected.height) << c.width << "x" << c.height;
    }
}

TEST(MenuViewport, ClientPointsIntoMenuSpace) {
    struct Case {
        int x, y, width, height;
        int menuX, menuY;
    };
    const Case cases[] = {
        {200, 0, 1600, 900, 0, 0},        // the menus' top-left corner
        {1399, 899, 1600, 900, 799, 599},  // and their bottom-right pixel
        {800, 450, 1600, 900, 400, 300},
        {199, 450, 1600, 900, -1, 300},    // over the left bar: left of the menu space
        {0, 0, 1600, 900, -134, 0},
        {1400, 450, 1600, 900, 800, 300},  // over the right bar
        {0, 160, 640, 800, 0, 0},          // a tall window's menus start 160 pixels down
        {0, 159, 640, 800, 0, -2},         // -1.25 rounds down
        {639, 639, 640, 800, 798, 598},
    };
    for (const Case& c : cases) {
        int32_t x = 12345, y = 12345;
        clientToMenu(c.x, c.y, c.width, c.height, x, y);
        EXPECT_EQ(x, c.menuX) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
        EXPECT_EQ(y, c.menuY) << c.x << "," << c.y << " in " << c.width << "x" << c.height;
    }
    int32_t x = 7, y = 8;
    clientToMenu(5, 5, 0, 600, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

struct Pixel {
    int r, g, b;
    bool black() const { return r < 8 && g < 8 && b < 8; }
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The frame just drawn, at a client pixel (y down).
Pixel pixelAt(int clientX, int clientY) {
    GLubyte p[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(clientX, program.clientHeight - 1 - clientY, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

void expectView(int x, int y, int width, int height, double aspect) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], x);
    EXPECT_EQ(viewport[1], y);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[5] / m[0], aspect, 1e-3);
}

// The game's window in a 1600 x 900 display, made 800 x 600 and then resized to fill it. Every
// picture of the texture set is one plain colour whose red channel is 3 x its slot, so that a
// pixel tells which picture lies there (and none is black).
class WideWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<testsupport::XServer>(1600, 900);
        if (server->running()) setenv("DISPLAY", server->display().c_str(), 1);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server->running());
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        program.settings.soundOn = program.settings.musicOn = false;
        program.sounds.setEnabled(false);
        ASSERT_TRUE(createWindow("Brumvale", 800, 600, 32, false, 24));
        EXPECT_EQ(program.clientWidth, 800);
        for (int slot = 0; slot < names::TextureSlotCount; ++slot) {
            window.textures.textureIds[slot] = testsupport::solidTexture(3 * slot, 40, 40);
        }
        window.loadingPending = false;

        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1600, 900);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (program.clientWidth != 1600 && std::chrono::steady_clock::now() < deadline) {
            platform::Message m;
            if (platform::peekMessage(m)) {
                windowProcedure(m);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_EQ(program.clientWidth, 1600);
        ASSERT_EQ(program.clientHeight, 900);
        // The driver takes the new size for its buffers at a swap, as every frame of the
        // game's loop ends with one.
        runFrame();
        platform::swapBuffers();
    }
    void TearDown() override {
        if (race.models.ground) endRace();
        destroyWindow();
        platform::setMessageBoxHandler({});
    }

    static std::unique_ptr<testsupport::XServer> server;
};
std::unique_ptr<testsupport::XServer> WideWindow::server;

TEST_F(WideWindow, MenusKeepFourThreeBetweenBarsAndTheirHitBoxes) {
    FrontEnd& fe = window.frontEnd;
    fe.gameState = MainMenu;
    runFrame();
    expectView(200, 0, 1200, 900, 4.0 / 3.0);
    // Black bars beside the menus, which reach from x = 200 to 1399.
    for (int y : {10, 450, 890}) {
        for (int x : {0, 100, 199, 1400, 1500, 1599}) EXPECT_TRUE(pixelAt(x, y).black()) << x << "," << y;
    }
    for (int x = 200; x < 1400; x += 50) EXPECT_FALSE(pixelAt(x, 450).black()) << x;

    // The row of the car selection, whose boxes span the menu space: the pointer a little
    // inside each picture's left end (menu space x 1.5, 200 to the right) hovers that button,
    // and the picture there turns lit.
    fe.gameState = CarSelect;
    for (const MenuItem& item : menuItemsOf(CarSelect)) {
        SCOPED_TRACE(item.hover);
        const int clientX = 200 + static_cast<int>((item.drawX + 8) * 1.5f);
        const int clientY = static_cast<int>((600 - item.drawY - 24) * 1.5f);
        // Sampled left of the pointer, whose triangle lies right of and below its tip.
        const int sampleX = clientX - 4;
        clearMenuHover();
        setMenuPointer(1, 1, 1600, 900);
        runFrame();
        const Pixel plain = pixelAt(sampleX, clientY);
        setMenuPointer(clientX, clientY, 1600, 900);
        hoverMenuBoxes();
        for (int h = 0; h < MenuHoverCount; ++h) EXPECT_EQ(fe.menuHover[h], h == item.hover) << h;
        runFrame();
        EXPECT_EQ(pixelAt(sampleX, clientY).r, 3 * item.litPicture);
        EXPECT_EQ(plain.r, 3 * item.picture);
    }
    // Over a bar nothing is hovered, not even the button nearest to it.
    clearMenuHover();
    setMenuPointer(100, 850, 1600, 900);
    hoverMenuBoxes();
    for (bool h : fe.menuHover) EXPECT_FALSE(h);
}

TEST_F(WideWindow, RaceFillsTheWindowAtItsAspect) {
    FrontEnd& fe = window.frontEnd;
    fe.selectedTrack = 1;
    fe.gameState = Race;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    race.countdownActive = false;  // no fade-in from black
    for (int i = 0; i < 20; ++i) runFrame();  // the chase camera settles behind the car
    expectView(0, 0, 1600, 900, 16.0 / 9.0);
    // The scene reaches both edges, where the menus have their bars (rows between the HUD's
    // top band and its speedometer).
    for (int x : {2, 1597}) {
        for (int y = 150; y <= 600; y += 30) EXPECT_FALSE(pixelAt(x, y).black()) << x << "," << y;
    }
    // The HUD and overlays keep their shapes: the 800 x 600 layout at the window's scale
    // (1.5 pixels a unit), with 133 more units at each side for the pieces kept to the sides.
    const ScreenEdges raceEdges = screenEdges();
    EXPECT_NEAR(raceEdges.left, -400.0f / 3, 1e-3);
    EXPECT_NEAR(raceEdges.right, 800 + 400.0f / 3, 1e-3);
    EXPECT_EQ(raceEdges.bottom, 0);
    EXPECT_EQ(raceEdges.top, 600);
    // The pause menu over the race is a menu again, exactly the layout's size.
    fe.gameState = PauseMenu;
    runFrame();
    expectView(200, 0, 1200, 900, 4.0 / 3.0);
    EXPECT_TRUE(pixelAt(100, 300).black());
    const ScreenEdges menuEdges = screenEdges();
    EXPECT_EQ(menuEdges.left, 0);
    EXPECT_EQ(menuEdges.right, 800);
}

}  // namespace
