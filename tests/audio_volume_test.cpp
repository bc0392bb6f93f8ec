// The volume levels as OpenAL hears them: the Options screen's levels set every effect's and
// every music stream's gain, and a quieter level is heard quieter in the mix.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/input.h"
#include "audio/audio.h"
#include "audio_writers.h"
#include "temp_dir.h"
#include "wave_audio.h"

namespace {

float sourceFloat(uint32_t source, ALenum what) {
    ALfloat value = -1;
    alGetSourcef(source, what, &value);
    return value;
}
float gainOf(uint32_t source) { return sourceFloat(source, AL_GAIN); }

// The game's own effects and music from base/, their gains after the levels are applied.
TEST(VolumeLevels, ReachEverySourcesGain) {
    testsupport::useWaveOutput();
    testsupport::AudioDevice device;
    ASSERT_TRUE(device.ok());
    program.sounds.load();
    program.music.open();
    const struct {
        bool soundOn;
        int32_t effectsLevel;
        bool musicOn;
        int32_t musicLevel;
        float effectsGain, musicGain;  // the level's share, squared
    } cases[] = {
        {true, 100, true, 100, 1.0f, 1.0f},
        {true, 50, true, 30, 0.25f, 0.09f},
        {false, 80, true, 10, 0.0f, 0.01f},
        {true, 70, false, 70, 0.49f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effectsLevel);
        program.settings.soundOn = c.soundOn;
        program.settings.effectsLevel = c.effectsLevel;
        program.settings.musicOn = c.musicOn;
        program.settings.musicLevel = c.musicLevel;
        applySoundLevels();
        SoundEffects& s = program.sounds;
        std::vector<const SoundEffect*> effects = {&s.objectHitSound, &s.startSound,
                                                   &s.menuClickSound, &s.menuHoverSound};
        for (const SoundEffect& e : s.engineSounds) effects.push_back(&e);
        for (const SoundEffect& e : s.crashSounds) effects.push_back(&e);
        for (const SoundEffect& e : s.st1Sounds) effects.push_back(&e);
        for (const SoundEffect* e : effects) {
            EXPECT_FLOAT_EQ(gainOf(e->source), c.effectsGain);
            EXPECT_FLOAT_EQ(sourceFloat(e->source, AL_MAX_GAIN), 0.8f * c.effectsGain);
        }
        EXPECT_FLOAT_EQ(gainOf(program.music.menuMusic.sourceName()), c.musicGain);
        for (const MusicStream& m : program.music.raceMusic)
            EXPECT_FLOAT_EQ(gainOf(m.sourceName()), c.musicGain);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
    program.sounds.release();
    program.music.release();
    program.settings = Settings{};
}

// A tone played through a set with only the click loaded (the other sources are 0 and are
// skipped without an OpenAL error) at `gain`; the level heard.
double heardAt(const std::string& tonePath, float gain) {
    testsupport::AudioDevice device;
    alDistanceModel(AL_INVERSE_DISTANCE);
    SoundEffects sounds;
    sounds.menuClickSound.load(tonePath.c_str(), false);
    sounds.menuClickSound.place(0, 0, -10, 0, 0, 0);
    sounds.setGain(gain);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    sounds.menuClickSound.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sounds.menuClickSound.release();
    device.close();
    testsupport::WaveFile wave;
    EXPECT_TRUE(testsupport::readWaveFile(testsupport::useWaveOutput(), wave));
    // While the tone sounds, whatever the length of the silence around it.
    const double start = testsupport::firstSoundAt(wave, 0.001f);
    EXPECT_GE(start, 0);
    return testsupport::rmsBetween(wave, start + 0.05, start + 0.3);
}

TEST(VolumeLevels, AreHeardInTheMix) {
    testsupport::useWaveOutput();
    testsupport::TempDir dir;
    std::vector<int16_t> tone;
    for (int i = 0; i < 48000 * 6 / 10; ++i)
        tone.push_back(int16_t(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 440.0 * i / 48000))));
    const std::string path = dir.write("tone.wav", writers::encodeWav16(tone, 1, 48000));
    const double full = heardAt(path, 1.0f);
    const double half = heardAt(path, 0.25f);  // level 50
    ASSERT_GT(full, 0.05);
    EXPECT_NEAR(half / full, 0.25, 0.02);
}

}  // namespace
