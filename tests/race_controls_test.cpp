// The player's controls, the computer drivers, car reset and the progress step, on car
// bodies whose position and velocity the test sets.
#include <gtest/gtest.h>

#include <cmath>

#include "app/input.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "race/race.h"
#include "race_test_world.h"

namespace {

using racetest::TestWorld;

// A fresh race with a straight line of waypoints along +x (waypoint i at x = 100 i) and one
// free car body. The race state the controls read is named here as the tests use it.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        race = RaceState{};
        input = PlayerInput{};
        carry = RaceCarry{};
        countdownActive = raceFinished = false;
        frameTimeFactor = 1.0f;
        gameState = Race;
        waypointCount = 20;
        for (int i = 0; i < waypointCount; ++i) waypoints[i] = Waypoint{100.0f * i, 0, 0, 0};
        useModel(14);
        car().carIndex = 0;
    }

    CarSlot& car() { return world.car(); }
    void place(const neV3& position, const neV3& velocity) { world.place(position, velocity); }
    void useModel(int model) {
        car().carModel = model;
        car().handling = carSpec(model);
    }

    // The player's keys and mouse as a command, applied to the car for one step.
    void updatePlayerCar(CarSlot& c, float tick) {
        applyCommand(race, c, playerCommand(input, controls, c.steer, false), tick);
    }
    void updateComputerCar(CarSlot& c, float tick) {
        c.computerDriven = true;
        applyCommand(race, c, computerCommand(race, c, tick), tick);
    }
    void resetCar(CarSlot& c) { ::resetCar(race, c); }
    // One frame's reset request from the keys, acted on by the car's command.
    void pollResetKey(bool& latch) {
        input.resetLatch = latch;
        const bool allowed = gameState == Race && !countdownActive && !raceFinished;
        DriverCommand command = playerCommand(input, controls, car().steer, allowed);
        latch = input.resetLatch;
        if (command.reset) ::resetCar(race, carSlots[0]);
    }
    void updateProgress(CarSlot& c, const neV3& position, bool player) {
        ::updateProgress(race, c, position, player);
    }

    TestWorld world;
    RaceState race;
    PlayerInput input;
    Controls controls = defaultControls();
    RaceCarry carry;
    float frameTimeFactor = 1.0f;
    GameState gameState = Race;

    bool (&keyDown)[256] = input.keyDown;
    float& mouseSteer = input.steerTarget;
    bool& mouseSteerActive = input.steerTargetActive;
    bool& mouseThrottle = input.mouseThrottle;
    bool& mouseBrake = input.mouseBrake;
    int32_t& driveDirection = world.car().driveDirection;
    Waypoint (&waypoints)[MaxWaypoints] = race.tables.waypoints;
    int32_t& waypointCount = race.tables.waypointCount;
    CarSlot (&carSlots)[RaceCarCount] = race.cars;
    bool& countdownActive = race.countdownActive;
    bool& raceFinished = race.raceFinished;
    float& playerSpeed = race.playerSpeed;
    int& raceLaps = race.raceLaps;
    int& playerPlace = race.playerPlace;
    RaceClock& lapClock = race.lapClock;
    RaceClock& bestLapClock = race.bestLapClock;
    StandingEntry (&standings)[RaceCarCount] = race.standings;
};

