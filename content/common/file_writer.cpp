/*
 * Writes whole byte buffers to disk and maps the game's relative paths onto a baker's output
 * folder.
 */
#include "file_writer.h"

#include <cstdio>
#include <filesystem>

#include "common/check.h"

namespace writers {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Folder creation errors are kept in ec and ignored; a folder that cannot be made shows up as
    // fopen failing next.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The stream is closed even after a short write, and a failed close also counts as failure.
    return std::fclose(f) == 0 && ok;
}

std::string bakedPath(const std::string& baseFolder, const std::string& gamePath) {
    const size_t slash = gamePath.find('/');
    BRUMVALE_CHECK(slash != std::string::npos && slash > 0, "game paths start with the base folder");
    // Only the first path segment is replaced: "out" with "base/sound/en1.wav" gives
    // "out/sound/en1.wav".
    return baseFolder + gamePath.substr(slash);
}

}  // namespace writers
