// Files that end in a CRC-32 of every byte before it: a fuzzer that mutated any byte would stop
// at the checksum, so each input is also tried with its last four bytes made the right CRC,
// and the search reaches the fields behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/checksum.h"

// Calls check(bytes, size) with the input as it is, then sealed with its own CRC-32.
template <typename Check>
void checkAsIsAndSealed(const uint8_t* data, size_t size, Check check) {
    check(data, size);
    if (size < 4) return;
    std::vector<uint8_t> sealed(data, data + size);
    const uint32_t crc = crc32(data, size - 4);
    for (int b = 0; b < 4; ++b) sealed[size - 4 + b] = uint8_t(crc >> (8 * b));
    check(sealed.data(), sealed.size());
}
