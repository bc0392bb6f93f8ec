#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/app.h"
#include "render/textures.h"
#include "display.h"
#include "frontend/frontend.h"
#include "render/screens.h"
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
        uint32_t* ids = textures.textureIds;
        ids[names::FontSheet] = testsupport::cellCodedGlyphSheet();
        ids[names::FontMask] = solidTexture(255, 255, 255);
        ids[names::FadeLayer] = solidTexture(0, 0, 0);
        ids[names::CountThreePicture] = solidTexture(255, 0, 0);
        ids[names::CountTwoPicture] = solidTexture(0, 255, 0);
        ids[names::CountOnePicture] = solidTexture(0, 0, 255);
        ids[names::StartPicture] = solidTexture(255, 255, 0);
        ids[names::ResultsBanner] = solidTexture(0, 0, 96);
        buildFonts(fonts, textures);
        race = std::make_unique<RaceState>();
        race->overlayTimer = 0;
        race->countdownActive = true;
        race->raceFinished = false;
        canvas->clear();
    }
    void TearDown() override {
        deleteFonts(fonts);
        canvas.reset();
    }

    RaceHudFrame frame() const { return {*race, 0.0f, textures, fonts}; }

    std::unique_ptr<GlCanvas> canvas;
    TextureSet textures;
    Fonts fonts;
    std::unique_ptr<RaceState> race;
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
        race->overlayTimer = c.t;
        drawCountdown(frame());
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

// The scene cross-fades in from the loading picture that stood while the race loaded.
TEST_F(OverlayTest, CountdownFadesTheSceneInFromTheLoadingPicture) {
    textures.textureIds[names::LoadingPicture] = solidTexture(0, 0, 200);
    const struct {
        float t;
        int grey;  // a mid-grey scene (128) at strength 1 - a, with a = min(1, 1.5 - t)
        int blue;  // and the loading picture's blue (200) at strength a
    } cases[] = {{0.0f, 0, 200}, {0.5f, 0, 200}, {1.0f, 64, 164}, {1.25f, 96, 146},
                 {1.6f, 128, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
        race->overlayTimer = c.t;
        drawCountdown(frame());
        for (const auto& [x, y] : {std::pair{50, 50}, std::pair{790, 590}}) {
            const testsupport::Rgb p = canvas->pixel(x, y);
            EXPECT_NEAR(p.r, c.grey, 1) << x;
            EXPECT_NEAR(p.g, c.grey, 1) << x;
            EXPECT_NEAR(p.b, c.blue, 1) << x;
        }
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
        {9.995f, 1.0f, 0.0f, false},    // past 10 s the overlay ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        race->overlayTimer = c.before;
        race->countdownActive = true;
        advanceOverlays(*race, c.factor);
        EXPECT_NEAR(race->overlayTimer, c.after, 1e-4);
        EXPECT_EQ(race->countdownActive, c.countdownAfter);
    }
}

TEST_F(OverlayTest, ResultsBannerShowsThePlaceAndFadesOut) {
    race->playerPlace = 2;
    race->raceFinished = true;
    race->countdownActive = false;
    race->overlayTimer = 0.5f;
    drawResults(frame());
    EXPECT_EQ(canvas->pixel(400, 300).b, 0);  // nothing in the first second
    EXPECT_FALSE(advanceOverlays(*race, 1.0f));
    EXPECT_NEAR(race->overlayTimer, 0.51f, 1e-5);

    canvas->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    race->overlayTimer = 7.5f;
    drawResults(frame());
    // The banner (512 x 128 at (144, 236)) is drawn opaque over the half faded scene.
    EXPECT_EQ(canvas->pixel(150, 240).b, 96);
    EXPECT_EQ(canvas->pixel(650, 360).b, 96);
    EXPECT_NEAR(canvas->pixel(100, 100).b, 64, 1);
    EXPECT_NEAR(canvas->pixel(143, 300).b, 64, 1);
    // The place in the large font, set 0, at (415, 270): " 2", the digit at x = 429.
    EXPECT_EQ(canvas->pixel(440, 280).r, '2' - 32);
    EXPECT_FALSE(advanceOverlays(*race, 1.0f));  // the race goes on at 7.5 s
}

// The overlays set up the state they draw with: after the race scene's state and over a depth
// buffer filled close to the eye they draw the same pixels as on a fresh canvas.
TEST_F(OverlayTest, DrawTheSameWhateverStateTheyFind) {
    struct Case {
        const char* name;
        float t;
        bool results;
    };
    const Case cases[] = {{"fade-in and nothing else", 0.5f, false},
                          {"count", 4.5f, false},
                          {"start", 6.5f, false},
                          {"banner", 5.0f, true},
                          {"banner fading out", 8.0f, true}};
    const std::vector<int> rows = {50, 240, 280, 300, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->overlayTimer = c.t;
        race->playerPlace = 3;
        auto draw = [&] {
            if (c.results) {
                drawResults(frame());
            } else {
                drawCountdown(frame());
            }
        };
        testsupport::expectSameAfterDisturbance(*canvas, rows, 0.5f, true, draw);
    }
}

// The bytes of the plain parts of a race (everything but its tables, models and world
// objects), in declaration order.
template <typename T>
void appendBytes(std::vector<unsigned char>& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "compared byte for byte");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}
std::vector<unsigned char> plainBytes(const RaceState& race) {
    std::vector<unsigned char> out;
    appendBytes(out, race.track);
    appendBytes(out, race.world.stepTick);
    appendBytes(out, race.world.impacts);
    appendBytes(out, race.world.impactCount);
    appendBytes(out, race.cars);
    appendBytes(out, race.raceClock);
    appendBytes(out, race.lapClock);
    appendBytes(out, race.bestLapClock);
    appendBytes(out, race.raceLaps);
    appendBytes(out, race.countdownActive);
    appendBytes(out, race.raceFinished);
    appendBytes(out, race.overlayTimer);
    appendBytes(out, race.playerPlace);
    appendBytes(out, race.standings);
    appendBytes(out, race.playerSpeed);
    appendBytes(out, race.carResetCount);
    appendBytes(out, race.camera);
    appendBytes(out, race.smokeParticles);
    appendBytes(out, race.raceMusicIndex);
    appendBytes(out, race.drivers);
    return out;
}

