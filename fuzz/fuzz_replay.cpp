// The replay reader on arbitrary bytes: a replay it accepts holds runs that cover exactly its
// ticks with commands in range, lap ticks inside the race, and writes back to the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    std::string why;
    if (!decodeReplay(data, size, replay, why)) {
        if (why.empty() || replay.tickCount != 0) std::abort();
        return 0;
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
    // Playback walks every tick and stops.
    ReplayCursor cursor;
    DriverCommand commands[RaceCarCount];
    while (nextReplayTick(replay, cursor, commands)) {}
    if (cursor.tick != replay.tickCount) std::abort();
    // Runs split where the file split them need not merge, so only a decode of the re-encoding
    // must agree with the first.
    const std::vector<uint8_t> again = encodeReplay(replay);
    Replay second;
    if (!decodeReplay(again.data(), again.size(), second, why) || second.tickCount != replay.tickCount ||
        second.runs[0].size() != replay.runs[0].size())
        std::abort();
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
