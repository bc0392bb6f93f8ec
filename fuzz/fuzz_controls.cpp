// The controls file reader on arbitrary bytes: a file it accepts holds bindable keys, known pad
// controls bound once each, levels on their steps, a known quality and a printable name, and
// reads back the same from its own encoding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/controls_file.h"

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    SavedControls saved;
    uint8_t bytes[ControlsFileSize];
    encodeControls(saved, bytes);
    seeds.emplace_back(bytes, bytes + ControlsFileSize);
    saved.quality = Quality::Medium;
    saved.playerName = "Driver 7";
    saved.musicLevel = 40;
    encodeControls(saved, bytes);
    seeds.emplace_back(bytes, bytes + ControlsFileSize);
}

namespace {

void check(const uint8_t* data, size_t size) {
    const std::optional<SavedControls> saved = parseControls(data, size);
    if (!saved) return;
    if (!validControls(saved->controls) || !validPlayerName(saved->playerName) ||
        !validQuality(static_cast<int32_t>(saved->quality)) || saved->effectsLevel < 0 ||
        saved->effectsLevel > 100 || saved->musicLevel < 0 || saved->musicLevel > 100)
        std::abort();
    uint8_t bytes[ControlsFileSize];
    encodeControls(*saved, bytes);
    const std::optional<SavedControls> again = parseControls(bytes, sizeof bytes);
    if (!again || std::memcmp(&again->controls, &saved->controls, sizeof saved->controls) != 0 ||
        again->quality != saved->quality || again->playerName != saved->playerName ||
        again->effectsLevel != saved->effectsLevel || again->musicLevel != saved->musicLevel)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(data, size);
    // The same bytes with their checksum made right, so that the fields behind it are reached.
    if (size == ControlsFileSize || size == ControlsFileSizeV1) {
        std::vector<uint8_t> sealed(data, data + size);
        uint32_t hash = 2166136261u;
        for (size_t i = 0; i + 4 < size; ++i) hash = (hash ^ sealed[i]) * 16777619u;
        for (int b = 0; b < 4; ++b) sealed[size - 4 + b] = uint8_t(hash >> (8 * b));
        check(sealed.data(), size);
    }
    return 0;
}
