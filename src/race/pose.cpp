// The race's pose at a tick, and the pose between two ticks.
#include <cmath>

#include "race/race.h"

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

neV3 mix(const neV3& a, const neV3& b, float t) { return a + (b - a) * t; }

// Columns blended, then Gram-Schmidt: x kept in direction, y made square to it, z = x cross y.
// Between two ticks a body turns a few degrees at most, so this stays within a hair of the
// true rotation between them.
neM3 mix(const neM3& a, const neM3& b, float t) {
    neV3 x = mix(a[0], b[0], t), y = mix(a[1], b[1], t);
    x.Normalize();
    y.RemoveComponent(x);
    y.Normalize();
    neM3 r;
    if (x.Length() == 0 || y.Length() == 0) return t < 0.5f ? a : b;
    r[0] = x;
    r[1] = y;
    r[2] = x.Cross(y);
    return r;
}

neT3 mix(const neT3& a, const neT3& b, float t) {
    neT3 r;
    r.rot = mix(a.rot, b.rot, t);
    r.pos = mix(a.pos, b.pos, t);
    return r;
}

// Degrees, the short way round.
float mixDegrees(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return a + d * t;
}

}  // namespace

CarPose carPose(const CarSlot& car) {
    CarPose p;
    p.present = car.body != nullptr;
    if (p.present) p.body = car.body->GetTransform();
    p.steer = car.steer;
    p.wheelSpin = car.wheelSpin;
    for (int w = 0; w < WheelCount; ++w) p.wheelDrop[w] = car.wheelDrop[w];
    return p;
}

RacePose racePose(const RaceState& race, const RaceCarry& carry) {
    RacePose pose;
    for (int i = 0; i < RaceCarCount; ++i) pose.cars[i] = carPose(race.cars[i]);
    for (int i = 0; i < MaxPlacedObjects; ++i) {
        const neRigidBody* box = race.world.boxBodies[i];
        if (!box) continue;
        pose.cratePresent[i] = true;
        pose.crates[i] = box->GetTransform();
    }
    pose.view = race.camera.view;
    pose.eye = carry.cameraPosition;
    return pose;
}

CarPose blendCarPoses(const CarPose& from, const CarPose& to, float t) {
    if (t >= 1 || !from.present || !to.present) return to;
    CarPose p = to;
    p.body = mix(from.body, to.body, t);
    p.steer = mix(from.steer, to.steer, t);
    p.wheelSpin = mixDegrees(from.wheelSpin, to.wheelSpin, t);
    for (int w = 0; w < WheelCount; ++w) p.wheelDrop[w] = mix(from.wheelDrop[w], to.wheelDrop[w], t);
    return p;
}

RacePose blendPoses(const RacePose& from, const RacePose& to, float t) {
    // The ends exactly: a frame at a tick draws that tick as it stands.
    if (t >= 1) return to;
    RacePose pose = to;
    for (int i = 0; i < RaceCarCount; ++i) pose.cars[i] = blendCarPoses(from.cars[i], to.cars[i], t);
    for (int i = 0; i < MaxPlacedObjects; ++i) {
        if (from.cratePresent[i] && pose.cratePresent[i])
            pose.crates[i] = mix(from.crates[i], pose.crates[i], t);
    }
    pose.view.eye = mix(from.view.eye, to.view.eye, t);
    pose.view.centre = mix(from.view.centre, to.view.centre, t);
    pose.eye = mix(from.eye, to.eye, t);
    return pose;
}
