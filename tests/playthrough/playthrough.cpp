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
#include <thread>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "screens.h"
#include "wave_audio.h"

// Xlib last: its macros clash with gtest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace playthrough;
using SteadyClock = std::chrono::steady_clock;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The loudest 20 ms of a recording between two times (root mean square).
double loudestBlock(const testsupport::WaveFile& wave, double from, double to) {
    double loudest = 0;
    for (double t = from; t < to; t += 0.02) loudest = std::max(loudest, testsupport::rmsBetween(wave, t, t + 0.02));
    return loudest;
}

// Hit boxes of the screens (menu space, y down).
const MenuRect SingleRaceButton{301, 253, 491, 299};
const MenuRect OptionsButton{301, 353, 491, 399};
const MenuRect QuitButton{301, 403, 491, 449};
const MenuRect BackButton{1, 543, 191, 589};
const MenuRect NextButton{203, 543, 393, 589};  // next car / start / apply
const MenuRect PreviousButton{405, 543, 595, 589};
const MenuRect NextItemButton{607, 543, 797, 589};
const MenuRect PauseMainMenuButton{301, 353, 491, 399};
const MenuRect ResolutionValue{276, 111, 374, 134};
const MenuRect MusicValue{547, 146, 645, 169};

// Where the game prints or draws what the checks look at.
const MenuRect TopOfScreen{0, 0, 800, 90};  // no button, value, preview or pointer
const MenuRect WholeScreen{0, 0, 800, 600};
const MenuRect ResolutionText = fromDrawn(280, 470, 362, 486);
const MenuRect MusicText = fromDrawn(575, 437, 610, 453);
const MenuRect NotAvailableSign = fromDrawn(350, 100, 734, 484);
const MenuRect TrackPicture = fromDrawn(117, 110, 681, 490);
const MenuRect CountPicture = fromDrawn(336, 236, 464, 364);
const MenuRect StartPicture = fromDrawn(272, 236, 528, 364);
const MenuRect RaceClockDigits = fromDrawn(710, 575, 790, 591);
const MenuRect NeedleAtRest = fromDrawn(676, 34, 700, 58);  // 150 degrees from the pivot
const double ParkX = 780, ParkY = 20;  // a pointer position over no box of any screen

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.running());
        testsupport::tolerateVanishingWindows();
        display = XOpenDisplay(x.display().c_str());
        ASSERT_NE(display, nullptr);
        if (const char* dir = std::getenv("BRUMVALE_PLAYTHROUGH_SHOTS")) shotFolder = dir;
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }

    // ---- The game process ----

    void startGame(std::initializer_list<int32_t> settingsFile) {
        game.dir().write("base/menu.inf", testsupport::littleEndianInts(settingsFile));
        wavePath = game.dir().file("played.wav");
        const std::string config = game.dir().file("alsoft.conf");
        testsupport::writeWaveOutputConfig(config, wavePath);
        started = SteadyClock::now();
        run.emplace(game.path(), std::vector<std::string>{"DISPLAY=" + x.display(), "ALSOFT_CONF=" + config});
    }

    // Seconds since the game was started (the sound file starts at about the same moment).
    double now() const { return std::chrono::duration<double>(SteadyClock::now() - started).count(); }

    // ---- Windows ----

    // A shown top-level window named `title`, or with an empty title any shown top-level
    // window not named like the game's (also one whose name is not plain text); 0 if none.
    Window findWindow(const std::string& title) {
        Window root = DefaultRootWindow(display), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
            std::string name;
            char* fetched = nullptr;
            if (XFetchName(display, children[i], &fetched) && fetched) {
                name = fetched;
                XFree(fetched);
            }
            if (title.empty() ? name != "Brumvale" : name == title) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // Waits for the game's window at the given size and remembers where it is.
    bool waitForGameWindow(double seconds, int width, int height) {
        const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (SteadyClock::now() < deadline) {
            if (Window w = findWindow("Brumvale")) {
                XWindowAttributes a;
                XGetWindowAttributes(display, w, &a);
                if (a.width == width && a.height == height) {
                    Window child;
                    XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &windowX,
                                          &windowY, &child);
                    windowWidth = a.width;
                    windowHeight = a.height;
                    return true;
                }
            }
            pause(0.05);
        }
        return false;
    }

    // Answers the game's question box with Return (its default, Yes).
    bool answerQuestion(double seconds) {
        const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (SteadyClock::now() < deadline) {
            if (Window box = findWindow("")) {
                pause(0.3);
                xdotool("windowfocus --sync " + std::to_string(box) + " key Return");
                return true;
            }
            pause(0.1);
        }
        return false;
    }

    Screenshot screenshot() {
        Screenshot shot;
        XImage* image = XGetImage(display, DefaultRootWindow(display), windowX, windowY, windowWidth,
                                  windowHeight, AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.width = windowWidth;
        shot.height = windowHeight;
        shot.rgb.resize(static_cast<size_t>(windowWidth) * windowHeight * 3);
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = 0; x < windowWidth; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                uint8_t* out = &shot.rgb[(static_cast<size_t>(y) * windowWidth + x) * 3];
                out[0] = static_cast<uint8_t>((p & image->red_mask) >> 16);
                out[1] = static_cast<uint8_t>((p & image->green_mask) >> 8);
                out[2] = static_cast<uint8_t>(p & image->blue_mask);
            }
        }
        XDestroyImage(image);
        return shot;
    }

    // Takes screenshots until `ok` accepts one or `seconds` pass; the last one is kept in
    // `last` (and in the shot folder, marked when nothing was accepted).
    bool waitForScreen(const std::string& name, double seconds, const std::function<bool(const Screenshot&)>& ok) {
        const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
        bool accepted = false;
        do {
            last = screenshot();
            accepted = last.width > 0 && ok(last);
            if (!accepted) pause(0.1);
        } while (!accepted && SteadyClock::now() < deadline);
        if (!shotFolder.empty()) last.save(shotFolder + "/" + name + (accepted ? "" : "-unexpected") + ".bmp");
        return accepted;
    }

    // A screen whose full-screen background picture shows under `region`.
    static std::function<bool(const Screenshot&)> showsBackground(const Picture& picture,
                                                                  const MenuRect& region = TopOfScreen) {
        const Colour expected = picture.meanUnder(region);
        return [expected, region](const Screenshot& s) { return difference(s.mean(region), expected) < 14; };
    }

    // ---- Input, as xdotool sends it ----

    void xdotool(const std::string& arguments) {
        const std::string command = "DISPLAY=" + x.display() + " xdotool " + arguments + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    void moveTo(double menuX, double menuY) {
        const int sx = windowX + static_cast<int>(menuX * windowWidth / 800.0);
        const int sy = windowY + static_cast<int>(menuY * windowHeight / 600.0);
        xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
    }

    // Points at a button, waits for the hover sound to pass, then clicks; remembers when and
    // whether the press should be heard over silence.
    enum class Heard { Sound, Silence, Unchecked };
    void click(const MenuRect& box, Heard heard = Heard::Unchecked) {
        moveTo(box.centreX(), box.centreY());
        pause(0.8);
        clicks.push_back({now(), heard});
        xdotool("click 1");
        pause(0.3);
    }

    // Holds a key long enough for the game's once-per-frame polling to see it.
    void hold(const std::string& key, double seconds) {
        xdotool("keydown " + key);
        pause(seconds);
        xdotool("keyup " + key);
    }

    testsupport::XServer x{1024, 768};
    Display* display = nullptr;
    testsupport::GameDir game;
    std::optional<testsupport::GameProcess> run;
    std::string wavePath;
    SteadyClock::time_point started;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    std::string shotFolder;
    Screenshot last;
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
    ASSERT_TRUE(answerQuestion(30));
    ASSERT_TRUE(waitForGameWindow(20, 640, 480));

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
    const Screenshot musicOn = screenshot();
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
    EXPECT_FALSE(showsMasked(last, signMask, sign, NotAvailableSign));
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
    EXPECT_LT(difference(last.mean(TrackPicture), Picture(50).mean()), 16);

    // Start: the track loads, the countdown fades the scene in, counts 3, 2, 1 and says go.
    click(NextButton);
    EXPECT_TRUE(waitForScreen("11-countdown-dark", 20,
                              [](const Screenshot& s) { return brightness(s.mean(WholeScreen)) < 30; }));
    const double countdownSeen = now();
    const Picture three(76), one(74), go(73);
    EXPECT_TRUE(waitForScreen("12-countdown-3", 15, [&](const Screenshot& s) { return showsAdded(s, three, CountPicture); }));
    const Screenshot countdown = last;
    EXPECT_TRUE(waitForScreen("13-countdown-1", 10, [&](const Screenshot& s) { return showsAdded(s, one, CountPicture); }));
    ASSERT_TRUE(waitForScreen("14-go", 10, [&](const Screenshot& s) { return showsAdded(s, go, StartPicture); }));
    const double raceStarted = now();
    EXPECT_LT(raceStarted - countdownSeen, 25);

    // The race clock runs.
    const Screenshot atStart = last;
    pause(1.5);
    EXPECT_TRUE(waitForScreen("15-racing", 5, [&](const Screenshot& s) { return change(s, atStart, RaceClockDigits) > 10; }));

    // Drive: full throttle, then a little steering: the speedometer needle leaves its rest.
    const double engineFrom = now();
    xdotool("keydown Up");
    pause(3.0);
    hold("Left", 0.6);
    EXPECT_TRUE(waitForScreen("16-driving", 3, [&](const Screenshot& s) { return change(s, countdown, NeedleAtRest) > 30; }));
    xdotool("keyup Up");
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
    const Screenshot resolution640 = screenshot();
    click(ResolutionValue, Heard::Sound);
    moveTo(ParkX, ParkY);
    EXPECT_TRUE(waitForScreen("20-options-800", 5,
                              [&](const Screenshot& s) { return change(s, resolution640, ResolutionText) > 5; }));
    click(NextButton, Heard::Sound);

    // The new 800 x 600 window shows the loading screen, then the main menu.
    ASSERT_TRUE(waitForGameWindow(30, 800, 600));
    EXPECT_TRUE(waitForScreen("21-loading-800", 20, showsBackground(loading, WholeScreen)));
    ASSERT_TRUE(waitForScreen("22-main-menu-800", 60, showsBackground(mainMenu)));
    click(QuitButton);
    EXPECT_EQ(run->wait(30), 0);

    // The settings file holds the new resolution (and the music switched off).
    EXPECT_EQ(testsupport::readFile(game.settingsPath()), testsupport::littleEndianInts({1, 32, 24, 1, 0, 5}));

    // What was heard: the menu music, a sound at every press that makes one and none where
    // nothing acts, and the engines while driving.
    testsupport::WaveFile wave;
    ASSERT_TRUE(testsupport::readWaveFile(wavePath, wave));
    EXPECT_GT(testsupport::rmsBetween(wave, menuMusicFrom, menuMusicTo), 0.02);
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
    EXPECT_GT(testsupport::rmsBetween(wave, engineFrom + 0.5, engineTo), 0.01);
}

}  // namespace
