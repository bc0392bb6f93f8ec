// Writes a whole file of bytes. Used by the content writers and the bakers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace writers {

// Writes `bytes` to `path`, creating its parent folders. Returns false when it cannot write.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace writers
