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
// Both references bind to globals of the shell, so every test here shares their state; the
// fixture's reset puts them back to their defaults before each fixture test.
Settings& settings = program.settings;

// The menu works in an 800 by 600 space whatever the window size: a pointer at (400, 300) in a 640
// by 480 client area lands at (500, 375). The point (1023, 767) in 1024 by 768 lands at (799,
// 599), so the scaled point always stays below 800 and 600.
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
    // (3, 3) is what the last case in the table left behind, so reordering the table changes what
    // these two checks expect.
    EXPECT_EQ(frontEnd.menuMouseX, 3);
    EXPECT_EQ(frontEnd.menuMouseY, 3);
}

// For a dx of ±10 each step is (|steer| + 0.1) * 0.011 * sensitivity, signed by dx, so the same
// push turns harder the further the wheel is already turned. A dx of 0 leaves steer as it is, and
// the result is clamped to ±0.6.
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
    // Two hundred large pushes must land on the clamp exactly. EXPECT_EQ rather than EXPECT_NEAR
    // demands exactly 0.6f and then -0.6f, with no float drift past either end.
    float steer = 0.0f;
    for (int i = 0; i < 200; ++i) steer = mouseSteerStep(steer, 40, 10);
    EXPECT_EQ(steer, 0.6f);
    for (int i = 0; i < 200; ++i) steer = mouseSteerStep(steer, -40, 10);
    EXPECT_EQ(steer, -0.6f);
}

// A mono sine at amplitude 8000 of 32767, 22050 samples at 22050 Hz. Both menu sounds load this
// same file, so the tests tell them apart by which source is playing, not by what it sounds like.
std::vector<int16_t> beep() {
    std::vector<int16_t> samples(22050);  // one second, so it is still playing when checked
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(0.1 * static_cast<double>(i)));
    }
    return samples;
}

// What heard() found playing. Both means the actions since the last check started the click and
// the hover sound together.
enum class Heard { Nothing, Click, Hover, Both };

// The menu state as the window procedure sees it, with the two menu sounds loaded on a
// wave-output device so that the test can tell which one a press started.
class MenuTest : public ::testing::Test {
protected:
    // Runs once, before any fixture is built, so the AudioDevice member of every MenuTest opens on
    // the wave backend instead of a real output.
    static void SetUpTestSuite() { testsupport::useWaveOutput(); }

    void SetUp() override {
        // Without an open device isPlaying would tell nothing about the menu, so the test stops
        // here.
        ASSERT_TRUE(device.ok());
        // dir and device are members, built before SetUp and destroyed after TearDown, so the file
        // and the device outlive both loaded sounds.
        const std::string path = dir.write("beep.wav", writers::encodeWav16(beep(), 1, 22050));
        program.sounds.menuClickSound.load(path.c_str(), false);
        program.sounds.menuHoverSound.load(path.c_str(), false);
        reset();
    }
    void TearDown() override {
        // Released here, while the device that played them and the file they came from still
        // exist.
        program.sounds.menuClickSound.release();
        program.sounds.menuHoverSound.release();
    }

    // Static so that the table-driven tests can restore the defaults between cases, not only
    // between tests. setEnabled follows the fresh settings because a test switches sound off
    // through both settings.soundOn and program.sounds, and both must be undone.
    static void reset() {
        settings = Settings{};
        program.sounds.setEnabled(settings.soundOn);
        frontEnd = FrontEnd{};
        program.championshipMode = false;
        program.quitRequested = program.recreateWindowRequested = program.raceMusicPending = false;
    }

    // Places the pointer straight in the 800 by 600 menu space, skipping the client-area scaling
    // that setMenuPointer does.
    static void at(int x, int y) {
        frontEnd.menuMouseX = x;
        frontEnd.menuMouseY = y;
    }
    // Reports, then stops, both sounds. Each check therefore sees only what the actions since the
    // previous check started; a one-second beep would otherwise still count as playing at the next
    // check.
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

// The main menu scans its boxes in order and stops at the first one under the pointer. Flags
// before the hit are cleared, and flags after it are neither set nor cleared. A box's sound plays
// only when its flag goes from false to true.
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

    at(400, 480);  // button 5 (Options) uses flag 3, which is already set: silent
    hoverMenuBoxes();
    EXPECT_FALSE(frontEnd.menuHover[0]);
    EXPECT_FALSE(frontEnd.menuHover[1]);
    EXPECT_TRUE(frontEnd.menuHover[3]);
    EXPECT_EQ(heard(), Heard::Nothing);

