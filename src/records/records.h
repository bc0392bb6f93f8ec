// Records: every track's best lap and best race, kept across runs in one file; the ghost of the
// best lap on a track, kept in a file of its own; and the watch a race keeps over the player's
// laps, which yields the laps, the split times at the track's checkpoints and the ghost's pose.
//
// Times count the race's ticks: one tick is one hundredth of a second of race clock, so a time
// is also the RaceClock value the HUD shows (minutes * 6000 + seconds * 100 + hundredths).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "race/race.h"

// ---- Records ----

// How a record was set. The values are the records file's.
enum class RaceMode : uint8_t { SingleRace = 1, Championship = 2, TimeTrial = 3 };
constexpr int RaceModeCount = 3;
// "SINGLE RACE", "CHAMPIONSHIP", "TIME TRIAL".
const char* raceModeName(RaceMode mode);

// Longest time a record holds: ten hours of ticks.
constexpr int32_t MaxRecordTicks = 10 * 3600 * TicksPerSecond;

struct Record {
    int32_t ticks = 0;               // the time; 0 while there is no record
    int32_t car = 0;                 // catalogue number, 0..CarCount-1
    RaceMode mode = RaceMode::SingleRace;
    int64_t date = 0;                // when it was set, seconds since 1970-01-01 UTC
    bool set() const { return ticks > 0; }
};

struct TrackRecords {
    Record bestLap;
    Record bestRace;                 // three laps from the start
};

struct Records {
    TrackRecords tracks[names::TrackCount];  // track 1..20 at index 0..19
    TrackRecords& of(int track) { return tracks[track - FirstTrack]; }
    const TrackRecords& of(int track) const { return tracks[track - FirstTrack]; }
};

// Puts a finished time to `record`: it replaces a record it beats (a first time always does).
// True when it did.
bool offerTime(Record& record, int32_t ticks, int32_t car, RaceMode mode, int64_t date);

// The records file, little-endian:
//   8   magic "BRMVRECS"
//   u16 format version (RecordsFormatVersion); u16 track count (TrackCount)
//   per track, best lap then best race: u32 ticks (0..MaxRecordTicks), u8 car, u8 mode,
//       i64 date; a record of 0 ticks has every other field 0
//   u32 CRC-32 (IEEE) of every byte before it
constexpr uint16_t RecordsFormatVersion = 1;
constexpr size_t RecordsFileSize = 8 + 2 + 2 + names::TrackCount * 2 * (4 + 1 + 1 + 8) + 4;
constexpr const char* RecordsFileName = "records.dat";

std::vector<uint8_t> encodeRecords(const Records& records);
// False with the reason when the bytes are not a whole, sound records file of this version.
bool decodeRecords(const uint8_t* data, size_t size, Records& records, std::string& why);

enum class RecordsFileState { Read, Missing, Damaged };
struct RecordsLoad {
    RecordsFileState state = RecordsFileState::Missing;
    Records records;      // empty unless Read
    std::string why;      // Damaged: what is wrong with it
    // Damaged: where the file now lies (common/file_bytes.h keepAside); empty when it could
    // not be moved, and then it must not be written over either.
    std::string keptAs;
};
// Reads `path`; a damaged or foreign file is moved aside.
RecordsLoad readRecordsFile(const std::string& path);
// The message a damaged file gets, naming where it was kept.
std::string damagedRecordsMessage(const std::string& path, const RecordsLoad& load);
// Written atomically (a temporary file flushed to disk, renamed over `path`). False when it
// could not be.
bool writeRecordsFile(const std::string& path, const Records& records);

// ---- The ghost of a lap ----

// A ghost sample every this many ticks of the lap.
constexpr int GhostSampleTicks = 2;
// The race's checkpoints a lap passes before its end: the splits of a lap.
constexpr int SplitCount = 2;
// Longest lap a ghost keeps: five minutes.
constexpr int32_t MaxGhostLapTicks = 300 * TicksPerSecond;
constexpr int32_t MaxGhostSamples = MaxGhostLapTicks / GhostSampleTicks + 1;

// Where the car stood at one sample: the body's place and its rotation's x and y columns (z is
// their cross product), the front wheels' turn, the wheels' roll and their drop.
struct GhostSample {
    float position[3] = {};
    float axisX[3] = {1, 0, 0};
    float axisY[3] = {0, 1, 0};
    float steer = 0;       // radians
    float wheelSpin = 0;   // degrees
    float wheelDrop[WheelCount] = {SensorLength, SensorLength, SensorLength, SensorLength};
};

