// The numbered texture set bound by slot all over the game (slots named in
// common/content_names.h), and the two start-up pictures. Both belong to one GL context: the
// shell makes them for every new window and deletes them with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/picture.h"
#include "common/content_names.h"
#include "common/quality.h"

constexpr int TextureSlotCount = names::TextureSlotCount;

// The missing or damaged files already reported, so that a file loaded again (the font sheet at
// start-up and with the texture set, a car's pictures at every visit) gives its message once.
struct PictureReports {
    std::vector<std::string> paths;
    // True the first time `path` is reported.
    bool firstReport(const std::string& path);
};

// Reads and decodes the file. A null path or a file that cannot be opened gives no image
// without a message; a file that opens but does not decode is reported in a message box
// (caption "Error"), once per file when `reports` is given, and gives no image.
std::optional<RgbImage> loadBmp(const char* path, PictureReports* reports = nullptr);

// Whether the file can be opened for reading.
bool pictureFileExists(const char* path);
// Shows `text` about the file at `path` in a message box (caption "Error"); with `reports`, only
// the first time that file is reported.
void reportDamagedFile(const std::string& path, const std::string& text, PictureReports* reports);

// How a picture is kept by the graphics library at a quality level.
enum class PicturePrecision {
    Full,      // 8 bits a channel
    Sixteen,   // 16 bits a pixel: within the level's tolerance and, beyond 2 levels, no band
    Dithered,  // 16 bits a pixel, dithered first: smooth stretches would band otherwise
};
// The precision `image` needs at `level` (see QualityLevel::pictureTolerance). A negative
// tolerance keeps every picture full.
PicturePrecision picturePrecision(const RgbImage& image, const QualityLevel& level);
// The picture as the 16-bit texture keeps it, 5 bits a channel (green's sixth bit ignored),
// read back to 8 bits; with `dither`, an ordered 4 x 4 dither before the rounding.
RgbImage roundTripSixteen(const RgbImage& image, bool dither);

// Full precision everywhere: what the game looked like before the quality levels.
constexpr QualityLevel FullPictures = {1.0f, 1.0f, 1, true, -1, false};

// A mipmapped texture (trilinear minification) of the picture file at the precision `level`
// gives it; 0 when there is no picture. A damaged file is reported once per file when
// `reports` is given.
uint32_t loadBmpTexture(const char* path, PictureReports* reports = nullptr,
                        const QualityLevel& level = qualityLevel(Quality::High));

struct TextureSet {
    // GL texture names of base/textures/tex00.bmp .. tex80.bmp; all 0 until loaded.
    uint32_t textureIds[TextureSlotCount] = {};
    // The GL name of slot `slot` (0..80).
    uint32_t operator[](int slot) const;
};

// Makes a texture of each of the 81 files, replacing the set's names. A missing or damaged file
// costs only its own slot: the slot gets a plain grey stand-in, and the file is reported in a
// message box naming it (once per file when `reports` is given). True when every file loaded.
// The sky faces get single-level textures with nearest filtering, every other slot a mipmap
// chain; each at the precision `level` gives it.
bool loadTextureSet(TextureSet& set, PictureReports* reports = nullptr,
                    const QualityLevel& level = qualityLevel(Quality::High));
// Deletes the set's textures; all names 0 afterwards.
void deleteTextureSet(TextureSet& set);

// The pictures shown before the set exists: [0] from tex00.bmp (the font sheet), [1] from
// tex68.bmp (the loading screen); both 0 until loaded. A missing or damaged one gets the
// stand-in and its report, as in the set.
struct StartupTextures {
    uint32_t startupTextureIds[2] = {};
};
bool loadStartupTextures(StartupTextures& startup, PictureReports* reports = nullptr);
void deleteStartupTextures(StartupTextures& startup);
