// Menu pointer scaling, race mouse steering, menu hover and every menu click action.
// The click and hover sounds are observed on OpenAL Soft's wave backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/input.h"
#include "audio/audio.h"
#include "audio_writers.h"
#include "temp_dir.h"
#include "wave_audio.h"

namespace {

// The parts of the shell's state that the menu input reads and writes.
FrontEnd& frontEnd = window.frontEnd;
Settings& settings = program.settings;

TEST(MenuPointer, ScaledFromTheClientArea) {
    struct Case {
        int x, y, width, height;
        int menuX, menuY;
    };
    const Case cases[] = {
        {400, 300, 640, 480, 500, 375},
        {400, 300, 800, 600, 400, 300},
        {1000, 700, 1024, 768, 781, 546},  // 1000 * 800 / 1024 = 781.25, truncated
        {639, 479, 640, 480, 798, 598},
        {1023, 767, 1024, 768, 799, 599},  // the far corner stays inside the menu space
        {0, 0, 1024, 768, 0, 0},
        {3, 3, 640, 480, 3, 3},            // 3.75 truncates toward zero
    };
    for (const Case& c : cases) {
        setMenuPointer(c.x, c.y, c.width, c.height);
        EXPECT_EQ(frontEnd.menuMouseX, c.menuX) << c.x << "," << c.y << " at " << c.width;
        EXPECT_EQ(frontEnd.menuMouseY, c.menuY) << c.x << "," << c.y << " at " << c.width;
    }
    // A collapsed client area keeps the last value instead of dividing by zero.
    setMenuPointer(10, 10, 0, 0);
    EXPECT_EQ(frontEnd.menuMouseX, 3);
    EXPECT_EQ(frontEnd.menuMouseY, 3);
}

TEST(MouseSteer, StepGrowsWithTheTurnAndSaturates) {
    struct Case {
        float steer;
        int dx, sensitivity;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 10, 5, 0.0055f},           // 0.1 * 0.011 * 5
        {0.5f, 10, 5, 0.533f},            // 0.5 + 0.6 * 0.011 * 5
        {0.0f, -10, 5, -0.0055f},         // moving right steers right
        {-0.5f, 10, 5, -0.5f + 0.033f},   // the lever is |steer| + 0.1 either way
        {0.0f, 10, 1, 0.0011f},
        {0.0f, 10, 10, 0.011f},
        {0.59f, 100, 5, 0.6f},            // clamped at +0.6
        {-0.59f, -100, 5, -0.6f},
        {0.3f, 0, 5, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(mouseSteerStep(c.steer, c.dx, c.sensitivity), c.expected, 1e-6f)
            << c.steer << " " << c.dx << " " << c.sensitivity;
    }
    float steer = 0.0f;
    for (int i = 0; i < 200; ++i) steer = mouseSteerStep(steer, 40, 10);
    EXPECT_EQ(steer, 0.6f);
    for (int i = 0; i < 200; ++i) steer = mouseSteerStep(steer, -40, 10);
    EXPECT_EQ(steer, -0.6f);
}

std::vector<int16_t> beep() {
    std::vector<int16_t> samples(22050);  // one second, so it is still playing when checked
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(0.1 * static_cast<double>(i)));
    }
    return samples;
}

enum class Heard { Nothing, Click, Hover, Both };