// One lap of the player's car, from the line to the line.
struct GhostLap {
    int32_t track = 0;                  // 1..20
    int32_t car = 0;                    // catalogue number
    int32_t lapTicks = 0;               // the lap's time; 0: no lap
    int32_t splitTicks[SplitCount] = {};  // lap time at each checkpoint, ascending, < lapTicks
    // Sample i stands i * GhostSampleTicks ticks into the lap; the last at or after lapTicks.
    std::vector<GhostSample> samples;
    bool present() const { return lapTicks > 0; }
};

// The car's pose `ticks` (fractions too) into the ghost's lap, between the two samples around
// it; the lap's last pose after its end. Not present for a ghost without samples.
CarPose ghostPose(const GhostLap& ghost, float ticks);
// The sample of a car's pose.
GhostSample ghostSample(const CarPose& pose);

// The ghost file, little-endian:
//   8   magic "BRMVGHST"
//   u16 format version (GhostFormatVersion)
//   u8  track 1..LastTrack; u8 car 0..CarCount-1
//   u32 lap ticks 1..MaxGhostLapTicks; u32 split ticks x SplitCount, ascending, below the lap's
//   u32 sample count = lapTicks / GhostSampleTicks + 1, rounded up where the lap ends between
//   samples × { f32 position x3, axisX x3, axisY x3, steer, wheelSpin, wheelDrop x4 } —
//       finite, positions within MaxGhostCoordinate, axes of unit length and square to each
//       other, steer within SteeringLock, drops within 0..2 * SensorLength
//   u32 CRC-32 (IEEE) of every byte before it
constexpr uint16_t GhostFormatVersion = 1;
constexpr float MaxGhostCoordinate = 1e5f;
constexpr size_t GhostSampleBytes = 15 * 4;
constexpr size_t MaxGhostFileBytes = 8 + 2 + 2 + 4 + 4 * SplitCount + 4 +
                                     size_t(MaxGhostSamples + 1) * GhostSampleBytes + 4;
// The samples a lap of `lapTicks` holds.
int32_t ghostSampleCount(int32_t lapTicks);
// Whether a lap can be a ghost: a time in range, splits ascending below it, every sample there.
bool completeGhost(const GhostLap& lap);

std::vector<uint8_t> encodeGhost(const GhostLap& ghost);
// False with the reason, and `ghost` left without a lap, when the bytes are not a whole, sound
// ghost file of this version.
bool decodeGhost(const uint8_t* data, size_t size, GhostLap& ghost, std::string& why);
// "ghosts/track-07.ghost" for track 7, below the records' folder.
std::string ghostFileName(int track);
// False with the reason when the file is missing, unreadable or refused.
bool readGhostFile(const std::string& path, GhostLap& ghost, std::string& why);
bool writeGhostFile(const std::string& path, const GhostLap& ghost);

// ---- Watching the player's laps (one race) ----

// What one tick brought.
struct LapNews {
    bool lapDone = false;      // the player completed a lap this tick
    int32_t lapTicks = 0;      // its time
    int split = -1;            // the checkpoint passed this tick (0..SplitCount-1), or -1
    int32_t splitTicks = 0;    // the lap's time there
};

// The lap the player drives, sampled as it goes: started over by every race
// (`watch = LapWatch{}`), fed after every tick. Both laps' samples have room for the longest
// ghost lap from the start, so the ticks never allocate.
struct LapWatch {
    LapWatch();
    GhostLap lap;                      // the lap so far (track and car set at the first tick)
    int32_t lapClock = 0;              // the lap clock after the last tick, ticks
    int32_t lapNumber = 0;             // the lap being driven; 0 before the first tick
    int32_t checkpoint = 0;            // slot 0's next checkpoint after the last tick
    int splitsPassed = 0;              // of the lap being driven
    GhostLap finished;                 // the last lap completed
};
// Follows slot 0 of `race` through the tick stepRace just ran: samples its pose on the lap, and
// says when it passed a checkpoint or completed a lap (then `watch.finished` holds that lap).
// Nothing is sampled once the player has finished, or for a race whose results are not the
// player's.
LapNews watchLap(LapWatch& watch, const RaceState& race);
