#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "render/car_models.h"
#include "render/textures.h"
#include "display.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "gl_canvas.h"

namespace {

using testsupport::GlCanvas;
using testsupport::solidTexture;

// Every numbered slot is a plain colour whose red channel is 3 x the slot, so an opaque
// pixel tells which picture lies on top.
int code(int slot) {
    return 3 * slot;
}

int cellOf(char c, int set) {
    return c - 32 + 128 * set;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas = std::make_unique<GlCanvas>();
        ASSERT_TRUE(canvas->ok());
        for (int slot = 0; slot < TextureSlotCount; ++slot) {
            textures.textureIds[slot] = solidTexture(code(slot), 0, 0);
        }
        frontEnd = FrontEnd{};
        for (int i = 0; i < CarCount; ++i) frontEnd.carAvailable[i] = i < 2;
        for (int i = 0; i <= TrackCount; ++i) frontEnd.trackAvailable[i] = i == 1 || i == 2;
        catalogue = std::make_unique<CarCatalogue>();
        canvas->clear();
    }
    void TearDown() override {
        deleteFonts(fonts);
        canvas.reset();
    }

    // Text is read from the coded glyph sheet over a black screen.
    void useCodedFont() {
        textures.textureIds[names::FontSheet] = testsupport::cellCodedGlyphSheet();
        textures.textureIds[names::FontMask] = solidTexture(255, 255, 255);
        buildFonts(fonts, textures);
    }

    void draw() const {
        drawMenus({frontEnd, settings, textures, fonts, *catalogue, controls, false, &network});
    }

    int slotAt(int x, int y) const { return canvas->pixel(x, y).r; }

    std::unique_ptr<GlCanvas> canvas;
    TextureSet textures;
    Fonts fonts;
    FrontEnd frontEnd;
    Settings settings;
    Controls controls = defaultControls();
    std::unique_ptr<CarCatalogue> catalogue;  // empty models unless a test loads them
    NetworkFrame network;  // no room and no servers found
};

// Each button is drawn over its hit box (menu coordinates, y down, inclusive) and shows its
// highlighted picture while its hover flag is set. The next-item box runs on to the window's
// right edge (799), two units past its picture, so its picture is checked up to 797.
TEST_F(MenuTest, ButtonsCoverTheirHitBoxesAndFollowTheirHoverFlags) {
    struct Case {
        GameState state;
        const char* name;
        int x0, x1, y0, y1;
        int hover, normal, highlighted;
    };
    const Case cases[] = {
        {MainMenu, "single race", 301, 491, 253, 299, 0, 16, 31},
        {MainMenu, "championship", 301, 491, 303, 349, 1, 17, 32},
        {MainMenu, "time trial", 301, 491, 353, 399, 2, 18, 33},
        {MainMenu, "network race", 301, 491, 403, 449, 5, 81, 82},
        {MainMenu, "options", 301, 491, 453, 499, 3, 19, 34},
        {MainMenu, "quit", 301, 491, 503, 549, 4, 20, 35},
        {MainMenu, "credits", 589, 779, 529, 575, 9, 60, 61},
        {Credits, "back", 1, 191, 543, 589, 0, 23, 36},
        {NetworkMenu, "host", 405, 595, 543, 589, 1, 83, 84},

        {CarSelect, "back", 1, 191, 543, 589, 0, 23, 36},
        {CarSelect, "next", 203, 393, 543, 589, 1, 24, 37},
        {CarSelect, "previous", 405, 595, 543, 589, 2, 25, 38},
        {CarSelect, "next item", 607, 797, 543, 589, 3, 26, 39},
        {ChampionshipCarSelect, "next item", 607, 797, 543, 589, 3, 26, 39},
        {TrackSelect, "back", 1, 191, 543, 589, 0, 23, 36},
        {TrackSelect, "start", 203, 393, 543, 589, 1, 24, 37},
        {ChampionshipTrackSelect, "previous", 405, 595, 543, 589, 2, 25, 38},
        {ChampionshipTrackSelect, "next item", 607, 797, 543, 589, 3, 26, 39},
        {PauseMenu, "resume", 301, 491, 253, 299, 0, 42, 43},
        {PauseMenu, "restart", 301, 491, 303, 349, 1, 44, 45},
        {PauseMenu, "main menu", 301, 491, 353, 399, 2, 46, 47},
        {Options, "back", 1, 191, 543, 589, 0, 23, 36},
        {Options, "apply", 203, 393, 543, 589, 1, 65, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.name);
        for (bool highlighted : {false, true}) {
            frontEnd.menuHover[c.hover] = highlighted;
            frontEnd.gameState = c.state;
            canvas->clear();
            draw();
            const int expected = code(highlighted ? c.highlighted : c.normal);
            EXPECT_EQ(slotAt((c.x0 + c.x1) / 2, 600 - (c.y0 + c.y1) / 2), expected);
            EXPECT_EQ(slotAt(c.x0, 600 - c.y0), expected);
            EXPECT_EQ(slotAt(c.x1, 600 - c.y0), expected);
            EXPECT_EQ(slotAt(c.x0, 600 - c.y1), expected);
            EXPECT_EQ(slotAt(c.x1, 600 - c.y1), expected);
        }
        frontEnd.menuHover[c.hover] = false;
    }
}