// Drawing a race frame's HUD and overlays changes nothing of the race: not the standings (left
// unsorted here), the overlay timer, the countdown or the finish, at any moment of either
// overlay, however often a frame is drawn.
TEST_F(OverlayTest, DrawingLeavesTheRaceAsItIs) {
    const float progress[RaceCarCount] = {10, 40, 30, 20};
    for (int i = 0; i < RaceCarCount; ++i) race->cars[i].progress = progress[i];
    race->playerPlace = 3;
    race->playerSpeed = 12;
    race->cars[0].lap = 2;
    race->raceClock = {1, 5, 40.0f};
    race->lapClock = {0, 12, 7.5f};
    struct Case {
        const char* name;
        float t;
        bool countdownActive, raceFinished;
    };
    const Case cases[] = {
        {"countdown before the release", 5.999f, true, false},
        {"countdown after the release", 6.5f, true, false},
        {"countdown at its end", 9.999f, false, false},
        {"results at their start", 0.5f, false, true},
        {"results at their end", 9.999f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race->overlayTimer = c.t;
        race->countdownActive = c.countdownActive;
        race->raceFinished = c.raceFinished;
        auto drawFrame = [&] {
            drawHud({*race, 0.3f, textures, fonts});
            if (c.raceFinished) {
                drawResults(frame());
            } else {
                drawCountdown(frame());
            }
        };
        const std::vector<unsigned char> before = plainBytes(*race);
        drawFrame();
        const std::vector<unsigned char> afterOne = plainBytes(*race);
        drawFrame();
        EXPECT_TRUE(afterOne == before);
        EXPECT_TRUE(plainBytes(*race) == afterOne);
        EXPECT_EQ(race->overlayTimer, c.t);
        EXPECT_EQ(race->countdownActive, c.countdownActive);
        EXPECT_EQ(race->standings[0].carIndex, 0);
    }
}

// Where the results overlay leads after 10 seconds, with the unlocks of a championship: the
// race says when its results are over, the shell leaves the race. Each race starts with cars
// 0, 1 and the selected car, and tracks 1 and 2 up to the selected track available.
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
    program.settings.soundOn = false;
    program.settings.musicOn = false;
    FrontEnd& frontEnd = window.frontEnd;
    RaceState& shellRace = ::race;  // the shell's race, not the fixture's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < CarCount; ++i) frontEnd.carAvailable[i] = i < 2 || i == c.car;
        for (int t = 0; t <= TrackCount; ++t) {
            frontEnd.trackAvailable[t] = t >= 1 && t <= std::max(2, c.track);
        }
        program.championshipMode = c.championship;
        frontEnd.selectedCar = c.car;
        frontEnd.selectedTrack = c.track;
        shellRace.playerPlace = c.place;
        frontEnd.gameState = Race;
        shellRace.raceFinished = true;
        shellRace.countdownActive = false;
        frontEnd.menuHover[1] = true;

        shellRace.overlayTimer = 9.985f;
        EXPECT_FALSE(advanceOverlays(shellRace, 1.0f));
        EXPECT_EQ(frontEnd.gameState, Race);  // not yet 10 seconds
        ASSERT_TRUE(advanceOverlays(shellRace, 1.0f));
        leaveRace();

        EXPECT_EQ(frontEnd.gameState, c.state);
        EXPECT_EQ(frontEnd.selectedCar, c.carAfter);
        EXPECT_EQ(frontEnd.selectedTrack, c.trackAfter);
        EXPECT_EQ(program.championshipMode, c.championship);
        std::vector<bool> cars(CarCount, false), tracks(TrackCount + 1, false);
        for (int i : c.carsAvailable) cars[i] = true;
        for (int t : c.tracksAvailable) tracks[t] = true;
        for (int i = 0; i < CarCount; ++i) {
            EXPECT_EQ(frontEnd.carAvailable[i], cars[i]) << "car " << i;
        }
        for (int t = 0; t <= TrackCount; ++t) {
            EXPECT_EQ(frontEnd.trackAvailable[t], tracks[t]) << "track " << t;
        }
        // The race is torn down and the menus start without a highlighted button.
        EXPECT_EQ(shellRace.overlayTimer, 0.0f);
        EXPECT_TRUE(shellRace.countdownActive);
        EXPECT_FALSE(shellRace.raceFinished);
        EXPECT_FALSE(frontEnd.menuHover[1]);
    }
    program.settings = Settings{};
    program.championshipMode = false;
    frontEnd = FrontEnd{};
}

}  // namespace
