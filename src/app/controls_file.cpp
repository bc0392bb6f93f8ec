// The controls file: read strictly, moved aside when damaged, written atomically.
#include "app/controls_file.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/locations.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"

namespace {

// Every file starts with these four bytes. parseControls compares them before it reads the version
// or the size, so a file of any other kind fails without its checksum being computed.
constexpr uint8_t Magic[4] = {'B', 'R', 'V', 'C'};
// Byte offsets of each field in version 2, as the header's layout lists them. The keys and pads
// take 4 bytes per action. The static_assert below ties these offsets to ActionCount,
// PlayerNameMax and both file sizes, so changing any of them without the others fails to compile.
constexpr size_t LevelsAt = 8, KeysAt = 16, PadsAt = 44, QualityAt = 72, NameAt = 76,
                 ChecksumAt = 92;
constexpr size_t ChecksumAtV1 = 72;
static_assert(PadsAt + 4 * ActionCount == QualityAt && NameAt + PlayerNameMax == ChecksumAt &&
                  ChecksumAt + 4 == ControlsFileSize && ChecksumAtV1 + 4 == ControlsFileSizeV1,
              "controls file layout");

// 32-bit FNV-1a over `size` bytes. Each byte is XORed into the hash, which is then multiplied
// modulo 2^32. Both encodeControls and parseControls use it for the trailing checksum.
uint32_t fnv1a(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// Accepts 0..100 in steps of 10. For example, 30 passes, 35 fails on the remainder, and -10 fails
// on the lower bound even though -10 % 10 is 0.
bool validLevel(int32_t level) { return level >= 0 && level <= 100 && level % 10 == 0; }

}  // namespace

void encodeControls(const SavedControls& saved, uint8_t out[ControlsFileSize]) {
    std::memcpy(out, Magic, sizeof Magic);
    le::store32(out + 4, ControlsFileVersion);
    le::store32(out + LevelsAt, uint32_t(saved.effectsLevel));
    le::store32(out + LevelsAt + 4, uint32_t(saved.musicLevel));
    for (int a = 0; a < ActionCount; ++a) {
        le::store32(out + KeysAt + 4 * a, uint32_t(saved.controls.keys[a]));
        le::store32(out + PadsAt + 4 * a, uint32_t(saved.controls.pads[a]));
    }
    le::store32(out + QualityAt, uint32_t(saved.quality));
    // The name area is zeroed first and the name copied over it. A short name is therefore
    // NUL-padded, and a name longer than PlayerNameMax is cut at that many bytes.
    std::memset(out + NameAt, 0, PlayerNameMax);
    std::memcpy(out + NameAt, saved.playerName.data(),
                std::min(saved.playerName.size(), size_t(PlayerNameMax)));
    // The checksum is stored last because it must cover every byte written above it, bytes 0..91.
    le::store32(out + ChecksumAt, fnv1a(out, ChecksumAt));
}

std::optional<SavedControls> parseControls(const uint8_t* data, size_t size) {
    if (size < 8 || std::memcmp(data, Magic, sizeof Magic) != 0) return {};
    const uint32_t version = le::u32(data + 4);
    size_t checksumAt = 0;
    // Each version is accepted only at its exact size. A version-1 header on 96 bytes, or a
    // version-2 header on 76, is rejected.
    if (version == 1 && size == ControlsFileSizeV1) {
        checksumAt = ChecksumAtV1;
    } else if (version == ControlsFileVersion && size == ControlsFileSize) {
        checksumAt = ChecksumAt;
    } else {
        return {};
    }
    if (le::u32(data + checksumAt) != fnv1a(data, checksumAt)) return {};
    SavedControls saved;
    // Version 1 has no quality or name fields. It keeps SavedControls' defaults, Quality::High and
    // an empty name.
    if (version >= 2) {
        const int32_t quality = le::i32(data + QualityAt);
        if (!validQuality(quality)) return {};
        saved.quality = static_cast<Quality>(quality);
        const char* name = reinterpret_cast<const char*>(data + NameAt);
        const size_t length = strnlen(name, PlayerNameMax);
        // Everything after the first NUL must also be NUL. "ab\0c" is rejected; a name filling all
        // PlayerNameMax bytes has no NUL and skips the loop.
        for (size_t i = length; i < size_t(PlayerNameMax); ++i)
            if (name[i] != 0) return {};
        saved.playerName.assign(name, length);
        if (!validPlayerName(saved.playerName)) return {};
    }
    saved.effectsLevel = le::i32(data + LevelsAt);
    saved.musicLevel = le::i32(data + LevelsAt + 4);
    if (!validLevel(saved.effectsLevel) || !validLevel(saved.musicLevel)) return {};
    for (int a = 0; a < ActionCount; ++a) {
        saved.controls.keys[a] = le::i32(data + KeysAt + 4 * a);
        const int32_t pad = le::i32(data + PadsAt + 4 * a);
        if (!validPadControl(pad)) return {};
        saved.controls.pads[a] = static_cast<PadControl>(pad);
    }
    if (!validControls(saved.controls)) return {};
    return saved;
}

ControlsLoad readControlsFile(const std::string& path) {
    ControlsLoad load;
    FILE* f = std::fopen(path.c_str(), "rb");
    // An unopenable file leaves the state Missing and the defaults in place. It is not moved
    // aside.
    if (!f) return load;
    // One byte more than a sound file holds tells a long file from a whole one.
    uint8_t bytes[ControlsFileSize + 1];
    const size_t size = std::fread(bytes, 1, sizeof bytes, f);
    const bool readFailed = std::ferror(f) != 0;
    std::fclose(f);
    // A read error counts as damage, just as a failed parse does. With ControlsFileSize + 1 bytes
    // read, no size check in parseControls matches, so an overlong file is damaged too.
    if (const std::optional<SavedControls> saved = readFailed ? std::nullopt : parseControls(bytes, size)) {
        load.state = ControlsFileState::Read;
        load.saved = *saved;
        return load;
    }
    load.state = ControlsFileState::Damaged;
    load.keptAs = keepAside(path);
    return load;
}

std::string damagedControlsMessage(const std::string& path, const ControlsLoad& load) {
    std::string text = "The controls, volume levels, graphics quality and player name in " + path +
                       " could not be read, so the defaults are used.";
    if (!load.keptAs.empty()) {
        text += " The damaged file was kept as " + load.keptAs + ".";
    } else {
        text += " The damaged file is left as it is and your changes will not be saved over it.";
    }
    return text;
}

bool writeControlsFile(const std::string& path, const SavedControls& saved) {
    uint8_t bytes[ControlsFileSize];
    encodeControls(saved, bytes);
    return writeFileAtomically(path, bytes, sizeof bytes);
}

void applySavedLevels(const SavedControls& saved, Settings& settings) {
    // A level of 0 means off in the file, so the level menu.inf already gave is kept; any other
    // saved level replaces it.
    if (saved.effectsLevel > 0) settings.effectsLevel = saved.effectsLevel;
    if (saved.musicLevel > 0) settings.musicLevel = saved.musicLevel;
}

void storeLevels(const Settings& settings, SavedControls& saved) {
    saved.effectsLevel = shownLevel(settings.soundOn, settings.effectsLevel);
    saved.musicLevel = shownLevel(settings.musicOn, settings.musicLevel);
}
