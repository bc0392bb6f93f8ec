#include <AL/al.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "app/app.h"
#include "audio/audio.h"
#include "physics/physics.h"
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

ChaseView stepChaseCamera(const neV3& position, const neV3& velocity, float tick) {
    const float horizontal = std::sqrt(velocity[0] * velocity[0] + velocity[2] * velocity[2]);
    // Below 1 unit/s the aim stays, so a stopped or slowly spinning car does not swing the view.
    if (horizontal > 1.0f) {
        const float length = std::sqrt(velocity.Dot(velocity));
        cameraAimX = velocity[0] / length;
        cameraAimZ = velocity[2] / length;
    }
    cameraHeightAim = position[1] + 5.0f;
    if (tick < 6.5f) {
        ease(cameraDirX, cameraAimX, 0.006f, 0.01f, tick);
        ease(cameraDirZ, cameraAimZ, 0.006f, 0.01f, tick);
        ease(cameraHeight, cameraHeightAim, 0.03f, 0.035f, tick);
    }
    ChaseView view;
    view.eye = neV3(position[0] - 12 * cameraDirX, cameraHeight, position[2] - 12 * cameraDirZ);
    view.centre = neV3(position[0] + 15 * cameraDirX, position[1], position[2] + 15 * cameraDirZ);
    // The listener and the scenery use the unsmoothed height.
    cameraPosition = neV3(view.eye[0], position[1] + 5.0f, view.eye[2]);
    return view;
}

bool enginePitch(float speed, float& pitch) {
    const float p = speed * 0.05f + 0.7f;
    if (!(p > 0.7f && p < 1.9f)) return false;
    pitch = p;
    return true;
}

void updateCamera(int carIndex) {
    const CarSlot& followed = carSlots[carIndex];
    const CarSlot& player = carSlots[0];
    if (!followed.body || !player.body) return;

    const ChaseView view =
        stepChaseCamera(followed.body->GetPos(), followed.body->GetVelocity(), frameTimeFactor);
    gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.centre[0], view.centre[1],
              view.centre[2], 0, 1, 0);

    // The listener hears from the camera, looking at the view centre, moving with the player.
    const neV3 playerVelocity = player.body->GetVelocity();
    neV3 at(27 * cameraDirX, -5.0f, 27 * cameraDirZ);
    at.Normalize();
    const ALfloat orientation[6] = {at[0], at[1], at[2], 0, 1, 0};
    alListener3f(AL_POSITION, cameraPosition[0], cameraPosition[1], cameraPosition[2]);
    alListener3f(AL_VELOCITY, playerVelocity[0], playerVelocity[1], playerVelocity[2]);
    alListenerfv(AL_ORIENTATION, orientation);

    float pitch = 1.0f;
    if (enginePitch(playerSpeed, pitch)) engineSounds[0].setPitch(pitch);

    for (int i = 0; i < RaceCarCount; ++i) {
        const CarSlot& car = carSlots[i];
        if (!car.body) continue;
        const neV3 p = car.body->GetPos(), v = car.body->GetVelocity();
        engineSounds[i].place(p[0], p[1], p[2], v[0], v[1], v[2]);
    }
    // The start sound is always heard just above the listener.
    startSound.place(cameraPosition[0], cameraPosition[1] + 3.0f, cameraPosition[2],
                     playerVelocity[0], playerVelocity[1], playerVelocity[2]);
}
