// The race tick and the overlays' clock.
#include <cmath>

#include "race/race.h"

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

namespace {

// Clocks, each entrant's command, the front wheels, one world step and the fallen cars put
// back; nothing while an entrant has no body (between races).
void updateCars(RaceState& race, DriverCommand (&commands)[RaceCarCount]) {
    const int entrants = race.entrants;
    for (int i = 0; i < entrants; ++i) {
        if (!race.cars[i].body) return;
    }
    if (!race.countdownActive && !race.raceFinished) {
        advanceClock(race.raceClock, 1.0f);
        advanceClock(race.lapClock, 1.0f);
    }
    for (int i = 0; i < entrants; ++i) {
        CarSlot& car = race.cars[i];
        // The computer decides at its car's turn, after the cars before it moved on.
        const Driver driver = race.drivers[i];
        if (driver == Driver::Computer) commands[i] = computerCommand(race, car, 1.0f);
        if (driver == Driver::RecordedComputer) followWaypoint(race, car);
        car.computerDriven = driver != Driver::Commands;
        applyCommand(race, car, commands[i], 1.0f);
    }
    for (int i = 0; i < entrants; ++i)
        race.cars[i].frontWheelDirection = frontWheelDirectionOf(race.cars[i]);
    advanceWorld(race.world, 1.0f, TickSubSteps);
    for (int i = 0; i < entrants; ++i) recoverFallenCar(race, race.cars[i]);
    // The sounds of this tick's knocks wait for the shell's sound step.
    RaceEvents& events = race.events;
    for (int k = 0; k < race.world.impactCount && events.impactCount < MaxImpacts; ++k)
        events.impacts[events.impactCount++] = race.world.impacts[k];
}

}  // namespace

bool countdownShowing(const RaceState& race) {
    return (race.countdownActive || (race.overlayTimer > 0 && race.overlayTimer < OverlaySeconds)) &&
           !race.raceFinished;
}

bool advanceOverlays(RaceState& race, float tick) {
    if (race.raceFinished) {
        race.overlayTimer += 0.01f * tick;
        return race.overlayTimer > OverlaySeconds;
    }
    if (countdownShowing(race)) {
        race.overlayTimer += 0.01f * tick;
        if (race.overlayTimer > CountdownSeconds) race.countdownActive = false;
        if (race.overlayTimer > OverlaySeconds) race.overlayTimer = 0;
    }
    return false;
}

bool stepRace(RaceState& race, RaceCarry& carry, DriverCommand (&commands)[RaceCarCount]) {
    ageSmoke(race, 1.0f);
    ageSpray(race, 1.0f);
    updateCars(race, commands);
    spawnSmoke(race, carry.cameraPosition);
    spawnSpray(race);
    sortStandings(race);
    const CarSlot& followed = race.cars[race.followedCar];
    if (followed.body) {
        race.camera.view =
            stepChaseCamera(race.camera, carry, chaseTargetOf(*followed.body), 1.0f);
    }
    ++race.tickCount;
    return advanceOverlays(race, 1.0f);
}

void sortForest(RaceState& race, const neV3& eye) {
    if (race.models.forest) race.models.forest->sortFaces(eye.X(), eye.Y(), eye.Z());
}
