// A player's session with the real game on a private X server, driven with xdotool: the
// main menu, the options, a single race through the car and track selection, driving, the
// pause menu, a resolution change and quitting. Checked by screenshots compared with the
// game's own pictures, the exit code, base/menu.inf and the sound the game played (OpenAL's
// wave output).
//
// Set BRUMVALE_PLAYTHROUGH_SHOTS to a folder to keep the screenshots as BMP files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "game_screen.h"
#include "screens.h"
#include "wave_audio.h"

namespace {

using namespace testsupport;
using SteadyClock = std::chrono::steady_clock;

// The loudest 20 ms of a recording between two times (root mean square).
double loudestBlock(const WaveFile& wave, double from, double to) {
    double loudest = 0;
    for (double t = from; t < to; t += 0.02) loudest = std::max(loudest, rmsBetween(wave, t, t + 0.02));
    return loudest;
}

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.running());
        ASSERT_TRUE(screen.connected());
        if (const char* dir = std::getenv("BRUMVALE_PLAYTHROUGH_SHOTS")) screen.keepScreenshotsIn(dir);
    }

    void startGame(std::initializer_list<int32_t> settingsFile) {
        game.dir().write("base/menu.inf", littleEndianInts(settingsFile));
        wavePath = game.dir().file("played.wav");
        const std::string config = game.dir().file("alsoft.conf");
        writeWaveOutputConfig(config, wavePath);
        started = SteadyClock::now();
        run.emplace(game.path(), std::vector<std::string>{"DISPLAY=" + x.display(), "ALSOFT_CONF=" + config});
    }

    // Seconds since the game was started (the sound file starts at about the same moment).
    double now() const { return std::chrono::duration<double>(SteadyClock::now() - started).count(); }

    // Forwarded to the screen, so the session below reads as a player's.
    bool waitForScreen(const std::string& name, double seconds, const std::function<bool(const Screenshot&)>& ok) {
        return screen.waitForScreen(name, seconds, ok);
    }
    static std::function<bool(const Screenshot&)> showsBackground(const Picture& picture,
                                                                  const MenuRect& region = TopOfScreen) {
        return GameScreen::showsBackground(picture, region);
    }
    void moveTo(double menuX, double menuY) { screen.moveTo(menuX, menuY); }
    void hold(const std::string& key, double seconds) { screen.hold(key, seconds); }

    // Clicks a button, remembering when and whether the press should be heard over silence.
    enum class Heard { Sound, Silence, Unchecked };
    void click(const MenuRect& box, Heard heard = Heard::Unchecked) {
        screen.pointAt(box);
        clicks.push_back({now(), heard});
        screen.pressButton();
    }

    XServer x{1024, 768};
    GameScreen screen{x.display()};
    GameDir game;
    std::optional<GameProcess> run;
    std::string wavePath;
    SteadyClock::time_point started;
    struct Click {
        double time;
        Heard heard;
    };
    std::vector<Click> clicks;
};

