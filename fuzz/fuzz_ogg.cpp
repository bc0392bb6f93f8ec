// The music decoder on arbitrary bytes: vorbisfile through the stream's file callbacks and
// the same decode loop that fills the stream buffers, with a rewind as at the end of a loop.
#include "audio/ogg_decoding.h"
#include "audio_writers.h"

#include <cmath>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    OggVorbis_File decoder;
    if (ov_open_callbacks(file, &decoder, nullptr, 0, audio_detail::oggFileCallbacks()) == 0) {
        vorbis_info* info = ov_info(&decoder, -1);
        ov_comment(&decoder, -1);
        if (info && info->channels >= 1 && info->rate >= 1) {
            static std::vector<char> pcm(0x20000);
            // A bounded number of buffers: enough to reach the end of any seed, with a rewind.
            for (int pass = 0; pass < 2; ++pass) {
                bool end = false;
                for (int piece = 0; piece < 16 && !end; ++piece)
                    audio_detail::decodePcm(&decoder, pcm.data(), int(pcm.size()), &end);
                ov_pcm_seek(&decoder, 0);
            }
        }
        ov_clear(&decoder);
    }
    std::fclose(file);
    return 0;
}

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    for (int channels = 1; channels <= 2; ++channels) {
        const size_t frames = 6000;
        std::vector<float> pcm(frames * size_t(channels));
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * float(std::sin(double(i) * 0.05));
        seeds.push_back(writers::encodeOggVorbis(pcm.data(), frames, channels, 22050, 0.1f));
    }
}
