// The replay reader on arbitrary bytes: a replay it accepts holds runs that cover exactly its
// ticks with commands in range and lap ticks inside the race, plays to its end, and is read
// again from its own encoding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay/replay.h"
#include "sealed.h"

namespace {

// One reading of the bytes: refused with a reason and nothing kept, or sound throughout.
void check(const uint8_t* data, size_t size) {
    Replay replay;
    std::string why;
    if (!decodeReplay(data, size, replay, why)) {
        if (why.empty() || replay.tickCount != 0) std::abort();
        return;
    }
    if (replay.tickCount < 0 || replay.tickCount > MaxReplayTicks) std::abort();
    for (int i = 0; i < RaceCarCount; ++i) {
        int64_t covered = 0;
        for (const CommandRun& run : replay.runs[i]) {
            const DriverCommand& c = run.command;
            if (run.ticks < 1 || c.pedal < -1 || c.pedal > 1 || c.steerKeys < -1 || c.steerKeys > 1 ||
                !(std::fabs(c.steerTarget) <= SteeringLock) || !(std::fabs(c.throttle) <= MaxReplayThrottle))
                std::abort();
            covered += run.ticks;
        }
        if (covered != replay.tickCount) std::abort();
        int64_t last = 0;
        for (int64_t tick : replay.lapTicks[i]) {
            if (tick <= last || tick > replay.tickCount) std::abort();
            last = tick;
        }
    }
    // Playback walks every tick and stops; checked on replays of up to 10 minutes, where the
    // walk costs no more than the reading.
    if (replay.tickCount <= 600 * TicksPerSecond) {
        ReplayCursor cursor;
        DriverCommand commands[RaceCarCount];
        while (nextReplayTick(replay, cursor, commands)) {}
        if (cursor.tick != replay.tickCount) std::abort();
    }
    // The file may spell a replay in more ways than the writer does (a float repeated, a long
    // varint), so the bytes need not come back; the replay must.
    const std::vector<uint8_t> again = encodeReplay(replay);
    Replay second;
    if (!decodeReplay(again.data(), again.size(), second, why) || second.tickCount != replay.tickCount)
        std::abort();
    for (int i = 0; i < RaceCarCount; ++i)
        if (second.runs[i].size() != replay.runs[i].size() || second.lapTicks[i] != replay.lapTicks[i])
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsIsAndSealed(data, size, check);
    return 0;
}

// A short race's worth of commands, the shapes a player and a computer driver leave.
extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    Replay replay;
    replay.start.gameVersion = BRUMVALE_VERSION;
    replay.start.track = 3;
    for (int i = 0; i < RaceCarCount; ++i) {
        replay.start.cars[i] = i;
        replay.start.computerDriven[i] = i > 0;
    }
    replay.tickCount = 300;
    for (int i = 0; i < RaceCarCount; ++i) {
        for (int k = 0; k < 6; ++k) {
            CommandRun run;
            run.ticks = 50;
            run.command.pedal = int8_t(k % 3 - 1);
            run.command.steerKeys = int8_t(k % 2);
            run.command.steerToTarget = k == 3;
            run.command.steerTarget = k == 3 ? 0.25f : 0;
            run.command.reset = k == 4;
            run.command.direct = i > 0;
            run.command.throttle = i > 0 ? 0.25f * float(k) : 0;
            replay.runs[i].push_back(run);
        }
        replay.lapTicks[i] = {120, 250};
    }
    seeds.push_back(encodeReplay(replay));
    replay.tickCount = 0;
    for (auto& runs : replay.runs) runs.clear();
    for (auto& laps : replay.lapTicks) laps.clear();
    seeds.push_back(encodeReplay(replay));
}
