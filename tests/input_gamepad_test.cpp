// A gamepad through SDL's game controller API, played with SDL's virtual joystick: plugged in
// while the game runs, it steers, accelerates, brakes, resets and pauses a race, moves the
// menus' focus, activates and goes back, and lets go of everything when unplugged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "display.h"
#include "platform/platform.h"

namespace {

FrontEnd& frontEnd = window.frontEnd;
PlayerInput& input = program.input;

class GamepadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The test's window may not have the keyboard focus, which SDL otherwise requires.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }

    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        program.settings.soundOn = program.settings.musicOn = false;
        program.sounds.setEnabled(false);
        program.input = PlayerInput{};
        program.gamepad = Gamepad{};
        // A GL context for the track's models; nothing is drawn, so nothing else is loaded.
        ASSERT_TRUE(createWindow("Brumvale", 800, 600, 32, false, 24));
        window.loadingPending = false;
        plugIn();
    }
    void TearDown() override {
        unplug();
        if (race.models.ground) endRace();
        destroyWindow();
        platform::setMessageBoxHandler({});
    }

    // The window procedure takes every message waiting, as the main loop does.
    static int pump() {
        int count = 0;
        platform::Message m;
        while (platform::peekMessage(m)) {
            if (m.kind != platform::MessageKind::Quit) windowProcedure(m);
            ++count;
        }
        return count;
    }

    void plugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                    SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index));
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        // Triggers rest at the bottom of their travel.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    void unplug() {
        if (!pad) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        pump();
    }

    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
        pump();
    }
    void press(SDL_GameControllerButton b) {
        button(b, true);
        button(b, false);
    }
    // Raw axis values: sticks -32768..32767; a trigger's whole range maps onto its travel.
    void axis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(pad, a, static_cast<Sint16>(value));
        pump();
    }

    void startRace() {
        frontEnd.selectedTrack = 1;
        frontEnd.gameState = Race;
        ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
        race.countdownActive = false;
    }
    void raceFrames(int frames) {
        for (int i = 0; i < frames; ++i) runRaceTicks(1);
    }
    static int focus() { return focusedMenuItem(frontEnd); }
    static MenuAction focusedAction() { return menuItemsOf(frontEnd.gameState).items[focus()].action; }

    SDL_Joystick* pad = nullptr;
};

TEST_F(GamepadTest, SteersAcceleratesBrakesResetsAndPauses) {
    startRace();
    CarSlot& car = race.cars[0];

    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    EXPECT_TRUE(input.padThrottle);
    raceFrames(150);
    EXPECT_GT(car.throttle, 1.0f);
    EXPECT_GT(race.playerSpeed, 5.0f);
    const float headingBefore = car.body->GetRotationM3()[0][2];
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);  // full left
    EXPECT_TRUE(input.steerTargetActive);
    EXPECT_FLOAT_EQ(input.steerTarget, 0.6f);
    raceFrames(40);
    EXPECT_GT(car.steer, 0.55f);
    // Turned toward -z, the left of a car facing +x.
    EXPECT_LT(car.body->GetRotationM3()[0][2] - headingBefore, -0.05f);

    // Half the stick's travel, the dead zone taken off, steers a third of full lock.
    axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(-32767 * (0.25 + 0.75 / 3)));
    EXPECT_NEAR(input.steerTarget, 0.2f, 0.01f);
    // Inside the dead zone the stick steers straight.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 6000);
    EXPECT_FLOAT_EQ(input.steerTarget, 0.0f);
    raceFrames(60);
    EXPECT_LT(std::fabs(car.steer), 0.05f);
    // The D-pad steers at full lock.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_FLOAT_EQ(input.steerTarget, -0.6f);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_FLOAT_EQ(input.steerTarget, 0.0f);

    // A trigger counts as pressed past about a third of its travel, released below a quarter.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768 + 65535 * 30 / 100);
    EXPECT_TRUE(input.padThrottle);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768 + 65535 * 20 / 100);
    EXPECT_FALSE(input.padThrottle);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(input.padBrake);
    raceFrames(300);
    EXPECT_LT(car.throttle, 0.0f);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    EXPECT_FALSE(input.padBrake);

    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.padReset);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(input.padReset);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(frontEnd.gameState, PauseMenu);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(frontEnd.gameState, Race);
}

TEST_F(GamepadTest, NavigatesTheMenus) {
    frontEnd.gameState = MainMenu;
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus on the first button
    EXPECT_EQ(focusedAction(), MenuAction::SingleRace);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The stick steps once per push past its middle.
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    EXPECT_EQ(focusedAction(), MenuAction::NetworkRace);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // The network menu and back: its focus starts on the address box.
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(frontEnd.gameState, NetworkMenu);
    followMenuFocus();
    EXPECT_EQ(focusedAction(), MenuAction::EditAddress);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    followMenuFocus();
    for (int i = 0; i < 4; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedAction(), MenuAction::OpenOptions);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(frontEnd.gameState, Options);
    followMenuFocus();
    EXPECT_EQ(focusedAction(), MenuAction::Resolution);
    // The stick's Right steps a focused value up, and the focus stays on it.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(focusedAction(), MenuAction::Resolution);
    EXPECT_EQ(program.settings.screenWidth, 1024);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // A cycles it on: past the largest, the smallest.
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(program.settings.screenWidth, 640);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    press(SDL_CONTROLLER_BUTTON_B);  // no further back than the main menu
    EXPECT_EQ(frontEnd.gameState, MainMenu);

    // Into a race with the pad alone, then out through the pause menu.
    followMenuFocus();
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(focusedAction(), MenuAction::SingleRace);
    press(SDL_CONTROLLER_BUTTON_A);
    followMenuFocus();
    press(SDL_CONTROLLER_BUTTON_A);  // Next: the track selection
    followMenuFocus();
    press(SDL_CONTROLLER_BUTTON_A);  // start: the next frame loads the race
    runFrame();
    ASSERT_EQ(frontEnd.gameState, Race);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(frontEnd.gameState, PauseMenu);
    followMenuFocus();
    EXPECT_EQ(focusedAction(), MenuAction::Resume);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    EXPECT_EQ(race.models.ground, nullptr);
}

TEST_F(GamepadTest, UnpluggingLetsGoOfEverything) {
    startRace();
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(input.padThrottle && input.padReset);
    ASSERT_FLOAT_EQ(input.steerTarget, -0.6f);
    unplug();
    EXPECT_FALSE(input.padThrottle);
    EXPECT_FALSE(input.padReset);
    EXPECT_FLOAT_EQ(input.steerTarget, 0.0f);
    // And a pad plugged in again plays at once.
    plugIn();
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_TRUE(input.padBrake);
}

TEST_F(GamepadTest, ReleasesInTheMenusReachTheNextRace) {
    startRace();
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(frontEnd.gameState, PauseMenu);
    // Let go in the pause menu: the race resumes without the throttle held.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(frontEnd.gameState, Race);
    EXPECT_FALSE(input.padThrottle);
    // Pressing in a menu does not reach the race.
    press(SDL_CONTROLLER_BUTTON_START);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_FALSE(input.padBrake);
}

}  // namespace
