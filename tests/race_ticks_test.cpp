// The race against the wall clock: the tick clock turns frames into fixed 10 ms ticks, and a
// race driven by the same commands per tick comes out the same at any frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/app.h"
#include "race/race.h"

namespace {

TEST(TickClock, TurnsFramesIntoTicks) {
    struct Case {
        const char* what;
        std::vector<double> frameAt;  // ms of the program clock, the first frame starts the clock
        std::vector<int> ticks;       // ticks of each frame
        float blend;                  // after the last frame
    };
    const Case cases[] = {
        {"100 Hz: one tick a frame", {0, 10, 20, 30}, {0, 1, 1, 1}, 1.0f},
        {"60 Hz: one or two ticks", {0, 16, 32, 48}, {0, 2, 2, 1}, 0.8f},
        {"240 Hz: a tick every few frames", {0, 4, 8, 12}, {0, 1, 0, 1}, 0.2f},
        {"a 120 ms frame runs the cap, the rest is dropped", {0, 120, 130}, {0, 10, 1}, 1.0f},
        {"a clock that goes back counts as no time", {0, 10, 5, 15}, {0, 1, 0, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickClock clock;
        for (size_t i = 0; i < c.frameAt.size(); ++i) EXPECT_EQ(clock.raceTicks(c.frameAt[i]), c.ticks[i]) << i;
        EXPECT_NEAR(clock.blend(), c.blend, 1e-4f);
    }
    // A pause owes nothing: the first race frame after it runs no catch-up.
    TickClock clock;
    clock.raceTicks(0);
    clock.idle(5000);
    EXPECT_EQ(clock.raceTicks(5010), 1);
    // Measured runs step a fixed time whatever the clock says.
    EXPECT_EQ(clock.raceTicks(0, 10), 1);
    EXPECT_EQ(clock.raceTicks(0, 10), 1);
}

// What a race came to: the tick each car completed each lap, and the final order.
struct Outcome {
    std::vector<int64_t> lapTicks[RaceCarCount];
    int order[RaceCarCount] = {};
    bool operator==(const Outcome& o) const {
        for (int i = 0; i < RaceCarCount; ++i)
            if (lapTicks[i] != o.lapTicks[i] || order[i] != o.order[i]) return false;
        return true;
    }
};

constexpr int Track = 1;
constexpr int Laps = 3;

bool allDone(const RaceState& race) {
    for (const CarSlot& car : race.cars)
        if (car.lap - 1 < Laps) return false;
    return true;
}

void noteLaps(const RaceState& race, Outcome& out) {
    for (int i = 0; i < RaceCarCount; ++i)
        while (static_cast<int>(out.lapTicks[i].size()) < race.cars[i].lap - 1)
            out.lapTicks[i].push_back(race.tickCount);
}

void noteOrder(const RaceState& race, Outcome& out) {
    for (int i = 0; i < RaceCarCount; ++i) out.order[i] = race.standings[i].carIndex;
}

// A race of the track as the race runner starts one: four entrants counting laps alike, slot 0
// driven by `slot0`.
std::unique_ptr<RaceState> startedRace(RaceCarry& carry, Driver slot0) {
    auto race = std::make_unique<RaceState>();
    EXPECT_EQ(startRace(*race, carry, Track, 0), TrackError::None);
    race->playerInSlot0 = false;
    race->drivers[0] = slot0;
    return race;
}

// Four computer drivers as the race runner races them, one tick at a time; slot 0's commands
// are recorded tick by tick.
Outcome runnerRace(std::vector<DriverCommand>& recorded) {
    RaceCarry carry;
    const std::unique_ptr<RaceState> started = startedRace(carry, Driver::Computer);
    RaceState& race = *started;
    DriverCommand commands[RaceCarCount];
    Outcome out;
    while (!allDone(race) && race.tickCount < 60000) {
        stepRace(race, carry, commands);
        recorded.push_back(commands[0]);
        noteLaps(race, out);
    }
    noteOrder(race, out);
    closeRace(race, carry);
    return out;
}

// The same race with slot 0 driven by the recording, stepped by frames of the tick clock at
// `framesPerSecond`.
Outcome replayedRace(const std::vector<DriverCommand>& recorded, double framesPerSecond) {
    RaceCarry carry;
    const std::unique_ptr<RaceState> started = startedRace(carry, Driver::Commands);
    RaceState& race = *started;
    DriverCommand commands[RaceCarCount];
    Outcome out;
    TickClock clock;
    size_t next = 0;
    for (int64_t frame = 0; next < recorded.size(); ++frame) {
        const int ticks = clock.raceTicks(static_cast<double>(frame) * 1000.0 / framesPerSecond);
        for (int i = 0; i < ticks && next < recorded.size(); ++i) {
            commands[0] = recorded[next++];
            stepRace(race, carry, commands);
            noteLaps(race, out);
        }
    }
    noteOrder(race, out);
    closeRace(race, carry);
    return out;
}

TEST(FrameRates, TheSameCommandsGiveTheSameRaceAtEveryFrameRate) {
    std::vector<DriverCommand> recorded;
    const Outcome runner = runnerRace(recorded);
    for (const auto& laps : runner.lapTicks) ASSERT_EQ(laps.size(), size_t(Laps));
    // 8 frames a second is slower than the cap: the race runs slower but the same.
    for (double fps : {30.0, 60.0, 100.0, 144.0, 240.0, 8.0}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        const Outcome replayed = replayedRace(recorded, fps);
        for (int i = 0; i < RaceCarCount; ++i) EXPECT_EQ(replayed.lapTicks[i], runner.lapTicks[i]) << "car " << i;
        EXPECT_TRUE(replayed == runner);
    }
}

}  // namespace