TEST_F(ControlsTest, PlayerThrottle) {
    struct Case {
        const char* name;
        float throttle;
        int direction;
        int key;          // 0: none
        bool mouseUp, mouseDown;
        float tick;
        int model;
        float expected;
        int expectedDirection;
    };
    const Case cases[] = {
        {"up", 0.0f, 0, VkUp, false, false, 1.0f, 14, 0.04f, 1},
        {"left button", 1.0f, 1, 0, true, false, 1.0f, 14, 1.04f, 1},
        {"up scales with acceleration and tick", 0.0f, 1, VkUp, false, false, 2.5f, 0,
         0.04f * 0.7f * 2.5f, 1},
        {"up after down ends at exactly zero", -2.0f, -1, VkUp, false, false, 1.0f, 14, 0.0f, 1},
        {"up after down while still rolling forward", 3.0f, -1, VkUp, false, false, 1.0f, 14,
         0.0f, 1},
        {"capped at 6 x topSpeed", 5.99f, 1, VkUp, false, false, 1.0f, 14, 6.0f, 1},
        {"cap of a slower car", 4.5f, 1, VkUp, false, false, 1.0f, 0, 4.5f, 1},
        {"down while positive brakes twice", 1.0f, 1, VkDown, false, false, 1.0f, 14, 0.94f, -1},
        {"right button", 0.0f, 1, 0, false, true, 1.0f, 14, -0.03f, -1},
        {"reverse floored", -4.49f, -1, VkDown, false, false, 1.0f, 14, -4.5f, -1},
        {"released coasts down", 0.5f, 1, 0, false, false, 1.0f, 14, 0.49f, 1},
        {"idle throttle 0.1", 0.105f, 1, 0, false, false, 1.0f, 14, 0.1f, 1},
        {"small reverse becomes idle forward", -0.05f, -1, 0, false, false, 1.0f, 14, 0.1f, -1},
        {"reverse released", -2.0f, -1, 0, false, false, 1.0f, 14, -1.99f, -1},
        {"zero stays zero", 0.0f, 0, 0, false, false, 1.0f, 14, 0.0f, 0},
        {"up wins over down", 1.0f, 1, VkUp, false, true, 1.0f, 14, 1.04f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        useModel(c.model);
        car().throttle = c.throttle;
        driveDirection = c.direction;
        if (c.key) keyDown[c.key] = true;
        mouseThrottle = c.mouseUp;
        mouseBrake = c.mouseDown;
        updatePlayerCar(car(), c.tick);
        EXPECT_NEAR(car().throttle, c.expected, 1e-6f) << c.name;
        EXPECT_EQ(driveDirection, c.expectedDirection) << c.name;
    }
}

TEST_F(ControlsTest, PlayerSteeringFullLockAndRelease) {
    keyDown[VkLeft] = true;
    car().steer = 0.59f;
    // Every frame that would pass 0.6 holds the wheel there and loosens the rear.
    const float expectedSlip[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f,
                                  0.06f, 0.07f, 0.08f, 0.08f, 0.08f};
    for (float slip : expectedSlip) {
        updatePlayerCar(car(), 1.0f);
        EXPECT_FLOAT_EQ(car().steer, 0.6f);
        EXPECT_NEAR(car().rearSlip, slip, 1e-6f);
    }
    keyDown[VkLeft] = false;
    const float releaseSteer[] = {0.58f, 0.56f, 0.54f, 0.52f};
    const float releaseSlip[] = {0.05f, 0.02f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        updatePlayerCar(car(), 1.0f);
        EXPECT_NEAR(car().steer, releaseSteer[i], 1e-6f);
        EXPECT_NEAR(car().rearSlip, releaseSlip[i], 1e-6f);
    }
    // Near the centre the wheel snaps to exactly 0.
    car().steer = 0.03f;
    updatePlayerCar(car(), 1.0f);
    EXPECT_EQ(car().steer, 0.0f);
    car().steer = -0.035f;
    updatePlayerCar(car(), 1.0f);
    EXPECT_EQ(car().steer, 0.0f);

    keyDown[VkRight] = true;
    car().steer = -0.6f;
    updatePlayerCar(car(), 2.0f);
    EXPECT_FLOAT_EQ(car().steer, -0.6f);
    EXPECT_NEAR(car().rearSlip, 0.02f, 1e-6f);
}

// Released from full lock, the wheel comes back to exactly straight at every frame rate, for
// the player (keys up) and for a computer driver (waypoint straight ahead).
TEST_F(ControlsTest, ReleasedSteeringCentresExactlyAtAnyFrameRate) {
    for (float tick : {1.0f, 1.67f, 2.5f, 4.0f}) {
        for (float lock : {0.6f, -0.6f}) {
            SCOPED_TRACE(testing::Message() << "tick " << tick << " lock " << lock);
            SetUp();
            car().steer = lock;
            for (int frame = 0; frame < 100; ++frame) updatePlayerCar(car(), tick);
            EXPECT_EQ(car().steer, 0.0f);

            SetUp();
            car().carIndex = 1;
            car().waypointIndex = 1;
            place(neV3(0, 0, 0), neV3(10, 0, 0));
            car().steer = lock;
            for (int frame = 0; frame < 100; ++frame) {
                place(neV3(0, 0, 0), neV3(10, 0, 0));
                updateComputerCar(car(), tick);
            }
            EXPECT_EQ(car().steer, 0.0f);
        }
    }
}

TEST_F(ControlsTest, PlayerMouseSteering) {
    struct Case {
        const char* name;
        bool active;
        float mouse, steer;
        int key;
        float expected;
        bool activeAfter;
    };
    const Case cases[] = {
        {"follows left", true, 0.3f, 0.0f, 0, 0.02f, true},
        {"follows right", true, -0.3f, 0.0f, 0, -0.02f, true},
        {"settled: centres", true, 0.1f, 0.1f, 0, 0.08f, true},
        {"inactive is ignored", false, 0.3f, 0.1f, 0, 0.08f, false},
        {"left arrow takes over", true, -0.3f, 0.0f, VkLeft, 0.02f, false},
        {"right arrow takes over", true, 0.3f, 0.5f, VkRight, 0.48f, false},
        // Left is tested first: the mouse still pulls left until the wheel passes it.
        {"mouse left before right arrow", true, 0.3f, 0.0f, VkRight, 0.02f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        mouseSteerActive = c.active;
        mouseSteer = c.mouse;
        car().steer = c.steer;
        if (c.key) keyDown[c.key] = true;
        updatePlayerCar(car(), 1.0f);
        EXPECT_NEAR(car().steer, c.expected, 1e-6f) << c.name;
        EXPECT_EQ(mouseSteerActive, c.activeAfter) << c.name;
    }
}

TEST_F(ControlsTest, PlayerSpeedOverridesAndWheelSpin) {
    place(neV3(0, 0, 0), neV3(3, 0, 4));
    keyDown[VkUp] = true;
    car().throttle = 1.0f;
    driveDirection = 1;
    car().wheelSpin = 0;
    updatePlayerCar(car(), 1.0f);
    EXPECT_FLOAT_EQ(playerSpeed, 5.0f);
    EXPECT_NEAR(car().wheelSpin, -(5.0f * 1.1f + 1.04f), 1e-5f);

    // Reversing rolls the wheels the other way.
    keyDown[VkUp] = false;
    keyDown[VkDown] = true;
    car().throttle = -1.0f;
    car().wheelSpin = 0;
    updatePlayerCar(car(), 1.0f);
    EXPECT_NEAR(car().wheelSpin, 5.0f * 1.1f + 1.03f, 1e-5f);

    // The countdown holds the car: no controls, no motion.
    countdownActive = true;
    keyDown[VkDown] = false;
    keyDown[VkUp] = keyDown[VkLeft] = true;
    world.setAngularMomentum(neV3(0, 2, 0));
    updatePlayerCar(car(), 1.0f);
    EXPECT_EQ(car().throttle, 0.0f);
    EXPECT_EQ(car().steer, 0.0f);
    EXPECT_EQ(world.velocity().Dot(world.velocity()), 0.0f);
    EXPECT_EQ(world.angularMomentum().Dot(world.angularMomentum()), 0.0f);

    // After the finish the car rolls on slowly with straight wheels.
    countdownActive = false;
    raceFinished = true;
    updatePlayerCar(car(), 1.0f);
    EXPECT_EQ(car().throttle, 0.5f);
    EXPECT_EQ(car().steer, 0.0f);
}

class ComputerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        car().carIndex = 1;
        car().waypointIndex = 1;
        car().throttle = 0;
        car().steer = 0;
        car().rearSlip = 0;
        car().slowTime = car().stuckTime = 0;
        car().reversing = false;
    }
};

