// Writes a whole file of bytes, and places the game's files below a baker's base folder. Used
// by the content writers and the bakers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace writers {

// Writes `bytes` to `path`, creating its parent folders. Returns false when it cannot write.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The game names its files relative to its working folder, all below its base folder
// ("base/sound/en1.wav", from common/content_names.h). A baker writes the file the game reads
// as `gamePath` at the returned path below `baseFolder`, the folder it was given.
std::string bakedPath(const std::string& baseFolder, const std::string& gamePath);

}  // namespace writers
