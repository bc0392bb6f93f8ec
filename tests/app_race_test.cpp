// Races started and ended by the shell as a player would, many times over: what one race leaves
// behind, and a car that falls off the world.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app.h"
#include "shell_window.h"

namespace {

// GL texture names alive in the current context (names are handed out from 1 upward).
int liveTextures() {
    int live = 0;
    for (GLuint name = 1; name < 20000; ++name) live += glIsTexture(name) ? 1 : 0;
    return live;
}

class ShellRaces : public testsupport::ShellWindowTest {
protected:
    void SetUp() override {
        // The loading screen's second is up: the next frame loads the window's pictures.
        window.loadingProgress = 2.0f;
        runFrame();
        ASSERT_FALSE(window.loadingPending);
    }
    void TearDown() override {
        program.fixedFrameFactor = 0;
        program.championshipMode = false;
    }
};

// A clock as hundredths of a second.
int64_t hundredths(const RaceClock& clock) {
    return (clock.minutes * 60 + clock.seconds) * 100 + static_cast<int64_t>(std::lround(clock.hundredths));
}

// Frames of the game, ten ticks each, until the race ends and the menus show; on the way the
// HUD's figures (the lap and race clocks, the best lap, the speed and the place) are held
// against what the race does.
struct RaceWatch {
    std::vector<int64_t> lapTicks;  // slot 0's completed laps, in ticks
    int placeAtFinish = 0;
    int frames = 0;
    int racingFrames = 0;     // frames between the start and the finish
    int speedMisreads = 0;    // of those, frames whose speed was not the car's
};
RaceWatch watchRaceToTheMenus() {
    program.fixedFrameFactor = 10;
    RaceWatch watch;
    int64_t releasedAt = -1, lapStartedAt = -1;
    int lap = race.cars[0].lap;
    float fastest = 0;
    while (window.frontEnd.gameState == Race && watch.frames < 5000) {
        runFrame();
        ++watch.frames;
        if (window.frontEnd.gameState != Race) break;
        const CarSlot& car = race.cars[0];
        // The clocks start at the tick after the one that released the cars.
        if (releasedAt < 0 && !race.countdownActive)
            releasedAt = lapStartedAt = race.tickCount - hundredths(race.raceClock);
        if (releasedAt < 0) continue;
        if (race.raceFinished) {
            if (watch.placeAtFinish == 0) {
                // The last lap ends the race: the race clock stopped at the line.
                watch.placeAtFinish = race.playerPlace;
                watch.lapTicks.push_back(releasedAt + hundredths(race.raceClock) - lapStartedAt);
                fastest = std::min(fastest, static_cast<float>(watch.lapTicks.back()));
                EXPECT_EQ(hundredths(race.bestLapClock), static_cast<int64_t>(fastest));
            }
            continue;
        }
        ++watch.racingFrames;
        // A lap ends between two frames: its time is the ticks from its start to the tick
        // the car crossed the line, which the lap clock has counted since.
        if (car.lap > lap) {
            const int64_t lapEnd = race.tickCount - hundredths(race.lapClock);
            watch.lapTicks.push_back(lapEnd - lapStartedAt);
            lapStartedAt = lapEnd;
            lap = car.lap;
            const float thisLap = static_cast<float>(watch.lapTicks.back());
            fastest = watch.lapTicks.size() == 1 ? thisLap : std::min(fastest, thisLap);
            EXPECT_EQ(hundredths(race.bestLapClock), static_cast<int64_t>(fastest)) << "lap " << lap;
        }
        EXPECT_EQ(hundredths(race.lapClock), race.tickCount - lapStartedAt);
        EXPECT_EQ(hundredths(race.raceClock), race.tickCount - releasedAt);
        // The speed is read before the tick's world step, the velocity after it: they part only
        // on a knock.
        const float speed = std::sqrt(car.body->GetVelocity().Dot(car.body->GetVelocity()));
        if (std::fabs(race.playerSpeed - speed) > 1.0f + 0.05f * speed) ++watch.speedMisreads;
        // The place is taken at each checkpoint; it never shows a place the car has not held.
        EXPECT_GE(race.playerPlace, 1);
        EXPECT_LE(race.playerPlace, RaceCarCount);
    }
    return watch;
}

TEST_F(ShellRaces, RestartsLeaveNoTexturesBehind) {
    window.frontEnd.selectedTrack = 1;
    window.frontEnd.gameState = Race;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    const int afterFirst = liveTextures();
    EXPECT_GT(afterFirst, 0);
    for (int restart = 0; restart < 20; ++restart) {
        endRace();
        ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    }
    EXPECT_EQ(liveTextures(), afterFirst);
}

// Only the cars in view keep their models: the one the car selection turns, then the race's
// four, then the selected one again back in the menus.
TEST_F(ShellRaces, OnlyTheCarsInViewStayLoaded) {
    closeRace(race, program.carry);
    FrontEnd& fe = window.frontEnd;
    fe.gameState = CarSelect;
    fe.selectedCar = 6;
    window.loadingProgress = 2.0f;  // the loading screen's second is up
    runFrame();
    ASSERT_FALSE(window.loadingPending);
    EXPECT_EQ(window.catalogue.loaded, CarChoice().set(6));
    EXPECT_GT(window.catalogue[6].car.model.triangleCount, 0);
    const GLuint carSixPicture = window.catalogue[6].car.gpu.textures.at(0);
    ASSERT_TRUE(glIsTexture(carSixPicture));

    fe.selectedCar = 9;
    runFrame();
    EXPECT_EQ(window.catalogue.loaded, CarChoice().set(9));
    EXPECT_EQ(window.catalogue[6].car.model.triangleCount, 0);
    EXPECT_FALSE(glIsTexture(carSixPicture));

    fe.selectedTrack = 1;
    fe.gameState = Race;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    EXPECT_EQ(window.catalogue.loaded, CarChoice().set(9).set(1).set(2).set(3));
    for (const CarSlot& car : race.cars) EXPECT_GT(window.catalogue[car.carModel].car.model.triangleCount, 0);

    endRace();
    fe.gameState = MainMenu;
    runFrame();
    EXPECT_EQ(window.catalogue.loaded, CarChoice().set(9));
}

// A computer car dropped far below the road is put back on it at the waypoint it last reached,
// facing the next, and goes on to finish its laps.
TEST_F(ShellRaces, CarBelowTheGroundComesBackAndFinishes) {
    window.frontEnd.selectedTrack = 1;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    race.countdownActive = false;
    CarSlot& car = race.cars[2];
    const TrackTables& tables = race.tables;
    for (int frame = 0; frame < 1500; ++frame) runRaceTicks(1);
    ASSERT_GT(car.waypointIndex, 1);
    const int last = car.waypointIndex - 1;
    const Waypoint& from = tables.waypoints[last];
    const Waypoint& to = tables.waypoints[last + 1];

    car.body->SetPos(neV3(car.body->GetPos()[0], -200.0f, car.body->GetPos()[2]));
    runRaceTicks(1);
    const neV3 p = car.body->GetPos();
    EXPECT_NEAR(p[0], from.x, 1.0f);
    EXPECT_NEAR(p[2], from.z, 1.0f);
    EXPECT_NEAR(p[1], from.y + 3.0f, 1.0f);
    const neV3 forward = car.body->GetRotationM3()[0];
    neV3 wanted(to.x - from.x, 0, to.z - from.z);
    wanted.Normalize();
    EXPECT_GT(forward.Dot(wanted), 0.99f);
    EXPECT_EQ(race.carResetCount[2], 1);

    const int lapsToFinish = race.raceLaps + 1;
    for (int frame = 0; frame < 60000 && car.lap < lapsToFinish; ++frame) {
        runRaceTicks(1);
    }
    EXPECT_EQ(car.lap, lapsToFinish);
}

TEST_F(ShellRaces, ADemoRaceRunsThroughItsThreeLapsToTheResultsAndBackToTheMenus) {
    ASSERT_TRUE(beginDemoRace(1, 0));
    const RaceWatch watch = watchRaceToTheMenus();
    ASSERT_EQ(watch.lapTicks.size(), 3u);
    for (int64_t lapTicks : watch.lapTicks) {
        EXPECT_GT(lapTicks, 50 * TicksPerSecond);  // a lap of track 1 takes about a minute
        EXPECT_LT(lapTicks, 90 * TicksPerSecond);
    }
    EXPECT_GE(watch.placeAtFinish, 1);
    EXPECT_LT(watch.speedMisreads, watch.racingFrames / 100 + 1);
    EXPECT_EQ(window.frontEnd.gameState, MainMenu);
    EXPECT_EQ(race.models.ground, nullptr);
    // The race with its results overlay took its ticks, not more.
    EXPECT_LT(watch.frames, 2 + (6 + 4 * 60 + 10) * TicksPerSecond / 10);
}

TEST_F(ShellRaces, AChampionshipRaceWonUnlocksTheNextTrackAndTwoCars) {
    FrontEnd& fe = window.frontEnd;
    program.championshipMode = true;
    fe.selectedTrack = 1;
    fe.selectedCar = 0;
    ASSERT_TRUE(beginDemoRace(1, 0));
    // The other three never leave the grid: the car in slot 0 wins.
    for (int i = 1; i < RaceCarCount; ++i) race.drivers[i] = Driver::Commands;
    const RaceWatch watch = watchRaceToTheMenus();
    EXPECT_EQ(watch.placeAtFinish, 1);
    EXPECT_LT(watch.speedMisreads, watch.racingFrames / 100 + 1);
    EXPECT_EQ(fe.gameState, CarSelect);
    EXPECT_EQ(fe.selectedTrack, 2);
    EXPECT_TRUE(fe.trackAvailable[2]);
    EXPECT_EQ(fe.selectedCar, 2);
    EXPECT_TRUE(fe.carAvailable[1]);
    EXPECT_TRUE(fe.carAvailable[2]);
    EXPECT_FALSE(fe.carAvailable[3]);
}

}  // namespace
