// The real game with its sound written to a file: the menu music starts once the loading
// screen is over, and only with music on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "temp_dir.h"
#include "wave_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint8_t> settingsFile(bool musicOn) {
    std::vector<uint8_t> out;
    for (int32_t v : {1, 32, 24, 1, musicOn ? 1 : 0, 5})
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return out;
}

struct GameRun {
    double musicAfter = -1;  // seconds from the start until music was heard; -1 never
    double level = 0;        // RMS of everything written
};

// Runs the game for up to `seconds` (stopping early once music is heard when `untilMusic`),
// watching the wave file it writes, then closes it the way the desktop does.
GameRun runGame(bool musicOn, double seconds, bool untilMusic) {
    testsupport::XServer x(800, 600);
    EXPECT_TRUE(x.running());
    testsupport::GameDir game;
    game.dir().write("base/menu.inf", settingsFile(musicOn));
    const std::string wave = game.dir().file("out.wav");
    const std::string config = game.dir().file("wave.conf");
    testsupport::writeWaveOutputConfig(config, wave);

    GameRun result;
    auto start = Clock::now();
    testsupport::GameProcess process(game.path(), {"DISPLAY=" + x.display(), "ALSOFT_CONF=" + config});
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        testsupport::WaveFile partial;
        if (!testsupport::readWaveFile(wave, partial) || partial.seconds() < 1) continue;
        double t = partial.seconds();
        if (result.musicAfter < 0 && testsupport::rmsBetween(partial, t - 1.0, t) > 0.02) {
            result.musicAfter = std::chrono::duration<double>(Clock::now() - start).count();
            if (untilMusic) break;
        }
    }
    process.terminate();
    EXPECT_EQ(process.wait(30), 0);
    testsupport::WaveFile all;
    EXPECT_TRUE(testsupport::readWaveFile(wave, all));
    result.level = testsupport::rmsBetween(all, 0, all.seconds());
    return result;
}

TEST(GameAudio, MenuMusicPlaysAfterLoadingOnlyWithMusicOn) {
    GameRun on = runGame(true, 90, true);
    ASSERT_GT(on.musicAfter, 0) << "no music heard";
    EXPECT_GT(on.level, 0.005);
    // With music off the same menu stays silent for longer than the music took to start.
    GameRun off = runGame(false, on.musicAfter + 4, false);
    EXPECT_LT(off.musicAfter, 0);
    EXPECT_LT(off.level, 0.001);
}

}  // namespace
