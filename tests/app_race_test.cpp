// Races started and ended by the shell as a player would, many times over: what one race leaves
// behind, and a car that falls off the world.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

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
};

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

}  // namespace
