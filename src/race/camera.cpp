// The chase camera.
#include <cmath>

#include "race/race.h"

namespace {

// Above this horizontal speed (units per world second), moving forward, the aim follows the
// car's motion: a car sliding through a bend is watched along its path.
constexpr float MotionAimSpeed = 1.0f;
// Otherwise (standing, reversing, sliding backward) the aim is the car's heading, once the
// car turns slower than this about +y (radians per world second). A car still spinning keeps
// the aim it had, so the view does not whirl with it.
constexpr float SpinYawRate = 1.5f;
// A heading this close to vertical (its horizontal length below) is no direction to look in.
constexpr float LeastHorizontalHeading = 0.2f;
// Share of the angle between the view's direction and the aim turned per tick: a view half
// way round settles within about a second.
constexpr float TurnRate = 0.03f;
// Share of the reach's excess over 1 taken back per tick: the opening sweep from far off.
constexpr float ReachRate = 0.006f;
constexpr float Pi = 3.14159265f;

// Eases `current` toward `aim` by `rate` of the gap per tick; gaps within `deadBand` stay.
void ease(float& current, float aim, float rate, float deadBand, float tick) {
    const float gap = std::fabs(aim - current);
    if (aim - current > deadBand) {
        current += rate * gap * tick;
    } else if (current - aim > deadBand) {
        current -= rate * gap * tick;
    }
}

// Points the aim (a horizontal unit direction) where the view should come round to; leaves
// it while the car spins or stands on its nose.
void updateAim(const ChaseTarget& car, float& aimX, float& aimZ) {
    const neV3& v = car.velocity;
    const neV3& f = car.forward;
    const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (speed > MotionAimSpeed && v[0] * f[0] + v[2] * f[2] > 0) {
        aimX = v[0] / speed;
        aimZ = v[2] / speed;
        return;
    }
    const float heading = std::sqrt(f[0] * f[0] + f[2] * f[2]);
    if (std::fabs(car.yawRate) >= SpinYawRate || heading < LeastHorizontalHeading) return;
    aimX = f[0] / heading;
    aimZ = f[2] / heading;
}

}  // namespace

ChaseView stepChaseCamera(ChaseCamera& camera, RaceCarry& carry, const ChaseTarget& car,
                          float tick) {
    updateAim(car, camera.cameraAimX, camera.cameraAimZ);

    // The direction turns round toward the aim at its full reach, never through the car: its
    // angle and its length ease apart.
    float reach = std::sqrt(camera.cameraDirX * camera.cameraDirX +
                            camera.cameraDirZ * camera.cameraDirZ);
    float angle = std::atan2(camera.cameraDirZ, camera.cameraDirX);
    if (reach < 1.0f) reach = 1.0f;  // only a caller's setting is shorter; it stands at 1
    float gap = std::atan2(camera.cameraAimZ, camera.cameraAimX) - angle;
    if (gap > Pi) gap -= 2 * Pi;
    if (gap < -Pi) gap += 2 * Pi;
    angle += gap * std::fmin(TurnRate * tick, 1.0f);
    reach -= (reach - 1.0f) * std::fmin(ReachRate * tick, 1.0f);
    camera.cameraDirX = reach * std::cos(angle);
    camera.cameraDirZ = reach * std::sin(angle);

    const neV3& position = car.position;
    carry.cameraHeightAim = position[1] + 5.0f;
    ease(carry.cameraHeight, carry.cameraHeightAim, 0.03f, 0.035f, tick);
    ChaseView view;
    view.eye = neV3(position[0] - 12 * camera.cameraDirX, carry.cameraHeight,
                    position[2] - 12 * camera.cameraDirZ);
    view.centre = neV3(position[0] + 15 * camera.cameraDirX, position[1],
                       position[2] + 15 * camera.cameraDirZ);
    // The listener and the scenery use the unsmoothed height.
    carry.cameraPosition = neV3(view.eye[0], position[1] + 5.0f, view.eye[2]);
    return view;
}

ChaseTarget chaseTargetOf(const neRigidBody& body) {
    ChaseTarget car;
    car.position = body.GetPos();
    car.velocity = body.GetVelocity();
    car.forward = body.GetRotationM3()[0];
    car.yawRate = body.GetAngularVelocity()[1];
    return car;
}
