// The chase camera's aim, turn and height, its recovery after a spin, and the engine pitch
// rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "race/race.h"
#include "app/race_sound.h"

namespace {

constexpr float DegreesPerRadian = 57.29578f;

// A car on level ground at `position`, facing `forward`, moving with `velocity`.
ChaseTarget carAt(const neV3& position, const neV3& velocity, const neV3& forward = {1, 0, 0},
                  float yawRate = 0) {
    ChaseTarget car;
    car.position = position;
    car.velocity = velocity;
    car.forward = forward;
    car.yawRate = yawRate;
    return car;
}

// The eye's horizontal distance from the car, and how far round from straight behind the
// car's heading it stands, degrees.
float eyeDistance(const ChaseView& view, const neV3& car) {
    return std::hypot(view.eye[0] - car[0], view.eye[2] - car[2]);
}
float eyeOffTail(const ChaseView& view, const neV3& car, const neV3& forward) {
    const float dx = car[0] - view.eye[0], dz = car[2] - view.eye[2];
    const float across = dx * forward[2] - dz * forward[0];
    const float along = dx * forward[0] + dz * forward[2];
    return std::fabs(std::atan2(across, along)) * DegreesPerRadian;
}

// A race's camera and the carried height, under the names the tests use.
class ChaseCamera : public ::testing::Test {
protected:
    void startCamera() {
        camera = ::ChaseCamera{};
        carry = RaceCarry{};
    }
    ChaseView stepChaseCamera(const ChaseTarget& car, float tick = 1.0f) {
        return ::stepChaseCamera(camera, carry, car, tick);
    }
    float dirAngle() const { return std::atan2(cameraDirZ, cameraDirX) * DegreesPerRadian; }
    float reach() const { return std::hypot(cameraDirX, cameraDirZ); }

