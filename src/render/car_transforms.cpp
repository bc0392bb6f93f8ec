#include "render/scene.h"

namespace {

constexpr float DegreesToRadians = 3.14159265f / 180.0f;

neT3 translation(float x, float y, float z) {
    neT3 t;
    t.SetIdentity();
    t.pos = neV3(x, y, z);
    return t;
}

// A rotation by `degrees` about one axis (0 x, 1 y, 2 z), as glRotatef turns it.
neT3 rotation(float degrees, int axis) {
    neV3 angles(0, 0, 0);
    angles[axis] = degrees * DegreesToRadians;
    neT3 t;
    t.SetIdentity();
    t.rot.RotateXYZ(angles);
    return t;
}

struct WheelPlacement {
    int drop;         // wheelDrop index (sensor order)
    float x, z;       // car space
    bool steered;     // front wheel
    bool turnedOver;  // the -z side shows the model's other face outward
};
constexpr WheelPlacement wheelPlacements[DrawnWheelCount] = {
    {2, -2.0f, 1.4f, false, false},
    {3, -2.0f, -1.4f, false, true},
    {0, 2.6f, 1.4f, true, false},
    {1, 2.6f, -1.4f, true, true},
};

}  // namespace

void modelMatrix(const neT3& transform, float out[16]) {
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) out[column * 4 + row] = transform.rot[column][row];
        out[column * 4 + 3] = 0;
    }
    for (int row = 0; row < 3; ++row) out[12 + row] = transform.pos[row];
    out[15] = 1;
}

neT3 wheelTransform(const CarPose& car, int order) {
    const WheelPlacement& w = wheelPlacements[order];
    neT3 t = translation(w.x, 0.7f - car.wheelDrop[w.drop], w.z);
    // 57.324 degrees per radian, as the wheels have always been turned.
    if (w.steered) t = t * rotation(car.steer * 57.324f, 1);
    t = t * rotation(car.wheelSpin, 2);
    if (w.turnedOver) t = t * rotation(-180.0f, 0);
    return t;
}

neT3 steeringWheelTransform(float steer) {
    return translation(1.6f, 2.6f, -1.15f) * rotation(-28.0f, 2) * rotation(-steer * 120.0f, 0);
}