// The menu state as the window procedure sees it, with the two menu sounds loaded on a
// wave-output device so that the test can tell which one a press started.
class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::useWaveOutput(); }

    void SetUp() override {
        ASSERT_TRUE(device.ok());
        const std::string path = dir.write("beep.wav", writers::encodeWav16(beep(), 1, 22050));
        program.sounds.menuClickSound.load(path.c_str(), false);
        program.sounds.menuHoverSound.load(path.c_str(), false);
        reset();
    }
    void TearDown() override {
        program.sounds.menuClickSound.release();
        program.sounds.menuHoverSound.release();
    }

    static void reset() {
        settings = Settings{};
        program.sounds.setEnabled(settings.soundOn);
        frontEnd = FrontEnd{};
        program.championshipMode = false;
        program.quitRequested = program.recreateWindowRequested = program.raceMusicPending = false;
    }

    static void at(int x, int y) {
        frontEnd.menuMouseX = x;
        frontEnd.menuMouseY = y;
    }
    static Heard heard() {
        Heard h = Heard::Nothing;
        if (program.sounds.menuClickSound.isPlaying()) h = Heard::Click;
        if (program.sounds.menuHoverSound.isPlaying()) {
            h = h == Heard::Nothing ? Heard::Hover : Heard::Both;
        }
        program.sounds.menuClickSound.stop();
        program.sounds.menuHoverSound.stop();
        return h;
    }

    testsupport::TempDir dir;
    testsupport::AudioDevice device;
};

TEST_F(MenuTest, MainMenuHoverStopsAtTheFirstBoxAndPlaysOncePerEntry) {
    at(400, 270);  // button 1
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_EQ(heard(), Heard::Hover);
    hoverMenuBoxes();  // still inside: no second sound
    EXPECT_EQ(heard(), Heard::Nothing);

    // A flag of a box after the first hit keeps its value.
    frontEnd.menuHover[3] = true;
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[3]);

    at(400, 420);  // options uses flag 3, which is already set: silent
    hoverMenuBoxes();
    EXPECT_FALSE(frontEnd.menuHover[0]);
    EXPECT_FALSE(frontEnd.menuHover[1]);
    EXPECT_TRUE(frontEnd.menuHover[3]);
    EXPECT_EQ(heard(), Heard::Nothing);

    at(400, 470);  // quit (flag 4)
    hoverMenuBoxes();
    EXPECT_FALSE(frontEnd.menuHover[3]);
    EXPECT_TRUE(frontEnd.menuHover[4]);
    EXPECT_FALSE(frontEnd.menuHover[2]);  // the time trial's, not under the pointer
    EXPECT_EQ(heard(), Heard::Hover);

    at(10, 10);  // outside every box
    hoverMenuBoxes();
    for (bool h : frontEnd.menuHover) EXPECT_FALSE(h);

    settings.soundOn = false;
    program.sounds.setEnabled(false);
    at(400, 270);
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_EQ(heard(), Heard::Nothing);
}

TEST_F(MenuTest, PauseMenuHoverTestsEveryBox) {
    frontEnd.gameState = PauseMenu;
    frontEnd.menuHover[1] = frontEnd.menuHover[2] = true;
    at(400, 260);  // resume
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_FALSE(frontEnd.menuHover[1]);  // cleared although they follow the box that was hit
    EXPECT_FALSE(frontEnd.menuHover[2]);
    EXPECT_EQ(heard(), Heard::Hover);

    frontEnd.gameState = CarSelect;  // elsewhere the first hit ends the test
    frontEnd.menuHover[0] = false;
    frontEnd.menuHover[2] = true;
    at(100, 560);  // back
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_TRUE(frontEnd.menuHover[2]);
}

TEST_F(MenuTest, OptionsValueBoxesHaveNoHoverFlag) {
    frontEnd.gameState = Options;
    at(300, 120);  // resolution
    hoverMenuBoxes();
    for (bool h : frontEnd.menuHover) EXPECT_FALSE(h);
    EXPECT_EQ(heard(), Heard::Nothing);
    at(300, 560);  // apply
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[1]);
}

