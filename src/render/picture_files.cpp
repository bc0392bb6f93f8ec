// Picture files: read, decoded, and a damaged one reported to the player.
#include <cstdio>

#include "common/file_bytes.h"
#include "platform/platform.h"
#include "render/textures.h"

namespace {

void showImageError(const std::string& text) {
    platform::messageBox({text, "Error", platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation});
}

}  // namespace

bool PictureReports::firstReport(const std::string& path) {
    for (const std::string& reported : paths) {
        if (reported == path) return false;
    }
    paths.push_back(path);
    return true;
}

std::optional<RgbImage> loadBmp(const char* path, PictureReports* reports) {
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
        if (!reports || reports->firstReport(path)) showImageError(bmpErrorText(error, path));
        return std::nullopt;
    }
    return image;
}