    at(400, 530);  // button 6 (Quit, flag 4)
    hoverMenuBoxes();
    // The scan passes Options' flag 3 before reaching Quit, so flag 3 is cleared. Flag 4 goes from
    // off to on, which starts the hover sound.
    EXPECT_FALSE(frontEnd.menuHover[3]);
    EXPECT_TRUE(frontEnd.menuHover[4]);
    EXPECT_FALSE(frontEnd.menuHover[2]);  // the time trial's flag: not under the pointer
    EXPECT_FALSE(frontEnd.menuHover[5]);  // the network race's
    EXPECT_EQ(heard(), Heard::Hover);

    at(10, 10);  // outside every box
    hoverMenuBoxes();
    for (bool h : frontEnd.menuHover) EXPECT_FALSE(h);

    // With sound off the flag still follows the pointer; only the sound is withheld.
    settings.soundOn = false;
    program.sounds.setEnabled(false);
    at(400, 270);
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_EQ(heard(), Heard::Nothing);
}

TEST_F(MenuTest, PauseMenuHoverTestsEveryBox) {
    // Flags 1 and 2 are set by hand so that their clearing can be seen.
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
    // Back uses flag 0 here. Flag 2 is set by hand and survives because the scan ends at the back
    // box.
    frontEnd.menuHover[2] = true;
    at(100, 560);  // back
    hoverMenuBoxes();
    EXPECT_TRUE(frontEnd.menuHover[0]);
    EXPECT_TRUE(frontEnd.menuHover[2]);
}

// Resolution and the other value boxes on Options carry no hover flag, so pointing at them sets
// nothing and plays nothing. Apply has one, flag 1.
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

// Each case starts from defaults and sets the screen and any prepared values. It then presses at
// one menu point and checks the outcome, the sound and the hover flags. Value boxes on Options
// answer with the hover sound instead of the click, and the sound and music toggles with neither.
// The defaults seen here are 800 by 600, 32-bit colour, 24-bit depth and sensitivity 5.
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
    // Resolution cycles 800, 1024, 640. Sensitivity 10 wraps to 1, cars wrap between 0 and 14, and
    // tracks wrap from 5 back to 1. Car 9 on next and track 4 on start are refused: no sound, and
    // the hover flags stay set. Car 7 is dropped to 0 on the way back. Some points, such as (799,
    // 589), (1, 543) and (276, 111), lie far from a box's middle and pin down where its edge
    // falls.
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
        {"network race", MainMenu, 400, 403, [] {},
         [] { return frontEnd.gameState == NetworkMenu; }, Heard::Click, true},
        {"options", MainMenu, 400, 453, [] {}, [] { return frontEnd.gameState == Options; },
         Heard::Click, true},
        {"quit", MainMenu, 400, 549, [] {},
         [] { return program.quitRequested && frontEnd.gameState == MainMenu; },
         Heard::Click, true},
        {"credits", MainMenu, 700, 550, [] {}, [] { return frontEnd.gameState == Credits; },
         Heard::Click, true},
        {"credits back", Credits, 100, 560, [] {}, [] { return frontEnd.gameState == MainMenu; },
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
        // The previous case may have changed the screen, the settings or the quit flag, so every
        // case begins from a fresh reset.
        reset();
        frontEnd.gameState = c.screen;
        c.prepare();
        // Starting with every flag true is what lets the check below tell a press from a miss.
        for (bool& h : frontEnd.menuHover) h = true;
        at(c.x, c.y);
        clickMenuBox();
        EXPECT_TRUE(c.check()) << c.name;
        // heard() also stops both sounds, so nothing this case started is still playing when the
        // next case checks.
        EXPECT_EQ(heard(), c.sound) << c.name;
        // Every press clears the hover flags; a click that does nothing leaves them.
        for (bool h : frontEnd.menuHover) EXPECT_EQ(h, !c.acts) << c.name;
    }
}

// The box of `action` on the Options screen.
int optionsBox(MenuAction action) {
    // Looks the action up in the Options screen's item list, so the tests follow the layout
    // instead of fixed indices. It returns -1 when the screen has no such item, which the callers
    // assert against.
    const MenuItems items = menuItemsOf(Options);
    for (int i = 0; i < items.count; ++i) {
        if (items.items[i].action == action) return i;
    }
    return -1;
}

