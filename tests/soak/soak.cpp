// Many races in one run of the real game on a private X server: a single race, 40 restarts
// from the pause menu, then 10 more races reached through the menus (pause, main menu, single
// race, car, track). The game's resident memory is read a couple of seconds into each race's
// countdown; once the first races have warmed every cache, more races must not make it grow.
// The series is printed, one race a line.
//
// One reading wanders by a megabyte or two from race to race (the heap's free pages fill up
// again at their own pace once a race runs), so a race's memory is compared as the median of
// the five readings up to it: a leak of even 50 KiB a race still shows as 2 MB over the 41
// races from the tenth to the last. Memory that settles lower as the heap's holes are handed
// back is no fault.
//
// Set BRUMVALE_SOAK_SHOTS to a folder to keep the screenshots as BMP files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "game_screen.h"
#include "screens.h"

namespace {

using namespace testsupport;
using SteadyClock = std::chrono::steady_clock;

constexpr int Restarts = 40;
constexpr int RacesThroughMenus = 10;
// The race the last is compared with: by then every pool and cache has its size.
constexpr int WarmRace = 10;
constexpr long AllowedGrowthKiB = 2 * 1024;
constexpr int MedianOf = 5;
static_assert(WarmRace >= MedianOf, "the warm race has readings before it");

// Median of the readings of the MedianOf races up to race `race` (1-based).
long memoryAfterRace(const std::vector<long>& rss, int race) {
    std::vector<long> around(rss.begin() + (race - MedianOf), rss.begin() + race);
    std::nth_element(around.begin(), around.begin() + MedianOf / 2, around.end());
    return around[MedianOf / 2];
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.running());
        ASSERT_TRUE(screen.connected());
        if (const char* dir = std::getenv("BRUMVALE_SOAK_SHOTS")) screen.keepScreenshotsIn(dir);
    }

    // The game in a 640 x 480 window, with sound and music on and OpenAL's null output.
    void startGame() {
        game.dir().write("base/menu.inf", littleEndianInts({0, 32, 24, 1, 1, 5}));
        const std::string config = game.writeAudioConfig("null");
        errorFile = game.dir().file("stderr.txt");
        run.emplace(Launch{game.binary(), game.path(), {"DISPLAY=" + x.display(), "ALSOFT_CONF=" + config},
                           {"--windowed"}, "", errorFile});
    }

    // The game's own complaints, for a failure message.
    std::string gameErrors() const {
        const std::vector<uint8_t> bytes = readFile(errorFile);
        return std::string(bytes.begin(), bytes.end());
    }

    // From the main menu to the start of a single race on the selected car and track.
    bool raceFromMainMenu(int race) {
        const std::string at = "race-" + std::to_string(race);
        screen.click(SingleRaceButton);
        if (!screen.waitForScreen(at + "-car-select", 10, GameScreen::showsBackground(carSelect))) return false;
        screen.click(NextButton);
        if (!screen.waitForScreen(at + "-track-select", 10, GameScreen::showsBackground(trackSelect))) return false;
        screen.click(NextButton);
        return true;
    }

    // Escape in a race: the pause menu.
    bool pauseRace(int race) {
        screen.hold("Escape", 0.3);
        return screen.waitForScreen("race-" + std::to_string(race) + "-pause", 10,
                                    GameScreen::showsBackground(pauseMenu));
    }

    // Waits for the countdown's first number, lets the race run a couple of seconds, and
    // records the game's resident memory.
    bool measureRace(int race) {
        if (!screen.waitForScreen("race-" + std::to_string(race) + "-countdown", 30,
                                  [&](const Screenshot& s) { return showsAdded(s, three, CountPicture); })) {
            return false;
        }
        pause(2.0);
        const long kib = residentKiB(run->pid());
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        std::printf("race %2d  %7ld KiB  (%.0f s)\n", race, kib, seconds);
        std::fflush(stdout);
        rss.push_back(kib);
        return kib > 0;
    }

    XServer x{1024, 768};
    GameScreen screen{x.display()};
    GameDir game;
    std::optional<GameProcess> run;
    std::string errorFile;
    SteadyClock::time_point started = SteadyClock::now();
    std::vector<long> rss;  // KiB after each race's start, race 1 first
    const Picture mainMenu{15}, carSelect{22}, trackSelect{27}, pauseMenu{41}, three{76};
};

TEST_F(Soak, FiftyOneRacesKeepTheirMemory) {
    ASSERT_TRUE(mainMenu.ok() && carSelect.ok() && trackSelect.ok() && pauseMenu.ok() && three.ok());
    startGame();
    ASSERT_TRUE(screen.waitForGameWindow(30, 640, 480)) << gameErrors();
    ASSERT_TRUE(screen.waitForScreen("main-menu", 60, GameScreen::showsBackground(mainMenu))) << gameErrors();

    int race = 1;
    ASSERT_TRUE(raceFromMainMenu(race)) << gameErrors();
    ASSERT_TRUE(measureRace(race)) << gameErrors();

    for (int i = 0; i < Restarts; ++i) {
        ++race;
        ASSERT_TRUE(pauseRace(race - 1)) << "before race " << race << "\n" << gameErrors();
        screen.click(PauseRestartButton);
        ASSERT_TRUE(measureRace(race)) << "race " << race << "\n" << gameErrors();
    }

    for (int i = 0; i < RacesThroughMenus; ++i) {
        ++race;
        ASSERT_TRUE(pauseRace(race - 1)) << "before race " << race << "\n" << gameErrors();
        screen.click(PauseMainMenuButton);
        ASSERT_TRUE(screen.waitForScreen("main-menu", 10, GameScreen::showsBackground(mainMenu)));
        ASSERT_TRUE(raceFromMainMenu(race)) << gameErrors();
        ASSERT_TRUE(measureRace(race)) << "race " << race << "\n" << gameErrors();
    }

    // Back to the main menu and quit: a clean exit.
    ASSERT_TRUE(pauseRace(race));
    screen.click(PauseMainMenuButton);
    ASSERT_TRUE(screen.waitForScreen("main-menu-at-end", 10, GameScreen::showsBackground(mainMenu)));
    screen.click(QuitButton);
    EXPECT_EQ(run->wait(30), 0) << gameErrors();

    const int lastRace = 1 + Restarts + RacesThroughMenus;
    ASSERT_EQ(rss.size(), static_cast<size_t>(lastRace));
    const long warm = memoryAfterRace(rss, WarmRace), last = memoryAfterRace(rss, lastRace);
    std::printf("median of %d races: %ld KiB after race %d, %ld KiB after race %d (%+ld KiB); %.0f s in all\n",
                MedianOf, warm, WarmRace, last, lastRace, last - warm,
                std::chrono::duration<double>(SteadyClock::now() - started).count());
    EXPECT_LE(last - warm, AllowedGrowthKiB);
}

}  // namespace
