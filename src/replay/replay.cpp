// Recording a race into a Replay and playing one back.
#include "replay/replay.h"

#include <cmath>
#include <cstring>

#include "common/check.h"

namespace {

// Bit comparison tells 0.0 from -0.0 and matches a NaN with itself, where == would do neither.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Floats compared by their bits: playback hands the race exactly what it was given.
bool sameCommand(const DriverCommand& a, const DriverCommand& b) {
    return a.pedal == b.pedal && a.steerKeys == b.steerKeys &&
           a.steerToTarget == b.steerToTarget && sameBits(a.steerTarget, b.steerTarget) &&
           a.reset == b.reset && a.direct == b.direct && sameBits(a.throttle, b.throttle);
}

}  // namespace

// Replaces `replay` wholesale, so any earlier runs and lap ticks are dropped; only the start is
// filled here, and ticks come from recordTick.
void beginReplay(Replay& replay, const RaceState& race) {
    BRUMVALE_CHECK(race.track != 0 && race.tickCount == 0, "a replay begins with a started race");
    replay = Replay{};
    ReplayStart& start = replay.start;
    start.gameVersion = BRUMVALE_VERSION;
    start.track = race.track;
    start.laps = race.raceLaps;
    start.playerInSlot0 = race.playerInSlot0;
    start.entrants = race.entrants;
    for (int i = 0; i < RaceCarCount; ++i) {
        // A slot without a car keeps car 0: the file holds a catalogue number for every slot.
        start.cars[i] = i < race.entrants ? race.cars[i].carModel : 0;
        start.computerDriven[i] = race.drivers[i] == Driver::Computer;
        start.carried[i] = race.cars[i];
    }
}

// Must follow each stepRace exactly once; the tick check below fails on a skipped or repeated
// call.
bool recordTick(Replay& replay, const RaceState& race,
                const DriverCommand (&commands)[RaceCarCount]) {
    if (replay.tickCount >= MaxReplayTicks) return false;
    BRUMVALE_CHECK(race.tickCount == replay.tickCount + 1, "every tick is recorded once");
    ++replay.tickCount;
    for (int i = 0; i < RaceCarCount; ++i) {
        const DriverCommand& c = commands[i];
        BRUMVALE_CHECK(c.pedal >= -1 && c.pedal <= 1 && c.steerKeys >= -1 && c.steerKeys <= 1,
                       "pedal and steering keys are -1, 0 or +1");
        BRUMVALE_CHECK(std::fabs(c.steerTarget) <= SteeringLock &&
                           std::fabs(c.throttle) <= MaxReplayThrottle,
                       "a command's steering target and throttle are in range");
        std::vector<CommandRun>& runs = replay.runs[i];
        // A command equal to the slot's last run lengthens that run, so three identical ticks make
        // one run of 3 ticks rather than three runs.
        if (!runs.empty() && sameCommand(runs.back().command, c)) {
            ++runs.back().ticks;
        } else {
            runs.push_back({c, 1});
        }
        // Laps completed: the lap being driven less one, but a finished player's count stays at
        // raceLaps, the last lap completed with the finish.
        int64_t completed = race.cars[i].lap - 1;
        if (i == 0 && race.playerInSlot0 && race.raceFinished) completed = race.raceLaps;
        std::vector<int64_t>& laps = replay.lapTicks[i];
        // Adds the current tick once for each lap newly completed: lap going from 2 to 3 gives
        // completed 2 with one tick stored, so one tick is added. A lap of 0 or 1 adds nothing,
        // and the list stops growing at MaxReplayLapTicks.
        while (int64_t(laps.size()) < completed && laps.size() < MaxReplayLapTicks)
            laps.push_back(race.tickCount);
    }
    return true;
}

bool startReplayRace(RaceState& race, RaceCarry& carry, const ReplayStart& start,
                     std::string& why) {
    // The recorded carried state is put in `carry` before startRace is handed it, so the cars
    // start as they did when recorded.
    for (int i = 0; i < RaceCarCount; ++i) carry.cars[i] = start.carried[i];
    if (startRace(race, carry, start.track, start.cars[0], start.entrants) != TrackError::None) {
        why = "track " + std::to_string(start.track) + " cannot be loaded";
        return false;
    }
    // Only slot 0's car is passed to startRace; the others are whatever it assigns, so each is
    // checked against the recording, and the race is closed again before returning false.
    for (int i = 1; i < start.entrants; ++i) {
        if (race.cars[i].carModel != start.cars[i]) {
            why = "slot " + std::to_string(i) + " drove car " + std::to_string(start.cars[i]) +
                  ", which this game does not give it";
            closeRace(race, carry);
            return false;
        }
    }
    // Set after startRace so the recorded laps, player slot and drivers override whatever it
    // chose.
    race.raceLaps = start.laps;
    race.playerInSlot0 = start.playerInSlot0;
    for (int i = 0; i < RaceCarCount; ++i)
        race.drivers[i] = start.computerDriven[i] ? Driver::RecordedComputer : Driver::Commands;
    return true;
}

bool nextReplayTick(const Replay& replay, ReplayCursor& cursor,
                    DriverCommand (&commands)[RaceCarCount]) {
    if (cursor.tick >= replay.tickCount) return false;
    for (int i = 0; i < RaceCarCount; ++i) {
        const std::vector<CommandRun>& runs = replay.runs[i];
        // The runs add up to tickCount, so a run is left while ticks are.
        BRUMVALE_CHECK(cursor.run[i] < runs.size(), "a replay's runs cover its ticks");
        const CommandRun& run = runs[cursor.run[i]];
        commands[i] = run.command;
        // A run's commands are handed out `ticks` times: with ticks 2, the first call leaves
        // usedOfRun at 1, the second reaches 2, and the cursor moves to the next run with
        // usedOfRun back at 0.
        if (++cursor.usedOfRun[i] == run.ticks) {
            ++cursor.run[i];
            cursor.usedOfRun[i] = 0;
        }
    }
    ++cursor.tick;
    return true;
}