TEST_F(MenuTest, BackgroundsOfEveryScreen) {
    const struct {
        GameState state;
        int background;
    } cases[] = {{MainMenu, 15},    {CarSelect, 22}, {ChampionshipCarSelect, 22}, {TrackSelect, 27},
                 {PauseMenu, 41},   {Options, 11},   {Credits, 62}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        frontEnd.gameState = c.state;
        canvas->clear();
        draw();
        // Masked backgrounds add their picture over a black screen, opaque ones replace it.
        EXPECT_EQ(slotAt(790, 590), code(c.background));
    }
}

TEST_F(MenuTest, RatingBarsShowTheSelectedCarsValues) {
    // Over the car selection's background colour, bars of (value - 0.65) x 900 units at
    // heights 400, 300, 200, 100.
    canvas->clear(code(names::CarSelectPicture) / 255.0f, 0, 0);
    drawRatingBars({1.0f, 0.7f, 0.65f, 0.5f}, textures);
    EXPECT_EQ(slotAt(0, 410), code(67));
    EXPECT_EQ(slotAt(314, 410), code(67));
    EXPECT_EQ(slotAt(315, 410), code(22));
    EXPECT_EQ(slotAt(44, 310), code(67));
    EXPECT_EQ(slotAt(45, 310), code(22));
    EXPECT_EQ(slotAt(44, 299), code(22));
    EXPECT_EQ(slotAt(44, 320), code(22));
    EXPECT_EQ(slotAt(0, 210), code(22));  // 0.65: empty
    EXPECT_EQ(slotAt(0, 110), code(22));  // below 0.65: nothing visible

    // The car selection shows the bars of the selected car's handling.
    frontEnd.gameState = CarSelect;
    for (int car : {0, 7, 14}) {
        SCOPED_TRACE(car);
        frontEnd.selectedCar = car;
        frontEnd.carAvailable[car] = true;
        canvas->clear();
        draw();
        const CarSpec& spec = carSpec(car);
        const float ratings[4] = {spec.acceleration, spec.topSpeed, spec.torqueScale,
                                  spec.dampingScale};
        for (int i = 0; i < 4; ++i) {
            const int length = static_cast<int>((ratings[i] - 0.65f) * 900.0f);
            const int y = 410 - 100 * i;
            EXPECT_EQ(slotAt(length - 2, y), code(67)) << "bar " << i;
            EXPECT_EQ(slotAt(length + 2, y), code(22)) << "bar " << i;
        }
    }
}

TEST_F(MenuTest, NotAvailableSignAndStamp) {
    // The sign's and the stamp's masks clear what lies under them.
    textures.textureIds[names::NotAvailableSignMask] = solidTexture(0, 0, 0);
    textures.textureIds[names::NotAvailableStampMask] = solidTexture(0, 0, 0);
    struct Case {
        GameState state;
        int car, track;
        int x, y;  // inside the sign (384 x 384 at (350, 100)) or the stamp (256 x 128 at
                   // (430, 160) turned 45 degrees)
        int expected;
    };
    const Case cases[] = {
        {CarSelect, 1, 1, 540, 290, code(22)},    // available
        {CarSelect, 7, 1, 540, 290, code(69)},    // not available
        {CarSelect, 7, 1, 360, 110, code(69)},
        {CarSelect, 7, 1, 345, 290, code(22)},
        {TrackSelect, 0, 2, 475, 296, code(51)},  // available: the track picture
        {TrackSelect, 0, 4, 475, 296, code(71)},  // not available: the stamp over track 4
        {TrackSelect, 0, 4, 431, 165, code(71)},  // near the corner it turns about
        {TrackSelect, 0, 4, 560, 165, code(53)},  // the turned stamp leaves this corner open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        frontEnd.gameState = c.state;
        frontEnd.selectedCar = c.car;
        frontEnd.selectedTrack = c.track;
        canvas->clear();
        draw();
        EXPECT_EQ(slotAt(c.x, c.y), c.expected);
    }
}

