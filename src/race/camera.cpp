// The chase camera.
#include <cmath>

#include "race/race.h"

namespace {

// Eases `current` toward `aim` by `rate` of the gap per tick; gaps within `deadBand` stay.
void ease(float& current, float aim, float rate, float deadBand, float tick) {
    const float gap = std::fabs(aim - current);
    if (aim - current > deadBand) {
        current += rate * gap * tick;
    } else if (current - aim > deadBand) {
        current -= rate * gap * tick;
    }
}

}  // namespace

ChaseView stepChaseCamera(ChaseCamera& camera, RaceCarry& carry, const neV3& position,
                          const neV3& velocity, float tick) {
    const float horizontal = std::sqrt(velocity[0] * velocity[0] + velocity[2] * velocity[2]);
    // Below 1 unit/s the aim stays, so a stopped or slowly spinning car does not swing the view.
    if (horizontal > 1.0f) {
        const float length = std::sqrt(velocity.Dot(velocity));
        camera.cameraAimX = velocity[0] / length;
        camera.cameraAimZ = velocity[2] / length;
    }
    carry.cameraHeightAim = position[1] + 5.0f;
    ease(camera.cameraDirX, camera.cameraAimX, 0.006f, 0.01f, tick);
    ease(camera.cameraDirZ, camera.cameraAimZ, 0.006f, 0.01f, tick);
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
