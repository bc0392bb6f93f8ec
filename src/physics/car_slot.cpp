// The car record, the wheel mounts and the world step.
#include "common/check.h"
#include "physics/physics.h"

const neV3 wheelMount[WheelCount] = {
    {2.7f, 0.0f, 1.35f},
    {2.7f, 0.0f, -1.35f},
    {-2.1f, 0.0f, 1.35f},
    {-2.1f, 0.0f, -1.35f},
};

void advanceWorld(PhysicsWorld& world, float tick, int subSteps) {
    BRUMVALE_CHECK(subSteps >= 1 && subSteps <= MaxSubSteps, "sub-steps in 1..MaxSubSteps");
    world.impactCount = 0;
    if (!world.simulator) return;
    world.stepTick = tick;
    world.simulator->Advance(tick * 0.028f, subSteps);
}
