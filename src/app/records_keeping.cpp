// The records in the shell: kept in the player's data folder, offered by every lap and race the
// player drives, and the ghost of the track's best lap.
#include "app/records_keeping.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/app.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

bool writableFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string recordsPath() { return program.records.folder + "/" + RecordsFileName; }

std::string ghostPath(int track) { return program.records.folder + "/" + ghostFileName(track); }

void saveRecords() {
    if (program.records.folder.empty()) return;
    if (!writeRecordsFile(recordsPath(), program.records.records))
        std::fprintf(stderr, "brumvale: the records could not be written to %s\n",
                     recordsPath().c_str());
}

void saveGhost(const GhostLap& ghost) {
    if (program.records.folder.empty()) return;
    std::error_code ec;
    const std::string path = ghostPath(ghost.track);
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!writeGhostFile(path, ghost))
        std::fprintf(stderr, "brumvale: the best lap could not be written to %s\n", path.c_str());
}

// The split against the ghost: the player's time at a checkpoint (or the line) less the
// ghost's there.
void takeSplit(RaceRecords& r, int split, int32_t ticks) {
    if (!r.ghost.present()) return;
    const int32_t ghostTicks = split < SplitCount ? r.ghost.splitTicks[split] : r.ghost.lapTicks;
    r.split = split;
    r.splitDelta = ticks - ghostTicks;
    r.splitTick = race.tickCount;
}

}  // namespace

std::string chooseRecordsFolder(const ContentFolder& content, const char* xdgDataHome,
                                const char* home, std::string& note) {
    const fs::path base = fs::path(content.folder) / "base";
    if (content.kind == ContentKind::BuildTree && writableFolder(base)) return base.string();
    std::string folder;
    if (xdgDataHome && xdgDataHome[0] == '/') {
        folder = std::string(xdgDataHome) + "/brumvale";
    } else if (home && home[0] != '\0') {
        folder = std::string(home) + "/.local/share/brumvale";
    } else {
        note = "records will not be kept: neither XDG_DATA_HOME nor HOME is set";
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (writableFolder(folder)) return folder;
    note = "records will not be kept: " + folder + "/ cannot be written";
    return "";
}

void loadRecords(const std::string& folder) {
    RecordKeeping& keeping = program.records;
    keeping = RecordKeeping{};
    keeping.folder = folder;
    if (folder.empty()) return;
    const std::string path = recordsPath();
    const RecordsLoad load = readRecordsFile(path);
    keeping.records = load.records;
    if (load.state != RecordsFileState::Damaged) return;
    // Moved aside, the file is not found again: the message comes once. A file that could not
    // be moved is not written over.
    if (load.keptAs.empty()) keeping.folder.clear();
    platform::messageBox({damagedRecordsMessage(path, load), "Brumvale",
                          platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
}

void startRaceRecords(RaceMode mode, bool counted) {
    RaceRecords& r = program.raceRecords;
    r = RaceRecords{};
    r.mode = mode;
    r.counted = counted;
    if (!counted || program.records.folder.empty()) return;
    std::string why;
    if (!readGhostFile(ghostPath(race.track), r.ghost, why) || r.ghost.track != race.track)
        r.ghost = GhostLap{};
    // A better lap is copied into the ghost's room.
    r.ghost.samples.reserve(MaxGhostSamples);
}

void saveRaceRecords() {
    RaceRecords& r = program.raceRecords;
    if (r.recordsUnsaved) saveRecords();
    if (r.ghostUnsaved) saveGhost(r.ghost);
    r.recordsUnsaved = r.ghostUnsaved = false;
}

void watchRaceRecords() {
    RaceRecords& r = program.raceRecords;
    if (!r.counted) return;
    const LapNews news = watchLap(r.watch, race);
    if (news.split >= 0) takeSplit(r, news.split, news.splitTicks);
    if (!news.lapDone) return;
    takeSplit(r, SplitCount, news.lapTicks);

    const int car = race.cars[0].carModel;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    TrackRecords& track = program.records.records.of(race.track);
    bool changed = false;
    if (offerTime(track.bestLap, news.lapTicks, car, r.mode, now)) r.newLapRecord = changed = true;
    if (race.raceFinished && offerTime(track.bestRace, clockTicks(race.raceClock), car, r.mode, now))
        r.newRaceRecord = changed = true;
    r.recordsUnsaved = r.recordsUnsaved || changed;
    // The best lap driven on the track is its ghost from the next lap on.
    const GhostLap& lap = r.watch.finished;
    if (completeGhost(lap) && (!r.ghost.present() || lap.lapTicks < r.ghost.lapTicks)) {
        r.ghost = lap;
        r.ghostUnsaved = true;
    }
}
