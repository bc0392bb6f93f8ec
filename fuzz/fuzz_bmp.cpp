// The BMP decoder on arbitrary bytes: it must refuse or decode within the buffer, and a
// decoded picture must hold exactly width x height x 3 bytes.
#include <cstdlib>
#include <vector>

#include "assets/picture.h"
#include "bmp_writer.h"

// decodeBmp either reports an error, which ends the run, or fills image; an accepted picture with
// a side of zero or less, or with a buffer other than width x height x 3 bytes, aborts so the
// fuzzer records it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RgbImage image;
    if (decodeBmp(data, size, image) != BmpError::None) return 0;
    // The product is taken in size_t, so large sides cannot overflow int before the compare; a 5 x
    // 3 picture must hold 45 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 3)
        std::abort();
    return 0;
}

namespace {

// Appends the low byte first; bits above the low 16 are dropped, so 0x1234 becomes 34 12.
void le16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Low half first, so 40 becomes 28 00 00 00.
void le32(std::vector<uint8_t>& b, uint32_t v) {
    le16(b, v & 0xffff);
    le16(b, v >> 16);
}

// A 40-byte-header picture without the file header, with `palette` entries and `pixels`.
std::vector<uint8_t> infoPicture(int w, int h, int bpp, uint32_t compression,
                                 const std::vector<uint32_t>& extra, uint32_t colours,
                                 const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> b;
    for (uint32_t v : {40u, uint32_t(w), uint32_t(h)}) le32(b, v);
    le16(b, 1);
    le16(b, uint32_t(bpp));
    // Follows the standard info header order: compression, image size (the pixel byte count), two
    // resolution words, colours used, important colours.
    for (uint32_t v : {compression, uint32_t(pixels.size()), 0u, 0u, colours, 0u}) le32(b, v);
    for (uint32_t v : extra) le32(b, v);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

}  // namespace

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    std::vector<uint8_t> rgb;
    // Holds 5 x 3 pixels x 3 channels; i * 37 wraps at 256, giving varied bytes.
    for (int i = 0; i < 5 * 3 * 3; ++i) rgb.push_back(uint8_t(i * 37));
    seeds.push_back(writers::encodeBmp24(5, 3, rgb.data()));
    const std::vector<uint32_t> palette = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};
    // Each row has 3 index bytes plus one padding byte, reaching the 4-byte row multiple.
    seeds.push_back(infoPicture(3, 2, 8, 0, palette, 4, {0, 1, 2, 0, 3, 2, 1, 0}));
    seeds.push_back(infoPicture(3, 2, 4, 0, palette, 4, {0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}));
    // Width 9 at 1 bit needs 2 bytes per row, padded to 4.
    seeds.push_back(infoPicture(9, 2, 1, 0, {0x000000, 0xffffff}, 2, {0xa5, 0x80, 0, 0, 0x5a, 0, 0, 0}));
    seeds.push_back(infoPicture(4, 3, 8, 1, palette, 4,
                                {2, 1, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 4, 3, 0, 1}));
    seeds.push_back(infoPicture(4, 2, 4, 2, palette, 4, {4, 0x12, 0, 0, 0, 4, 0x30, 0x21, 0, 1}));
    // Compression 3 takes the extra words as red, green and blue masks (5-6-5); the first pixel,
    // 00 f8, is 0xf800, pure red.
    seeds.push_back(infoPicture(2, 2, 16, 3, {0xf800, 0x07e0, 0x001f}, 0,
                                {0x00, 0xf8, 0xe0, 0x07, 0x1f, 0x00, 0xff, 0xff}));
    seeds.push_back(infoPicture(2, 1, 32, 0, {}, 0, {1, 2, 3, 0, 4, 5, 6, 0}));
    // The 12-byte core header with a 3-byte palette.
    std::vector<uint8_t> core;
    // Core header: size 12, then width, height, planes and bit depth as 16-bit words; each palette
    // entry is 3 bytes.
    le32(core, 12);
    le16(core, 2);
    le16(core, 2);
    le16(core, 1);
    le16(core, 1);
    core.insert(core.end(), {0, 0, 0, 255, 255, 255, 0x80, 0, 0, 0, 0x40, 0, 0, 0});
    seeds.push_back(core);
}