TEST_F(ComputerTest, StandingStillDoesNotSteerAndAccelerates) {
    // Waypoint 1 lies far to the side, but a car without motion has no heading.
    waypoints[1] = Waypoint{0, 0, -300, 0};
    place(neV3(0, 0, 0), neV3(0, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().steer, 0.0f);
    EXPECT_FLOAT_EQ(car().throttle, 0.25f);
}

TEST_F(ComputerTest, TargetSpeedAndSteering) {
    struct Case {
        const char* name;
        float angle;  // heading of the waypoint relative to the motion (+ toward -z)
        float speed, throttle, steer;
        float expectedThrottle, expectedSteer;
    };
    const Case cases[] = {
        {"straight on accelerates", 0.0f, 10, 1.0f, 0.0f, 1.25f, 0.0f},
        {"capped at 4.7", 0.0f, 10, 4.6f, 0.0f, 4.7f, 0.0f},
        {"too fast for 30", 0.0f, 31, 4.7f, 0.0f, 4.4f, 0.0f},
        {"sharp turn slows toward 3.5", 0.6f, 10, 4.7f, 0.0f, 4.4f, 0.02f},
        {"sharp turn right", -0.6f, 10, 0.6f, 0.0f, 0.3f, -0.02f},
        {"no lift below 0.5", 0.6f, 10, 0.4f, 0.0f, 0.4f, 0.02f},
        {"crawling through the turn", 0.6f, 3, 0.4f, 0.0f, 0.65f, 0.02f},
        {"gentle bend steers without slowing", 0.3f, 10, 1.0f, 0.59f, 1.25f, 0.6f},
        {"dead band centres exactly", 0.05f, 10, 1.0f, 0.01f, 1.25f, 0.0f},
        {"dead band", -0.05f, 10, 1.0f, 0.3f, 1.25f, 0.28f},
        {"full lock right", -0.2f, 10, 1.0f, -0.59f, 1.25f, -0.6f},
    };
    for (const Case& c : cases) {
        SetUp();
        // Waypoint 1 at 200 units along the wanted heading; the car moves along +x.
        waypoints[1] = Waypoint{200 * std::cos(c.angle), 0, -200 * std::sin(c.angle), 0};
        place(neV3(0, 0, 0), neV3(c.speed, 0, 0));
        car().throttle = c.throttle;
        car().steer = c.steer;
        updateComputerCar(car(), 1.0f);
        EXPECT_NEAR(car().throttle, c.expectedThrottle, 1e-5f) << c.name;
        EXPECT_NEAR(car().steer, c.expectedSteer, 1e-5f) << c.name;
    }
}

TEST_F(ComputerTest, WaypointReachedAndWrapped) {
    car().waypointIndex = 3;
    place(neV3(290, 5, 0), neV3(10, 0, 0));  // 10 units from waypoint 3 in 3D... and 5 up
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().waypointIndex, 4);

    car().waypointIndex = waypointCount - 1;
    place(neV3(100.0f * (waypointCount - 1) + 14.0f, 0, 0), neV3(10, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().waypointIndex, 0);

    car().waypointIndex = 2;
    place(neV3(200, 15.5f, 0), neV3(10, 0, 0));  // height counts: not reached
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().waypointIndex, 2);
}

