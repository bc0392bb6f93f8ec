// Writes 24-bit uncompressed Windows BMP files (BITMAPFILEHEADER + 40-byte BITMAPINFOHEADER).
// Used by the content bakers and the tests; the game itself only reads pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace writers {

// `rgb` holds width * height pixels of 3 bytes (r, g, b), rows from the top of the picture
// down, without padding. Rows are padded to 4 bytes and stored bottom-up in the file.
std::vector<uint8_t> encodeBmp24(int width, int height, const uint8_t* rgb);

// Encodes and writes the file, creating parent folders. Returns false when it cannot write.
bool writeBmp24(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace writers
