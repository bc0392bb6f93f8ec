// The real game binary, started and stopped as a player's desktop would.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "platform/platform.h"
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

// A closed terminal (SIGHUP), a quit key (SIGQUIT) and an interrupt end the game as a
// terminate signal does: status 0, settings written.
TEST_F(GameTest, HangupQuitAndInterruptSaveSettingsAsTerminateDoes) {
    ASSERT_TRUE(x.running());
    const std::vector<uint8_t> stored = littleEndianInts({1, 32, 24, 1, 0, 6});
    for (int sig : {SIGHUP, SIGQUIT, SIGINT}) {
        SCOPED_TRACE(sig);
        game.dir().write("base/menu.inf", stored);
        const auto yesterday = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(game.settingsPath(), yesterday);
        testsupport::GameProcess run(game.path(), env("null"));
        ASSERT_EQ(waitForGameWindow(x.display(), 60).first, 800);
        kill(run.pid(), sig);
        EXPECT_EQ(run.wait(60), 0);
        EXPECT_EQ(testsupport::readFile(game.settingsPath()), stored);
        EXPECT_GT(std::filesystem::last_write_time(game.settingsPath()), yesterday);
    }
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
// A terminate, hang-up or quit signal while that question waits ends the game at once,
// settings written, the question's process gone with it.
TEST_F(GameTest, TerminateWhileAMessageBoxIsOpenEndsTheGame) {
    ASSERT_TRUE(x.running());
    const std::vector<uint8_t> stored = littleEndianInts({2, 32, 24, 1, 0, 7});
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        game.dir().write("base/menu.inf", stored);
        const auto yesterday = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(game.settingsPath(), yesterday);

        testsupport::GameProcess run(game.path(), env("null"));
        // The question's own process is the game's child.
        const std::string children = "/proc/" + std::to_string(run.pid()) + "/task/" +
                                     std::to_string(run.pid()) + "/children";
        int box = 0;
        auto asking = [&children, &box] {
            std::ifstream in(children);
            return static_cast<bool>(in >> box) && box > 0;
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!asking() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(asking());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        kill(run.pid(), sig);
        EXPECT_EQ(run.wait(1.0), 0);
        EXPECT_EQ(testsupport::readFile(game.settingsPath()), stored);
        EXPECT_GT(std::filesystem::last_write_time(game.settingsPath()), yesterday);  // written again
        // Killed, the box leaves at most a zombie for init to reap: no frozen window. A kill
        // takes effect when the box is next scheduled, so a busy machine gets a moment.
        std::string pid, name, status;
        const auto killedBy = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            std::ifstream state("/proc/" + std::to_string(box) + "/stat");
            if (!(state >> pid >> name >> status)) status = "gone";
            if (status == "Z" || status == "gone") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < killedBy);
        EXPECT_TRUE(status == "Z" || status == "gone") << name << " " << status;
    }
}

TEST_F(GameTest, NoSoundDeviceEndsWithMinusOneAndNoWindow) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(game.path(), env("no-such-backend"));
    EXPECT_EQ(run.wait(60), 255);
    EXPECT_EQ(waitForGameWindow(x.display(), 0.2).first, 0);
    EXPECT_FALSE(std::filesystem::exists(game.settingsPath()));
}

// Without a display the game ends at once with status 1 and says so, instead of running
// unseen on a driver that shows nothing.
TEST_F(GameTest, NoDisplayEndsAtOnceAndSaysSo) {
    const struct {
        const char* name;
        std::vector<std::string> environment;
        const char* says;
    } cases[] = {
        {"DISPLAY unset", {"DISPLAY", "WAYLAND_DISPLAY"}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"no server at DISPLAY", {"DISPLAY=:87", "WAYLAND_DISPLAY"}, "DISPLAY :87 does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::Launch launch;
        launch.binary = game.binary();
        launch.workingDir = game.path();
        launch.environment = c.environment;
        launch.environment.push_back("SDL_VIDEODRIVER");
        launch.environment.push_back("ALSOFT_CONF=" + game.writeAudioConfig("null"));
        launch.errorFile = game.dir().file("stderr.txt");
        testsupport::GameProcess run(launch);
        EXPECT_EQ(run.wait(20), 1);
        const std::vector<uint8_t> error = testsupport::readFile(launch.errorFile);
        // SDL's own probing may print before the game's line.
        const std::string said(error.begin(), error.end());
        EXPECT_NE(said.find(std::string("brumvale: no display: ") + c.says + "\n"), std::string::npos)
            << said;
        EXPECT_FALSE(std::filesystem::exists(game.settingsPath()));
    }
}

// The drivers that show nothing serve only when asked for by name.
TEST(NoDisplay, Reasons) {
    const struct {
        const char *display, *wayland, *requested, *started;
        const char* reason;
    } cases[] = {
        {":0", nullptr, nullptr, "x11", ""},
        {nullptr, "wayland-0", nullptr, "wayland", ""},
        {":0", nullptr, nullptr, "offscreen", "DISPLAY :0 does not answer"},
        {":0", "", nullptr, "dummy", "DISPLAY :0 does not answer"},
        {nullptr, "wayland-1", nullptr, "offscreen", "WAYLAND_DISPLAY wayland-1 does not answer"},
        {":0", "wayland-1", nullptr, nullptr, "neither DISPLAY :0 nor WAYLAND_DISPLAY wayland-1 answers"},
        {nullptr, nullptr, nullptr, "offscreen", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, nullptr, "offscreen", "offscreen", ""},
        {nullptr, nullptr, "dummy", "dummy", ""},
        {":0", nullptr, "x11", nullptr, "the video driver x11 could not start: it failed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::noDisplayReason(c.display, c.wayland, c.requested, c.started, "it failed"),
                  c.reason)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.requested ? c.requested : "-") << " " << (c.started ? c.started : "-");
    }
}

}  // namespace
