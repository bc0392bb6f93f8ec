// Picture files and the GL textures made from them.
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdio>

#include "assets/assets.h"
#include "common/file_bytes.h"
#include "platform/platform.h"

// Program lifetime; the names refer to the current context and are refilled by every load.
uint32_t textureIds[TextureSlotCount] = {};
uint32_t startupTextureIds[2] = {};

namespace {

void showImageError(const std::string& text) {
    platform::messageBox({text, "Error", platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation});
}

std::string setPath(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "base/textures/tex%02d.bmp", slot);
    return name;
}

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

}  // namespace

std::optional<RgbImage> loadBmp(const char* path) {
    if (path == nullptr) return std::nullopt;
    // A file that is simply not there is no error worth a message.
    std::FILE* probe = std::fopen(path, "r");
    if (!probe) return std::nullopt;
    std::fclose(probe);

    std::vector<uint8_t> bytes;
    RgbImage image;
    BmpError error = BmpError::OpenFailed;
    if (readWholeFile(path, bytes)) error = decodeBmp(bytes.data(), bytes.size(), image);
    if (error != BmpError::None) {
        showImageError(bmpErrorText(error, path));
        return std::nullopt;
    }
    return image;
}

uint32_t loadBmpTexture(const char* path) {
    std::optional<RgbImage> image = loadBmp(path);
    if (!image || image->pixels.empty()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    uploadMipmapped(id, *image, GL_LINEAR_MIPMAP_LINEAR);
    return id;
}

bool loadTextureSet() {
    // All pictures are decoded before any texture is made, so a missing one leaves the set
    // untouched. Peak memory holds every decoded picture at once.
    std::vector<RgbImage> images;
    images.reserve(TextureSlotCount);
    for (int slot = 0; slot < TextureSlotCount; ++slot) {
        std::optional<RgbImage> image = loadBmp(setPath(slot).c_str());
        if (!image) return false;
        images.push_back(std::move(*image));
    }
    glGenTextures(TextureSlotCount, textureIds);
    for (int slot = 0; slot < TextureSlotCount; ++slot) {
        const RgbImage& image = images[size_t(slot)];
        if (slot >= FirstSkySlot && slot <= LastSkySlot) {
            // One unfiltered level: the sky pictures must have power-of-two sides.
            TightRows tight;
            glBindTexture(GL_TEXTURE_2D, textureIds[slot]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB,
                         GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            uploadMipmapped(textureIds[slot], image, GL_LINEAR_MIPMAP_NEAREST);
        }
    }
    return true;
}

bool loadStartupTextures() {
    std::optional<RgbImage> images[2];
    images[0] = loadBmp(setPath(0).c_str());
    if (images[0]) images[1] = loadBmp(setPath(68).c_str());
    if (!images[1]) return false;
    glGenTextures(2, startupTextureIds);
    for (int i = 0; i < 2; ++i)
        uploadMipmapped(startupTextureIds[i], *images[i], GL_LINEAR_MIPMAP_NEAREST);
    return true;
}
