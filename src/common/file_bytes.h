// Whole-file reads and writes for every reader and writer of the game's files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Reads the file in one piece into `bytes`; false when it is not a regular file, cannot be
// opened or read to the end, is larger than `maxBytes` (refused before anything is
// allocated for it) or does not fit in memory.
bool readWholeFile(const char* path, std::vector<uint8_t>& bytes,
                   size_t maxBytes = std::numeric_limits<size_t>::max());

// Writes `size` bytes to `path` + ".new", flushes them to the disk, renames that over `path` and
// flushes the folder, so an interrupted write leaves the old file or the new one, never a mix.
// False on failure, with no temporary file left and the system's error number in `error`.
bool writeWholeFile(const std::string& path, const uint8_t* bytes, size_t size, int& error);

// Moves a damaged file out of the way, never over another: to the first free "<path>.damaged",
// "<path>.damaged-2", ... up to -99. The name taken, or empty when the file could not be moved.
std::string keepAside(const std::string& path);
