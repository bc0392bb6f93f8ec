// The settings file: six little-endian int32 fields, read leniently, written atomically.
#include <cstdio>

#include "app/app.h"
#include "app/locations.h"
#include "common/little_endian.h"

// Each field counts as present only when `size` covers all four of its bytes, so a size of 10
// gives fields 0 and 1 and leaves the rest at the Settings defaults; a present field outside its
// allowed values also keeps the default.
Settings parseSettings(const uint8_t* data, size_t size) {
    Settings s;
    int32_t field[6];
    bool present[6];
    for (int i = 0; i < 6; ++i) {
        present[i] = size >= static_cast<size_t>(4 * (i + 1));
        field[i] = present[i] ? le::i32(data + 4 * i) : 0;
    }
    if (present[0] && field[0] >= 0 && field[0] <= 2) s.resolutionIndex = field[0];
    // Runs whether or not field 0 was accepted, so the screen size always matches the index
    // actually kept.
    resolutionSize(s.resolutionIndex, s.screenWidth, s.screenHeight);
    if (present[1] && (field[1] == 16 || field[1] == 32)) s.colourBits = field[1];
    if (present[2] && (field[2] == 16 || field[2] == 24)) s.depthBits = field[2];
    if (present[3]) s.soundOn = field[3] != 0;
    if (present[4]) s.musicOn = field[4] != 0;
    if (present[5] && field[5] >= 1 && field[5] <= 10) s.mouseSensitivity = field[5];
    return s;
}

// Offsets match parseSettings' fields; booleans are stored as 1 or 0, which parsing reads back as
// any nonzero.
void encodeSettings(const Settings& s, uint8_t out[SettingsFileSize]) {
    le::store32(out + 0, uint32_t(s.resolutionIndex));
    le::store32(out + 4, uint32_t(s.colourBits));
    le::store32(out + 8, uint32_t(s.depthBits));
    le::store32(out + 12, uint32_t(s.soundOn ? 1 : 0));
    le::store32(out + 16, uint32_t(s.musicOn ? 1 : 0));
    le::store32(out + 20, uint32_t(s.mouseSensitivity));
}

// Everything comes from `changed` except the five display-mode fields, which stay those of
// `shown`.
Settings withDisplayModeOf(const Settings& changed, const Settings& shown) {
    Settings s = changed;
    s.resolutionIndex = shown.resolutionIndex;
    s.screenWidth = shown.screenWidth;
    s.screenHeight = shown.screenHeight;
    s.colourBits = shown.colourBits;
    s.depthBits = shown.depthBits;
    return s;
}

// A missing or short file leaves `size` below the full length, so parsing keeps defaults for the
// absent fields.
Settings readSettingsFile(const char* path) {
    uint8_t bytes[SettingsFileSize] = {};
    size_t size = 0;
    if (FILE* f = std::fopen(path, "rb")) {
        size = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    return parseSettings(bytes, size);
}

bool writeSettingsFile(const char* place, const Settings& s) {
    uint8_t bytes[SettingsFileSize];
    encodeSettings(s, bytes);
    return writeFileAtomically(place, bytes, sizeof bytes);
}
