#include "audio/wav_loading.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"

#include <AL/alut.h>

#include <cstdio>
#include <vector>

namespace audio_detail {

namespace {

// Effects are short; anything larger than this is not one of ours.
constexpr long MaxWavBytes = 64L * 1024 * 1024;

bool tagIs(const uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

}  // namespace

bool isPlayableWav(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 12 || !tagIs(bytes, "RIFF") || !tagIs(bytes + 8, "WAVE")) return false;
    size_t at = 12;
    uint32_t frameBytes = 0;  // set by a valid "fmt " chunk
    while (size - at >= 8) {
        const uint8_t* chunk = bytes + at;
        uint32_t length = le::u32(chunk + 4);
        if (length > size - at - 8) return false;
        const uint8_t* body = chunk + 8;
        if (tagIs(chunk, "fmt ")) {
            if (length < 16) return false;
            uint16_t encoding = le::u16(body);
            uint16_t channels = le::u16(body + 2);
            uint32_t rate = le::u32(body + 4);
            uint16_t blockAlign = le::u16(body + 12);
            uint16_t bits = le::u16(body + 14);
            if (encoding != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                rate < 1 || rate > 192000 || blockAlign != channels * bits / 8)
                return false;
            frameBytes = blockAlign;
        } else if (tagIs(chunk, "data")) {
            return frameBytes != 0 && length % frameBytes == 0;
        }
        // Chunks are padded to an even length; the walk stops at the end of the file.
        at += 8 + size_t(length) + (length & 1u);
        if (at > size) return false;
    }
    return false;
}

bool isPlayableWavFile(const char* fileName) {
    std::vector<uint8_t> bytes;
    return fileName && readWholeFile(fileName, bytes, MaxWavBytes) &&
           isPlayableWav(bytes.data(), bytes.size());
}

// ALUT's WAV loader is its deprecated 0.x interface, the one that hands back the decoded PCM
// without ALUT's own context management.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool loadWavPcm(const char* fileName, WavPcm& pcm) {
    pcm = WavPcm();
    if (!isPlayableWavFile(fileName)) return false;
    ALboolean loopInFile = AL_FALSE;  // ignored: the caller decides about looping
    alutLoadWAVFile(const_cast<ALbyte*>(reinterpret_cast<const ALbyte*>(fileName)), &pcm.format,
                    &pcm.data, &pcm.size, &pcm.frequency, &loopInFile);
    if (!pcm.data || pcm.size <= 0) {
        freeWavPcm(pcm);
        return false;
    }
    return true;
}

void freeWavPcm(WavPcm& pcm) {
    if (pcm.data) alutUnloadWAV(pcm.format, pcm.data, pcm.size, pcm.frequency);
    pcm = WavPcm();
}
#pragma GCC diagnostic pop

}  // namespace audio_detail
