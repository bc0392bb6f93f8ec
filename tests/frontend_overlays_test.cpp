#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/app.h"
#include "assets/assets.h"
#include "display.h"
#include "frontend/frontend.h"
#include "gl_canvas.h"
#include "race/race.h"

namespace {

using testsupport::GlCanvas;
using testsupport::solidTexture;

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas = std::make_unique<GlCanvas>();
        ASSERT_TRUE(canvas->ok());
        textureIds[0] = testsupport::cellCodedGlyphSheet();
        textureIds[40] = solidTexture(255, 255, 255);
        textureIds[28] = solidTexture(0, 0, 0);      // fade layer
        textureIds[76] = solidTexture(255, 0, 0);    // "3"
        textureIds[75] = solidTexture(0, 255, 0);    // "2"
        textureIds[74] = solidTexture(0, 0, 255);    // "1"
        textureIds[73] = solidTexture(255, 255, 0);  // start
        textureIds[64] = solidTexture(0, 0, 96);     // results banner
        buildLargeFont();
        settings.soundOn = false;
        settings.musicOn = false;
        frameTimeFactor = 1.0f;
        overlayTimer = 0;
        countdownActive = true;
        raceFinished = false;
        canvas->clear();
    }
    void TearDown() override {
        deleteLargeFont();
        for (uint32_t& id : textureIds) id = 0;
        settings = Settings{};
        gameState = MainMenu;
        championshipMode = false;
        canvas.reset();
    }

    std::unique_ptr<GlCanvas> canvas;
};

TEST_F(OverlayTest, CountdownPicturesFadeInDuringTheirSecond) {
    // (400, 300) lies under the count pictures and the start picture, (300, 300) under the
    // start picture only. Channel values are 255 x alpha, additive on black.
    struct Case {
        float t;
        testsupport::Rgb centre, side;
    };
    const Case cases[] = {
        {2.0f, {0, 0, 0}, {0, 0, 0}},           // nothing between the fade and the count
        {3.5f, {128, 0, 0}, {0, 0, 0}},         // "3" half faded in
        {4.25f, {0, 64, 0}, {0, 0, 0}},         // "2"
        {5.75f, {0, 0, 191}, {0, 0, 0}},        // "1"
        {6.5f, {128, 128, 0}, {128, 128, 0}},   // start, fading in
        {8.0f, {255, 255, 0}, {255, 255, 0}},   // start at full strength
        {9.5f, {128, 128, 0}, {128, 128, 0}},   // start, fading out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        canvas->clear();
        overlayTimer = c.t;
        drawCountdown();
        for (const auto& [x, expected] : {std::pair{400, c.centre}, std::pair{300, c.side}}) {
            const testsupport::Rgb p = canvas->pixel(x, 300);
            EXPECT_NEAR(p.r, expected.r, 1) << x;
            EXPECT_NEAR(p.g, expected.g, 1) << x;
            EXPECT_NEAR(p.b, expected.b, 1) << x;
        }
        // The count pictures are 128 x 128 at (336, 236), the start picture 256 x 128 at (272, 236).
        EXPECT_EQ(canvas->pixel(200, 300).r, 0);
        EXPECT_EQ(canvas->pixel(400, 366).r, 0);
    }
}