TEST_F(Playthrough, MenusRaceOptionsAndQuit) {
    const Picture loading(68), mainMenu(15), carSelect(22), trackSelect(27), pauseMenu(41), options(11);
    ASSERT_TRUE(loading.ok() && mainMenu.ok() && carSelect.ok() && trackSelect.ok() && pauseMenu.ok() &&
                options.ok());

    // 640 x 480, 32-bit colour, 24-bit depth, sound and music on, mouse sensitivity 5. The
    // game starts full screen, which this 1024 x 768 display cannot do at 640 x 480: it asks
    // whether to use a window instead.
    startGame({0, 32, 24, 1, 1, 5});
    ASSERT_TRUE(screen.answerQuestion(30));
    ASSERT_TRUE(screen.waitForGameWindow(20, 640, 480));

    // The loading screen, then the main menu.
    EXPECT_TRUE(waitForScreen("01-loading", 20, showsBackground(loading, WholeScreen)));
    ASSERT_TRUE(waitForScreen("02-main-menu", 60, showsBackground(mainMenu)));
    const double menuMusicFrom = now() + 1.0;

    // The button under the pointer is highlighted, the others are not.
    moveTo(OptionsButton.centreX(), OptionsButton.centreY());
    EXPECT_TRUE(waitForScreen("03-main-menu-hover", 5, [&](const Screenshot& s) {
        return difference(s.mean(OptionsButton), Picture(34).mean()) < 16 &&
               difference(s.mean(SingleRaceButton), Picture(16).mean()) < 16 &&
               difference(s.mean(QuitButton), Picture(20).mean()) < 16;
    }));
    pause(2.0);
    const double menuMusicTo = now();

    // Options: music off, then back; from here on the menus are silent between presses.
    click(OptionsButton);
    ASSERT_TRUE(waitForScreen("04-options", 5, showsBackground(options)));
    moveTo(ParkX, ParkY);
    pause(0.3);
    const Screenshot musicOn = screen.screenshot();
    click(MusicValue);  // makes no sound, but the music still plays until it
    moveTo(ParkX, ParkY);
    EXPECT_TRUE(waitForScreen("05-options-music-off", 5,
                              [&](const Screenshot& s) { return change(s, musicOn, MusicText) > 5; }));
    click(BackButton, Heard::Sound);
    ASSERT_TRUE(waitForScreen("06-main-menu", 5, showsBackground(mainMenu)));

    // Single race: the car selection. Two cars on, car 2 is locked and cannot be taken.
    click(SingleRaceButton, Heard::Sound);
    ASSERT_TRUE(waitForScreen("07-car-select", 5, showsBackground(carSelect)));
    const Picture signMask(70), sign(69);
    EXPECT_FALSE(showsMasked(screen.last(), signMask, sign, NotAvailableSign));
    click(NextItemButton, Heard::Sound);
    click(NextItemButton, Heard::Sound);
    EXPECT_TRUE(waitForScreen("08-car-select-locked", 5,
                              [&](const Screenshot& s) { return showsMasked(s, signMask, sign, NotAvailableSign); }));
    click(NextButton, Heard::Silence);
    pause(0.5);
    EXPECT_TRUE(waitForScreen("09-still-car-select", 2, showsBackground(carSelect)));
    click(PreviousButton, Heard::Sound);
    click(NextButton, Heard::Sound);
    ASSERT_TRUE(waitForScreen("10-track-select", 5, showsBackground(trackSelect)));
    EXPECT_LT(difference(screen.last().mean(TrackPictureAboveRecords),
                         Picture(50).mean(0, 0, 1, TrackPictureShownAboveRecords)),
              16);

    // Start: the loading picture while the track loads, then the countdown fades the scene in
    // from it, counts 3, 2, 1 and says go.
    click(NextButton);
    EXPECT_TRUE(waitForScreen("11-loading", 20, showsBackground(loading)));
    const double countdownSeen = now();
    const Picture three(76), one(74), go(73);
    EXPECT_TRUE(waitForScreen("12-countdown-3", 15, [&](const Screenshot& s) { return showsAdded(s, three, CountPicture); }));
    const Screenshot countdown = screen.last();
    EXPECT_TRUE(waitForScreen("13-countdown-1", 10, [&](const Screenshot& s) { return showsAdded(s, one, CountPicture); }));
    ASSERT_TRUE(waitForScreen("14-go", 10, [&](const Screenshot& s) { return showsAdded(s, go, StartPicture); }));
    const double raceStarted = now();
    EXPECT_LT(raceStarted - countdownSeen, 25);

    // The race clock runs.
    const Screenshot atStart = screen.last();
    pause(1.5);
    EXPECT_TRUE(waitForScreen("15-racing", 5, [&](const Screenshot& s) { return change(s, atStart, RaceClockDigits) > 10; }));

    // Drive: full throttle, then a little steering: the speedometer needle leaves its rest.
    const double engineFrom = now();
    screen.xdotool("keydown Up");
    pause(3.0);
    hold("Left", 0.6);
    EXPECT_TRUE(waitForScreen("16-driving", 3, [&](const Screenshot& s) { return change(s, countdown, NeedleAtRest) > 30; }));
    screen.xdotool("keyup Up");
    const double engineTo = now();

    // Escape opens the pause menu; its third button leads back to the main menu.
    hold("Escape", 0.3);
    ASSERT_TRUE(waitForScreen("17-pause", 5, showsBackground(pauseMenu)));
    click(PauseMainMenuButton);
    ASSERT_TRUE(waitForScreen("18-main-menu", 10, showsBackground(mainMenu)));

    // Options: the resolution goes on from 640 x 480 to 800 x 600; apply makes a new window.
    click(OptionsButton, Heard::Sound);
    ASSERT_TRUE(waitForScreen("19-options", 5, showsBackground(options)));
    moveTo(ParkX, ParkY);
    pause(0.3);
    const Screenshot resolution640 = screen.screenshot();
    click(ResolutionValue, Heard::Sound);
    moveTo(ParkX, ParkY);
    EXPECT_TRUE(waitForScreen("20-options-800", 5,
                              [&](const Screenshot& s) { return change(s, resolution640, ResolutionText) > 5; }));
    click(NextButton, Heard::Sound);

    // The resolution is the full-screen size: the new window keeps the size this one has, and
    // shows the loading screen, then the main menu.
    ASSERT_TRUE(screen.waitForGameWindow(30, 640, 480, true));
    EXPECT_TRUE(waitForScreen("21-loading-again", 20, showsBackground(loading, WholeScreen)));
    ASSERT_TRUE(waitForScreen("22-main-menu-again", 60, showsBackground(mainMenu)));
    click(QuitButton);
    EXPECT_EQ(run->wait(30), 0);

    // The settings file holds the new resolution (and the music switched off).
    EXPECT_EQ(readFile(game.settingsPath()), littleEndianInts({1, 32, 24, 1, 0, 5}));

    // What was heard: the menu music, a sound at every press that makes one and none where
    // nothing acts, and the engines while driving.
    WaveFile wave;
    ASSERT_TRUE(readWaveFile(wavePath, wave));
    EXPECT_GT(rmsBetween(wave, menuMusicFrom, menuMusicTo), 0.02);
    // The sound file runs up to a few tenths of a second behind the clock when the machine is
    // busy, so a press is looked for from half a second before it (its hover sound, 0.8 s
    // earlier, stays out of that window).
    for (size_t i = 0; i < clicks.size(); ++i) {
        if (clicks[i].heard == Heard::Unchecked) continue;
        SCOPED_TRACE("press " + std::to_string(i) + " at " + std::to_string(clicks[i].time) + " s");
        const double loudest = loudestBlock(wave, clicks[i].time - 0.5, clicks[i].time + 0.2);
        if (clicks[i].heard == Heard::Sound) {
            EXPECT_GT(loudest, 0.02);
        } else {
            EXPECT_LT(loudest, 0.005);
        }
    }
    EXPECT_GT(rmsBetween(wave, engineFrom + 0.5, engineTo), 0.01);
}