TEST_F(MenuTest, TrackPictureFollowsTheSelection) {
    frontEnd.gameState = TrackSelect;
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        frontEnd.trackAvailable[t] = true;
        frontEnd.selectedTrack = t;
        canvas->clear();
        draw();
        // A 564 x 380 picture at (117, 110).
        EXPECT_EQ(slotAt(117, 110), code(49 + t));
        EXPECT_EQ(slotAt(680, 489), code(49 + t));
        EXPECT_EQ(slotAt(116, 300), code(27));
        EXPECT_EQ(slotAt(681, 300), code(27));
        EXPECT_EQ(slotAt(400, 490), code(27));
    }
}

TEST_F(MenuTest, OptionValuesAtTheirPlaces) {
    useCodedFont();
    textures.textureIds[names::OptionsBackground] = solidTexture(0, 0, 0);
    frontEnd.gameState = Options;
    struct Text {
        int x, y, set;
        std::string text;
    };
    struct Case {
        Settings settings;
        std::vector<Text> texts;
    };
    Settings small;
    small.screenWidth = 640;
    small.screenHeight = 480;
    small.colourBits = 16;
    small.depthBits = 16;
    small.soundOn = false;
    small.musicOn = false;
    small.mouseSensitivity = 1;
    Settings large;
    large.screenWidth = 1024;
    large.screenHeight = 768;
    large.colourBits = 32;
    large.depthBits = 24;
    large.mouseSensitivity = 10;
    large.musicLevel = 70;
    Settings middle;
    middle.screenWidth = 800;
    // White, centred in their boxes four units left of the middle (clear of the arrow).
    const Case cases[] = {
        {small,
         {{286, 469, 0, "640x480"}, {291, 434, 0, "16 BIT"}, {291, 399, 0, "16 BIT"},
          {577, 469, 0, "OFF"}, {577, 434, 0, "OFF"}, {343, 265, 0, "1"}}},
        {large,
         {{281, 469, 0, "1024x768"}, {291, 434, 0, "32 BIT"}, {291, 399, 0, "24 BIT"},
          {572, 469, 0, "100%"}, {577, 434, 0, "70%"}, {338, 265, 0, "10"}}},
        {middle, {{286, 469, 0, "800x600"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0].text);
        settings = c.settings;
        canvas->clear();
        draw();
        for (const Text& t : c.texts) {
            SCOPED_TRACE(t.text);
            for (size_t i = 0; i < t.text.size(); ++i) {
                const int expected = t.text[i] == ' ' ? 0 : cellOf(t.text[i], t.set);
                // The last 4 units of a character's 10 belong to it alone.
                EXPECT_EQ(slotAt(t.x + 10 * static_cast<int>(i) + 8, t.y + 8), expected) << i;
            }
            // Nothing just before the first character.
            EXPECT_EQ(slotAt(t.x - 1, t.y + 8), 0);
        }
    }
}

// A click on an option's value changes that value: each value box lies over the first glyph
// of the value drawn for it (16 x 16 at the text position, y up).
TEST(MenuTable, OptionValueBoxesLieOverTheirValues) {
    const struct {
        MenuAction action;
        int textX, textY;
    } cases[] = {
        {MenuAction::Resolution, 286, 469},  {MenuAction::Resolution, 281, 469},
        {MenuAction::ColourDepth, 291, 434}, {MenuAction::DepthBuffer, 291, 399},
        {MenuAction::GraphicsQuality, 301, 364}, {MenuAction::GraphicsQuality, 291, 364},
        {MenuAction::SoundToggle, 572, 469}, {MenuAction::SoundToggle, 577, 469},
        {MenuAction::MusicToggle, 572, 434}, {MenuAction::MusicToggle, 577, 434},
        {MenuAction::MouseSensitivity, 338, 265}, {MenuAction::MouseSensitivity, 343, 265},
    };
    const MenuItems items = menuItemsOf(Options);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        const MenuItem* item = std::find_if(items.begin(), items.end(),
                                            [&](const MenuItem& m) { return m.action == c.action; });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->hover, -1);
        EXPECT_TRUE(contains(*item, c.textX + 8, 600 - (c.textY + 8)));
        // The first box under the glyph is this one.
        const MenuItem* first = std::find_if(items.begin(), items.end(), [&](const MenuItem& m) {
            return contains(m, c.textX + 8, 600 - (c.textY + 8));
        });
        EXPECT_EQ(first, item);
    }
    EXPECT_EQ(menuItemsOf(Race).count, 0);
}

