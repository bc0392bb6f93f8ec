/*
 * Encodes top-down RGB pixels as an uncompressed 24-bit BMP. A 14-byte file header and a 40-byte
 * info header come first, which is why the pixel offset is 54. Rows then follow bottom row first,
 * in blue-green-red order, each padded to a multiple of four bytes.
 */
#include "bmp_writer.h"

#include "common/little_endian.h"
#include "file_writer.h"

namespace writers {

std::vector<uint8_t> encodeBmp24(int width, int height, const uint8_t* rgb) {
    // Rounds each row up to a multiple of four bytes: width 5 gives 15 bytes, stored as 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    le::put32(out, 54 + imageSize);
    le::put32(out, 0);
    le::put32(out, 54);
    // Info header.
    le::put32(out, 40);
    le::put32(out, static_cast<uint32_t>(width));
    le::put32(out, static_cast<uint32_t>(height));
    le::put16(out, 1);   // planes
    le::put16(out, 24);  // bits per pixel
    le::put32(out, 0);   // BI_RGB
    le::put32(out, imageSize);
    // 2835 pixels per metre, in both directions.
    le::put32(out, 2835);  // 72 dpi
    le::put32(out, 2835);
    le::put32(out, 0);
    le::put32(out, 0);
    // Pixels: bottom row first, blue-green-red.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        // Zero padding from the row's last pixel up to the stride.
        for (uint32_t p = static_cast<uint32_t>(width) * 3; p < stride; ++p) out.push_back(0);
    }
    return out;
}

bool writeBmp24(const std::string& path, int width, int height, const uint8_t* rgb) {
    return writeFile(path, encodeBmp24(width, height, rgb));
}

}  // namespace writers
