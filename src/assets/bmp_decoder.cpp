// Windows BMP decoding into 24-bit RGB, bottom row first. Every read goes through Reader,
// which refuses anything past the end of the buffer.
#include <cstring>
#include <new>

#include "assets/picture.h"
#include "common/little_endian.h"

namespace {

constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t FileHeaderSize = 14;

// Compression codes of the 40-byte header.
constexpr uint32_t CompressionNone = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitFields = 3;

// The largest picture decoded. Uncompressed pictures are bounded by their file anyway; this
// keeps a tiny run-length stream from asking for gigabytes.
constexpr int64_t MaxPixels = int64_t(1) << 26;
constexpr int64_t MaxSide = 1 << 16;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool has(size_t offset, size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    uint8_t u8(size_t at) const { return data_[at]; }
    uint16_t u16(size_t at) const { return le::u16(data_ + at); }
    uint32_t u32(size_t at) const { return le::u32(data_ + at); }
    const uint8_t* at(size_t offset) const { return data_ + offset; }
    size_t size() const { return size_; }

private:
    const uint8_t* data_;
    size_t size_;
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// One channel of a bit-field pixel: a contiguous mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // largest value after shifting

    bool set(uint32_t m) {
        mask = m;
        if (m == 0) return true;
        shift = 0;
        while (!((m >> shift) & 1u)) ++shift;
        uint64_t v = uint64_t(m) >> shift;
        if ((v & (v + 1)) != 0) return false;  // holes in the mask
        max = uint32_t(v);
        return true;
    }
    uint8_t value(uint32_t pixel) const {
        if (mask == 0) return 0;
        uint64_t v = (pixel & mask) >> shift;
        return uint8_t((v * 255 + max / 2) / max);
    }
};

struct Header {
    int64_t width = 0;
    int64_t height = 0;  // positive: rows stored bottom-up; negative: top-down
    uint32_t bitCount = 0;
    uint32_t compression = CompressionNone;
    uint32_t colourCount = 0;     // palette entries stored in the file
    uint32_t paletteEntrySize = 4;
    Channel red, green, blue;
};

BmpError readPalette(const Reader& in, size_t offset, const Header& h, std::vector<Rgb>& palette) {
    if (h.bitCount > 8) return BmpError::None;
    const uint32_t full = 1u << h.bitCount;
    const uint32_t used = h.colourCount == 0 ? full : (h.colourCount < full ? h.colourCount : full);
    if (!in.has(offset, size_t(used) * h.paletteEntrySize)) return BmpError::ConversionError;
    palette.resize(used);
    for (uint32_t i = 0; i < used; ++i) {
        const uint8_t* e = in.at(offset + size_t(i) * h.paletteEntrySize);
        palette[i] = Rgb{e[2], e[1], e[0]};
    }
    return BmpError::None;
}

void put(std::vector<uint8_t>& pixels, size_t index, Rgb c) {
    pixels[index * 3] = c.r;
    pixels[index * 3 + 1] = c.g;
    pixels[index * 3 + 2] = c.b;
}

// Bytes per stored row: whole 32-bit words.
int64_t rowStride(const Header& h) { return ((h.width * h.bitCount + 31) / 32) * 4; }

// Uncompressed rows; the caller has checked that all of them are in the buffer.
BmpError decodeRows(const Reader& in, size_t offset, const Header& h, const std::vector<Rgb>& palette,
                    std::vector<uint8_t>& pixels) {
    const int64_t width = h.width;
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    const int64_t stride = rowStride(h);
    for (int64_t row = 0; row < rows; ++row) {
        const uint8_t* src = in.at(offset + size_t(row * stride));
        const int64_t y = h.height < 0 ? rows - 1 - row : row;  // output row, bottom first
        const size_t base = size_t(y * width);
        for (int64_t x = 0; x < width; ++x) {
            Rgb c;
            switch (h.bitCount) {
                case 1: case 4: case 8: {
                    const int64_t bit = x * h.bitCount;
                    const uint32_t shift = 8 - h.bitCount - uint32_t(bit % 8);
                    const uint32_t index = (src[bit / 8] >> shift) & ((1u << h.bitCount) - 1);
                    if (index >= palette.size()) return BmpError::ConversionError;
                    c = palette[index];
                    break;
                }
                case 16: {
                    const uint32_t p = le::u16(src + x * 2);
                    c = Rgb{h.red.value(p), h.green.value(p), h.blue.value(p)};
                    break;
                }
                case 24:
                    c = Rgb{src[x * 3 + 2], src[x * 3 + 1], src[x * 3]};
                    break;
                default: {  // 32
                    const uint32_t p = le::u32(src + x * 4);
                    c = Rgb{h.red.value(p), h.green.value(p), h.blue.value(p)};
                    break;
                }
            }
            put(pixels, base + size_t(x), c);
        }
    }
    return BmpError::None;
}

// Run-length encoded 8 or 4 bpp, bottom-up. Pixels the stream skips stay black; pixels past
// the right edge are dropped. The stream must reach its end marker or fill every row.
// With no `pixels` the stream is only walked and checked: a few bytes of stream can describe
// the largest picture (an end marker leaves the rest black), so the picture is allocated only
// once the whole stream is known to be good.
BmpError decodeRle(const Reader& in, size_t offset, const Header& h, const std::vector<Rgb>& palette,
                   std::vector<uint8_t>* pixels) {
    const bool four = h.compression == CompressionRle4;
    const int64_t width = h.width, height = h.height;
    int64_t x = 0, y = 0;
    size_t p = offset;
    auto plot = [&](uint32_t index) {
        if (index >= palette.size()) return false;
        if (pixels && x < width) put(*pixels, size_t(y * width + x), palette[index]);
        ++x;
        return true;
    };
    while (y < height) {
        if (!in.has(p, 2)) return BmpError::ConversionError;
        const uint32_t count = in.u8(p), value = in.u8(p + 1);
        p += 2;
        if (count > 0) {
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t index = four ? ((i % 2 == 0) ? value >> 4 : value & 15) : value;
                if (!plot(index)) return BmpError::ConversionError;
            }
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // move right dx, up dy
            if (!in.has(p, 2)) return BmpError::ConversionError;
            x += in.u8(p);
            y += in.u8(p + 1);
            p += 2;
        } else {  // `value` literal pixels, padded to a 16-bit boundary
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (!in.has(p, bytes)) return BmpError::ConversionError;
            for (uint32_t i = 0; i < value; ++i) {
                const uint32_t b = in.u8(p + (four ? i / 2 : i));
                const uint32_t index = four ? ((i % 2 == 0) ? b >> 4 : b & 15) : b;
                if (!plot(index)) return BmpError::ConversionError;
            }
            p += bytes + (bytes & 1);
        }
    }
    return BmpError::None;
}

