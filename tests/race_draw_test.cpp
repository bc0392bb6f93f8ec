// Placement of the drawn wheels, the steering wheel and the body model matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics.h"
#include "race/race.h"
#include "render/scene.h"

namespace {

constexpr float Pi = 3.14159265f;

void expectVector(const neV3& actual, float x, float y, float z, const char* what) {
    EXPECT_NEAR(actual[0], x, 1e-4f) << what;
    EXPECT_NEAR(actual[1], y, 1e-4f) << what;
    EXPECT_NEAR(actual[2], z, 1e-4f) << what;
}

TEST(ModelMatrix, ColumnsOfTheRotationThenThePosition) {
    neT3 t;
    t.rot.RotateXYZ(neV3(0.3f, -1.1f, 2.0f));
    t.pos = neV3(4, -5, 6);
    float m[16];
    modelMatrix(t, m);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[7], 0.0f);
    EXPECT_EQ(m[11], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
    // OpenGL's column-major product with a point gives the transform of that point.
    const neV3 p(1.5f, -2, 0.25f);
    const neV3 expected = t * p;
    for (int row = 0; row < 3; ++row) {
        float v = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
        EXPECT_NEAR(v, expected[row], 1e-5f);
    }
}

TEST(WheelPlacement, MountsDropAndSteering) {
    CarSlot car;
    car.wheelDrop[0] = 1.9f;   // in the air
    car.wheelDrop[1] = 1.45f;  // fully compressed
    car.wheelDrop[2] = 1.6f;
    car.wheelDrop[3] = 1.7f;
    car.steer = 0.6f;
    car.wheelSpin = 0;
    struct Case {
        float x, y, z;
    };
    // Drawing order: rear +z, rear -z, front +z, front -z.
    const Case centres[] = {{-2.0f, -0.9f, 1.4f}, {-2.0f, -1.0f, -1.4f},
                            {2.6f, -1.2f, 1.4f}, {2.6f, -0.75f, -1.4f}};
    for (int order = 0; order < DrawnWheelCount; ++order) {
        const neT3 t = wheelTransform(carPose(car), order);
        expectVector(t.pos, centres[order].x, centres[order].y, centres[order].z, "centre");
    }
    // steer 0.6 turns the front wheels by 34.39 degrees toward -z; the rear ones stay straight.
    const float front = 0.6f * 57.324f * Pi / 180.0f;
    EXPECT_NEAR(0.6f * 57.324f, 34.39f, 0.01f);
    expectVector(wheelTransform(carPose(car), 2).rot[0], std::cos(front), 0, -std::sin(front), "front");
    expectVector(wheelTransform(carPose(car), 0).rot[0], 1, 0, 0, "rear");
    // The -z side is turned over: its model's up axis points down, its forward stays.
    expectVector(wheelTransform(carPose(car), 1).rot[1], 0, -1, 0, "rear -z");
    expectVector(wheelTransform(carPose(car), 3).rot[0], std::cos(front), 0, -std::sin(front), "front -z");
    expectVector(wheelTransform(carPose(car), 3).rot[1], 0, -1, 0, "front -z");

    // Rolling turns the wheel about its axle (car z), after the steering.
    car.steer = 0;
    car.wheelSpin = -90.0f;
    expectVector(wheelTransform(carPose(car), 2).rot[0], 0, -1, 0, "rolled");
    expectVector(wheelTransform(carPose(car), 2).rot[2], 0, 0, 1, "axle");
}

TEST(WheelPlacement, SteeringWheelTurnsTheOtherWay) {
    const neT3 straight = steeringWheelTransform(0);
    expectVector(straight.pos, 1.6f, 2.6f, -1.15f, "hub");
    // Column tilted 28 degrees about z.
    const float tilt = -28.0f * Pi / 180.0f;
    expectVector(straight.rot[0], std::cos(tilt), std::sin(tilt), 0, "column");
    // steer 0.6: 72 degrees about the wheel's own axis, opposite to the steering sense.
    const neT3 turned = steeringWheelTransform(0.6f);
    const neM3 own = straight.rot.Transpose() * turned.rot;
    const float angle = -72.0f * Pi / 180.0f;
    expectVector(own[0], 1, 0, 0, "axis");
    expectVector(own[1], 0, std::cos(angle), std::sin(angle), "spoke");
}

}  // namespace
