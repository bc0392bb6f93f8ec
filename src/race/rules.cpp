// The race update of a frame and the overlays' clock.
#include <cmath>

#include "race/race.h"

namespace {

constexpr float CarsReleasedAt = 6.0f;     // seconds of countdown
constexpr float OverlayLength = 10.0f;     // seconds of either overlay

}  // namespace

void sortStandings(RaceState& race) {
    float progress[RaceCarCount];
    for (int i = 0; i < RaceCarCount; ++i) progress[i] = race.cars[i].progress;
    sortStandings(progress, race.standings);
}

neV3 frontWheelDirectionOf(const CarSlot& car) {
    // Body transform * translation to the wheel * steering about y * the wheel model's turn
    // about x; the first column of the rotation is the wheel's rolling direction.
    constexpr int wheel = 1;
    neT3 mount;
    mount.SetIdentity();
    mount.pos = wheelMount[wheel] + neV3(0, 0.7f - car.wheelDrop[wheel], 0);
    neT3 steering;
    steering.SetIdentity();
    steering.rot.RotateXYZ(neV3(0, car.steer, 0));
    neT3 upright;
    upright.SetIdentity();
    upright.rot.RotateXYZ(neV3(1.5707964f, 0, 0));
    const neT3 wheelTransform = car.body->GetTransform() * mount * steering * upright;
    return wheelTransform.rot[0];
}

void updateRace(RaceState& race, PlayerInput& input, RaceCarry& carry, float tick, float fps) {
    // Between races (no world) the cars have no bodies and nothing moves.
    for (const CarSlot& car : race.cars) {
        if (!car.body) return;
    }
    if (!race.countdownActive && !race.raceFinished) {
        advanceClock(race.raceClock, tick);
        advanceClock(race.lapClock, tick);
    }
    if (race.playerCarAutopilot) {
        updateComputerCar(race, race.cars[0], tick);
    } else {
        updatePlayerCar(race, race.cars[0], input, carry.driveDirection, tick);
    }
    for (int i = 1; i < RaceCarCount; ++i) updateComputerCar(race, race.cars[i], tick);
    for (CarSlot& car : race.cars) car.frontWheelDirection = frontWheelDirectionOf(car);
    advanceWorld(race.world, tick, physicsSubSteps(fps));
    for (CarSlot& car : race.cars) recoverFallenCar(race, car);
}

bool countdownShowing(const RaceState& race) {
    return (race.countdownActive || (race.overlayTimer > 0 && race.overlayTimer < OverlayLength)) &&
           !race.raceFinished;
}

bool advanceOverlays(RaceState& race, float tick) {
    if (race.raceFinished) {
        race.overlayTimer += 0.01f * tick;
        return race.overlayTimer > OverlayLength;
    }
    if (countdownShowing(race)) {
        if (tick < SlowFrameFactor) race.overlayTimer += 0.01f * tick;
        if (race.overlayTimer > CarsReleasedAt) race.countdownActive = false;
        if (race.overlayTimer > OverlayLength) race.overlayTimer = 0;
    }
    return false;
}

bool updateRaceFrame(RaceState& race, PlayerInput& input, RaceCarry& carry, float tick, float fps) {
    ageSmoke(race, tick);
    if (tick < SlowFrameFactor) {
        updateRace(race, input, carry, tick, fps);
        spawnSmoke(race, carry.cameraPosition);
    }
    sortStandings(race);
    const CarSlot& followed = race.cars[0];
    if (followed.body) {
        race.camera.view = stepChaseCamera(race.camera, carry, followed.body->GetPos(),
                                           followed.body->GetVelocity(), tick);
    }
    sortForest(race, carry.cameraPosition);
    return advanceOverlays(race, tick);
}

void sortForest(RaceState& race, const neV3& eye) {
    if (race.models.forest) race.models.forest->sortFaces(eye.X(), eye.Y(), eye.Z());
}
