#include <gtest/gtest.h>

#include "race/race.h"

namespace {

TEST(RaceClock, AdvancesDropsExcessAndCarries) {
    struct Case {
        RaceClock start;
        float add;
        int minutes, seconds;
        float hundredths;
    };
    const Case cases[] = {
        {{0, 0, 0.0f}, 1.0f, 0, 0, 1.0f},
        {{0, 0, 99.4f}, 1.0f, 0, 1, 0.0f},    // 100.4 becomes 0, not 0.4
        {{0, 0, 99.0f}, 1.0f, 0, 1, 0.0f},    // exactly 100
        {{0, 59, 99.5f}, 2.5f, 1, 0, 0.0f},   // seconds carry into a minute
        {{2, 30, 10.0f}, 6.25f, 2, 30, 16.25f},
    };
    for (const Case& c : cases) {
        RaceClock clock = c.start;
        advanceClock(clock, c.add);
        EXPECT_EQ(clock.minutes, c.minutes);
        EXPECT_EQ(clock.seconds, c.seconds);
        EXPECT_FLOAT_EQ(clock.hundredths, c.hundredths);
    }
}

TEST(RaceClock, ComparableValue) {
    EXPECT_FLOAT_EQ(clockValue({0, 0, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(clockValue({1, 2, 3.5f}), 10203.5f);
    // A minute always outweighs any seconds and hundredths.
    EXPECT_GT(clockValue({1, 0, 0.0f}), clockValue({0, 59, 99.9f}));
}

TEST(RaceClock, OneSecondAtOneHundredFramesPerSecond) {
    RaceClock clock;
    for (int frame = 0; frame < 100; ++frame) advanceClock(clock, 1.0f);
    EXPECT_EQ(clock.seconds, 1);
    EXPECT_FLOAT_EQ(clock.hundredths, 0.0f);
}

TEST(Standings, DescendingProgressTiesKeepSlotOrder) {
    struct Case {
        float progress[RaceCarCount];
        int order[RaceCarCount];
    };
    const Case cases[] = {
        {{100, 200, 300, 400}, {3, 2, 1, 0}},
        {{400, 300, 200, 100}, {0, 1, 2, 3}},
        {{5, 5, 5, 5}, {0, 1, 2, 3}},
        {{1, 2, 2, 0}, {1, 2, 0, 3}},
        // A plain exchange sort would put car 2 ahead of car 1 here.
        {{0, 5, 5, 6}, {3, 1, 2, 0}},
        {{105001.5f, 110000.25f, 105001.5f, 205000}, {3, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        StandingEntry out[RaceCarCount];
        sortStandings(c.progress, out);
        for (int i = 0; i < RaceCarCount; ++i) {
            EXPECT_EQ(out[i].carIndex, c.order[i]) << "place " << i;
            EXPECT_EQ(out[i].progress, c.progress[c.order[i]]);
        }
    }
}

TEST(HeadingDifference, SignedWrappedAndZeroLength) {
    struct Case {
        neV3 from, to;
        float expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, 0.0f},
        {{1, 0, 0}, {0, 0, -1}, 1.5707963f},   // toward -z is positive (the Left arrow's side)
        {{1, 0, 0}, {0, 0, 1}, -1.5707963f},
        // Exactly opposite: float pi exceeds 3.14159, so it wraps to pi - 6.28318.
        {{1, 0, 0}, {-1, 0, 0}, 3.1415927f - 6.28318f},
        // Headings 2.5 and -2.5: the raw difference -5.0 wraps by 6.28318.
        {{std::cos(2.5f), 0, -std::sin(2.5f)}, {std::cos(2.5f), 0, std::sin(2.5f)},
         -5.0f + 6.28318f},
        {{std::cos(2.5f), 0, std::sin(2.5f)}, {std::cos(2.5f), 0, -std::sin(2.5f)},
         5.0f - 6.28318f},
        // Length is three-dimensional: a climbing direction has a smaller heading.
        {{1, 0, 0}, {1, 1, -1}, std::acos(1.0f / std::sqrt(3.0f))},
        {{0, 0, 0}, {0, 0, 1}, 0.0f},          // standing still: no steering
        {{1, 0, 0}, {0, 0, 0}, 0.0f},
        {{0, 5, 0}, {1, 0, 0}, -1.5707963f},    // straight up has heading pi/2 (z not > 0)
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(headingDifference(c.from, c.to), c.expected, 1e-5f)
            << c.from[0] << "," << c.from[2] << " -> " << c.to[0] << "," << c.to[2];
    }
}

// The fields a race start sets, and the carried camera height, under the names the test uses.
class RaceStart : public ::testing::Test {
protected:
    // What startRace does to the race before it loads the track.
    void startRace() { race = RaceState{}; }

    RaceState race;
    RaceCarry carry;
    RaceClock& raceClock = race.raceClock;
    RaceClock& lapClock = race.lapClock;
    RaceClock& bestLapClock = race.bestLapClock;
    int& playerPlace = race.playerPlace;
    int& raceLaps = race.raceLaps;
    bool& countdownActive = race.countdownActive;
    bool& raceFinished = race.raceFinished;
    float& overlayTimer = race.overlayTimer;
    float& cameraAimX = race.camera.cameraAimX;
    float& cameraAimZ = race.camera.cameraAimZ;
    float& cameraDirX = race.camera.cameraDirX;
    float& cameraDirZ = race.camera.cameraDirZ;
    float& cameraHeight = carry.cameraHeight;
    int (&carResetCount)[RaceCarCount] = race.carResetCount;
};

TEST_F(RaceStart, ArmsTheCountdownAndZeroesTheClocks) {
    raceClock = {3, 12, 40.0f};
    lapClock = {1, 2, 3.0f};
    bestLapClock = {0, 58, 1.0f};
    playerPlace = 1;
    raceLaps = 7;
    countdownActive = false;
    raceFinished = true;
    overlayTimer = 11.0f;
    cameraDirX = cameraDirZ = 0.5f;
    cameraHeight = 9.0f;
    carResetCount[2] = 5;
    startRace();
    EXPECT_EQ(playerPlace, 4);
    EXPECT_EQ(raceLaps, 3);
    EXPECT_TRUE(countdownActive);
    EXPECT_FALSE(raceFinished);
    EXPECT_EQ(overlayTimer, 0.0f);
    for (const RaceClock* c : {&raceClock, &lapClock, &bestLapClock}) {
        EXPECT_EQ(clockValue(*c), 0.0f);
    }
    EXPECT_EQ(cameraAimX, 1.0f);
    EXPECT_EQ(cameraAimZ, 0.0f);
    EXPECT_EQ(cameraDirX, -10.0f);
    EXPECT_EQ(cameraDirZ, -3.0f);
    EXPECT_EQ(cameraHeight, 9.0f);  // the smoothed height carries over
    EXPECT_EQ(carResetCount[2], 0);
}

}  // namespace
