#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/textures.h"
#include "display.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "gl_canvas.h"
#include "race/race.h"

namespace {

using testsupport::GlCanvas;
using testsupport::solidTexture;

int cellOf(char c, int set) {
    return c - 32 + 128 * set;
}

// The HUD over a black screen with pictures that make each element recognisable: the dial
// is invisible (white mask, black picture), the needle green over a black mask, the
// steering graphic blue on its left half only, the band and the font mask neutral.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas = std::make_unique<GlCanvas>();
        ASSERT_TRUE(canvas->ok());
        const uint32_t white = solidTexture(255, 255, 255);
        const uint32_t black = solidTexture(0, 0, 0);
        uint32_t* ids = textures.textureIds;
        ids[names::FontSheet] = testsupport::cellCodedGlyphSheet();
        ids[names::FontMask] = white;
        ids[names::DialMask] = white;
        ids[names::DialPicture] = black;
        ids[names::NeedleMask] = black;
        ids[names::NeedlePicture] = solidTexture(0, 255, 0);
        ids[names::SteeringPicture] = testsupport::makeTexture(2, 1, {0, 0, 255, 0, 0, 0});
        ids[names::TopBand] = white;
        buildFonts(fonts, textures);

        race = std::make_unique<RaceState>();
        race->playerSpeed = 0;
        race->cars[0].lap = 1;
        race->raceLaps = 3;
        race->playerPlace = 1;
        mouseSteer = 0;
        canvas->clear();
    }
    void TearDown() override {
        deleteFonts(fonts);
        canvas.reset();
    }

    void draw() const { drawHud({*race, mouseSteer, textures, fonts}); }

    bool green(int x, int y) const { return canvas->pixel(x, y).g > 200; }
    bool blue(int x, int y) const { return canvas->pixel(x, y).b > 200; }
    // Cell shown at character position i of a line printed at (x, y) with the given advance:
    // the 4 units before the next character belong to this one alone.
    int cellAt(int x, int y, int advance, int i) const {
        return canvas->pixel(x + advance * i + advance - 2, y + 8).r;
    }

    std::unique_ptr<GlCanvas> canvas;
    TextureSet textures;
    Fonts fonts;
    std::unique_ptr<RaceState> race;
    float mouseSteer = 0;
};

TEST_F(HudTest, NeedleTurnsEightDegreesClockwisePerUnitOfSpeed) {
    // Points 50 units from the pivot (710, 80), angles counter-clockwise from straight up.
    struct Case {
        float speed;
        int onX, onY;    // on the needle
        int offX, offY;  // where it would be at rest
    };
    const Case cases[] = {
        {0.0f, 685, 37, 710, 130},     // 150 degrees: down and to the left
        {18.75f, 710, 130, 685, 37},   // 0 degrees: straight up
        {30.0f, 760, 80, 710, 130},    // -90 degrees: to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        canvas->clear();
        race->playerSpeed = c.speed;
        draw();
        EXPECT_TRUE(green(c.onX, c.onY));
        EXPECT_FALSE(green(c.offX, c.offY));
    }
}

TEST_F(HudTest, SteeringGraphicFollowsTheMouseOnly) {
    // The blue left half of the graphic centred at (400, -130): at rest it covers (350, 60);
    // turned 45 degrees counter-clockwise that point falls on the black half; turned
    // clockwise the blue half swings over (450, 60) as well.
    struct Case {
        float steer;
        bool blueAt350, blueAt450;
    };
    const Case cases[] = {{0.0f, true, false}, {0.6f, false, false}, {-0.6f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steer);
        canvas->clear();
        mouseSteer = c.steer;
        race->cars[0].steer = 0.6f;  // the car's own steering does not move it
        draw();
        EXPECT_EQ(blue(350, 60), c.blueAt350);
        EXPECT_EQ(blue(450, 60), c.blueAt450);
    }
}