TEST_F(MenuTest, LoadingScreenCoversTheWindow) {
    StartupTextures startup;
    startup.startupTextureIds[1] = solidTexture(10, 200, 30);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    drawLoadingScreen(startup);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
        const testsupport::Rgb p = canvas->pixel(x, y);
        EXPECT_EQ(p.r, 10);
        EXPECT_EQ(p.g, 200);
        EXPECT_EQ(p.b, 30);
    }
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

// The menu frame turns the turntable by 20 degrees a second, on the car selections only;
// drawing the menus never turns it.
TEST_F(MenuTest, PreviewTurnsOnlyOnTheCarSelection) {
    const struct {
        GameState state;
        float turn;
    } cases[] = {{CarSelect, 0.5f}, {ChampionshipCarSelect, 0.5f}, {MainMenu, 0}, {TrackSelect, 0},
                 {Options, 0}};
    // The shell's frames 25 ms apart.
    window.loadingPending = false;
    program.settings.soundOn = false;
    program.settings.musicOn = false;
    program.timing = FrameTiming{};
    program.fixedFrameFactor = 2.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        program.timing.stepFrameCounter = 1;
        program.timing.fpsFrameCounter = 1;
        window.frontEnd.gameState = c.state;
        window.frontEnd.previewAngle = 220.0f;
        runFrame();
        EXPECT_FLOAT_EQ(window.frontEnd.previewAngle, 220.0f + c.turn);

        frontEnd.gameState = c.state;
        frontEnd.previewAngle = 220.0f;
        draw();
        EXPECT_FLOAT_EQ(frontEnd.previewAngle, 220.0f);
    }
    window.frontEnd = FrontEnd{};
    window.loadingPending = true;
    program.timing = FrameTiming{};
    program.fixedFrameFactor = 0;
    program.settings = Settings{};
}

