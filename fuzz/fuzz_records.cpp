// The records reader on arbitrary bytes: a file it accepts holds only records in range, and
// comes back the same from its own encoding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/records.h"
#include "sealed.h"

namespace {

void check(const uint8_t* data, size_t size) {
    Records records;
    offerTime(records.of(1).bestLap, 1234, 1, RaceMode::SingleRace, 5);
    std::string why;
    if (!decodeRecords(data, size, records, why)) {
        // Refused with a reason, the records as they were.
        if (why.empty() || records.of(1).bestLap.ticks != 1234) std::abort();
        return;
    }
    for (const TrackRecords& track : records.tracks) {
        for (const Record& r : {track.bestLap, track.bestRace}) {
            if (r.ticks < 0 || r.ticks > MaxRecordTicks || r.car < 0 || r.car >= CarCount ||
                r.date < 0 || (r.set() && raceModeName(r.mode)[0] == '\0'))
                std::abort();
        }
    }
    const std::vector<uint8_t> again = encodeRecords(records);
    if (again.size() != size || std::vector<uint8_t>(data, data + size) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsIsAndSealed(data, size, check);
    return 0;
}

// No records, and a few of every mode.
extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    Records records;
    seeds.push_back(encodeRecords(records));
    offerTime(records.of(1).bestLap, 4321, 0, RaceMode::SingleRace, 1765000000);
    offerTime(records.of(1).bestRace, 13579, 2, RaceMode::Championship, 1765000100);
    offerTime(records.of(20).bestLap, 9999, 14, RaceMode::TimeTrial, 1765000200);
    seeds.push_back(encodeRecords(records));
}