TEST_F(OverlayTest, CountdownFadesTheSceneInOverItsFirstSecondAndAHalf) {
    const struct {
        float t;
        int grey;  // a mid-grey scene (128) darkened by 1.5 - t
    } cases[] = {{0.5f, 0}, {1.0f, 64}, {1.25f, 96}, {1.6f, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
        overlayTimer = c.t;
        drawCountdown();
        EXPECT_NEAR(canvas->pixel(50, 50).g, c.grey, 1);
    }
}

TEST_F(OverlayTest, CountdownTimerReleasesTheCarsAndEnds) {
    struct Case {
        float before, factor;
        float after;
        bool countdownAfter;
    };
    const Case cases[] = {
        {5.990f, 1.0f, 6.000f, true},
        {5.995f, 1.0f, 6.005f, false},  // the first frame past 6 s releases the cars
        {3.0f, 2.5f, 3.025f, true},     // 40 frames per second
        {3.0f, 6.5f, 3.0f, true},       // a frame this slow freezes the countdown
        {9.995f, 1.0f, 0.0f, false},    // past 10 s the overlay ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        overlayTimer = c.before;
        frameTimeFactor = c.factor;
        countdownActive = true;
        drawCountdown();
        EXPECT_NEAR(overlayTimer, c.after, 1e-4);
        EXPECT_EQ(countdownActive, c.countdownAfter);
    }
}

TEST_F(OverlayTest, ResultsBannerShowsThePlaceAndFadesOut) {
    playerPlace = 2;
    gameState = Race;
    overlayTimer = 0.5f;
    drawResults();
    EXPECT_EQ(canvas->pixel(400, 300).b, 0);  // nothing in the first second
    EXPECT_NEAR(overlayTimer, 0.51f, 1e-5);

    canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    overlayTimer = 7.5f;
    drawResults();
    // The banner (512 x 128 at (144, 236)) is drawn opaque over the half faded scene.
    EXPECT_EQ(canvas->pixel(150, 240).b, 96);
    EXPECT_EQ(canvas->pixel(650, 360).b, 96);
    EXPECT_NEAR(canvas->pixel(100, 100).b, 64, 1);
    EXPECT_NEAR(canvas->pixel(143, 300).b, 64, 1);
    // The place in the large font, set 0, at (415, 270): " 2", the digit at x = 429.
    EXPECT_EQ(canvas->pixel(440, 280).r, '2' - 32);
    EXPECT_EQ(gameState, Race);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// Where the results overlay leads after 10 seconds, with the unlocks of a championship. Each
// race starts with cars 0, 1 and the selected car, and tracks 1 and 2 up to the selected
// track available.
TEST_F(OverlayTest, ResultsLeadToTheNextScreen) {
    struct Case {
        const char* name;
        bool championship;
        int car, track, place;
        GameState state;
        int carAfter, trackAfter;
        std::vector<int> carsAvailable, tracksAvailable;
    };
    const Case cases[] = {
        {"single race, last place", false, 0, 1, 4, MainMenu, 0, 1, {0, 1}, {1, 2}},
        {"single race, won", false, 5, 3, 1, MainMenu, 5, 3, {0, 1, 5}, {1, 2, 3}},
        {"championship won on track 1 with car 0", true, 0, 1, 1, CarSelect, 2, 2, {0, 1, 2}, {1, 2}},
        {"championship second on track 3", true, 4, 3, 2, CarSelect, 5, 4, {0, 1, 4, 5}, {1, 2, 3, 4}},
        {"championship won on track 2 with car 13", true, 13, 2, 1, CarSelect, 14, 3, {0, 1, 13, 14},
         {1, 2, 3}},
        {"championship won on track 4 with car 14", true, 14, 4, 1, CarSelect, 14, 5, {0, 1, 14},
         {1, 2, 3, 4, 5}},
        {"championship won on the last track", true, 6, 5, 1, MainMenu, 7, 5, {0, 1, 6, 7},
         {1, 2, 3, 4, 5}},
        {"championship lost on the last track", true, 6, 5, 3, MainMenu, 6, 5, {0, 1, 6},
         {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < CarCount; ++i) carAvailable[i] = i < 2 || i == c.car;
        for (int t = 0; t <= TrackCount; ++t) trackAvailable[t] = t >= 1 && t <= std::max(2, c.track);
        championshipMode = c.championship;
        selectedCar = c.car;
        selectedTrack = c.track;
        playerPlace = c.place;
        gameState = Race;
        raceFinished = true;
        countdownActive = false;
        menuHover[1] = true;

        overlayTimer = 9.985f;
        drawResults();
        EXPECT_EQ(gameState, Race);  // not yet 10 seconds
        drawResults();

        EXPECT_EQ(gameState, c.state);
        EXPECT_EQ(selectedCar, c.carAfter);
        EXPECT_EQ(selectedTrack, c.trackAfter);
        EXPECT_EQ(championshipMode, c.championship);
        std::vector<bool> cars(CarCount, false), tracks(TrackCount + 1, false);
        for (int i : c.carsAvailable) cars[i] = true;
        for (int t : c.tracksAvailable) tracks[t] = true;
        for (int i = 0; i < CarCount; ++i) EXPECT_EQ(carAvailable[i], cars[i]) << "car " << i;
        for (int t = 0; t <= TrackCount; ++t) EXPECT_EQ(trackAvailable[t], tracks[t]) << "track " << t;
        // The race is torn down and the menus start without a highlighted button.
        EXPECT_EQ(overlayTimer, 0.0f);
        EXPECT_TRUE(countdownActive);
        EXPECT_FALSE(raceFinished);
        EXPECT_FALSE(menuHover[1]);
    }
}

}  // namespace