TEST_F(MenuTest, RestoresTheProjection) {
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (GameState state : {MainMenu, CarSelect, TrackSelect, PauseMenu, Options}) {
        SCOPED_TRACE(state);
        frontEnd.gameState = state;
        draw();
        GLfloat after[16];
        glGetFloatv(GL_PROJECTION_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], projection[i]);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Every screen sets up the state it draws with: after whatever an earlier pass left it draws
// the same pixels as on a fresh canvas (over a cleared depth buffer, as every menu frame starts).
TEST_F(MenuTest, DrawsTheSameWhateverStateItFinds) {
    useCodedFont();
    frontEnd.menuMouseX = 420;
    frontEnd.menuMouseY = 280;
    frontEnd.menuHover[1] = true;
    frontEnd.selectedCar = 9;   // not available: the sign
    frontEnd.selectedTrack = 4; // not available: the stamp
    const std::vector<int> rows = {20, 110, 160, 300, 310, 410, 445, 475};
    for (GameState state : {MainMenu, CarSelect, TrackSelect, PauseMenu, Options}) {
        SCOPED_TRACE(state);
        frontEnd.gameState = state;
        testsupport::expectSameAfterDisturbance(*canvas, rows, 0.5f, false, [&] { draw(); });
    }
}

// Drawing a menu frame changes neither the menu state nor the settings, on any screen,
// however often it is drawn.
TEST_F(MenuTest, DrawingLeavesTheMenuStateAsItIs) {
    // Compared byte for byte, their strings included: drawing does not even touch their buffers.
    useCodedFont();
    frontEnd.menuMouseX = 420;
    frontEnd.menuMouseY = 280;
    frontEnd.menuHover[2] = true;
    frontEnd.selectedCar = 9;
    frontEnd.selectedTrack = 4;
    frontEnd.address = "a typed address, longer than a short string";
    for (GameState state : {MainMenu, CarSelect, ChampionshipCarSelect, TrackSelect,
                            ChampionshipTrackSelect, PauseMenu, Options, NetworkMenu, HostLobby,
                            GuestLobby}) {
        SCOPED_TRACE(state);
        frontEnd.gameState = state;
        unsigned char frontEndBefore[sizeof(FrontEnd)], settingsBefore[sizeof(Settings)];
        std::memcpy(frontEndBefore, &frontEnd, sizeof frontEnd);
        std::memcpy(settingsBefore, &settings, sizeof settings);
        draw();
        EXPECT_EQ(std::memcmp(frontEndBefore, &frontEnd, sizeof frontEnd), 0);
        EXPECT_EQ(std::memcmp(settingsBefore, &settings, sizeof settings), 0);
        draw();
        EXPECT_EQ(std::memcmp(frontEndBefore, &frontEnd, sizeof frontEnd), 0);
        EXPECT_EQ(std::memcmp(settingsBefore, &settings, sizeof settings), 0);
    }
}

// The pointer at several places of every screen: the triangle hangs below and right of its
// tip at (menuMouseX, 600 - menuMouseY).
TEST_F(MenuTest, PointerDrawnOnEveryScreenWithItsTipAtTheMouse) {
    const std::pair<int, int> places[] = {{0, 0}, {400, 300}, {120, 560}, {770, 30}};
    for (GameState state : {MainMenu, CarSelect, TrackSelect, PauseMenu, Options}) {
        for (const auto& [mouseX, mouseY] : places) {
            SCOPED_TRACE(std::to_string(state) + " at " + std::to_string(mouseX) + "," +
                         std::to_string(mouseY));
            frontEnd.gameState = state;
            frontEnd.menuMouseX = mouseX;
            frontEnd.menuMouseY = mouseY;
            canvas->clear();
            draw();
            const int x = mouseX, y = 600 - mouseY;
            EXPECT_EQ(slotAt(x + 1, y - 3), code(14));
            EXPECT_EQ(slotAt(x + 1, y - 19), code(14));
            EXPECT_EQ(slotAt(x + 12, y - 16), code(14));
        }
    }
}

}  // namespace

namespace {

// The baked cars on the turntable: everything but the preview is black (a white background
// mask over a black picture), so lit pixels are the car.
TEST_F(MenuTest, CarPreviewTurnsTheSelectedCarInThePanel) {
    keepCarsLoaded(*catalogue, CarChoice().set());
    textures.textureIds[names::CarSelectMask] = solidTexture(255, 255, 255);
    textures.textureIds[names::CarSelectPicture] = solidTexture(0, 0, 0);
    for (int slot : {23, 24, 25, 26, 67, 14}) textures.textureIds[slot] = solidTexture(0, 0, 0);
    frontEnd.gameState = CarSelect;

    struct Box {
        int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
        int lit = 0;
    };
    auto carBox = [&](int car, float angle) {
        frontEnd.selectedCar = car;
        frontEnd.carAvailable[car] = true;
        frontEnd.previewAngle = angle;
        canvas->clear();
        glLoadIdentity();
        draw();
        Box box;
        for (int y = 70; y < 600; y += 2) {
            const auto row = canvas->row(y);
            for (int x = 0; x < 800; x += 2) {
                const auto& p = row[static_cast<size_t>(x)];
                if (p.r + p.g + p.b > 30) {
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                           std::max(box.y1, y), box.lit + 1};
                }
            }
        }
        return box;
    };
    for (int car : {0, 14}) {
        SCOPED_TRACE(car);
        // At 0 degrees the car's length (its x axis) lies across the screen; at 90 its nose
        // points at the viewer.
        const Box side = carBox(car, 0);
        const Box front = carBox(car, 90);
        ASSERT_GT(side.lit, 100);
        ASSERT_GT(front.lit, 100);
        // Centred near the projection of (3.5, -1.2, -11): pixel (524, 257).
        EXPECT_NEAR((side.x0 + side.x1) / 2, 524, 40);
        EXPECT_NEAR((side.y0 + side.y1) / 2, 257, 40);
        EXPECT_GT(side.x1 - side.x0, 1.4 * (front.x1 - front.x0));
        // Inside the panel of the background picture (x 340..795).
        EXPECT_GT(side.x0, 345);
        EXPECT_LT(side.x1, 790);
    }
}

}  // namespace
