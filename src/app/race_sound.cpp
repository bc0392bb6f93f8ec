// The sounds of a race frame.
#include "app/race_sound.h"

#include <algorithm>

namespace {

// Passes the position and velocity to the sound's placement one component at a time.
void placeAt(SoundEffect& sound, const neV3& pos, const neV3& vel) {
    sound.place(pos[0], pos[1], pos[2], vel[0], vel[1], vel[2]);
}

}  // namespace

void playImpactSounds(const Impact* impacts, int count, SoundEffects& sounds) {
    for (int k = 0; k < count; ++k) {
        const Impact& impact = impacts[k];
        SoundEffect& knock = sounds.knockSound(impact.carIndex);
        // A car's knock is not restarted while it still sounds, so a burst of impacts in one frame
        // yields a single knock at the first impact's place.
        if (!knock.isPlaying()) {
            placeAt(knock, impact.position, impact.velocity);
            knock.play();
        }
        // A zero band means no crash; any other band restarts that band's crash for the car even
        // if it is playing.
        if (impact.crashBand != 0) {
            SoundEffect& crash = sounds.crashSound(impact.crashBand, impact.carIndex);
            placeAt(crash, impact.position, impact.velocity);
            crash.play();
        }
    }
}

namespace {

// One source serves every crate: a hit that is still sounding is not restarted.
void playCrateHits(const RaceState& race, SoundEffects& sounds) {
    // Only the placed objects have bodies.
    const int placed = std::min<int>(race.tables.trackObjectCount, MaxPlacedObjects);
    for (int i = 0; i < placed; ++i) {
        const neRigidBody* body = race.world.boxBodies[i];
        if (!body) continue;
        const neV3 spin = body->GetAngularMomentum();
        // The squared momentum is compared with 0.3 squared, which avoids a square root.
        if (spin.Dot(spin) > 0.3f * 0.3f && !sounds.objectHitSound.isPlaying()) {
            placeAt(sounds.objectHitSound, body->GetPos(), body->GetVelocity());
            sounds.objectHitSound.play();
        }
    }
}

}  // namespace

bool enginePitch(float speed, float& pitch) {
    const float p = speed * 0.05f + 0.7f;
    // The negated test also rejects NaN. Example: speed 10 gives 1.2 and is taken; speed 0 gives
    // exactly 0.7 and speed 24 gives 1.9, and both are rejected.
    if (!(p > 0.7f && p < 1.9f)) return false;
    pitch = p;
    return true;
}

void playRaceSounds(const RaceState& race, const RaceCarry& carry, SoundEffects& sounds) {
    const RaceEvents& events = race.events;
    playImpactSounds(events.impacts, events.impactCount, sounds);
    const CarSlot& player = race.cars[0];
    // Without a player body only the impacts sound; the listener, engines, start sound and crate
    // hits all wait.
    if (!player.body) return;

    // The listener hears from the camera, looking at the view centre, moving with the player.
    const neV3 playerVelocity = player.body->GetVelocity();
    // The -5 height tilts the view down before normalizing; the last three orientation values are
    // the up vector.
    neV3 at(27 * race.camera.cameraDirX, -5.0f, 27 * race.camera.cameraDirZ);
    at.Normalize();
    const neV3& eye = carry.cameraPosition;
    const float position[3] = {eye[0], eye[1], eye[2]};
    const float velocity[3] = {playerVelocity[0], playerVelocity[1], playerVelocity[2]};
    const float orientation[6] = {at[0], at[1], at[2], 0, 1, 0};
    placeListener(position, velocity, orientation);

    float pitch = 1.0f;
    // Only the player's engine has its pitch set from speed.
    if (enginePitch(race.playerSpeed, pitch)) sounds.engineSounds[0].setPitch(pitch);

    for (int i = 0; i < RaceCarCount; ++i) {
        const CarSlot& car = race.cars[i];
        if (!car.body) continue;
        placeAt(sounds.engineSounds[i], car.body->GetPos(), car.body->GetVelocity());
    }
    // The start sound is always heard just above the listener.
    sounds.startSound.place(eye[0], eye[1] + 3.0f, eye[2], playerVelocity[0], playerVelocity[1],
                            playerVelocity[2]);
    // The start sound is placed every frame but plays only on a slot 0 reset.
    if (events.slot0Reset) sounds.startSound.play();
    playCrateHits(race, sounds);
}
