// The checksum of the game's own files: CRC-32 (IEEE 802.3, reflected, as zlib computes it).
#pragma once

#include <cstddef>
#include <cstdint>

inline uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
