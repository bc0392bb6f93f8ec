// The real game binary, started and stopped as a player's desktop would.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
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

TEST_F(GameTest, NoSoundDeviceEndsWithMinusOneAndNoWindow) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(game.path(), env("no-such-backend"));
    EXPECT_EQ(run.wait(60), 255);
    EXPECT_EQ(waitForGameWindow(x.display(), 0.2).first, 0);
    EXPECT_FALSE(std::filesystem::exists(game.settingsPath()));
}

}  // namespace