TEST_F(HudTest, ClocksShowMinutesAndZeroPaddedSecondsAndTruncatedHundredths) {
    race->raceClock = {1, 5, 40.0f};
    race->lapClock = {0, 12, 7.5f};
    race->bestLapClock = {10, 59, 99.9f};
    draw();
    struct Line {
        int y;
        const char* label;
        int minutes[2], seconds[2], hundredths[2];  // digit cells, 0 for a blank
    };
    const int blank = 0;
    const Line lines[] = {
        {575, "Race time", {blank, cellOf('1', 1)}, {cellOf('0', 0), cellOf('5', 0)},
         {cellOf('4', 0), cellOf('0', 0)}},
        {557, "Current lap", {blank, cellOf('0', 1)}, {cellOf('1', 0), cellOf('2', 0)},
         {cellOf('0', 0), cellOf('7', 0)}},
        {539, "Best lap", {cellOf('1', 1), cellOf('0', 1)}, {cellOf('5', 0), cellOf('9', 0)},
         {cellOf('9', 0), cellOf('9', 0)}},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.label);
        for (int i = 0; line.label[i] != '\0'; ++i) {
            EXPECT_EQ(cellAt(590, line.y, 10, i), line.label[i] == ' ' ? 0 : cellOf(line.label[i], 1));
        }
        EXPECT_EQ(cellAt(590, line.y, 10, 12), line.minutes[0]);
        EXPECT_EQ(cellAt(590, line.y, 10, 13), line.minutes[1]);
        EXPECT_EQ(cellAt(590, line.y, 10, 14), cellOf('*', 0));
        EXPECT_EQ(cellAt(590, line.y, 10, 15), line.seconds[0]);
        EXPECT_EQ(cellAt(590, line.y, 10, 16), line.seconds[1]);
        EXPECT_EQ(cellAt(590, line.y, 10, 17), cellOf('#', 0));
        EXPECT_EQ(cellAt(590, line.y, 10, 18), line.hundredths[0]);
        EXPECT_EQ(cellAt(590, line.y, 10, 19), line.hundredths[1]);
    }
}

TEST_F(HudTest, LapAndPlaceInTheLargeFont) {
    race->cars[0].lap = 2;
    race->playerPlace = 3;
    draw();
    // "Lap   /" and the lap in set 0, the lap count in set 1.
    EXPECT_EQ(cellAt(13, 565, 14, 0), cellOf('L', 1));
    EXPECT_EQ(cellAt(13, 565, 14, 6), cellOf('/', 1));
    EXPECT_EQ(cellAt(13, 565, 14, 5), cellOf('2', 0));
    EXPECT_EQ(cellAt(13, 565, 14, 7), cellOf('3', 1));
    // "Place  /", the place in set 0, the number of cars in set 1.
    EXPECT_EQ(cellAt(13, 543, 14, 0), cellOf('P', 1));
    EXPECT_EQ(cellAt(13, 543, 14, 6), cellOf('3', 0));
    EXPECT_EQ(cellAt(13, 543, 14, 7), cellOf('/', 1));
    EXPECT_EQ(cellAt(13, 543, 14, 8), cellOf('4', 1));
}

// The race update orders the standings; the HUD shows the race as it finds it and gives the
// window's projection back.
TEST_F(HudTest, StandingsStaySortedAndTheProjectionIsRestored) {
    const float progress[4] = {10, 40, 30, 20};
    for (int i = 0; i < 4; ++i) race->cars[i].progress = progress[i];
    sortStandings(*race);
    draw();
    EXPECT_EQ(race->standings[0].carIndex, 1);
    EXPECT_EQ(race->standings[3].carIndex, 0);
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The HUD sets up the state it draws with: after the race scene's state and over a depth
// buffer filled close to the eye it draws the same pixels as on a fresh canvas.
TEST_F(HudTest, DrawsTheSameWhateverStateItFinds) {
    race->playerSpeed = 12;
    race->raceClock = {1, 5, 40.0f};
    mouseSteer = -0.3f;
    testsupport::expectSameAfterDisturbance(*canvas, {20, 60, 80, 110, 543 + 10, 565 + 10, 575 + 8, 590},
                                            0.0f, true, [&] { draw(); });
}

}  // namespace
