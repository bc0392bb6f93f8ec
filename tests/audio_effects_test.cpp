// Sound effects against OpenAL Soft's wave backend: what is loaded, what is heard.
#include "audio/audio.h"
#include "audio_writers.h"
#include "temp_dir.h"
#include "wave_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using testsupport::AudioDevice;
using testsupport::TempDir;

// Builds interleaved 16-bit samples of a sine, writing the same value to every channel of a frame.
// The frame count is truncated, so 0.25 s at 22050 Hz gives 5512 frames, which is why the mono
// case below expects 2 * 5512 bytes. Level scales full scale, so 0.5 peaks near 16384.
std::vector<int16_t> tone(double seconds, int rate, int channels, double hz, double level) {
    std::vector<int16_t> out;
    size_t frames = size_t(seconds * rate);
    for (size_t i = 0; i < frames; ++i) {
        auto s = int16_t(std::lround(level * 32767 * std::sin(2 * M_PI * hz * double(i) / rate)));
        for (int c = 0; c < channels; ++c) out.push_back(s);
    }
    return out;
}

void waitSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

class SoundEffectTest : public ::testing::Test {
protected:
    // Runs before each test body, ahead of any device the test opens.
    void SetUp() override { testsupport::useWaveOutput(); }
    TempDir dir;
};

// The value starts at 0, so a query that writes nothing reads as 0.
ALint sourceInt(ALuint source, ALenum what) {
    ALint v = 0;
    alGetSourcei(source, what, &v);
    return v;
}
float sourceFloat(ALuint source, ALenum what) {
    ALfloat v = 0;
    alGetSourcef(source, what, &v);
    return v;
}

TEST_F(SoundEffectTest, LoadsFileIntoBufferWithTheGameSourceSettings) {
    AudioDevice device;
    ASSERT_TRUE(device.ok());
    // Has a RIFF/WAVE header with a bogus chunk size and only two bytes after it, so there is no
    // format or data chunk to read.
    std::vector<uint8_t> garbage = {'R', 'I', 'F', 'F', 9, 9, 9, 9, 'W', 'A', 'V', 'E', 1, 2};
    std::vector<uint8_t> lying = writers::encodeWav16(tone(0.1, 8000, 1, 440, 0.5), 1, 8000);
    // In the canonical 44-byte WAV header, bytes 40 and 41 are the low bytes of the data chunk
    // size.
    lying[40] = 0xff;  // data length far past the end of the file
    lying[41] = 0xff;
    struct Case {
        const char* name;
        std::string path;
        bool looping;
        ALenum format;
        ALsizei frequency;
        ALsizei size;
    } cases[] = {
        {"mono", dir.write("m.wav", writers::encodeWav16(tone(0.25, 22050, 1, 440, 0.5), 1, 22050)),
         true, AL_FORMAT_MONO16, 22050, 2 * 5512},
        {"stereo", dir.write("s.wav", writers::encodeWav16(tone(0.1, 44100, 2, 440, 0.5), 2, 44100)),
         false, AL_FORMAT_STEREO16, 44100, 4 * 4410},
        {"missing", dir.file("none.wav"), false, AL_FORMAT_MONO16, 22050, 0},
        {"garbage", dir.write("g.wav", garbage), false, AL_FORMAT_MONO16, 22050, 0},
        {"lying length", dir.write("l.wav", lying), false, AL_FORMAT_MONO16, 22050, 0},
    };
    // Every case, the failed loads included, must raise no AL error. Each must leave a live source
    // bound to its buffer with the fixed pitch, gain and distance settings. Release must delete
    // both the source and the buffer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundEffect effect;
        effect.load(c.path.c_str(), c.looping);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        EXPECT_EQ(effect.format, c.format);
        EXPECT_EQ(effect.frequency, c.frequency);
        EXPECT_EQ(effect.size, c.size);
        ASSERT_TRUE(alIsSource(effect.source));
        EXPECT_EQ(sourceInt(effect.source, AL_BUFFER), ALint(effect.buffer));
        EXPECT_EQ(sourceInt(effect.source, AL_LOOPING), c.looping ? 1 : 0);
        EXPECT_FLOAT_EQ(sourceFloat(effect.source, AL_PITCH), 1.0f);
        EXPECT_FLOAT_EQ(sourceFloat(effect.source, AL_MAX_GAIN), 0.8f);
        EXPECT_FLOAT_EQ(sourceFloat(effect.source, AL_MAX_DISTANCE), 8.0f);
        EXPECT_FLOAT_EQ(sourceFloat(effect.source, AL_REFERENCE_DISTANCE), 10.0f);
        ALint bufferBytes = -1;
        alGetBufferi(effect.buffer, AL_SIZE, &bufferBytes);
        EXPECT_EQ(bufferBytes, c.size);
        // The handles are copied first so they can still be checked once release has run.
        ALuint source = effect.source, buffer = effect.buffer;
        effect.release();
        EXPECT_FALSE(alIsSource(source));
        EXPECT_FALSE(alIsBuffer(buffer));
    }
}

// Plays a loud tone next to the listener and returns the level heard while it sounds.
double levelOfPlayedTone(bool soundOn, bool* wasPlaying) {
    // Plays a 0.6 s tone at level 0.7 and sleeps 0.4 s so it is heard. The tone sits ten units
    // ahead, at the source's reference distance of 10.
    TempDir dir;
    std::string path = dir.write("t.wav", writers::encodeWav16(tone(0.6, 48000, 1, 440, 0.7), 1, 48000));
    double level;
    {
        AudioDevice device;
        alDistanceModel(AL_INVERSE_DISTANCE);
        SoundEffect effect;
        effect.load(path.c_str(), false);
        effect.place(0, 0, -10, 0, 0, 0);
        effect.enabled = soundOn;
        effect.play();
        *wasPlaying = effect.isPlaying();
        waitSeconds(0.4);
        effect.release();
        // The device is closed before the file is read, so the wave output is complete. The inner
        // block ends the device and effect while dir still exists.
        device.close();
        testsupport::WaveFile wave;
        // useWaveOutput returns the path of the wave file that the backend writes.
        EXPECT_TRUE(testsupport::readWaveFile(testsupport::useWaveOutput(), wave));
        level = testsupport::rmsBetween(wave, 0, wave.seconds());
    }
    return level;
}

