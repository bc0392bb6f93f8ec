#include <cmath>

#include "app/app.h"
#include "audio/audio.h"
#include "physics/physics.h"
#include "race/race.h"
#include "track/track.h"

namespace {

constexpr float CheckpointRadius = 50.0f;  // world units, three-dimensional distance

// Position in `standings` of car slot 0, as last sorted.
int playerStanding() {
    for (int i = 0; i < RaceCarCount; ++i) {
        if (standings[i].carIndex == 0) return i;
    }
    return RaceCarCount - 1;
}

void completePlayerLap(CarSlot& car) {
    // The first lap always becomes the best; a lap equal to the best replaces it.
    if (!(clockValue(bestLapClock) < clockValue(lapClock)) || car.lap == 2) {
        bestLapClock = lapClock;
    }
    lapClock = RaceClock{};
    if (car.lap > raceLaps) {
        car.lap = raceLaps;
        raceFinished = true;
    } else {
        car.checkpoint = 5;
    }
}

}  // namespace

void updateProgress(CarSlot& car, const neV3& position, bool player) {
    // The player's lap count, best lap and place stay as they were at the finish.
    if (player && raceFinished) return;
    // Tracks with fewer than MinWaypoints waypoints are refused at load; never read past them.
    if (car.checkpoint >= waypointCount) return;

    const Waypoint& w = waypoints[car.checkpoint];
    const neV3 toCheckpoint = neV3(w.x, w.y, w.z) - position;
    const float distance = std::sqrt(toCheckpoint.Dot(toCheckpoint));
    if (distance < CheckpointRadius) {
        if (player) playerPlace = 1 + playerStanding();
        if (car.checkpoint == 10) {
            car.checkpoint = 0;
        } else if (car.checkpoint == 5) {
            car.checkpoint = 10;
        } else {
            car.lap += 1;
            if (player) {
                completePlayerLap(car);
            } else {
                car.checkpoint = 5;
            }
        }
    }
    const int stage = car.checkpoint == 0 ? 15 : car.checkpoint;
    car.progress = static_cast<float>(car.lap * 100000 + stage * 1000) + 100.0f / distance;
}

void sortStandings() {
    float progress[RaceCarCount];
    for (int i = 0; i < RaceCarCount; ++i) progress[i] = carSlots[i].progress;
    sortStandings(progress, standings);
}

void startRace() {
    playerPlace = 4;
    raceLaps = 3;
    countdownActive = true;
    raceFinished = false;
    overlayTimer = 0;
    cameraAimX = 1.0f;
    cameraAimZ = 0.0f;
    cameraDirX = -10.0f;
    cameraDirZ = -3.0f;
    startSound.play();
    raceClock = RaceClock{};
    lapClock = RaceClock{};
    bestLapClock = RaceClock{};
    for (int& count : carResetCount) count = 0;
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

void updateRace() {
    // Between races (no world) the cars have no bodies and nothing moves.
    for (const CarSlot& car : carSlots) {
        if (!car.body) return;
    }
    if (!countdownActive && !raceFinished) {
        advanceClock(raceClock, frameTimeFactor);
        advanceClock(lapClock, frameTimeFactor);
    }
    if (playerCarAutopilot) {
        updateComputerCar(carSlots[0], frameTimeFactor);
    } else {
        updatePlayerCar(carSlots[0], frameTimeFactor);
    }
    for (int i = 1; i < RaceCarCount; ++i) updateComputerCar(carSlots[i], frameTimeFactor);
    for (CarSlot& car : carSlots) car.frontWheelDirection = frontWheelDirectionOf(car);
    advanceWorld();
}
