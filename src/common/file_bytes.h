// Whole-file reads for the picture and model readers.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file in one piece into `bytes`; false when it is not a regular file, cannot be
// opened or read to the end, or does not fit in memory.
bool readWholeFile(const char* path, std::vector<uint8_t>& bytes);
