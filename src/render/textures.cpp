// The GL textures made from picture files.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "assets/picture.h"
#include "render/textures.h"
#include "common/check.h"
#include "common/content_names.h"
#include "common/file_bytes.h"
#include "platform/platform.h"

static_assert(sizeof(GLuint) == sizeof(uint32_t), "texture names are stored as GL names");

namespace {

// Decoded rows are tightly packed; GL's default row alignment is 4 bytes.
class TightRows {
public:
    TightRows() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }

private:
    GLint previous_ = 4;
};

// A channel of 8 bits kept in 5 and read back: rounded to 31 steps, widened by bit copying.
uint8_t throughFiveBits(int value) {
    const int five = (value * 31 + 127) / 255;
    return static_cast<uint8_t>((five << 3) | (five >> 2));
}

// The 4 x 4 ordered dither, in 32nds of a 5-bit step, centred on zero.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The image in the precision asked for, and the GL internal format that keeps it.
struct Upload {
    const RgbImage* image;
    RgbImage dithered;  // the dithered copy when asked for
    GLint internalFormat;
    Upload(const RgbImage& original, PicturePrecision precision) : image(&original) {
        internalFormat = precision == PicturePrecision::Full ? GL_RGB : GL_RGB5;
        if (precision == PicturePrecision::Dithered) {
            dithered = roundTripSixteen(original, true);
            image = &dithered;
        }
    }
};

// Binds a new texture name and uploads a full mipmap chain with the given minification.
void uploadMipmapped(uint32_t id, const RgbImage& image, GLint minFilter, PicturePrecision precision) {
    TightRows tight;
    const Upload upload(image, precision);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, upload.internalFormat, image.width, image.height, GL_RGB,
                      GL_UNSIGNED_BYTE, upload.image->pixels.data());
}

// The picture of a numbered slot, or the plain stand-in for a file that is missing or damaged,
// reported as such; `whole` turns false when the stand-in is used.
RgbImage loadSetPicture(const std::string& path, PictureReports* reports, bool& whole) {
    // loadBmp reports a damaged file; a missing one is reported here.
    std::optional<RgbImage> image = loadBmp(path.c_str(), reports);
    if (!image && !pictureFileExists(path.c_str()))
        reportDamagedFile(path, bmpErrorText(BmpError::OpenFailed, path.c_str()), reports);
    if (image && !image->pixels.empty()) return std::move(*image);
    whole = false;
    // 2 x 2 mid grey: plain, and a power of two as the sky slots need.
    RgbImage standIn;
    standIn.width = standIn.height = 2;
    standIn.pixels.assign(2 * 2 * 3, 128);
    return standIn;
}

}  // namespace

RgbImage roundTripSixteen(const RgbImage& image, bool dither) {
    RgbImage out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // A 5-bit step is 255 / 31 levels; the dither moves by up to half of one each way.
            const int shift = dither ? (Bayer[y & 3][x & 3] * 2 - 15) * 255 / (31 * 32) : 0;
            uint8_t* p = &out.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
            for (int c = 0; c < 3; ++c) p[c] = throughFiveBits(std::clamp(p[c] + shift, 0, 255));
        }
    return out;
}

PicturePrecision picturePrecision(const RgbImage& image, const QualityLevel& level) {
    if (level.pictureTolerance < 0 || image.pixels.empty()) return PicturePrecision::Full;
    const RgbImage kept = roundTripSixteen(image, false);
    int worst = 0;
    // Banding: neighbours the picture shades smoothly (1 or 2 levels apart) that the round
    // trip pulls a visible step apart (4 levels or more).
    size_t pairs = 0, banded = 0;
    const size_t width = size_t(image.width);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(image.pixels[i]) - int(kept.pixels[i])));
        if ((i / 3) % width + 1 == width) continue;
        const int before = std::abs(int(image.pixels[i]) - int(image.pixels[i + 3]));
        const int after = std::abs(int(kept.pixels[i]) - int(kept.pixels[i + 3]));
        ++pairs;
        banded += before > 0 && before <= 2 && after >= 4;
    }
    // A picture of texture and noise hides the steps (rounding moves a channel by 4 levels at
    // most); a gradient shows them as bands: more than 1 pair in 200 stepped.
    const bool bands = banded * 200 > pairs;
    if (worst <= level.pictureTolerance && (worst <= 2 || !bands)) return PicturePrecision::Sixteen;
    return bands && level.ditherSmooth ? PicturePrecision::Dithered : PicturePrecision::Full;
}

uint32_t TextureSet::operator[](int slot) const {
    BRUMVALE_CHECK(slot >= 0 && slot < TextureSlotCount, "texture slot out of the set");
    return textureIds[slot];
}

uint32_t loadBmpTexture(const char* path, PictureReports* reports, const QualityLevel& level) {
    std::optional<RgbImage> image = loadBmp(path, reports);
    if (!image || image->pixels.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    uploadMipmapped(id, *image, GL_LINEAR_MIPMAP_LINEAR, picturePrecision(*image, level));
    return id;
}

bool loadTextureSet(TextureSet& set, PictureReports* reports, const QualityLevel& level) {
    bool whole = true;
    glGenTextures(TextureSlotCount, set.textureIds);
    for (int slot = 0; slot < TextureSlotCount; ++slot) {
        const RgbImage image = loadSetPicture(names::texturePath(slot), reports, whole);
        const PicturePrecision precision = picturePrecision(image, level);
        if (names::isSkySlot(slot)) {
            // One unfiltered level: the sky pictures must have power-of-two sides.
            TightRows tight;
            const Upload upload(image, precision);
            glBindTexture(GL_TEXTURE_2D, set.textureIds[slot]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, upload.internalFormat, image.width, image.height, 0,
                         GL_RGB, GL_UNSIGNED_BYTE, upload.image->pixels.data());
        } else {
            uploadMipmapped(set.textureIds[slot], image, GL_LINEAR_MIPMAP_NEAREST, precision);
        }
    }
    return whole;
}

void deleteTextureSet(TextureSet& set) {
    glDeleteTextures(TextureSlotCount, set.textureIds);
    for (uint32_t& id : set.textureIds) id = 0;
}

bool loadStartupTextures(StartupTextures& startup, PictureReports* reports) {
    bool whole = true;
    const RgbImage images[2] = {loadSetPicture(names::texturePath(names::FontSheet), reports, whole),
                                loadSetPicture(names::texturePath(names::LoadingPicture), reports, whole)};
    glGenTextures(2, startup.startupTextureIds);
    for (int i = 0; i < 2; ++i)
        uploadMipmapped(startup.startupTextureIds[i], images[i], GL_LINEAR_MIPMAP_NEAREST,
                        PicturePrecision::Full);
    return whole;
}

void deleteStartupTextures(StartupTextures& startup) {
    glDeleteTextures(2, startup.startupTextureIds);
    startup.startupTextureIds[0] = startup.startupTextureIds[1] = 0;
}
