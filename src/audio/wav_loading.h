// WAV loading for the sound effects: a structural check of the file, then ALUT's decoder.
// ALUT trusts the sizes in the file, so only files whose chunks all lie inside it reach ALUT.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <cstdint>

namespace audio_detail {

// True for a RIFF/WAVE file with a PCM "fmt " chunk (1 or 2 channels, 8 or 16 bits,
// 1..192000 Hz) and a "data" chunk, every chunk inside the `size` bytes and the data a whole
// number of frames.
bool isPlayableWav(const uint8_t* bytes, size_t size);
// The same for a file on disk; false when it cannot be read.
bool isPlayableWavFile(const char* fileName);

// PCM decoded by ALUT; `data` is ALUT's until freeWavPcm.
struct WavPcm {
    ALenum format = AL_FORMAT_MONO16;
    ALsizei frequency = 22050;
    ALsizei size = 0;
    void* data = nullptr;
};
// Checks and decodes the file; false (and an empty WavPcm) when it is missing or refused.
bool loadWavPcm(const char* fileName, WavPcm& pcm);
void freeWavPcm(WavPcm& pcm);

}  // namespace audio_detail
