// The race's mix through the game's own device, with the baked effects and music: the busiest
// stretch a race makes must stay under full scale and still be loud, with the music under the
// effects. OpenAL Soft writes float samples here, so what is measured is the mix the game
// makes, not a 16-bit clamp of it.
#include "audio/audio.h"
#include "temp_dir.h"
#include "wave_audio.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using testsupport::WaveFile;

double dbfs(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

float peakOf(const WaveFile& wave) {
    float peak = 0;
    for (float s : wave.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Samples at or past full scale (what a 16-bit output would clamp).
size_t clippedIn(const WaveFile& wave) {
    size_t count = 0;
    for (float s : wave.samples) count += std::fabs(s) >= 32767.0f / 32768.0f;
    return count;
}

class RaceMix : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static testsupport::TempDir dir;
        wavePath = dir.file("mix.wav");
        const std::string config = dir.file("alsoft.conf");
        testsupport::writeWaveOutputConfig(config, wavePath, "float32");
        setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    static std::string wavePath;
    double sinceStart() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // Feeds the streams the way the frame driver does, every 10 ms for `seconds`, running
    // `each` once per step with the seconds since the test began.
    template <typename Step>
    void run(double seconds, MusicStreams& music, Step each) {
        const double end = sinceStart() + seconds;
        for (double t = sinceStart(); t < end; t = sinceStart()) {
            each(t);
            music.menuMusic.update();
            for (MusicStream& piece : music.raceMusic) piece.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};
std::string RaceMix::wavePath;

// A pack of four cars around the chase camera, each race piece in turn, and every crash,
// knock and crate hit the race can make going off close to the listener over and over.
TEST_F(RaceMix, BusiestStretchStaysUnderFullScaleAndLoud) {
    ASSERT_TRUE(openAudioDevice());
    SoundEffects sounds;
    sounds.load();
    MusicStreams music;
    music.open();
    for (const MusicStream& piece : music.raceMusic) ASSERT_TRUE(piece.isOpen());

    // The listener at the chase camera, the cars ahead of it within the distance where the
    // effects play at their full gain.
    const float eye[3] = {0, 3, 0}, still[3] = {0, 0, 0}, facing[6] = {0, -0.2f, -1, 0, 1, 0};
    placeListener(eye, still, facing);
    const float carAt[4][3] = {{0, 1, -6}, {-3, 1, -9}, {3, 1, -9}, {0, 1, -12}};
    for (int car = 0; car < 4; ++car) {
        sounds.engineSounds[car].place(carAt[car][0], carAt[car][1], carAt[car][2], 0, 0, -20);
        sounds.engineSounds[car].play();
    }
    sounds.engineSounds[0].setPitch(1.85f);  // the player's engine near the top of its range
    sounds.startSound.place(eye[0], eye[1] + 3, eye[2], 0, 0, 0);
    sounds.startSound.play();

    // An impact every second, alternating between the player's car and the pack, the crash
    // bands cycling up to the loudest, each with its knock as the game plays them; a crate
    // struck between every other pair.
    int impacts = 0;
    double nextImpact = 0.5, nextCrate = 1.0;
    auto impact = [&](double t) {
        if (t >= nextCrate) {
            nextCrate += 2.0;
            sounds.objectHitSound.place(1, 1, -7, 0, 0, 0);
            sounds.objectHitSound.play();
        }
        if (t < nextImpact) return;
        nextImpact += 1.0;
        const int car = impacts % 2 == 0 ? 0 : 1 + (impacts / 2) % 3;
        const int band = 1 + (impacts / 2) % CrashBandCount;
        const float* at = carAt[car];
        SoundEffect& crash = sounds.crashSound(band, car);
        crash.place(at[0], at[1], at[2], 0, 0, 0);
        crash.play();
        SoundEffect& knock = sounds.knockSound(car);
        knock.place(at[0], at[1], at[2], 0, 0, 0);
        if (!knock.isPlaying()) knock.play();
        ++impacts;
    };

    // Each race piece a moment, then the one with the hardest drums on past its intro; then
    // that piece alone, then the effects alone.
    constexpr double PieceSeconds = 1.5, LongSeconds = 9, AloneSeconds = 2.5;
    for (MusicStream& piece : music.raceMusic) {
        piece.play();
        run(PieceSeconds, music, impact);
        piece.stop();
    }
    MusicStream& drums = music.raceMusic[RaceMusicCount - 1];
    drums.play();
    run(LongSeconds, music, impact);
    sounds.stopEngines();
    run(AloneSeconds, music, [](double) {});
    drums.stop();
    for (SoundEffect& engine : sounds.engineSounds) engine.play();
    run(AloneSeconds, music, impact);

    sounds.release();
    music.release();
    closeAudioDevice();  // completes the wave file

    WaveFile wave;
    ASSERT_TRUE(testsupport::readWaveFile(wavePath, wave));
    const double busyEnd = RaceMusicCount * PieceSeconds + LongSeconds;
    const double musicEnd = busyEnd + AloneSeconds;
    ASSERT_GT(wave.seconds(), musicEnd + AloneSeconds * 0.8);
    const float peak = peakOf(wave);
    const double busy = testsupport::rmsBetween(wave, 0.5, busyEnd);
    const double musicAlone = testsupport::rmsBetween(wave, busyEnd + 0.3, musicEnd);
    const double effects = testsupport::rmsBetween(wave, musicEnd + 0.3, wave.seconds());
    std::printf("race mix: peak %.2f dBFS, %zu clipped; RMS busy %.1f dBFS, effects %.1f dBFS, "
                "music %.1f dBFS\n",
                dbfs(peak), clippedIn(wave), dbfs(busy), dbfs(effects), dbfs(musicAlone));

    EXPECT_LT(peak, 32767.0f / 32768.0f);
    EXPECT_EQ(clippedIn(wave), 0u);
    // Headroom is not bought by making the race quiet, nor the music louder than the effects.
    EXPECT_GT(dbfs(busy), -17.0);
    EXPECT_GT(dbfs(effects), dbfs(musicAlone));
}

}  // namespace
