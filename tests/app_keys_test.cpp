// The race keys a race frame reads before its ticks, fed through the window procedure as the
// message pump delivers them.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/shell.h"
#include "shell_window.h"
#include "platform/platform.h"

namespace {

void send(platform::MessageKind kind, int key) {
    platform::Message m;
    m.kind = kind;
    m.key = key;
    windowProcedure(m);
}

class RaceKeys : public testsupport::ShellWindowTest {
protected:
    void SetUp() override {
        program.input = PlayerInput{};
        window.frontEnd.selectedTrack = 1;
        ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
        window.frontEnd.gameState = Race;
        race.countdownActive = false;
        program.timing.frameTimeFactor = 1.0f;
    }
    float playerHeight() const { return race.cars[0].body->GetPos()[1]; }
    // A race frame's input and one tick, as runFrame does them.
    void raceFrame() {
        handleRaceKeys();
        if (window.frontEnd.gameState == Race) runRaceTicks(1);
    }
};

// A press and its release inside one drain of the message queue, before the loop looks.
TEST_F(RaceKeys, TapWithinOneDrainActsOnce) {
    struct Case {
        int key;
        int resets;
        GameState after;
    };
    const Case cases[] = {
        {VkSpace, 1, Race},
        {VkEscape, 0, PauseMenu},
        {VkF3, 0, PauseMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        const float before = playerHeight();
        send(platform::MessageKind::KeyDown, c.key);
        send(platform::MessageKind::KeyUp, c.key);
        raceFrame();
        raceFrame();
        EXPECT_EQ(race.carResetCount[0], c.resets);
        // Each reset lifts the car by 3; the ticks let it fall by a few thousandths.
        EXPECT_NEAR(playerHeight(), before + 3.0f * static_cast<float>(c.resets), 0.02f);
        EXPECT_EQ(window.frontEnd.gameState, c.after);
    }
}

// Escape tapped in the pause menu (press and release in one drain, or across frames) resumes
// the race, and the race's next frames do not take it as a pause.
TEST_F(RaceKeys, EscapeTappedInThePauseMenuResumesTheRace) {
    for (bool oneDrain : {true, false}) {
        SCOPED_TRACE(oneDrain ? "within one drain" : "across frames");
        SetUp();
        send(platform::MessageKind::KeyDown, VkEscape);
        send(platform::MessageKind::KeyUp, VkEscape);
        raceFrame();
        ASSERT_EQ(window.frontEnd.gameState, PauseMenu);
        send(platform::MessageKind::KeyDown, VkEscape);
        if (!oneDrain) raceFrame();  // a menu frame: the race keys are not read
        send(platform::MessageKind::KeyUp, VkEscape);
        EXPECT_EQ(window.frontEnd.gameState, Race);
        raceFrame();
        raceFrame();
        EXPECT_EQ(window.frontEnd.gameState, Race);
    }
}

// Rebound reset and pause keys act in the race and the old ones no longer do; Escape always
// pauses.
TEST_F(RaceKeys, ReboundKeysResetAndPause) {
    struct Case {
        int key;
        int resets;
        GameState after;
    };
    const Case cases[] = {
        {'R', 1, Race}, {VkSpace, 0, Race}, {'P', 0, PauseMenu}, {VkF3, 0, Race},
        {VkEscape, 0, PauseMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        program.controls = defaultControls();
        bindKey(program.controls, Action::Reset, 'R');
        bindKey(program.controls, Action::Pause, 'P');
        send(platform::MessageKind::KeyDown, c.key);
        send(platform::MessageKind::KeyUp, c.key);
        raceFrame();
        raceFrame();
        EXPECT_EQ(race.carResetCount[0], c.resets);
        EXPECT_EQ(window.frontEnd.gameState, c.after);
    }
    program.controls = defaultControls();
}

TEST_F(RaceKeys, HeldSpaceResetsOncePerPress) {
    send(platform::MessageKind::KeyDown, VkSpace);
    for (int pass = 0; pass < 5; ++pass) raceFrame();
    EXPECT_EQ(race.carResetCount[0], 1);
    send(platform::MessageKind::KeyUp, VkSpace);
    raceFrame();
    // The car lands and comes to rest before the next press.
    for (int tick = 0; tick < 300; ++tick) runRaceTicks(1);
    send(platform::MessageKind::KeyDown, VkSpace);
    raceFrame();
    EXPECT_EQ(race.carResetCount[0], 2);
}

// Mouse steering belongs to the race it was given in: a new race starts straight.
TEST_F(RaceKeys, NewRaceStartsWithCentredMouseSteering) {
    program.input.steerTarget = 0.5f;
    program.input.steerTargetActive = true;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    EXPECT_EQ(program.input.steerTarget, 0.0f);
    EXPECT_FALSE(program.input.steerTargetActive);
}

}  // namespace
