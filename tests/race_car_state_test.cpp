// A car's captured state: restoring it gives back the very car, and a race put back to an
// earlier tick and stepped again with the same commands comes back to where it was (within
// what the physics engine's contact caches change), which is what network prediction needs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "race/race.h"

namespace {

bool sameBits(const neV3& a, const neV3& b) { return std::memcmp(a.v, b.v, 3 * sizeof(float)) == 0; }

void expectSame(const CarState& a, const CarState& b) {
    EXPECT_TRUE(sameBits(a.position, b.position));
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(sameBits(a.rotation[c], b.rotation[c]));
    EXPECT_TRUE(sameBits(a.velocity, b.velocity));
    EXPECT_TRUE(sameBits(a.angularVelocity, b.angularVelocity));
    EXPECT_EQ(a.waypointIndex, b.waypointIndex);
    EXPECT_EQ(a.lap, b.lap);
    EXPECT_EQ(a.checkpoint, b.checkpoint);
    EXPECT_EQ(a.progress, b.progress);
    EXPECT_EQ(a.throttle, b.throttle);
    EXPECT_EQ(a.steer, b.steer);
    EXPECT_EQ(a.carried.slowTime, b.carried.slowTime);
    EXPECT_EQ(a.carried.wheelDrop[3], b.carried.wheelDrop[3]);
    EXPECT_EQ(a.resets, b.resets);
}

struct ComputerRace {
    RaceState race;
    RaceCarry carry;
    DriverCommand commands[RaceCarCount];
    explicit ComputerRace(int track) {
        EXPECT_EQ(startRace(race, carry, track, 0), TrackError::None);
        race.playerInSlot0 = false;
        for (Driver& d : race.drivers) d = Driver::Computer;
    }
    void step(int ticks) {
        for (int t = 0; t < ticks; ++t) stepRace(race, carry, commands);
    }
};

}  // namespace

TEST(CarState, RestoringTheCaptureGivesTheSameCar) {
    ComputerRace r(3);
    r.step(900);  // past the countdown, cars moving and turning
    for (int i = 0; i < RaceCarCount; ++i) {
        const CarState before = captureCar(r.race, i);
        // Disturb the car, then restore.
        restoreCar(r.race, i, captureCar(r.race, (i + 1) % RaceCarCount));
        restoreCar(r.race, i, before);
        expectSame(captureCar(r.race, i), before);
    }
    CrateState crate, again;
    ASSERT_TRUE(captureCrate(r.race, 0, crate));
    ASSERT_TRUE(restoreCrate(r.race, 0, crate));
    ASSERT_TRUE(captureCrate(r.race, 0, again));
    EXPECT_TRUE(sameBits(crate.position, again.position));
    EXPECT_FALSE(captureCrate(r.race, -1, crate));
    EXPECT_FALSE(captureCrate(r.race, MaxPlacedObjects, crate));
}

// Every car driven through the same ticks twice: once straight on, once put back to the
// earlier tick first. Commands are recorded on the first run and replayed on the second.
TEST(CarState, ARaceRestoredToAnEarlierTickRacesBackToTheSamePlace) {
    ComputerRace r(6);
    r.step(1200);
    CarState saved[RaceCarCount];
    for (int i = 0; i < RaceCarCount; ++i) saved[i] = captureCar(r.race, i);
    const int64_t savedTick = r.race.tickCount;
    const int ticks = 30;  // a round trip and a margin, as a client re-simulates
    std::vector<std::vector<DriverCommand>> recorded(ticks);
    for (int t = 0; t < ticks; ++t) {
        stepRace(r.race, r.carry, r.commands);
        recorded[size_t(t)].assign(r.commands, r.commands + RaceCarCount);
    }
    neV3 reached[RaceCarCount];
    for (int i = 0; i < RaceCarCount; ++i) reached[i] = r.race.cars[i].body->GetPos();

    for (int i = 0; i < RaceCarCount; ++i) restoreCar(r.race, i, saved[i]);
    r.race.tickCount = savedTick;
    for (Driver& d : r.race.drivers) d = Driver::Commands;
    for (int t = 0; t < ticks; ++t) {
        DriverCommand commands[RaceCarCount];
        std::copy(recorded[size_t(t)].begin(), recorded[size_t(t)].end(), commands);
        stepRace(r.race, r.carry, commands);
    }
    for (int i = 0; i < RaceCarCount; ++i) {
        const neV3 d = r.race.cars[i].body->GetPos() - reached[i];
        EXPECT_LT(std::sqrt(d.Dot(d)), 0.05f) << "car " << i;
    }
}
