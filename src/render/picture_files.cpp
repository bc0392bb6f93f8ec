// Picture files: read, decoded, and a damaged one reported to the player.
#include <cstdio>

#include "common/file_bytes.h"
#include "platform/platform.h"
#include "render/textures.h"

namespace {

}  // namespace

bool pictureFileExists(const char* path) {
    std::FILE* probe = path ? std::fopen(path, "r") : nullptr;
    if (probe) std::fclose(probe);
    return probe != nullptr;
}

void reportDamagedFile(const std::string& path, const std::string& text, PictureReports* reports) {
    if (reports && !reports->firstReport(path)) return;
    platform::messageBox({text, "Error", platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation});
}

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
    if (!pictureFileExists(path)) return std::nullopt;

    std::vector<uint8_t> bytes;
    RgbImage image;
    BmpError error = BmpError::OpenFailed;
    if (readWholeFile(path, bytes)) error = decodeBmp(bytes.data(), bytes.size(), image);
    if (error != BmpError::None) {
        reportDamagedFile(path, bmpErrorText(error, path), reports);
        return std::nullopt;
    }
    return image;
}

