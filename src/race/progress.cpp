// Checkpoints, laps and the player's place.
#include <cmath>

#include "race/race.h"

namespace {

constexpr float CheckpointRadius = 50.0f;  // world units, three-dimensional distance

// Position in `standings` of car slot 0, as last sorted.
int playerStanding(const RaceState& race) {
    for (int i = 0; i < RaceCarCount; ++i) {
        if (race.standings[i].carIndex == 0) return i;
    }
    return RaceCarCount - 1;
}

void completePlayerLap(RaceState& race, CarSlot& car) {
    // The first lap always becomes the best; a lap equal to the best replaces it.
    if (!(clockValue(race.bestLapClock) < clockValue(race.lapClock)) || car.lap == 2) {
        race.bestLapClock = race.lapClock;
    }
    race.lapClock = RaceClock{};
    if (car.lap > race.raceLaps) {
        car.lap = race.raceLaps;
        race.raceFinished = true;
    } else {
        car.checkpoint = 5;
    }
}

}  // namespace

void updateProgress(RaceState& race, CarSlot& car, const neV3& position, bool player) {
    // The player's lap count, best lap and place stay as they were at the finish.
    if (player && race.raceFinished) return;
    // Tracks with fewer than MinWaypoints waypoints are refused at load; never read past them.
    if (car.checkpoint >= race.tables.waypointCount) return;

    const Waypoint& w = race.tables.waypoints[car.checkpoint];
    const neV3 toCheckpoint = neV3(w.x, w.y, w.z) - position;
    const float distance = std::sqrt(toCheckpoint.Dot(toCheckpoint));
    if (distance < CheckpointRadius) {
        if (player) race.playerPlace = 1 + playerStanding(race);
        if (car.checkpoint == 10) {
            car.checkpoint = 0;
        } else if (car.checkpoint == 5) {
            car.checkpoint = 10;
        } else {
            car.lap += 1;
            if (player) {
                completePlayerLap(race, car);
            } else {
                car.checkpoint = 5;
            }
        }
    }
    const int stage = car.checkpoint == 0 ? 15 : car.checkpoint;
    car.progress = static_cast<float>(car.lap * 100000 + stage * 1000) + 100.0f / distance;
}