BmpError readHeader(const Reader& in, size_t at, Header& h, size_t& afterHeader) {
    if (!in.has(at, 4)) return BmpError::UnknownFormat;
    const uint32_t size = in.u32(at);
    if (size == CoreHeaderSize) {
        if (!in.has(at, CoreHeaderSize)) return BmpError::ConversionError;
        h.width = in.u16(at + 4);
        h.height = in.u16(at + 6);
        h.bitCount = in.u16(at + 10);
        h.paletteEntrySize = 3;
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
            return BmpError::ConversionError;
        afterHeader = at + CoreHeaderSize;
        return BmpError::None;
    }
    if (size != InfoHeaderSize) return BmpError::UnknownFormat;
    if (!in.has(at, InfoHeaderSize)) return BmpError::ConversionError;
    h.width = int32_t(in.u32(at + 4));
    h.height = int32_t(in.u32(at + 8));
    h.bitCount = in.u16(at + 14);
    h.compression = in.u32(at + 16);
    h.colourCount = in.u32(at + 32);
    afterHeader = at + InfoHeaderSize;
    switch (h.bitCount) {
        case 1: case 4: case 8: case 24: case 16: case 32: break;
        default: return BmpError::ConversionError;
    }
    if (h.compression == CompressionBitFields) {
        if (h.bitCount != 16 && h.bitCount != 32) return BmpError::ConversionError;
        if (!in.has(afterHeader, 12)) return BmpError::ConversionError;
        if (!h.red.set(in.u32(afterHeader)) || !h.green.set(in.u32(afterHeader + 4)) ||
            !h.blue.set(in.u32(afterHeader + 8)))
            return BmpError::ConversionError;
        afterHeader += 12;
    } else if (h.compression == CompressionNone) {
        if (h.bitCount == 16) {
            h.red.set(0x7c00);
            h.green.set(0x03e0);
            h.blue.set(0x001f);
        } else if (h.bitCount == 32) {
            h.red.set(0x00ff0000);
            h.green.set(0x0000ff00);
            h.blue.set(0x000000ff);
        }
    } else if (h.compression == CompressionRle8) {
        if (h.bitCount != 8 || h.height < 0) return BmpError::ConversionError;
    } else if (h.compression == CompressionRle4) {
        if (h.bitCount != 4 || h.height < 0) return BmpError::ConversionError;
    } else {
        return BmpError::ConversionError;
    }
    return BmpError::None;
}

}  // namespace