    ::ChaseCamera camera;
    RaceCarry carry;
    float& cameraAimX = camera.cameraAimX;
    float& cameraAimZ = camera.cameraAimZ;
    float& cameraDirX = camera.cameraDirX;
    float& cameraDirZ = camera.cameraDirZ;
    float& cameraHeight = carry.cameraHeight;
    neV3& cameraPosition = carry.cameraPosition;
};

TEST_F(ChaseCamera, StartsFarOffAndSweepsIn) {
    startCamera();
    const neV3 car(0, 2.7f, -204);
    ChaseView view = stepChaseCamera(carAt(car, {0, 0, 0}));
    // The eye starts about 125 units from the car, ahead of it along +x, looking back at it.
    EXPECT_NEAR(eyeDistance(view, car), 125.0f, 1.0f);
    EXPECT_GT(view.eye[0] - car[0], 110.0f);
    EXPECT_NEAR(cameraPosition[1], car[1] + 5.0f, 1e-6f);
    float nearest = eyeDistance(view, car);
    for (int tick = 0; tick < 3000; ++tick) {
        view = stepChaseCamera(carAt(car, {0, 0, 0}));
        nearest = std::min(nearest, eyeDistance(view, car));
    }
    // Settled 12 units behind the car, looking along +x, and never nearer on the way.
    EXPECT_NEAR(cameraDirX, 1.0f, 1e-3f);
    EXPECT_NEAR(cameraDirZ, 0.0f, 1e-3f);
    EXPECT_GT(nearest, 11.99f);
    EXPECT_NEAR(cameraHeight, car[1] + 5.0f, 0.0351f);
    EXPECT_NEAR(view.centre[0], car[0] + 15 * cameraDirX, 1e-4f);
    EXPECT_EQ(view.centre[1], car[1]);
}

// The direction turns by angle at its full length; the height eases with a dead band.
TEST_F(ChaseCamera, TurnAndHeightRates) {
    struct Case {
        const char* name;
        float fromDegrees, aimDegrees;  // the view's direction and the car's motion
        float height, carY;
        float tick;
        float expectedDegrees, expectedHeight;
    };
    const Case cases[] = {
        {"turns 3 % of the angle", 90, 0, 5.0f, 0.0f, 1.0f, 90 * 0.97f, 5.0f},
        {"scaled by the tick", 90, 0, 5.0f, 0.0f, 2.0f, 90 * 0.94f, 5.0f},
        {"the other way round", -120, 0, 5.0f, 0.0f, 1.0f, -120 * 0.97f, 5.0f},
        {"the short way, across the back", 170, -170, 5.0f, 0.0f, 1.0f, 170 + 20 * 0.03f, 5.0f},
        {"height rises", 0, 0, 5.0f, 10.0f, 1.0f, 0, 5.0f + 0.3f},
        {"height within 0.035 stays", 0, 0, 5.0f, 0.03f, 1.0f, 0, 5.0f},
    };
    for (const Case& c : cases) {
        startCamera();
        cameraDirX = std::cos(c.fromDegrees / DegreesPerRadian);
        cameraDirZ = std::sin(c.fromDegrees / DegreesPerRadian);
        cameraHeight = c.height;
        const neV3 motion(std::cos(c.aimDegrees / DegreesPerRadian), 0,
                          std::sin(c.aimDegrees / DegreesPerRadian));
        ChaseView view = stepChaseCamera(carAt({0, c.carY, 0}, motion * 10, motion), c.tick);
        float degrees = dirAngle();
        if (degrees < 0 && c.expectedDegrees > 0) degrees += 360;
        EXPECT_NEAR(degrees, c.expectedDegrees, 1e-3f) << c.name;
        EXPECT_NEAR(reach(), 1.0f, 1e-5f) << c.name;
        EXPECT_NEAR(cameraHeight, c.expectedHeight, 1e-5f) << c.name;
        // The view and the published position follow the values of this tick.
        EXPECT_NEAR(view.eye[0], -12 * cameraDirX, 1e-5f) << c.name;
        EXPECT_EQ(view.eye[1], cameraHeight) << c.name;
        EXPECT_NEAR(cameraPosition[1], c.carY + 5.0f, 1e-5f) << c.name;
    }
}

TEST_F(ChaseCamera, AimFollowsForwardMotionElseTheHeadingOfACarThatIsNotSpinning) {
    const neV3 plusZ(0, 0, 1), minusX(-1, 0, 0);
    struct Case {
        const char* name;
        neV3 velocity, forward;
        float yawRate;
        float aimX, aimZ;
    };
    const Case cases[] = {
        {"driving forward: along the motion", {3, 5, 4}, {1, 0, 0}, 0, 0.6f, 0.8f},
        {"sliding wide: along the motion", {0, 0, -2}, {0.6f, 0, -0.8f}, 1.0f, 0, -1},
        {"standing: the heading", {0, 0, 0}, plusZ, 0, 0, 1},
        {"exactly 1 unit/s: the heading", {0.6f, 0, 0.8f}, minusX, 0, -1, 0},
        {"reversing: the heading", {-8, 0, 0}, {1, 0, 0}, 0, 1, 0},
        {"sliding backward out of a spin: the heading", {9, 0, 1}, minusX, 1.4f, -1, 0},
        {"still spinning: kept", {9, 0, 1}, minusX, -1.6f, 0.3f, 0.4f},
        {"spinning on the spot: kept", {0, 0, 0}, plusZ, 3.0f, 0.3f, 0.4f},
        {"nose straight down: kept", {0, -20, 0.5f}, {0.1f, -0.99f, 0}, 0, 0.3f, 0.4f},
        {"on its roof: the heading", {0, 0, 0}, {0, 0.1f, -0.99f}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        startCamera();
        cameraAimX = 0.3f;
        cameraAimZ = 0.4f;
        stepChaseCamera(carAt({0, 0, 0}, c.velocity, c.forward, c.yawRate));
        EXPECT_NEAR(cameraAimX, c.aimX, 1e-6f) << c.name;
        EXPECT_NEAR(cameraAimZ, c.aimZ, 1e-6f) << c.name;
    }
}

// After a spin the view comes round behind the car within a second of the car settling, and
// swinging round it never passes over the car: the eye stays 12 units off.
TEST_F(ChaseCamera, RecoversBehindTheCarAfterASpin) {
    struct Case {
        const char* name;
        float settledDegrees;  // the car's heading once the spin is over; it came along +x
        float driveOff;        // speed it then drives off with along that heading
    };
    const Case cases[] = {
        {"drives off the way it came", 180, 12},
        {"stops across the road", 90, 0},
        {"drives off across the road", -100, 8},
    };
    for (const Case& c : cases) {
        startCamera();
        cameraDirX = 1, cameraDirZ = 0;
        neV3 position(0, 1, 0);
        // Half a second sliding on along +x while the body turns round, then still.
        const float spin = c.settledDegrees / DegreesPerRadian / 0.5f;
        float heading = 0;
        ChaseView view;
        float nearest = 1e9f;
        for (int tick = 0; tick < 50; ++tick) {
            heading += spin * 0.01f;
            const neV3 forward(std::cos(heading), 0, std::sin(heading));
            view = stepChaseCamera(carAt(position, {10, 0, 0}, forward, spin));
            nearest = std::min(nearest, eyeDistance(view, position));
            position[0] += 0.1f;
        }
        // Then a second at rest or driving off along the heading.
        const neV3 forward(std::cos(heading), 0, std::sin(heading));
        float offTail = 180;
        for (int tick = 0; tick < 100; ++tick) {
            view = stepChaseCamera(carAt(position, forward * c.driveOff, forward));
            nearest = std::min(nearest, eyeDistance(view, position));
            offTail = eyeOffTail(view, position, forward);
            position += forward * (c.driveOff * 0.01f);
        }
        EXPECT_GT(nearest, 11.99f) << c.name;
        EXPECT_LT(offTail, 10.0f) << c.name;
    }
}

TEST(EnginePitch, AppliedOnlyInsideItsRange) {
    struct Case {
        float speed;
        bool applied;
        float pitch;
    };
    const Case cases[] = {
        {0.0f, false, 0}, {-1.0f, false, 0}, {0.1f, true, 0.705f}, {10.0f, true, 1.2f},
        {23.9f, true, 1.895f}, {24.0f, false, 0}, {40.0f, false, 0},
    };
    for (const Case& c : cases) {
        float pitch = -1.0f;
        EXPECT_EQ(enginePitch(c.speed, pitch), c.applied) << c.speed;
        if (c.applied) EXPECT_NEAR(pitch, c.pitch, 1e-5f) << c.speed;
        else EXPECT_EQ(pitch, -1.0f) << c.speed;
    }
}

}  // namespace
