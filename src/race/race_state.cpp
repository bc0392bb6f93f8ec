// The start of a race.
#include "race/race.h"

RaceState::RaceState() {
    // The smoke table starts as the loading sequence always left it: entry i at life i * 0.001,
    // so the first puffs fade out within the first seconds of a race.
    for (int i = 0; i < SmokeTableSize; ++i) smokeParticles[i].life = static_cast<float>(i) * 0.001f;
}

void closeRace(RaceState& race, RaceCarry& carry) {
    if (race.track != 0) {
        for (int i = 0; i < RaceCarCount; ++i) carry.cars[i] = race.cars[i];
    }
    race = RaceState{};
}

TrackError startRace(RaceState& race, RaceCarry& carry, int track, int playerCar, int entrants) {
    closeRace(race, carry);
    const TrackError error = loadTrack(track, race.tables, race.models);
    if (error != TrackError::None) {
        race = RaceState{};
        return error;
    }
    race.track = track;
    race.entrants = entrants;
    for (int i = 0; i < RaceCarCount; ++i) static_cast<CarCarriedState&>(race.cars[i]) = carry.cars[i];
    createWorld(race.world, race.cars, race.tables, *race.models.ground, playerCar, entrants);
    return TrackError::None;
}
