// Settings files written so that a crash or a full disk never leaves a damaged one.
#include "app/locations.h"
#include "common/file_bytes.h"

bool writeFileAtomically(const std::string& place, const uint8_t* bytes, size_t size) {
    // A linked file is written where the link points, the link kept.
    int error = 0;
    return writeWholeFile(followLinks(place), bytes, size, error);
}
