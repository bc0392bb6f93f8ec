// The chase camera's aim, smoothing and dead bands, and the engine pitch rule.
#include <gtest/gtest.h>

#include "race/race.h"
#include "app/race_sound.h"

namespace {

// A race's camera and the carried height, under the names the tests use.
class ChaseCamera : public ::testing::Test {
protected:
    void startCamera() {
        camera = ::ChaseCamera{};
        carry = RaceCarry{};
    }
    ChaseView stepChaseCamera(const neV3& position, const neV3& velocity, float tick) {
        return ::stepChaseCamera(camera, carry, position, velocity, tick);
    }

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
    ChaseView view = stepChaseCamera(car, neV3(0, 0, 0), 1.0f);
    // The eye starts about 120 units along +x and 36 along +z from the car.
    EXPECT_NEAR(view.eye[0] - car[0], 120.0f - 12 * 0.006f * 11.0f, 1e-3f);
    EXPECT_NEAR(view.eye[2] - car[2], 36.0f - 12 * 0.006f * 3.0f, 1e-3f);
    EXPECT_NEAR(cameraPosition[1], car[1] + 5.0f, 1e-6f);
    for (int frame = 0; frame < 3000; ++frame) view = stepChaseCamera(car, neV3(0, 0, 0), 1.0f);
    // Settled within the dead band behind the car, looking along +x.
    EXPECT_NEAR(cameraDirX, 1.0f, 0.0101f);
    EXPECT_NEAR(cameraDirZ, 0.0f, 0.0101f);
    EXPECT_NEAR(cameraHeight, car[1] + 5.0f, 0.0351f);
    EXPECT_NEAR(view.centre[0], car[0] + 15 * cameraDirX, 1e-4f);
    EXPECT_EQ(view.centre[1], car[1]);
}

TEST_F(ChaseCamera, SmoothingRatesAndDeadBands) {
    struct Case {
        const char* name;
        float dirX, aimVelocityX, aimVelocityZ;  // velocity gives the aim
        float height, carY;
        float tick;
        float expectedDirX, expectedHeight;
    };
    const Case cases[] = {
        {"eases toward the aim", 0.0f, 10, 0, 5.0f, 0.0f, 1.0f, 0.006f, 5.0f},
        {"scaled by the tick", 0.0f, 10, 0, 5.0f, 0.0f, 2.0f, 0.012f, 5.0f},
        {"eases down", 1.0f, -10, 0, 5.0f, 0.0f, 1.0f, 1.0f - 0.012f, 5.0f},
        {"inside the dead band", 0.995f, 10, 0, 5.0f, 0.0f, 1.0f, 0.995f, 5.0f},
        {"exactly on the dead band", 0.99f, 10, 0, 5.0f, 0.0f, 1.0f, 0.99f, 5.0f},
        {"height rises", 0.0f, 10, 0, 5.0f, 10.0f, 1.0f, 0.006f, 5.0f + 0.3f},
        {"height within 0.035 stays", 0.0f, 10, 0, 5.0f, 0.03f, 1.0f, 0.006f, 5.0f},
    };
    for (const Case& c : cases) {
        startCamera();
        cameraDirX = c.dirX;
        cameraDirZ = 0.0f;
        cameraHeight = c.height;
        ChaseView view =
            stepChaseCamera(neV3(0, c.carY, 0), neV3(c.aimVelocityX, 0, c.aimVelocityZ), c.tick);
        EXPECT_NEAR(cameraDirX, c.expectedDirX, 1e-6f) << c.name;
        EXPECT_NEAR(cameraHeight, c.expectedHeight, 1e-5f) << c.name;
        // The view and the published position follow the values of this frame.
        EXPECT_NEAR(view.eye[0], -12 * cameraDirX, 1e-5f) << c.name;
        EXPECT_EQ(view.eye[1], cameraHeight) << c.name;
        EXPECT_NEAR(cameraPosition[1], c.carY + 5.0f, 1e-5f) << c.name;
    }
}

TEST_F(ChaseCamera, AimFollowsOnlyHorizontalMotionAboveOne) {
    struct Case {
        neV3 velocity;
        float aimX, aimZ;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.3f, 0.4f},        // standing still keeps the last aim
        {{0.6f, 0, 0.8f}, 0.3f, 0.4f},  // horizontal speed exactly 1: kept
        {{0, -20, 0.5f}, 0.3f, 0.4f},   // falling straight down: kept
        {{0, 0, -2}, 0.0f, -1.0f},
        {{3, 4, 0}, 0.6f, 0.0f},        // the aim uses the three-dimensional direction
    };
    for (const Case& c : cases) {
        startCamera();
        cameraAimX = 0.3f;
        cameraAimZ = 0.4f;
        stepChaseCamera(neV3(0, 0, 0), c.velocity, 1.0f);
        EXPECT_NEAR(cameraAimX, c.aimX, 1e-6f);
        EXPECT_NEAR(cameraAimZ, c.aimZ, 1e-6f);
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
