// The records: offering times, and the records file read strictly, moved aside when damaged and
// written atomically.
#include <cstdio>
#include <cstring>

#include "common/checksum.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"
#include "records/records.h"

namespace {

// The eight bytes every records file opens with; decodeRecords checks them before it reads the
// version.
constexpr char Magic[8] = {'B', 'R', 'M', 'V', 'R', 'E', 'C', 'S'};
// Records begin after the magic (8 bytes), the version (2) and the track count (2): 8 + 2 + 2 =
// 12.
constexpr size_t RecordsAt = 12;
// One record: u32 ticks, u8 car, u8 mode, i64 date, 14 bytes in all.
constexpr size_t RecordBytes = 4 + 1 + 1 + 8;
// Keeps the offsets used by the decoder in step with the published RecordsFileSize at compile
// time.
static_assert(RecordsAt + names::TrackCount * 2 * RecordBytes + 4 == RecordsFileSize, "records layout");

// Accepts exactly the RaceMode values 1..RaceModeCount; 0 is left for records that are not set.
bool validMode(uint8_t mode) { return mode >= 1 && mode <= RaceModeCount; }

void putRecord(std::vector<uint8_t>& out, const Record& r) {
    le::put32(out, uint32_t(r.ticks));
    out.push_back(uint8_t(r.car));
    // A record that is not set writes mode 0, as takeRecord demands of a record of 0 ticks.
    out.push_back(r.set() ? uint8_t(r.mode) : 0);
    // The 64-bit date goes out as its low 32 bits, then its high 32 bits, which together make one
    // little-endian i64.
    le::put32(out, uint32_t(uint64_t(r.date)));
    le::put32(out, uint32_t(uint64_t(r.date) >> 32));
}

// The record at `p`; false when a field is out of range.
bool takeRecord(const uint8_t* p, Record& r) {
    const uint32_t ticks = le::u32(p);
    const uint8_t car = p[4], mode = p[5];
    const int64_t date = int64_t(uint64_t(le::u32(p + 6)) | uint64_t(le::u32(p + 10)) << 32);
    // Zero ticks means no record, and is accepted only when car, mode and date are all zero as
    // well.
    if (ticks == 0) {
        r = Record{};
        return car == 0 && mode == 0 && date == 0;
    }
    if (ticks > uint32_t(MaxRecordTicks) || car >= CarCount || !validMode(mode) || date < 0)
        return false;
    r = {int32_t(ticks), car, RaceMode(mode), date};
    return true;
}

}  // namespace

// Returns an empty string for a value outside the three named modes.
const char* raceModeName(RaceMode mode) {
    switch (mode) {
        case RaceMode::SingleRace: return "SINGLE RACE";
        case RaceMode::Championship: return "CHAMPIONSHIP";
        case RaceMode::TimeTrial: return "TIME TRIAL";
    }
    return "";
}

// A time equal to the held record does not replace it: with a record of 6000 ticks, offering 6000
// returns false and 5999 replaces it. A negative date is stored as 0.
bool offerTime(Record& record, int32_t ticks, int32_t car, RaceMode mode, int64_t date) {
    if (ticks <= 0 || ticks > MaxRecordTicks || car < 0 || car >= CarCount) return false;
    if (record.set() && record.ticks <= ticks) return false;
    record = {ticks, car, mode, date < 0 ? 0 : date};
    return true;
}

std::vector<uint8_t> encodeRecords(const Records& records) {
    std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
    le::put16(out, RecordsFormatVersion);
    le::put16(out, names::TrackCount);
    for (const TrackRecords& track : records.tracks) {
        putRecord(out, track.bestLap);
        putRecord(out, track.bestRace);
    }
    le::put32(out, crc32(out.data(), out.size()));
    return out;
}

bool decodeRecords(const uint8_t* data, size_t size, Records& records, std::string& why) {
    // The version is checked before the size, so a file from another version is reported as such
    // whatever its length; the 10 bytes required here are the magic and the version.
    if (size < sizeof Magic + 2 || std::memcmp(data, Magic, sizeof Magic) != 0) {
        why = "not a records file";
        return false;
    }
    if (le::u16(data + 8) != RecordsFormatVersion) {
        why = "records of another version of the game";
        return false;
    }
    if (size != RecordsFileSize) {
        why = size < RecordsFileSize ? "truncated" : "longer than a records file";
        return false;
    }
    if (le::u16(data + 10) != names::TrackCount) {
        why = "records of another set of tracks";
        return false;
    }
    // The CRC covers every byte but the last four, which hold it.
    if (le::u32(data + size - 4) != crc32(data, size - 4)) {
        why = "checksum does not match";
        return false;
    }
    // Decodes into a local copy, so `records` is changed only when every record is in range.
    Records read;
    const uint8_t* p = data + RecordsAt;
    for (TrackRecords& track : read.tracks) {
        if (!takeRecord(p, track.bestLap) || !takeRecord(p + RecordBytes, track.bestRace)) {
            why = "a record out of range";
            return false;
        }
        p += 2 * RecordBytes;
    }
    records = read;
    return true;
}

RecordsLoad readRecordsFile(const std::string& path) {
    RecordsLoad load;
    std::vector<uint8_t> bytes;
    // One byte more than a sound file holds tells a long file from a whole one.
    if (!readWholeFile(path.c_str(), bytes, RecordsFileSize + 1)) {
        // A file that is there but cannot be read whole is as good as damaged.
        FILE* f = std::fopen(path.c_str(), "rb");
        // A file that cannot even be opened counts as Missing, and nothing is moved aside.
        if (!f) return load;
        std::fclose(f);
        load.why = "it cannot be read, or is longer than a records file";
    } else if (decodeRecords(bytes.data(), bytes.size(), load.records, load.why)) {
        load.state = RecordsFileState::Read;
        return load;
    }
    // Both failure paths end here: the records are reset to empty and the file is moved aside; an
    // empty keptAs tells callers not to write over it.
    load.state = RecordsFileState::Damaged;
    load.records = Records{};
    load.keptAs = keepAside(path);
    return load;
}

std::string damagedRecordsMessage(const std::string& path, const RecordsLoad& load) {
    std::string text = "The records in " + path + " could not be read (" + load.why +
                       "), so a fresh set of records is started.";
    if (!load.keptAs.empty()) {
        text += " The old file was kept as " + load.keptAs + ".";
    } else {
        text += " The old file is left as it is and no records will be saved over it.";
    }
    return text;
}

bool writeRecordsFile(const std::string& path, const Records& records) {
    const std::vector<uint8_t> bytes = encodeRecords(records);
    // The error code is dropped; callers get only the success flag.
    int error = 0;
    return writeWholeFile(path, bytes.data(), bytes.size(), error);
}
