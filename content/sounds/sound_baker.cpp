// Sound baker: synthesises the game's 13 effects and writes them as 16-bit mono WAV files.
// Usage: sound_baker <out dir>
#include "audio_writers.h"
#include "sounds.h"
#include "synth.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Converts float samples to 16-bit PCM and writes them as a mono WAV at synth::SampleRate to
// dir/name; on failure it reports the path on stderr and returns false.
bool write(const std::string& dir, const char* name, const sounds::Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping to -1..1 first keeps the scaled value inside int16_t; for example 1.3 becomes
        // 32767 and -0.5 rounds to -16384.
        float s = samples[i] > 1.0f ? 1.0f : samples[i] < -1.0f ? -1.0f : samples[i];
        pcm[i] = int16_t(std::lround(s * 32767.0f));
    }
    std::string path = dir + "/" + name;
    if (writers::writeWav16(path, pcm, 1, synth::SampleRate)) return true;
    std::fprintf(stderr, "sound_baker: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (int slot = 0; slot < 4; ++slot) {
        std::string name = "en" + std::to_string(slot + 1) + ".wav";
        // The write comes before `&& ok`, so one failure does not skip the remaining files; the
        // exit code is 1 if any write failed.
        ok = write(dir, name.c_str(), sounds::engine(slot)) && ok;
    }
    for (int band = 1; band <= 4; ++band) {
        // Crash bands 1..4 are written as cr0..cr3.
        std::string name = "cr" + std::to_string(band - 1) + ".wav";
        ok = write(dir, name.c_str(), sounds::crash(band)) && ok;
    }
    ok = write(dir, "st1.wav", sounds::knock()) && ok;
    ok = write(dir, "obj1.wav", sounds::crateHit()) && ok;
    ok = write(dir, "start.wav", sounds::startSignal()) && ok;
    ok = write(dir, "menu1.wav", sounds::menuClick()) && ok;
    ok = write(dir, "menu2.wav", sounds::menuHover()) && ok;
    return ok ? 0 : 1;
}
