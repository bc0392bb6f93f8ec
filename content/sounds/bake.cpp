#include <cmath>
#include <cstdio>
#include <string>

#include "audio_writers.h"
#include "sounds.h"
#include "synth.h"

namespace sounds {
namespace {

bool write(const std::string& dir, const char* name, const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i] > 1.0f ? 1.0f : samples[i] < -1.0f ? -1.0f : samples[i];
        pcm[i] = int16_t(std::lround(s * 32767.0f));
    }
    std::string path = dir + "/" + name;
    if (writers::writeWav16(path, pcm, 1, synth::SampleRate)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool bake(const std::string& dir) {
    bool ok = true;
    for (int slot = 0; slot < 4; ++slot) {
        std::string name = "en" + std::to_string(slot + 1) + ".wav";
        ok = write(dir, name.c_str(), engine(slot)) && ok;
    }
    for (int band = 1; band <= 4; ++band) {
        std::string name = "cr" + std::to_string(band - 1) + ".wav";
        ok = write(dir, name.c_str(), crash(band)) && ok;
    }
    ok = write(dir, "st1.wav", knock()) && ok;
    ok = write(dir, "obj1.wav", crateHit()) && ok;
    ok = write(dir, "start.wav", startSignal()) && ok;
    ok = write(dir, "menu1.wav", menuClick()) && ok;
    ok = write(dir, "menu2.wav", menuHover()) && ok;
    return ok;
}

}  // namespace sounds
