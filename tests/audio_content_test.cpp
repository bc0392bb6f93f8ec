// The baked sound effects and music in base/: formats, lengths, levels and seamless loops.
#include "audio/ogg_decoding.h"
#include "audio/wav_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

Pcm loadWav(const std::string& path) {
    Pcm pcm;
    audio_detail::WavPcm wav;
    if (!audio_detail::loadWavPcm(path.c_str(), wav)) return pcm;
    pcm.channels = wav.format == AL_FORMAT_MONO16 ? 1 : wav.format == AL_FORMAT_STEREO16 ? 2 : 0;
    pcm.rate = wav.frequency;
    const auto* s = static_cast<const int16_t*>(wav.data);
    pcm.samples.assign(s, s + wav.size / 2);
    audio_detail::freeWavPcm(wav);
    return pcm;
}

Pcm loadOgg(const std::string& path) {
    Pcm pcm;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return pcm;
    OggVorbis_File decoder;
    if (ov_open_callbacks(file, &decoder, nullptr, 0, audio_detail::oggFileCallbacks()) == 0) {
        vorbis_info* info = ov_info(&decoder, -1);
        pcm.channels = info->channels;
        pcm.rate = info->rate;
        std::vector<char> buffer(1 << 16);
        bool end = false;
        while (!end) {
            int got = audio_detail::decodePcm(&decoder, buffer.data(), int(buffer.size()), &end);
            const auto* s = reinterpret_cast<const int16_t*>(buffer.data());
            pcm.samples.insert(pcm.samples.end(), s, s + got / 2);
        }
        ov_clear(&decoder);
    }
    std::fclose(file);
    return pcm;
}

double seconds(const Pcm& p) { return double(p.samples.size()) / p.channels / double(p.rate); }

double rms(const Pcm& p) {
    double sum = 0;
    for (int16_t s : p.samples) sum += double(s) * s;
    return std::sqrt(sum / double(p.samples.size())) / 32768.0;
}

int peak(const Pcm& p) {
    int m = 0;
    for (int16_t s : p.samples) m = std::max(m, std::abs(int(s)));
    return m;
}

// A loop is seamless when the step from its last frame to its first is no bigger than the
// steps its own waveform takes (99.9th percentile of the first channel's sample deltas).
void expectSeamless(const Pcm& p) {
    const size_t frames = p.samples.size() / size_t(p.channels);
    std::vector<int> deltas;
    for (size_t i = 1; i < frames; ++i)
        deltas.push_back(std::abs(p.samples[i * p.channels] - p.samples[(i - 1) * p.channels]));
    std::sort(deltas.begin(), deltas.end());
    int typical = deltas[deltas.size() * 999 / 1000];
    int join = std::abs(p.samples[0] - p.samples[(frames - 1) * p.channels]);
    EXPECT_LE(join, typical);
}

TEST(BakedSounds, EveryEffectIsMono16BitWithItsLengthAndLevel) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"en1", 0.9, 1.1}, {"en2", 0.9, 1.1}, {"en3", 0.9, 1.1}, {"en4", 0.9, 1.1},
        {"cr0", 0.2, 0.6}, {"cr1", 0.4, 1.0}, {"cr2", 0.6, 1.4}, {"cr3", 1.0, 2.0},
        {"st1", 0.1, 0.4}, {"obj1", 0.15, 0.6}, {"start", 0.5, 1.5},
        {"menu1", 0.03, 0.15}, {"menu2", 0.03, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pcm p = loadWav(std::string("base/sound/") + c.name + ".wav");
        ASSERT_EQ(p.channels, 1);
        EXPECT_EQ(p.rate, 44100);
        EXPECT_GE(seconds(p), c.minSeconds);
        EXPECT_LE(seconds(p), c.maxSeconds);
        EXPECT_GT(rms(p), 0.02);
        EXPECT_LT(peak(p), 32500);  // never clipped
    }
}

TEST(BakedSounds, EnginesLoopSeamlesslyAndCrashesGrowMoreViolent) {
    for (const char* name : {"en1", "en2", "en3", "en4"}) {
        SCOPED_TRACE(name);
        expectSeamless(loadWav(std::string("base/sound/") + name + ".wav"));
    }
    // Each band lasts longer and carries more energy than the one below it.
    double lastEnergy = 0, lastLength = 0;
    for (const char* name : {"cr0", "cr1", "cr2", "cr3"}) {
        SCOPED_TRACE(name);
        Pcm p = loadWav(std::string("base/sound/") + name + ".wav");
        double energy = rms(p) * rms(p) * seconds(p);
        EXPECT_GT(energy, lastEnergy);
        EXPECT_GT(seconds(p), lastLength);
        lastEnergy = energy;
        lastLength = seconds(p);
    }
    // The hover sound is the softer of the two menu sounds.
    EXPECT_LT(rms(loadWav("base/sound/menu2.wav")), rms(loadWav("base/sound/menu1.wav")));
}

// The menu piece runs one to two minutes; a race piece two and a half to four, so that a race
// does not hear it loop. No piece comes near full scale once decoded (under -1 dBFS), so
// the game's effects have room on top of it.
TEST(BakedMusic, SevenStereoPiecesLoopingAtOneLoudnessUnderFullScale) {
    std::vector<double> levels;
    for (const char* name : {"menu", "1", "2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(name);
        const bool menu = std::string(name) == "menu";
        Pcm p = loadOgg(std::string("base/music/") + name + ".ogg");
        ASSERT_EQ(p.channels, 2);
        EXPECT_EQ(p.rate, 44100);
        EXPECT_GE(seconds(p), menu ? 60.0 : 150.0);
        EXPECT_LE(seconds(p), menu ? 120.0 : 240.0);
        EXPECT_LT(20 * std::log10(peak(p) / 32768.0), -1.0);
        expectSeamless(p);
        levels.push_back(rms(p));
    }
    auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*low, 0.1);
    EXPECT_LT(20 * std::log10(*high / *low), 1.0);  // dB
}

}  // namespace
