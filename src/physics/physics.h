// Vehicle physics: the physics world of a race, the per-car record, the car and box bodies and
// the controller that turns each car's commands into wheel forces.
// Axes: +y up, gravity (0, -8, 0); a car's body +x axis is forward, z is lateral; lengths in
// track-model units; a car weighs 1.3. The physics plays no sound and draws nothing: what the
// race must hear about (knocks and crashes) is recorded as impacts for the race to act on.
#pragma once

#include <cstdint>
#include <memory>

#include "assets/car_specs.h"
#include "physics/engine/ne_engine.h"
#include "track/track.h"

constexpr int CarSlotCount = 4;
constexpr int WheelCount = 4;

// Wheel sensors: 0 and 1 front (steered), 2 and 3 rear (driven).
constexpr float SensorLength = 1.9f;    // downward ray from each wheel mount
constexpr float MinWheelDrop = 1.45f;   // lower clamp of the recorded wheelDrop

// Body-space mount points of the wheel sensors.
extern const neV3 wheelMount[WheelCount];

// Terrain materials: the ground model's water (its triangles whose material shows
// names::WaterPictureFile) and everything else.
constexpr int32_t GroundMaterial = 0;
constexpr int32_t WaterMaterial = 1;
// A wheel running through water drags its car against its horizontal motion with this force
// per unit of speed, on top of the drag every car feels: four wheels in water hold a car to
// about a quarter of its road speed.
constexpr float WaterDrag = 0.4f;

struct PhysicsWorld;

// What a race start sets for each car (createWorld); cleared whole by `= CarRaceState{}`.
struct CarRaceState {
    neRigidBody* body = nullptr;   // set by createCarBody; owned by the world's simulator
    PhysicsWorld* world = nullptr; // the world the body lives in, set with the body
    // Handling of the car (its catalogue entry); the controller uses the suspension factors of
    // the player's car only, the controls the rates.
    CarSpec handling{1, 1, 1, 1};
    int32_t carIndex = -1;         // own slot 0..3
    int32_t carModel = 0;          // car catalogue index 0..14
    neM3 startRotation = identityRotation();  // body rotation on the grid, for resetting
    int32_t waypointIndex = 0;     // computer driver's target waypoint
    bool computerDriven = false;   // the computer driver had the car in the last tick
    float throttle = 0;            // drive force of each rear wheel; negative brakes/reverses
    float steer = 0;               // front-wheel angle, radians -0.6..0.6, + is left
    int32_t lap = 1;               // lap being driven
    int32_t checkpoint = 5;        // waypoint index of the next checkpoint
    float progress = 0;            // race progress score used for places
    // Per wheel (sensor order): its ray ended on water in the last controller call. Written
    // by the controller, read by the spray.
    bool wheelInWater[WheelCount] = {};

    static neM3 identityRotation() {
        neM3 m;
        m.SetIdentity();
        return m;
    }
};

// What a car keeps from one race to the next: its suspension, wheels, slip, the computer
// driver's manoeuvre and the knock timers carry on where the last race left them.
struct CarCarriedState {
    // Per wheel (sensor order): mount point to ground along the sensor, 1.45..1.9. Written by
    // the controller, read by wheel placement and drawing.
    float wheelDrop[WheelCount] = {SensorLength, SensorLength, SensorLength, SensorLength};
    float rearSlip = 0;            // rear side grip is scaled by 1 - rearSlip (0..0.08)
    float wheelSpin = 0;           // wheel rolling angle for drawing, degrees
    float slowTime = 0;            // computer driver's timers, seconds
    float stuckTime = 0;
    bool reversing = false;        // computer driver's reversing manoeuvre
    // The pedal its driver last pressed: +1 forward, -1 brake/reverse, 0 before any.
    int32_t driveDirection = 0;
    // Knock effects run while above 1; +0.15 per controller call, never more than one call's
    // gain above 1.
    float impactTimer = 0;
    float crashSoundTimer = 0;     // crash sounds run while above 1; +0.01 per controller call
    // World-space rolling direction of the steered front wheels, written once per tick by
    // the race before the world step; straight ahead (+x) on the first grid.
    neV3 frontWheelDirection = neV3(1, 0, 0);
};

// One car of the race.
class CarSlot : public CarRaceState, public CarCarriedState {
public:
    // The per-sub-step forces of this car; ends by setting the controller's force and torque.
    // Hard knocks cut the throttle and are recorded in the world's impacts.
    void applyCarForces(neRigidBodyController* controller);
};

// A hard knock of one car in one sub-step, in the order they happened.
struct Impact {
    int32_t carIndex = 0;
    int32_t crashBand = 0;      // 1..4 when the knock also sounds a crash, else 0
    neV3 position;              // the body's position and velocity at the knock
    neV3 velocity;
    neV3 contact[WheelCount];   // the wheel rays' contact points at the knock
};

// Sub-steps one advance may take, and so the knocks it can record.
constexpr int MaxSubSteps = 10;
constexpr int MaxImpacts = CarSlotCount * MaxSubSteps;

struct SimulatorDeleter {
    void operator()(neSimulator* simulator) const { neSimulator::DestroySimulator(simulator); }
};

// The world of one race: the simulator with the four cars, the loose boxes and the terrain.
// It lives inside the race and goes with it.
struct PhysicsWorld {
    std::unique_ptr<neSimulator, SimulatorDeleter> simulator;  // null while no race is built
    // Body of track object i for i < the placed boxes; null beyond.
    neRigidBody* boxBodies[MaxPlacedObjects] = {};
    // The frame factor of the advance in progress; the controller's timers run by it.
    float stepTick = 0;
    // Knocks recorded by the last advance, oldest first.
    Impact impacts[MaxImpacts];
    int32_t impactCount = 0;
};

// Builds the race's world: simulator, the first `carCount` (1..CarSlotCount) cars on the grid
// facing +x (slot 0 drives catalogue car `playerCar`, computer car i catalogue car i), one box
// per placed track object and the terrain from `ground`. Each car's CarRaceState starts afresh
// (the slots past `carCount` stay without a body); its CarCarriedState stays as it is.
void createWorld(PhysicsWorld& world, CarSlot (&cars)[CarSlotCount], const TrackTables& tables,
                 const Ms3dModel& ground, int playerCar, int carCount = CarSlotCount);

// Makes a car's body at pos (facing +x) in the world and stores it in slot.body.
void createCarBody(CarSlot& slot, PhysicsWorld& world, const neV3& pos);
// Makes one loose box centred at (x, y, z) with full sizes sx, sy, sz and stores its body as
// box `objectNumber` of the world.
void createBoxBody(PhysicsWorld& world, float x, float y, float z, float sx, float sy, float sz,
                   float mass, int objectNumber);
// Hands the model's triangles to the simulator as its terrain: those of the meshes whose
// material shows the water picture as WaterMaterial, the rest as GroundMaterial.
void buildTerrain(neSimulator& simulator, const Ms3dModel& ground);

// One step of the world: tick * 0.028 world seconds in `subSteps` equal sub-steps
// (1..MaxSubSteps). Clears the impacts first.
void advanceWorld(PhysicsWorld& world, float tick, int subSteps);
