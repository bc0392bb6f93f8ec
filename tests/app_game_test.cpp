// The real game binary, started and stopped as a player's desktop would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "temp_dir.h"

namespace {

using testsupport::littleEndianInts;
using testsupport::waitForGameWindow;

class GameTest : public ::testing::Test {
protected:
    testsupport::XServer x{800, 600};
    testsupport::GameDir game;
    std::vector<std::string> env(const std::string& drivers) {
        return {"DISPLAY=" + x.display(), "ALSOFT_CONF=" + game.writeAudioConfig(drivers)};
    }
};

TEST_F(GameTest, StartsFullScreenAndSavesSettingsOnTerminate) {
    ASSERT_TRUE(x.running());
    const std::vector<uint8_t> stored = littleEndianInts({1, 32, 24, 1, 0, 5});
    game.dir().write("base/menu.inf", stored);

    testsupport::GameProcess run(game.path(), env("null"));
    auto size = waitForGameWindow(x.display(), 60);
    EXPECT_EQ(size.first, 800);
    EXPECT_EQ(size.second, 600);
    run.terminate();
    EXPECT_EQ(run.wait(60), 0);
    EXPECT_EQ(testsupport::readFile(game.settingsPath()), stored);
}

TEST_F(GameTest, StartsOnDefaultsWithoutSettings) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(game.path(), env("null"));
    auto size = waitForGameWindow(x.display(), 60);
    EXPECT_EQ(size.first, 800);
    run.terminate();
    EXPECT_EQ(run.wait(60), 0);
    EXPECT_EQ(testsupport::readFile(game.settingsPath()), littleEndianInts({1, 32, 24, 1, 1, 5}));
}

// 1024 x 768 cannot be had on an 800 x 600 screen: the game asks whether to play in a window.
// A terminate signal while that question waits ends the game at once, settings written.
TEST_F(GameTest, TerminateWhileAMessageBoxIsOpenEndsTheGame) {
    ASSERT_TRUE(x.running());
    const std::vector<uint8_t> stored = littleEndianInts({2, 32, 24, 1, 0, 7});
    game.dir().write("base/menu.inf", stored);
    const auto yesterday = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(game.settingsPath(), yesterday);

    testsupport::GameProcess run(game.path(), env("null"));
    // The question's own process is the game's child.
    const std::string children = "/proc/" + std::to_string(run.pid()) + "/task/" +
                                 std::to_string(run.pid()) + "/children";
    auto asking = [&children] {
        std::ifstream in(children);
        std::string pids;
        return static_cast<bool>(std::getline(in, pids)) && !pids.empty();
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!asking() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(asking());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    run.terminate();
    EXPECT_EQ(run.wait(1.0), 0);
    EXPECT_EQ(testsupport::readFile(game.settingsPath()), stored);
    EXPECT_GT(std::filesystem::last_write_time(game.settingsPath()), yesterday);  // written again
}

TEST_F(GameTest, NoSoundDeviceEndsWithMinusOneAndNoWindow) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(game.path(), env("no-such-backend"));
    EXPECT_EQ(run.wait(60), 255);
    EXPECT_EQ(waitForGameWindow(x.display(), 0.2).first, 0);
    EXPECT_FALSE(std::filesystem::exists(game.settingsPath()));
}

}  // namespace
