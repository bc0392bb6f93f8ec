// Whole-file reads for every reader of the game's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Reads the file in one piece into `bytes`; false when it is not a regular file, cannot be
// opened or read to the end, is larger than `maxBytes` (refused before anything is
// allocated for it) or does not fit in memory.
bool readWholeFile(const char* path, std::vector<uint8_t>& bytes,
                   size_t maxBytes = std::numeric_limits<size_t>::max());
