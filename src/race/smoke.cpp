// Smoke puffs: raised by hard knocks near the camera, fading and drifting.
#include "race/race.h"

namespace {

constexpr float SmokeDistance = 80.0f;  // knocks farther from the eye raise no smoke
constexpr float SmokeLife = 0.2f;

}  // namespace

void spawnSmoke(RaceState& race, const neV3& eye) {
    const PhysicsWorld& world = race.world;
    for (int k = 0; k < world.impactCount; ++k) {
        const Impact& impact = world.impacts[k];
        if ((impact.contact[0] - eye).Length() >= SmokeDistance) continue;
        for (int i = 0; i < SmokeActiveCount; ++i) {
            SmokeParticle& puff = race.smokeParticles[i];
            if (puff.life > 0) continue;
            puff.life = SmokeLife;
            for (int w = 0; w < WheelCount; ++w) puff.corner[w] = impact.contact[w];
            puff.velocity = impact.velocity;
            break;
        }
    }
}

void ageSmoke(RaceState& race, float tick) {
    for (int i = 0; i < SmokeActiveCount; ++i) {
        SmokeParticle& p = race.smokeParticles[i];
        if (p.life <= 0) continue;
        // Only the first corner drifts; its height moves against the vertical velocity, a
        // hundred times more slowly than x and z.
        p.life -= 0.005f * tick;
        p.corner[0][0] += p.velocity.X() * 0.01f * tick;
        p.corner[0][1] -= p.velocity.Y() * 0.0001f * tick;
        p.corner[0][2] += p.velocity.Z() * 0.01f * tick;
    }
}
