// The checksum peers compare before racing: two games race together only when the race reads
// the same bytes on both.
#include <cstring>
#include <string>
#include <vector>

#include "assets/car_specs.h"
#include "common/checksum.h"
#include "common/content_names.h"
#include "common/file_bytes.h"
#include "net/protocol.h"

namespace net {

namespace {

// CRC-32 of the files' CRC-32s and sizes, then of the handling table, so one pass over the
// files suffices and no file needs to be held with another.
uint32_t computeChecksum() {
    std::vector<uint8_t> digest;
    std::vector<uint8_t> bytes;
    const char* raceFiles[] = {names::WaypointFile, names::ObjectFile, names::GroundModelFile};
    for (int track = FirstTrack; track <= LastTrack; ++track) {
        for (const char* file : raceFiles) {
            const std::string path = names::trackFolder(track) + file;
            if (!readWholeFile(path.c_str(), bytes)) return 0;
            const uint32_t parts[2] = {crc32(bytes.data(), bytes.size()), uint32_t(bytes.size())};
            for (uint32_t part : parts)
                for (int b = 0; b < 4; ++b) digest.push_back(uint8_t(part >> (8 * b)));
        }
    }
    for (const CarSpec& spec : carSpecs) {
        const float values[4] = {spec.acceleration, spec.topSpeed, spec.torqueScale,
                                 spec.dampingScale};
        uint8_t raw[sizeof values];
        std::memcpy(raw, values, sizeof values);
        digest.insert(digest.end(), raw, raw + sizeof raw);
    }
    return crc32(digest.data(), digest.size());
}

}  // namespace

uint32_t contentChecksum() {
    // Read once per program: base/ does not change under a running game.
    static const uint32_t checksum = computeChecksum();
    return checksum;
}

}  // namespace net
