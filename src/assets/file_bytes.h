// Whole-file reads for the picture and model readers.
#pragma once

#include <cstdint>
#include <vector>

// Reads the file in one piece into `bytes`; false when it cannot be opened or read to the end.
bool readWholeFile(const char* path, std::vector<uint8_t>& bytes);
