// Structural check of a WAV file before ALUT decodes it: ALUT trusts the sizes in the file,
// so only files whose chunks all lie inside the file reach it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace audio_detail {

// True for a RIFF/WAVE file with a PCM "fmt " chunk (1 or 2 channels, 8 or 16 bits,
// 1..192000 Hz) and a "data" chunk, every chunk inside the `size` bytes and the data a whole
// number of frames.
bool isPlayableWav(const uint8_t* bytes, size_t size);
// The same for a file on disk; false when it cannot be read.
bool isPlayableWavFile(const char* fileName);

}  // namespace audio_detail
