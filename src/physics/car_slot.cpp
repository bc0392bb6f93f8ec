// The car records, the wheel mounts and the world step of a race frame.
#include "app/app.h"
#include "physics/physics.h"

CarSlot carSlots[CarSlotCount];
CarControllerCallback carController;
neSimulator* simulator = nullptr;

const neV3 wheelMount[WheelCount] = {
    {2.7f, 0.0f, 1.35f},
    {2.7f, 0.0f, -1.35f},
    {-2.1f, 0.0f, 1.35f},
    {-2.1f, 0.0f, -1.35f},
};

CarSlot::CarSlot() {
    startRotation.SetIdentity();
    // Cars stand on the grid facing +x, with straight wheels.
    frontWheelDirection.Set(1, 0, 0);
}

CarSlot::~CarSlot() = default;

void advanceWorld() {
    if (!simulator) return;
    simulator->Advance(frameTimeFactor * 0.028f, physicsSubSteps(framesPerSecond));
}
