// Vehicle physics: the physics world of a race, the per-car record, the car and box bodies and
// the controller that turns each car's commands into wheel forces.
// Axes: +y up, gravity (0, -8, 0); a car's body +x axis is forward, z is lateral; lengths in
// track-model units; a car weighs 1.3.
#pragma once

#include <cstdint>

#include "physics/engine/ne_engine.h"

constexpr int CarSlotCount = 4;
constexpr int WheelCount = 4;

// Wheel sensors: 0 and 1 front (steered), 2 and 3 rear (driven).
constexpr float SensorLength = 1.9f;    // downward ray from each wheel mount
constexpr float MinWheelDrop = 1.45f;   // lower clamp of the recorded wheelDrop

// One car of the race. The four records live for the program and are reused by every race:
// createWorld sets body, carIndex, carModel, startRotation, waypointIndex, progress,
// checkpoint, lap, throttle and steer; every other field carries over from the last race.
class CarSlot {
public:
    CarSlot();
    virtual ~CarSlot();

    // The per-sub-step forces of this car; ends by setting the controller's force and torque.
    void applyCarForces(neRigidBodyController* controller);

    neRigidBody* body = nullptr;   // set by createCarBody; null again after destroyWorld
    // Per wheel (sensor order): mount point to ground along the sensor, 1.45..1.9. Written by
    // the controller, read by wheel placement and drawing.
    float wheelDrop[WheelCount] = {SensorLength, SensorLength, SensorLength, SensorLength};
    int32_t carIndex = -1;         // own slot 0..3, set at race setup
    float throttle = 0;            // drive force of each rear wheel; negative brakes/reverses
    float steer = 0;               // front-wheel angle, radians -0.6..0.6, + is left
    float rearSlip = 0;            // rear side grip is scaled by 1 - rearSlip (0..0.08)
    float wheelSpin = 0;           // wheel rolling angle for drawing, degrees
    int32_t waypointIndex = 0;     // computer driver's target waypoint
    int32_t carModel = 0;          // car catalogue index 0..14
    float slowTime = 0;            // computer driver's timers, seconds
    float stuckTime = 0;
    bool reversing = false;        // computer driver's reversing manoeuvre
    neM3 startRotation;            // body rotation on the grid, for resetting the car
    // Knock effects run while above 1; +0.15 per controller call, never more than one call's
    // gain above 1.
    float impactTimer = 0;
    float crashSoundTimer = 0;     // crash sounds run while above 1; +0.01 per controller call
    int32_t lap = 1;               // lap being driven
    int32_t checkpoint = 5;        // waypoint index of the next checkpoint
    float progress = 0;            // race progress score used for places
    // World-space rolling direction of the steered front wheels, written once per frame by
    // the race update before the world step.
    neV3 frontWheelDirection;
};

// Slot 0 is the player, 1..3 the computer cars (program lifetime).
extern CarSlot carSlots[CarSlotCount];

// Runs applyCarForces of the CarSlot found through the body's user data.
class CarControllerCallback : public neRigidBodyControllerCallback {
public:
    void RigidBodyControllerCallback(neRigidBodyController* controller) override;
};
extern CarControllerCallback carController;

// Body-space mount points of the wheel sensors.
extern const neV3 wheelMount[WheelCount];

// ---- The world of the running race: from createWorld (track loading) to destroyWorld ----

// Null while no race is loaded.
extern neSimulator* simulator;

// Capacities of the race world: four cars and at most this many loose boxes.
constexpr int MaxWorldBoxes = 12;

// Builds the race's world: simulator, the four cars on the grid (slot 0 uses selectedCar),
// their engine sounds, one box per track object (the first MaxWorldBoxes) and the terrain from
// trackModel. A world still standing is destroyed first.
void createWorld();
// Frees the simulator with everything in it and clears the car and box body pointers.
void destroyWorld();

// Makes a car's body at pos (facing +x) in `sim` and stores it in slot.body.
void createCarBody(CarSlot& slot, neSimulator* sim, const neV3& pos);
// Makes one loose box centred at (x, y, z) with full sizes sx, sy, sz and stores its body in
// trackObjects[objectNumber].
void createBoxBody(float x, float y, float z, float sx, float sy, float sz, float mass,
                   int objectNumber);
// Hands the track model's triangles to `sim` as its terrain.
void buildTerrain(neSimulator* sim);

// One race frame's world step: frameTimeFactor * 0.028 world seconds in physicsSubSteps()
// sub-steps of the measured frame rate.
void advanceWorld();