BmpError decodeBmp(const uint8_t* data, size_t size, RgbImage& out) {
    if (data == nullptr || size == 0) return BmpError::OpenFailed;
    const Reader in(data, size);
    const bool fileHeader = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const size_t headerAt = fileHeader ? FileHeaderSize : 0;

    Header h;
    size_t afterHeader = 0;
    if (BmpError e = readHeader(in, headerAt, h, afterHeader); e != BmpError::None) return e;
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || rows <= 0 || h.width > MaxSide || rows > MaxSide ||
        h.width * rows > MaxPixels)
        return BmpError::ConversionError;

    std::vector<Rgb> palette;
    if (BmpError e = readPalette(in, afterHeader, h, palette); e != BmpError::None) return e;

    size_t pixelsAt = 0;
    if (fileHeader) {
        pixelsAt = in.u32(10);  // the file header is inside the buffer: readHeader checked more
        if (pixelsAt < afterHeader || pixelsAt >= size) return BmpError::ConversionError;
    } else {
        // The pixels follow every palette entry the header declares, used or not.
        size_t stored = h.colourCount;
        if (h.bitCount <= 8 && stored == 0) stored = size_t(1) << h.bitCount;
        pixelsAt = afterHeader + stored * h.paletteEntrySize;
        if (pixelsAt >= size) return BmpError::ConversionError;
    }

    // Refuse what the buffer cannot hold before the picture is allocated.
    const bool rle = h.compression == CompressionRle8 || h.compression == CompressionRle4;
    if (rle) {
        if (BmpError e = decodeRle(in, pixelsAt, h, palette, nullptr); e != BmpError::None) return e;
    } else if (!in.has(pixelsAt, size_t(rowStride(h) * rows))) {
        return BmpError::ConversionError;
    }

    RgbImage image;
    try {
        image.pixels.assign(size_t(h.width * rows * 3), 0);
    } catch (const std::bad_alloc&) {
        return BmpError::OutOfMemory;
    }
    image.width = int32_t(h.width);
    image.height = int32_t(rows);
    BmpError e = rle ? decodeRle(in, pixelsAt, h, palette, &image.pixels)
                     : decodeRows(in, pixelsAt, h, palette, image.pixels);
    if (e != BmpError::None) return e;
    out = std::move(image);
    return BmpError::None;
}

std::string bmpErrorText(BmpError error, const char* path) {
    switch (error) {
        case BmpError::None: return "";
        case BmpError::OpenFailed:
            return std::string("Failed to open DIB file ") + (path ? path : "") + ".\n";
        case BmpError::UnknownFormat: return std::string("Unknown DIB file format.\n") + (path ? path : "");
        case BmpError::ConversionError:
            return std::string("Image file conversion error.\n") + (path ? path : "");
        case BmpError::OutOfMemory: return std::string("Out of memory.\n") + (path ? path : "");
    }
    return "";
}