// After Apply, a mode the display cannot show asks whether to use a window; declining closes
// the game as its box says, keeping the changes made since the start but not the refused mode.
TEST_F(Playthrough, DecliningAWindowAfterApplyKeepsTheOtherChanges) {
    const Picture mainMenu(15), options(11);
    ASSERT_TRUE(mainMenu.ok() && options.ok());
    startGame({2, 32, 24, 1, 1, 5});  // 1024 x 768: this display's own size, full screen
    ASSERT_TRUE(screen.waitForGameWindow(30, 1024, 768));
    ASSERT_TRUE(waitForScreen("decline-01-main-menu", 60, showsBackground(mainMenu)));
    click(OptionsButton);
    ASSERT_TRUE(waitForScreen("decline-02-options", 5, showsBackground(options)));
    moveTo(ParkX, ParkY);
    pause(0.3);
    const Screenshot before = screen.screenshot();
    click(MusicValue);
    click(ResolutionValue);  // 1024 x 768 goes on to 640 x 480
    moveTo(ParkX, ParkY);
    EXPECT_TRUE(waitForScreen("decline-03-changed", 5, [&](const Screenshot& s) {
        return change(s, before, MusicText) > 5 && change(s, before, ResolutionText) > 5;
    }));
    click(NextButton);
    ASSERT_TRUE(screen.answerQuestion(30, "Escape"));  // no window instead
    pause(1.0);
    ASSERT_TRUE(screen.answerQuestion(30));  // "Program Will Now Close."
    EXPECT_EQ(run->wait(30), 0);
    EXPECT_EQ(readFile(game.settingsPath()), littleEndianInts({2, 32, 24, 1, 0, 5}));
}

}  // namespace
