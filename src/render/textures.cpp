// The GL textures made from picture files.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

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

// Binds a new texture name and uploads a full mipmap chain with the given minification.
void uploadMipmapped(uint32_t id, const RgbImage& image, GLint minFilter) {
    TightRows tight;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE,
                      image.pixels.data());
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

uint32_t TextureSet::operator[](int slot) const {
    BRUMVALE_CHECK(slot >= 0 && slot < TextureSlotCount, "texture slot out of the set");
    return textureIds[slot];
}

uint32_t loadBmpTexture(const char* path, PictureReports* reports) {
    std::optional<RgbImage> image = loadBmp(path, reports);
    if (!image || image->pixels.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    uploadMipmapped(id, *image, GL_LINEAR_MIPMAP_LINEAR);
    return id;
}

bool loadTextureSet(TextureSet& set, PictureReports* reports) {
    bool whole = true;
    glGenTextures(TextureSlotCount, set.textureIds);
    for (int slot = 0; slot < TextureSlotCount; ++slot) {
        const RgbImage image = loadSetPicture(names::texturePath(slot), reports, whole);
        if (names::isSkySlot(slot)) {
            // One unfiltered level: the sky pictures must have power-of-two sides.
            TightRows tight;
            glBindTexture(GL_TEXTURE_2D, set.textureIds[slot]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB,
                         GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            uploadMipmapped(set.textureIds[slot], image, GL_LINEAR_MIPMAP_NEAREST);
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
        uploadMipmapped(startup.startupTextureIds[i], images[i], GL_LINEAR_MIPMAP_NEAREST);
    return whole;
}

void deleteStartupTextures(StartupTextures& startup) {
    glDeleteTextures(2, startup.startupTextureIds);
    startup.startupTextureIds[0] = startup.startupTextureIds[1] = 0;
}