// An unattenuated tone at 0.7 has an RMS near 0.49, so 0.1 leaves room for distance gain. With
// sound off, play must not start the source at all.
TEST_F(SoundEffectTest, PlayedEffectIsHeardAndNothingWithSoundOff) {
    bool playing = false;
    double heard = levelOfPlayedTone(true, &playing);
    EXPECT_TRUE(playing);
    EXPECT_GT(heard, 0.1);
    double silent = levelOfPlayedTone(false, &playing);
    EXPECT_FALSE(playing);
    EXPECT_LT(silent, 0.001);
}

// Expects 4 engines, the crash instances, 2 knocks and 4 single effects: 18 in all, so crashSounds
// must hold 8.
TEST_F(SoundEffectTest, GameEffectsAndMusicLoadFromBaseAndRelease) {
    AudioDevice device;
    SoundEffects sounds;
    MusicStreams music;
    sounds.load();
    music.open();
    struct Group {
        const char* name;
        std::vector<SoundEffect*> effects;
        bool looping;
    } groups[] = {
        {"engines",
         {&sounds.engineSounds[0], &sounds.engineSounds[1], &sounds.engineSounds[2],
          &sounds.engineSounds[3]},
         true},
        {"crashes", {}, false},
        {"knocks", {&sounds.st1Sounds[0], &sounds.st1Sounds[1]}, false},
        {"single",
         {&sounds.objectHitSound, &sounds.startSound, &sounds.menuClickSound,
          &sounds.menuHoverSound},
         false},
    };
    // The crash group is filled here because its effects come from iterating crashSounds.
    for (SoundEffect& e : sounds.crashSounds) groups[1].effects.push_back(&e);
    std::vector<ALuint> sources;
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        for (SoundEffect* e : g.effects) {
            EXPECT_GT(e->size, 0);
            EXPECT_EQ(e->format, AL_FORMAT_MONO16);  // only mono sources are positioned
            EXPECT_EQ(sourceInt(e->source, AL_LOOPING), g.looping ? 1 : 0);
            sources.push_back(e->source);
        }
    }
    EXPECT_EQ(sources.size(), 18u);
    // The knock and crash instance of the player's car is never the computer cars' one.
    EXPECT_EQ(&sounds.knockSound(0), &sounds.st1Sounds[0]);
    EXPECT_EQ(&sounds.knockSound(3), &sounds.st1Sounds[1]);
    for (int band = 1; band <= CrashBandCount; ++band) {
        EXPECT_EQ(&sounds.crashSound(band, 0), &sounds.crashSounds[2 * (band - 1)]);
        EXPECT_EQ(&sounds.crashSound(band, 2), &sounds.crashSounds[2 * (band - 1) + 1]);
    }
    EXPECT_TRUE(music.menuMusic.isOpen());
    for (const MusicStream& m : music.raceMusic) EXPECT_TRUE(m.isOpen());

    for (SoundEffect& e : sounds.engineSounds) e.play();
    EXPECT_TRUE(sounds.engineSounds[2].isPlaying());
    // Stopping the engines must halt all four, not only the one checked above.
    sounds.stopEngines();
    for (SoundEffect& e : sounds.engineSounds) EXPECT_FALSE(e.isPlaying());

    // The sound setting gates every one of the 18.
    sounds.setEnabled(false);
    // While disabled, play is a no-op for each of the 18. Re-enabling must make play work again,
    // as the click shows.
    for (const Group& g : groups)
        for (SoundEffect* e : g.effects) {
            e->play();
            EXPECT_FALSE(e->isPlaying()) << g.name;
        }
    sounds.setEnabled(true);
    sounds.menuClickSound.play();
    EXPECT_TRUE(sounds.menuClickSound.isPlaying());

    sounds.release();
    music.release();
    // After release, none of the recorded source handles may remain valid, and the menu stream
    // must be closed.
    for (ALuint source : sources) EXPECT_FALSE(alIsSource(source));
    EXPECT_FALSE(music.menuMusic.isOpen());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundEffectTest, DeviceOpensWithTheGameDistanceModelAndPlacesTheListener) {
    // Opening must make a context current that uses the inverse distance model.
    ASSERT_TRUE(openAudioDevice());
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_INVERSE_DISTANCE);

    const float position[3] = {10, 2, -30}, velocity[3] = {0.5f, 0, -4};
    const float orientation[6] = {0, -0.2f, -0.98f, 0, 1, 0};  // at, then up
    // The listener values must come back exactly as passed. The orientation is six floats: the at
    // vector, then the up vector.
    placeListener(position, velocity, orientation);
    ALfloat got[6] = {};
    alGetListenerfv(AL_POSITION, got);
    EXPECT_EQ(std::vector<float>(got, got + 3), std::vector<float>(position, position + 3));
    alGetListenerfv(AL_VELOCITY, got);
    EXPECT_EQ(std::vector<float>(got, got + 3), std::vector<float>(velocity, velocity + 3));
    alGetListenerfv(AL_ORIENTATION, got);
    EXPECT_EQ(std::vector<float>(got, got + 6), std::vector<float>(orientation, orientation + 6));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    // Closing must leave no current context.
    closeAudioDevice();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

}  // namespace
