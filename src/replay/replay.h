// Replays: a race's start and every car's DriverCommand of every tick, recorded as the race
// runs, kept in a small file and played back by stepping a fresh race with the same commands.
// The race is deterministic, so a replay shows the same race again, tick for tick, and its
// lap-completion ticks tell whether it did.
//
// Recording:  startRace, set up the slots, beginReplay; after each stepRace, recordTick;
//             writeReplay at the end.
// Playing:    readReplay, startReplayRace, then nextReplayTick before each stepRace until it
//             returns false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "race/race.h"

// The version of the file's layout; a reader refuses files of any other.
constexpr uint16_t ReplayFormatVersion = 1;
// Longest game version string a file carries.
constexpr int MaxGameVersionLength = 31;
// Longest replay: two hours of ticks. Recording stops there.
constexpr int64_t MaxReplayTicks = 2 * 3600 * int64_t(TicksPerSecond);
// Laps of a race a replay can start.
constexpr int MaxReplayLaps = 99;
// Lap completions kept per car (a car that has finished may go on lapping).
constexpr int MaxReplayLapTicks = 255;
// The commands a replay can hold: |steerTarget| <= SteeringLock and |throttle| <= this.
constexpr float MaxReplayThrottle = 100.0f;
// Files larger than this are refused unread.
constexpr size_t MaxReplayFileBytes = 64u << 20;

// Everything a race starts from besides the track files: enough to start it again the same.
struct ReplayStart {
    std::string gameVersion;        // the game that recorded it; playing needs the same
    int32_t track = 0;              // 1..20
    int32_t cars[RaceCarCount] = {};  // catalogue numbers by slot
    int32_t laps = 3;               // RaceState::raceLaps
    bool playerInSlot0 = true;      // RaceState::playerInSlot0
    int32_t entrants = RaceCarCount;  // RaceState::entrants, 1..RaceCarCount (a time trial: 1)
    bool computerDriven[RaceCarCount] = {};  // who drove each slot while it was recorded
    // What each car brought from the race before (suspension, slip, the computer driver's
    // timers): it moves the cars, so a race after the first starts from it again. The chase
    // camera's carry is left out: it moves no car.
    CarCarriedState carried[RaceCarCount];
};

// One command held for `ticks` consecutive ticks (>= 1).
struct CommandRun {
    DriverCommand command;
    int32_t ticks = 0;
};

// A recorded race. Commands are kept as runs, so memory follows the size of the file, not the
// ticks it claims.
struct Replay {
    ReplayStart start;
    int64_t tickCount = 0;                      // ticks recorded, 0..MaxReplayTicks
    // Per slot: runs whose ticks add up to tickCount.
    std::vector<CommandRun> runs[RaceCarCount];
    // Per slot: the ticks (race.tickCount after the tick) on which the car completed a lap,
    // ascending, at most MaxReplayLapTicks.
    std::vector<int64_t> lapTicks[RaceCarCount];
};

// Starts recording `race`, which has been started and had its slots set up but not stepped;
// `replay` is replaced.
void beginReplay(Replay& replay, const RaceState& race);
// Adds the tick stepRace just ran with `commands` (as stepRace left them) and the laps it
// completed. False, with nothing added, once MaxReplayTicks are recorded.
bool recordTick(Replay& replay, const RaceState& race,
                const DriverCommand (&commands)[RaceCarCount]);

// Starts the race `start` describes with every slot driven by the recorded commands
// (Driver::RecordedComputer where a computer drove it, else Driver::Commands). `carry`'s cars
// are replaced by the recorded carried state (pass a scratch carry to keep the program's).
// False with the reason when this game cannot start it.
bool startReplayRace(RaceState& race, RaceCarry& carry, const ReplayStart& start,
                     std::string& why);

// Where playback stands: the next tick's run and the ticks already used of it, per slot.
struct ReplayCursor {
    int64_t tick = 0;
    size_t run[RaceCarCount] = {};
    int32_t usedOfRun[RaceCarCount] = {};
};
// The commands of the cursor's tick, and the cursor moved on; false after the last tick.
bool nextReplayTick(const Replay& replay, ReplayCursor& cursor,
                    DriverCommand (&commands)[RaceCarCount]);

// The file's bytes: magic, format version, game version, start, lap ticks, run-length coded
// commands, CRC-32.
std::vector<uint8_t> encodeReplay(const Replay& replay);
// Reads the bytes of a replay file. False with the reason when they are not one this game
// plays: wrong magic, other format or game version, checksum, truncation, a field out of
// range or counts that do not add up. Never allocates more than the bytes can hold.
bool decodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string& why);
// Writes atomically: a temporary file beside `path`, flushed to disk, renamed over it.
// False with a reason naming the file.
bool writeReplay(const char* path, const Replay& replay, std::string& why);
// False with a reason naming the file when it cannot be read or is refused.
bool readReplay(const char* path, Replay& replay, std::string& why);
