/*
 * Holds the shared scenery state: the smoke particle table, the chosen race music, and the track
 * and forest models that loadTrack creates and releaseTrack deletes.
 */
#include "track/track.h"

SmokeParticle smokeParticles[SmokeTableSize];
int32_t raceMusicIndex = 0;
Ms3dModel* trackModel = nullptr;
Ms3dModel* forestModel = nullptr;

void resetSmokeParticles() {
    for (int i = 0; i < SmokeTableSize; ++i) {
        smokeParticles[i] = SmokeParticle{};
        // Each particle gets a different starting life, its index times 0.001, so particle 3
        // starts at 0.003.
        smokeParticles[i].life = static_cast<float>(i) * 0.001f;
    }
}
