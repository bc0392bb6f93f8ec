// Writes 16-bit PCM WAV files and Ogg Vorbis files. Used by the sound and music bakers and the
// tests; the game itself only reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_writer.h"

namespace writers {

// `samples` holds frames of `channels` interleaved signed 16-bit values.
std::vector<uint8_t> encodeWav16(const std::vector<int16_t>& samples, int channels, int rate);
// Encodes and writes the file, creating parent folders. Returns false when it cannot write.
bool writeWav16(const std::string& path, const std::vector<int16_t>& samples, int channels,
                int rate);

// Encodes `frames` frames of `channels` interleaved samples in -1..1 with libvorbisenc at VBR
// `quality` (-0.1..1). The stream serial number is fixed, so equal input gives equal bytes.
// Empty on an encoder error.
std::vector<uint8_t> encodeOggVorbis(const float* interleaved, size_t frames, int channels,
                                     int rate, float quality);

}  // namespace writers
