// Cost of the music refill: decoding one 128 KiB stream buffer of a baked race piece, which
// a frame does whenever the source has used a buffer up (about every 0.74 s). Run from build/.
#include "audio/audio.h"
#include "audio/ogg_decoding.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

void decodeOneStreamBuffer(benchmark::State& state) {
    std::FILE* file = std::fopen("base/music/1.ogg", "rb");
    OggVorbis_File decoder;
    if (!file || ov_open_callbacks(file, &decoder, nullptr, 0, audio_detail::oggFileCallbacks()) != 0) {
        state.SkipWithError("base/music/1.ogg is not baked");
        if (file) std::fclose(file);
        return;
    }
    std::vector<char> pcm(MusicStream::BufferBytes);
    for (auto _ : state) {
        bool end = false;
        int got = audio_detail::decodePcm(&decoder, pcm.data(), int(pcm.size()), &end);
        if (end) ov_pcm_seek(&decoder, 0);
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MusicStream::BufferBytes);
    ov_clear(&decoder);
    std::fclose(file);
}
BENCHMARK(decodeOneStreamBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