TEST_F(ComputerTest, StuckCarIsReset) {
    neM3 start;
    start.SetIdentity();
    car().startRotation = start;
    neM3 tilted;
    tilted.RotateXYZ(neV3(3.0f, 0, 0));  // on its roof
    world.setRotation(tilted);
    place(neV3(50, 1, 7), neV3(0.1f, 0, 0));
    car().stuckTime = 1.495f;
    updateComputerCar(car(), 1.0f);
    EXPECT_NEAR(car().stuckTime, 1.505f, 1e-6f);  // not cleared by the reset
    EXPECT_NEAR(world.position()[1], 4.0f, 1e-5f);
    EXPECT_EQ(world.position()[0], 50.0f);
    EXPECT_NEAR(world.rotation()[1][1], 1.0f, 1e-6f);

    // Moving at 0.25 or faster clears the watch; the countdown holds it at 0.
    car().stuckTime = 1.0f;
    place(neV3(50, 1, 7), neV3(0.25f, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().stuckTime, 0.0f);
    car().stuckTime = 1.0f;
    countdownActive = true;
    place(neV3(50, 1, 7), neV3(0, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().stuckTime, 0.0f);
}

TEST_F(ComputerTest, ReversingManoeuvre) {
    place(neV3(0, 0, 0), neV3(1.0f, 0, 0));
    car().slowTime = 3.995f;
    updateComputerCar(car(), 1.0f);
    EXPECT_TRUE(car().reversing);
    EXPECT_NEAR(car().slowTime, 4.005f - 0.02f, 1e-5f);
    EXPECT_EQ(car().throttle, -5.0f);

    // Backing up at speed keeps the timer running down and the throttle at -5.
    place(neV3(0, 0, 0), neV3(-5.0f, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().throttle, -5.0f);
    EXPECT_NEAR(car().slowTime, 4.005f - 0.04f, 1e-5f);

    // The last frame: throttle 1.0, lowered once because the target is still -10.
    car().slowTime = 0.01f;
    updateComputerCar(car(), 1.0f);
    EXPECT_FALSE(car().reversing);
    EXPECT_NEAR(car().throttle, 0.7f, 1e-6f);

    // Fast again: the slow watch clears.
    car().slowTime = 2.0f;
    place(neV3(0, 0, 0), neV3(1.5f, 0, 0));
    updateComputerCar(car(), 1.0f);
    EXPECT_EQ(car().slowTime, 0.0f);

    // During the countdown a manoeuvre left from the last race runs out, and no new one starts.
    countdownActive = true;
    car().reversing = true;
    car().slowTime = 1.0f;
    updateComputerCar(car(), 1.0f);
    EXPECT_NEAR(car().slowTime, 0.98f, 1e-6f);
    EXPECT_EQ(car().throttle, 0.0f);
    car().reversing = false;
    car().slowTime = 3.999f;
    updateComputerCar(car(), 1.0f);
    EXPECT_FALSE(car().reversing);
    EXPECT_NEAR(car().slowTime, 3.999f, 1e-6f);
}

TEST_F(ComputerTest, ResetOnlyWhenSlow) {
    struct Case {
        float speed, factor;
        bool moved;
    };
    const Case cases[] = {{0.19f, 1.0f, true}, {0.2f, 1.0f, false}, {0.0f, 6.4f, true}};
    for (const Case& c : cases) {
        frameTimeFactor = c.factor;
        place(neV3(1, 2, 3), neV3(c.speed, 0, 0));
        resetCar(car());
        EXPECT_NEAR(world.position()[1], c.moved ? 5.0f : 2.0f, 1e-5f) << c.speed << " " << c.factor;
    }
}

TEST_F(ControlsTest, SpaceResetsOncePerPressUntilEveryLatchKeyIsUp) {
    carSlots[0].body = car().body;
    carSlots[0].carIndex = 0;
    gameState = Race;
    struct Pass {
        const char* keys;  // held during this pass
        float y;           // car height afterwards (each reset lifts it by 3)
        bool latch;
    };
    const Pass passes[] = {
        {" ", 4, true},    // press: reset
        {" ", 4, true},    // held: once per press
        {"K", 4, true},    // Space up, K held: still latched
        {" K", 4, true},
        {"", 4, false},    // everything up: re-armed
        {"A", 4, false},   // other keys do not hold the latch
        {" ", 7, true},
        {"Z", 7, true},
        {"U", 7, true},
        {"", 7, false},
    };
    place(neV3(0, 1, 0), neV3(0, 0, 0));
    bool latch = false;
    for (const Pass& pass : passes) {
        for (bool& k : keyDown) k = false;
        for (const char* c = pass.keys; *c; ++c) keyDown[static_cast<int>(*c)] = true;
        pollResetKey(latch);
        EXPECT_NEAR(world.position()[1], pass.y, 1e-5f) << '"' << pass.keys << '"';
        EXPECT_EQ(latch, pass.latch) << '"' << pass.keys << '"';
    }
    // No reset during the countdown, after the finish or outside the race.
    keyDown[VkSpace] = true;
    for (int blocked = 0; blocked < 3; ++blocked) {
        countdownActive = blocked == 0;
        raceFinished = blocked == 1;
        gameState = blocked == 2 ? PauseMenu : Race;
        latch = false;
        pollResetKey(latch);
        EXPECT_NEAR(world.position()[1], 7.0f, 1e-5f);
        EXPECT_FALSE(latch);  // a press held through the block acts once the race runs
    }
    carSlots[0].body = nullptr;
}

TEST_F(ControlsTest, FrontWheelDirectionFollowsBodyAndSteering) {
    struct Case {
        float yaw, steer;  // body turned about y; steering angle, radians
        float x, z;        // expected world direction (y stays 0)
    };
    const Case cases[] = {
        {0, 0, 1, 0},
        {0, 0.6f, std::cos(0.6f), -std::sin(0.6f)},  // positive steer turns toward -z
        {0, -0.3f, std::cos(0.3f), std::sin(0.3f)},
        {1.5707964f, 0, 0, -1},                        // a car facing -z
        {1.5707964f, 0.6f, -std::sin(0.6f), -std::cos(0.6f)},
    };
    for (const Case& c : cases) {
        neM3 rotation;
        rotation.RotateXYZ(neV3(0, c.yaw, 0));
        world.setRotation(rotation);
        car().steer = c.steer;
        car().wheelDrop[1] = 1.7f;  // the suspension does not turn the wheel
        const neV3 d = frontWheelDirectionOf(car());
        EXPECT_NEAR(d[0], c.x, 1e-5f) << c.yaw << " " << c.steer;
        EXPECT_NEAR(d[1], 0.0f, 1e-5f) << c.yaw << " " << c.steer;
        EXPECT_NEAR(d[2], c.z, 1e-5f) << c.yaw << " " << c.steer;
    }
}

// ---- Progress, laps, places ----

class ProgressTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // Checkpoints: waypoint 5 at (500, 0, 0), 10 at (1000, 0, 0), 0 at the origin.
        car().lap = 1;
        car().checkpoint = 5;
        car().progress = 0;
        raceLaps = 3;
        playerPlace = 4;
        lapClock = RaceClock{};
        bestLapClock = RaceClock{};
        for (int i = 0; i < RaceCarCount; ++i) standings[i] = {i, 0};
    }
};

TEST_F(ProgressTest, CheckpointsAndLapsOfAComputerCar) {
    struct Case {
        int lap, checkpoint;
        neV3 position;
        int expectedLap, expectedCheckpoint;
        float expectedProgress;
    };
    const Case cases[] = {
        {1, 5, {400, 0, 0}, 1, 5, 105000 + 1.0f},          // 100 away: not passed
        {1, 5, {490, 0, 0}, 1, 10, 110000 + 10.0f},        // passed: scores the next stage
        {1, 10, {1000, 30, 40}, 1, 10, 110000 + 2.0f},     // exactly 50 in 3D: not passed
        {1, 10, {1000, 30, 39}, 1, 0, 115000 + 100.0f / std::sqrt(2421.0f)},
        {1, 0, {20, 0, 0}, 2, 5, 205000 + 5.0f},
        {3, 0, {20, 0, 0}, 4, 5, 405000 + 5.0f},           // computer cars keep counting
        {2, 10, {1060, 0, 0}, 2, 10, 210000 + 100.0f / 60},
    };
    for (const Case& c : cases) {
        car().lap = c.lap;
        car().checkpoint = c.checkpoint;
        updateProgress(car(), c.position, false);
        EXPECT_EQ(car().lap, c.expectedLap);
        EXPECT_EQ(car().checkpoint, c.expectedCheckpoint);
        EXPECT_FLOAT_EQ(car().progress, c.expectedProgress);
    }
}

TEST_F(ProgressTest, PlayerLapsBestLapFinishAndFrozenResults) {
    // Standings as last sorted: the player second.
    standings[0] = {2, 0};
    standings[1] = {0, 0};
    standings[2] = {1, 0};
    standings[3] = {3, 0};
    updateProgress(car(), neV3(300, 0, 0), true);
    EXPECT_EQ(playerPlace, 4);  // only taken near a checkpoint
    updateProgress(car(), neV3(480, 0, 0), true);
    EXPECT_EQ(playerPlace, 2);
    EXPECT_EQ(car().checkpoint, 10);
    updateProgress(car(), neV3(1000, 0, 10), true);
    EXPECT_EQ(car().checkpoint, 0);

    // The first lap is always the best, though the best is still 0:00.00.
    lapClock = {0, 55, 20.0f};
    updateProgress(car(), neV3(10, 0, 0), true);
    EXPECT_EQ(car().lap, 2);
    EXPECT_EQ(car().checkpoint, 5);
    EXPECT_EQ(bestLapClock.seconds, 55);
    EXPECT_EQ(lapClock.seconds, 0);
    EXPECT_EQ(lapClock.hundredths, 0.0f);

    struct Lap {
        RaceClock time;
        RaceClock expectedBest;
    };
    const RaceClock best5520{0, 55, 20.0f};
    const Lap laps[] = {
        {{0, 56, 0.0f}, best5520},               // slower: the best stays
        {{0, 54, 99.0f}, {0, 54, 99.0f}},        // faster: replaces it
        // The same comparable value written differently: an equal lap replaces the best.
        {{0, 54, 120.0f}, {0, 54, 120.0f}},
    };
    for (const Lap& lap : laps) {
        car().lap = 2;
        car().checkpoint = 0;
        bestLapClock = best5520;
        lapClock = lap.time;
        updateProgress(car(), neV3(10, 0, 0), true);
        EXPECT_EQ(car().lap, 3);
        EXPECT_EQ(bestLapClock.seconds, lap.expectedBest.seconds);
        EXPECT_FLOAT_EQ(bestLapClock.hundredths, lap.expectedBest.hundredths);
    }

    // The finish: lap would become 4; it shows 3 and the race is over.
    car().lap = 3;
    car().checkpoint = 0;
    lapClock = {0, 57, 0.0f};
    standings[0] = {0, 0};
    standings[1] = {2, 0};
    updateProgress(car(), neV3(10, 0, 0), true);
    EXPECT_TRUE(raceFinished);
    EXPECT_EQ(car().lap, 3);
    EXPECT_EQ(car().checkpoint, 0);
    EXPECT_EQ(playerPlace, 1);
    const RaceClock best = bestLapClock;
    const float progress = car().progress;

    // Still on the line after the finish: nothing more is counted or taken.
    standings[0] = {2, 0};
    standings[1] = {1, 0};
    standings[3] = {0, 0};
    for (int frame = 0; frame < 3; ++frame) updateProgress(car(), neV3(5, 0, 0), true);
    EXPECT_EQ(car().lap, 3);
    EXPECT_EQ(playerPlace, 1);
    EXPECT_EQ(bestLapClock.seconds, best.seconds);
    EXPECT_EQ(bestLapClock.hundredths, best.hundredths);
    EXPECT_EQ(car().progress, progress);
}

}  // namespace