// Left and Right on a focused Options value step it down and up and stop at its ends, the
// focus staying on it; the keyboard's arrows and the gamepad's D-pad alike.
TEST_F(MenuTest, LeftAndRightStepTheFocusedValue) {
    struct Case {
        const char* name;
        MenuAction box;
        void (*prepare)();
        bool right;  // Right (else Left)
        bool pad;    // the D-pad (else the keyboard)
        bool (*check)();
        Heard sound;
    };
    // Effects and music move in steps of 10 up to 100. Left at 10 switches that channel off, and
    // Right from off comes back at 10 whatever level was stored, as the 70 case shows. Changing
    // them plays nothing, while the other values answer with the hover sound, and a value already
    // at its end stays silent. Quality defaults to High, with Medium below it and Low below that.
    const Case cases[] = {
        {"resolution down", MenuAction::Resolution, [] {}, false, false,
         [] { return settings.screenWidth == 640 && settings.screenHeight == 480; }, Heard::Hover},
        {"resolution up", MenuAction::Resolution, [] {}, true, true,
         [] { return settings.screenWidth == 1024 && settings.screenHeight == 768; }, Heard::Hover},
        {"resolution stops at the top", MenuAction::Resolution,
         [] { settings.screenWidth = 1024, settings.screenHeight = 768; }, true, false,
         [] { return settings.screenWidth == 1024; }, Heard::Nothing},
        {"resolution stops at the bottom", MenuAction::Resolution,
         [] { settings.screenWidth = 640, settings.screenHeight = 480; }, false, true,
         [] { return settings.screenWidth == 640; }, Heard::Nothing},
        {"colour depth down", MenuAction::ColourDepth, [] {}, false, false,
         [] { return settings.colourBits == 16; }, Heard::Hover},
        {"colour depth stops at 32", MenuAction::ColourDepth, [] {}, true, false,
         [] { return settings.colourBits == 32; }, Heard::Nothing},
        {"depth buffer up", MenuAction::DepthBuffer, [] { settings.depthBits = 16; }, true, false,
         [] { return settings.depthBits == 24; }, Heard::Hover},
        {"detail down", MenuAction::GraphicsQuality, [] {}, false, false,
         [] { return settings.quality == Quality::Medium; }, Heard::Hover},
        {"detail stops at high", MenuAction::GraphicsQuality, [] {}, true, true,
         [] { return settings.quality == Quality::High; }, Heard::Nothing},
        {"detail low to medium", MenuAction::GraphicsQuality,
         [] { settings.quality = Quality::Low; }, true, false,
         [] { return settings.quality == Quality::Medium; }, Heard::Hover},
        {"effects down", MenuAction::SoundToggle, [] {}, false, false,
         [] { return settings.soundOn && settings.effectsLevel == 90; }, Heard::Nothing},
        {"effects 10 % to off", MenuAction::SoundToggle, [] { settings.effectsLevel = 10; },
         false, true, [] { return !settings.soundOn; }, Heard::Nothing},
        {"effects off stays off", MenuAction::SoundToggle, [] { settings.soundOn = false; },
         false, false, [] { return !settings.soundOn; }, Heard::Nothing},
        {"effects off to 10 %", MenuAction::SoundToggle,
         [] { settings.soundOn = false, settings.effectsLevel = 70; }, true, false,
         [] { return settings.soundOn && settings.effectsLevel == 10; }, Heard::Nothing},
        {"effects stop at 100 %", MenuAction::SoundToggle, [] {}, true, false,
         [] { return settings.soundOn && settings.effectsLevel == 100; }, Heard::Nothing},
        {"music up", MenuAction::MusicToggle, [] { settings.musicLevel = 40; }, true, false,
         [] { return settings.musicOn && settings.musicLevel == 50; }, Heard::Nothing},
        {"music 10 % to off", MenuAction::MusicToggle, [] { settings.musicLevel = 10; }, false,
         false, [] { return !settings.musicOn; }, Heard::Nothing},
        {"sensitivity down", MenuAction::MouseSensitivity, [] {}, false, true,
         [] { return settings.mouseSensitivity == 4; }, Heard::Hover},
        {"sensitivity up", MenuAction::MouseSensitivity, [] {}, true, false,
         [] { return settings.mouseSensitivity == 6; }, Heard::Hover},
        {"sensitivity stops at 10", MenuAction::MouseSensitivity,
         [] { settings.mouseSensitivity = 10; }, true, false,
         [] { return settings.mouseSensitivity == 10; }, Heard::Nothing},
        {"sensitivity stops at 1", MenuAction::MouseSensitivity,
         [] { settings.mouseSensitivity = 1; }, false, false,
         [] { return settings.mouseSensitivity == 1; }, Heard::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        frontEnd.gameState = Options;
        c.prepare();
        const int box = optionsBox(c.box);
        ASSERT_GE(box, 0);
        // Both the screen and the index of the focus are set. focusedMenuItem must still give this
        // index after the key, so stepping a value never moves the focus.
        frontEnd.focusScreen = Options;
        frontEnd.menuFocus = box;
        const Settings before = settings;
        // Each D-pad press is followed by its release, so no button stays held into the next case.
        if (c.pad) {
            const auto button = c.right ? platform::PadButton::DpadRight : platform::PadButton::DpadLeft;
            padButton(button, true);
            padButton(button, false);
        } else {
            menuKeyDown(c.right ? VkRight : VkLeft, false);
        }
        EXPECT_TRUE(c.check());
        EXPECT_EQ(heard(), c.sound);
        EXPECT_EQ(focusedMenuItem(frontEnd), box);
        // Only the focused value changes.
        const int changedFields = (settings.screenWidth != before.screenWidth) +
                                  (settings.colourBits != before.colourBits) +
                                  (settings.depthBits != before.depthBits) +
                                  (settings.quality != before.quality) +
                                  (settings.soundOn != before.soundOn ||
                                   settings.effectsLevel != before.effectsLevel) +
                                  (settings.musicOn != before.musicOn ||
                                   settings.musicLevel != before.musicLevel) +
                                  (settings.mouseSensitivity != before.mouseSensitivity);
        EXPECT_LE(changedFields, 1);
    }
}

// Where there is no value, Left and Right move the focus as Up and Down do everywhere.
TEST_F(MenuTest, LeftAndRightMoveTheFocusOffTheValues) {
    // Starts from SetUp's defaults, which the last two checks compare against.
    frontEnd.gameState = Options;
    frontEnd.focusScreen = Options;
    frontEnd.menuFocus = optionsBox(MenuAction::OptionsBack);
    menuKeyDown(VkRight, false);
    EXPECT_EQ(focusedMenuItem(frontEnd), optionsBox(MenuAction::Apply));
    EXPECT_EQ(heard(), Heard::Hover);
    menuKeyDown(VkLeft, false);
    EXPECT_EQ(focusedMenuItem(frontEnd), optionsBox(MenuAction::OptionsBack));
    frontEnd.menuFocus = optionsBox(MenuAction::Resolution);
    // Down from a value box moves the focus and leaves every value alone. Only Left and Right step
    // a value.
    menuKeyDown(VkDown, false);
    EXPECT_EQ(focusedMenuItem(frontEnd), optionsBox(MenuAction::ColourDepth));
    EXPECT_EQ(settings.colourBits, 32);
    EXPECT_EQ(settings.screenWidth, 800);
}

// The credits from the keyboard and the gamepad: Right from Quit reaches their button, and
// Escape or East come back.
TEST_F(MenuTest, CreditsByKeyboardAndGamepad) {
    // The Quit index is found by its action, so the test does not depend on the order of the main
    // menu.
    const MenuItems items = menuItemsOf(MainMenu);
    int quit = -1;
    for (int i = 0; i < items.count; ++i) {
        if (items.items[i].action == MenuAction::Quit) quit = i;
    }
    frontEnd.focusScreen = MainMenu;
    frontEnd.menuFocus = quit;
    menuKeyDown(VkRight, false);
    menuKeyDown(VkReturn, false);
    EXPECT_EQ(frontEnd.gameState, Credits);
    // Escape is sent as a key down and a key up, and the return to the main menu is checked only
    // after both.
    menuKeyDown(VkEscape, false);
    menuKeyUp(VkEscape);
    EXPECT_EQ(frontEnd.gameState, MainMenu);

    // The focus is put back on Quit so the gamepad run starts where the keyboard run did.
    frontEnd.focusScreen = MainMenu;
    frontEnd.menuFocus = quit;
    padButton(platform::PadButton::DpadRight, true);
    padButton(platform::PadButton::DpadRight, false);
    // South activates the focused box, as Return does.
    padButton(platform::PadButton::South, true);
    padButton(platform::PadButton::South, false);
    EXPECT_EQ(frontEnd.gameState, Credits);
    padButton(platform::PadButton::East, true);
    padButton(platform::PadButton::East, false);
    EXPECT_EQ(frontEnd.gameState, MainMenu);
}

// Sound off does not stop the press from acting: the screen still changes, and only the click is
// silent.
TEST_F(MenuTest, SoundOffSilencesClicks) {
    settings.soundOn = false;
    program.sounds.setEnabled(false);
    // The single-race button, which ClickActions presses at (301, 253).
    at(400, 270);
    clickMenuBox();
    EXPECT_EQ(frontEnd.gameState, CarSelect);
    EXPECT_EQ(heard(), Heard::Nothing);
}

// Sound goes off and on through the Options toggle alone, with no setEnabled call in the test.
// Playback must therefore follow the click itself.
TEST_F(MenuTest, SoundToggleGatesTheEffects) {
    frontEnd.gameState = Options;
    at(600, 120);  // sound off
    clickMenuBox();
    at(300, 150);  // colour depth: the hover sound
    clickMenuBox();
    // heard() is not called between the toggle and the colour-depth press, so this one check
    // covers both being silent.
    EXPECT_EQ(heard(), Heard::Nothing);
    at(600, 120);  // sound on again
    clickMenuBox();
    at(100, 560);  // back: the click
    clickMenuBox();
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    // Turning sound back on is silent in itself, so the click heard here is the back button's.
    EXPECT_EQ(heard(), Heard::Click);
}

}  // namespace
