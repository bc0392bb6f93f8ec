// The vehicle controller: each sub-step turns a car's four wheel rays and its commands into
// one force and one torque on its body, and hard knocks into a throttle cut and an impact
// recorded for the race (which sounds it and raises smoke).
#include <algorithm>
#include <cmath>

#include "common/check.h"
#include "physics/physics.h"

namespace {

constexpr float FrontSpring = 16.0f;  // wheels 0 and 1
constexpr float RearSpring = 30.0f;   // wheels 2 and 3
constexpr float Damping = 3.5f;
constexpr float SuspensionTorqueFactor = 1.8f;
constexpr float SideGrip = 2.0f;
constexpr float Drag = 0.5f;
constexpr float KnockThreshold = 4.5f;  // length of the body's angular momentum
constexpr float ThrottleCut = 2.0f;
constexpr float ImpactTimerGain = 0.15f;
constexpr float CrashSoundTimerGain = 0.01f;

bool isRear(int wheel) { return wheel >= 2; }

// Crash band 1..4 for an angular momentum length, 0 for none.
int crashBand(float m) {
    if (m > 8 && m <= 11) return 1;
    if (m > 11 && m <= 14) return 2;
    if (m > 14 && m <= 20) return 3;
    if (m > 20 && m <= 100) return 4;
    return 0;
}

}  // namespace

void CarSlot::applyCarForces(neRigidBodyController* controller) {
    const neT3 transform = body->GetTransform();
    const neV3 forward = transform.rot[0];
    const neV3 position = body->GetPos();
    const bool player = carIndex == 0;
    // The player's car has its own suspension tuning; computer cars use the plain values.
    const float damping = Damping * (player ? handling.dampingScale : 1.0f);
    const float torqueFactor = SuspensionTorqueFactor * (player ? handling.torqueScale : 1.0f);

    neV3 force, torque;
    neV3 contact[WheelCount];
    body->BeginIterateSensor();
    int wheel = 0;
    for (neSensor* sensor = body->GetNextSensor(); sensor && wheel < WheelCount;
         sensor = body->GetNextSensor(), ++wheel) {
        contact[wheel] = sensor->GetDetectContactPoint();
        const float depth = sensor->GetDetectDepth();
        wheelDrop[wheel] = std::max(SensorLength - depth, MinWheelDrop);
        wheelInWater[wheel] = depth > 0 && !sensor->GetDetectRigidBody() &&
                              sensor->GetDetectMaterial() == WaterMaterial;
        if (depth == 0) continue;

        // A wheel in water drags the car through its centre against the horizontal motion
        // (through the centre, so that running into a lake slows the car without tipping it).
        if (wheelInWater[wheel]) {
            neV3 wading = body->GetVelocity();
            wading[1] = 0;
            force += wading * -WaterDrag;
        }

        const neV3 normal = sensor->GetDetectNormal();
        const neV3 down = transform.rot * sensor->GetLineUnitVector();
        const neV3 lever = transform * sensor->GetLinePos() - position;

        // The wheel's rolling direction in the ground plane (zero when the wheel stands on
        // its rim against the ground).
        neV3 rolling = isRear(wheel) ? forward : frontWheelDirection;
        rolling.RemoveComponent(normal);
        rolling.Normalize();

        // Spring and damper along the ray, their torque scaled by the suspension factor. A
        // free-rolling wheel passes no force along its rolling direction, so that part of a
        // pitched ray's push is dropped: otherwise a parked car rolls off by itself.
        const float stiffness = isRear(wheel) ? RearSpring : FrontSpring;
        neV3 f = down * depth * -stiffness;
        f.RemoveComponent(rolling);
        force += f;
        torque += lever.Cross(f) * torqueFactor;
        const float closing = body->GetVelocityAtPoint(lever).Dot(down);
        f = down * -closing * damping;
        f.RemoveComponent(rolling);
        force += f;
        torque += lever.Cross(f) * torqueFactor;

        // Side grip: a fixed horizontal force against the contact point's sliding velocity
        // across the ground and across the rolling direction (taken in the ground plane, so a
        // pitched body leaves no forward residue).
        const neV3 contactLever = contact[wheel] - position;
        neV3 slide = body->GetVelocityAtPoint(contactLever);
        slide.RemoveComponent(normal);
        slide.RemoveComponent(rolling);
        f = slide.Normalize() * -SideGrip;
        if (isRear(wheel)) f *= 1.0f - rearSlip;
        f[1] = 0;
        force += f;
        torque += contactLever.Cross(f);

        // Rear-wheel drive; a negative throttle brakes or reverses.
        if (isRear(wheel)) {
            f = forward * throttle;
            force += f;
            torque += contactLever.Cross(f);
        }
    }
    BRUMVALE_CHECK(wheel == WheelCount, "a car body carries one sensor per wheel");
    // Drag acts on the forward/backward speed only.
    force += forward * (body->GetVelocity().Dot(forward) * -Drag);

    controller->SetControllerForce(force);
    controller->SetControllerTorque(torque);

    const float knock = body->GetAngularMomentum().Length();
    if (knock > KnockThreshold && impactTimer > 1.0f) {
        impactTimer -= 1.0f;
        BRUMVALE_CHECK(world->impactCount < MaxImpacts, "one knock per car and sub-step");
        Impact& impact = world->impacts[world->impactCount++];
        impact.carIndex = carIndex;
        impact.position = position;
        impact.velocity = body->GetVelocity();
        for (int w = 0; w < WheelCount; ++w) impact.contact[w] = contact[w];
        impact.crashBand = 0;
        const int band = crashBand(knock);
        if (band != 0 && crashSoundTimer > 1.0f) {
            crashSoundTimer = 0;
            if (band == 3) throttle = std::max(throttle - ThrottleCut, 0.0f);
            if (band == 4) throttle = 0;
            impact.crashBand = band;
        }
    }
    // The knock gate opens at most one call ahead: credit saved up over a calm stretch would
    // otherwise fire the effects on every call of the next crash.
    const float impactGain = ImpactTimerGain * world->stepTick;
    impactTimer = std::min(impactTimer + impactGain, 1.0f + impactGain);
    crashSoundTimer += CrashSoundTimerGain * world->stepTick;
}
