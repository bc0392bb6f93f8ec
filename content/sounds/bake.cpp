/*
 * Renders every sound effect and writes it as a mono 16-bit WAV under the baked folder: the engine
 * loops, the crash bands, then the knock, crate hit, start signal and menu click and hover. A
 * failed write is reported on stderr without stopping the rest, and bake returns false if any
 * write failed.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "audio_writers.h"
#include "common/content_names.h"
#include "sounds.h"
#include "synth.h"

namespace sounds {
namespace {

static_assert(EngineCount == names::EngineSoundCount, "an engine for each engine sound file");
static_assert(CrashBandCount == names::CrashBandCount, "a crash for each crash sound file");

bool write(const std::string& baseFolder, const std::string& file, const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamps to -1..1 so that s * 32767 stays within the int16_t range.
        float s = samples[i] > 1.0f ? 1.0f : samples[i] < -1.0f ? -1.0f : samples[i];
        pcm[i] = int16_t(std::lround(s * 32767.0f));
    }
    const std::string path = writers::bakedPath(baseFolder, names::soundPath(file));
    if (writers::writeWav16(path, pcm, 1, synth::SampleRate)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool bake(const std::string& baseFolder) {
    bool ok = true;
    // write() stands before && ok, so every file is still tried after a failure and ok only
    // remembers it.
    for (int slot = 0; slot < EngineCount; ++slot)
        ok = write(baseFolder, names::engineSoundFile(slot), engine(slot)) && ok;
    for (int band = 1; band <= CrashBandCount; ++band)
        ok = write(baseFolder, names::crashSoundFile(band), crash(band)) && ok;
    ok = write(baseFolder, names::KnockSoundFile, knock()) && ok;
    ok = write(baseFolder, names::CrateHitSoundFile, crateHit()) && ok;
    ok = write(baseFolder, names::StartSoundFile, startSignal()) && ok;
    ok = write(baseFolder, names::MenuClickSoundFile, menuClick()) && ok;
    ok = write(baseFolder, names::MenuHoverSoundFile, menuHover()) && ok;
    return ok;
}

}  // namespace sounds
