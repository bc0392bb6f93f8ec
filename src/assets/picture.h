// Pictures: the BMP decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// 24-bit picture: width * height pixels of 3 bytes (r, g, b), rows from the bottom of the
// picture up (OpenGL's row order), no padding between rows.
struct RgbImage {
    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels
    std::vector<uint8_t> pixels;
};

// Why a BMP could not be decoded.
enum class BmpError {
    None,
    OpenFailed,       // the file exists but holds nothing that can be read (e.g. empty)
    UnknownFormat,    // the info header is neither the 12-byte core nor the 40-byte header
    ConversionError,  // sizes, offsets, palette, masks or pixel stream unusable
    OutOfMemory,
};

// Decodes a Windows BMP held in memory: with or without the 14-byte "BM" file header; the
// 12-byte core or the 40-byte info header; 1, 4, 8 bpp with a palette (4 and 8 also run-length
// encoded), 16 bpp (5-5-5 or bit-field masks), 24 bpp and 32 bpp (8-8-8 or bit-field masks).
// Never reads outside [data, data + size). `out` is only written on success.
BmpError decodeBmp(const uint8_t* data, size_t size, RgbImage& out);

// The text of the message box shown for a decoding failure, naming the file ("" for None).
std::string bmpErrorText(BmpError error, const char* path);
