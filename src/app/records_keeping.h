// The shell's side of the records: where they are kept, read at start, offered each lap and
// race the player drives, written as they fall; the ghost of the track's best lap; and the
// split times a time trial shows.
#pragma once

#include <cstdint>
#include <string>

#include "app/locations.h"
#include "records/records.h"

// Everything of the records that lives as long as the process (program.records).
struct RecordKeeping {
    // The folder of records.dat and ghosts/; empty when they are not kept (nowhere writable,
    // or a damaged records file that could not be moved aside must not be written over).
    std::string folder;
    Records records;
};

// What the records make of one race (program.raceRecords, started over by every race start).
struct RaceRecords {
    // The records count only races the player drives: not a demo, not a race without the
    // player's results.
    bool counted = false;
    RaceMode mode = RaceMode::SingleRace;
    LapWatch watch;
    // The best lap on the track as the race started, then each better one as it is driven; no
    // lap when there is none. A time trial drives it beside the player.
    GhostLap ghost;
    bool newLapRecord = false;    // a lap of this race set the track's lap record
    bool newRaceRecord = false;   // the race set the track's race record
    // Records or a ghost not yet written: they are written when the race ends, never in the
    // middle of one (a write flushes to the disk, which a race frame cannot wait for).
    bool recordsUnsaved = false;
    bool ghostUnsaved = false;
    // The last split against the ghost: which (0..SplitCount-1 a checkpoint, SplitCount the
    // lap), by how many ticks (negative: ahead), and the race tick it was taken on; -1: none.
    int split = -1;
    int32_t splitDelta = 0;
    int64_t splitTick = 0;
};

// Ticks a split shows in the HUD.
constexpr int64_t SplitShownTicks = 4 * TicksPerSecond;

// The folder the records go in, made here: the build tree's base/ while it is writable;
// $XDG_DATA_HOME/brumvale when that is an absolute path, else $HOME/.local/share/brumvale.
// Empty, with the reason in `note`, when none can be written.
std::string chooseRecordsFolder(const ContentFolder& content, const char* xdgDataHome,
                                const char* home, std::string& note);

// Start-up: the records from `folder` (empty: none kept). A damaged file is moved aside and
// told once in a message box; a fresh set starts.
void loadRecords(const std::string& folder);
// A race start: what the records watch in it, and the track's ghost (a damaged ghost file is
// left alone and counts as none).
void startRaceRecords(RaceMode mode, bool counted);
// After every tick of the race: laps and the race offered to the records, the ghost replaced
// by a better lap, splits taken. Allocates nothing.
void watchRaceRecords();
// The race's new records and ghost written, when it had any (every end of a race).
void saveRaceRecords();