TEST_F(MenuTest, ClickActions) {
    struct Case {
        const char* name;
        GameState screen;
        int x, y;
        void (*prepare)();
        bool (*check)();
        Heard sound;
        bool acts;  // a press: the hover flags are cleared
    };
    const Case cases[] = {
        {"single race", MainMenu, 301, 253, [] {},
         [] { return frontEnd.gameState == CarSelect && !program.championshipMode; },
         Heard::Click, true},
        {"championship", MainMenu, 491, 349, [] {},
         [] { return frontEnd.gameState == ChampionshipCarSelect && program.championshipMode; },
         Heard::Click, true},
        {"time trial", MainMenu, 400, 353, [] {},
         [] { return frontEnd.gameState == CarSelect && program.timeTrialMode && !program.championshipMode; },
         Heard::Click, true},
        {"options", MainMenu, 400, 403, [] {}, [] { return frontEnd.gameState == Options; },
         Heard::Click, true},
        {"quit", MainMenu, 400, 499, [] {},
         [] { return program.quitRequested && frontEnd.gameState == MainMenu; },
         Heard::Click, true},
        {"between buttons", MainMenu, 400, 301, [] {},
         [] { return frontEnd.gameState == MainMenu && !program.quitRequested; },
         Heard::Nothing, false},
        {"car back keeps an available car", CarSelect, 100, 560,
         [] { frontEnd.selectedCar = 1; },
         [] { return frontEnd.gameState == MainMenu && frontEnd.selectedCar == 1; },
         Heard::Click, true},
        {"car back drops an unavailable car", ChampionshipCarSelect, 100, 560,
         [] { frontEnd.selectedCar = 7; },
         [] { return frontEnd.gameState == MainMenu && frontEnd.selectedCar == 0; },
         Heard::Click, true},
        {"car next", CarSelect, 300, 560, [] {}, [] { return frontEnd.gameState == TrackSelect; },
         Heard::Click, true},
        {"championship car next", ChampionshipCarSelect, 300, 560, [] {},
         [] { return frontEnd.gameState == ChampionshipTrackSelect; }, Heard::Click, true},
        {"car next refused", CarSelect, 300, 560, [] { frontEnd.selectedCar = 9; },
         [] { return frontEnd.gameState == CarSelect && frontEnd.selectedCar == 9; },
         Heard::Nothing, false},
        {"car previous wraps", CarSelect, 500, 560, [] {},
         [] { return frontEnd.selectedCar == 14; }, Heard::Click, true},
        {"car next item wraps", CarSelect, 700, 560, [] { frontEnd.selectedCar = 14; },
         [] { return frontEnd.selectedCar == 0; }, Heard::Click, true},
        {"car next item", CarSelect, 799, 589, [] { frontEnd.selectedCar = 3; },
         [] { return frontEnd.selectedCar == 4; }, Heard::Click, true},
        {"track back", TrackSelect, 1, 543, [] {}, [] { return frontEnd.gameState == CarSelect; },
         Heard::Click, true},
        {"championship track back", ChampionshipTrackSelect, 191, 589, [] {},
         [] { return frontEnd.gameState == ChampionshipCarSelect; }, Heard::Click, true},
        {"track start refused", TrackSelect, 300, 560, [] { frontEnd.selectedTrack = 4; },
         [] { return frontEnd.gameState == TrackSelect; }, Heard::Nothing, false},
        {"track previous wraps", TrackSelect, 500, 560, [] {},
         [] { return frontEnd.selectedTrack == 5; }, Heard::Click, true},
        {"track next item wraps", ChampionshipTrackSelect, 700, 560,
         [] { frontEnd.selectedTrack = 5; },
         [] { return frontEnd.selectedTrack == 1; }, Heard::Click, true},
        {"track next item", TrackSelect, 700, 560, [] { frontEnd.selectedTrack = 2; },
         [] { return frontEnd.selectedTrack == 3; }, Heard::Click, true},
        {"resume", PauseMenu, 400, 270, [] {},
         [] { return frontEnd.gameState == Race && program.raceMusicPending; },
         Heard::Click, true},
        {"options back", Options, 100, 560, [] {}, [] { return frontEnd.gameState == MainMenu; },
         Heard::Click, true},
        {"apply", Options, 300, 560, [] {},
         [] { return program.recreateWindowRequested && frontEnd.gameState == Options; },
         Heard::Click, true},
        {"resolution 800 -> 1024", Options, 300, 120, [] {},
         [] { return settings.screenWidth == 1024 && settings.screenHeight == 768 &&
                     settings.resolutionIndex == 1; }, Heard::Hover, true},
        {"resolution 1024 -> 640", Options, 276, 111,
         [] { settings.screenWidth = 1024, settings.screenHeight = 768; },
         [] { return settings.screenWidth == 640 && settings.screenHeight == 480; },
         Heard::Hover, true},
        {"resolution 640 -> 800", Options, 374, 134,
         [] { settings.screenWidth = 640, settings.screenHeight = 480; },
         [] { return settings.screenWidth == 800 && settings.screenHeight == 600; },
         Heard::Hover, true},
        {"colour depth", Options, 300, 150, [] {}, [] { return settings.colourBits == 16; },
         Heard::Hover, true},
        {"colour depth back", Options, 300, 150, [] { settings.colourBits = 16; },
         [] { return settings.colourBits == 32; }, Heard::Hover, true},
        {"depth buffer", Options, 300, 190, [] {}, [] { return settings.depthBits == 16; },
         Heard::Hover, true},
        {"depth buffer back", Options, 300, 190, [] { settings.depthBits = 16; },
         [] { return settings.depthBits == 24; }, Heard::Hover, true},
        {"sound off", Options, 600, 120, [] {}, [] { return !settings.soundOn; },
         Heard::Nothing, true},
        {"sound on", Options, 600, 120,
         [] { settings.soundOn = false, program.sounds.setEnabled(false); },
         [] { return settings.soundOn; }, Heard::Nothing, true},
        {"music off", Options, 600, 150, [] {}, [] { return !settings.musicOn; },
         Heard::Nothing, true},
        {"music on", Options, 600, 150, [] { settings.musicOn = false; },
         [] { return settings.musicOn; }, Heard::Nothing, true},
        {"sensitivity", Options, 350, 320, [] {}, [] { return settings.mouseSensitivity == 6; },
         Heard::Hover, true},
        {"sensitivity wraps", Options, 350, 320, [] { settings.mouseSensitivity = 10; },
         [] { return settings.mouseSensitivity == 1; }, Heard::Hover, true},
        {"options outside", Options, 450, 120, [] {},
         [] { return frontEnd.gameState == Options && settings.screenWidth == 800; },
         Heard::Nothing, false},
    };
    for (const Case& c : cases) {
        reset();
        frontEnd.gameState = c.screen;
        c.prepare();
        for (bool& h : frontEnd.menuHover) h = true;
        at(c.x, c.y);
        clickMenuBox();
        EXPECT_TRUE(c.check()) << c.name;
        EXPECT_EQ(heard(), c.sound) << c.name;
        // Every press clears the hover flags; a click that does nothing leaves them.
        for (bool h : frontEnd.menuHover) EXPECT_EQ(h, !c.acts) << c.name;
    }
}

TEST_F(MenuTest, SoundOffSilencesClicks) {
    settings.soundOn = false;
    program.sounds.setEnabled(false);
    at(400, 270);
    clickMenuBox();
    EXPECT_EQ(frontEnd.gameState, CarSelect);
    EXPECT_EQ(heard(), Heard::Nothing);
}

TEST_F(MenuTest, SoundToggleGatesTheEffects) {
    frontEnd.gameState = Options;
    at(600, 120);  // sound off
    clickMenuBox();
    at(300, 150);  // colour depth: the hover sound
    clickMenuBox();
    EXPECT_EQ(heard(), Heard::Nothing);
    at(600, 120);  // sound on again
    clickMenuBox();
    at(100, 560);  // back: the click
    clickMenuBox();
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    EXPECT_EQ(heard(), Heard::Click);
}

}  // namespace
