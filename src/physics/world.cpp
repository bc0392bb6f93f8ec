// The physics world of a race: simulator, the four cars on the grid, the loose boxes.
#include <algorithm>

#include "app/app.h"
#include "audio/audio.h"
#include "physics/physics.h"
#include "track/track.h"

namespace {

constexpr float CarMass = 1.3f;
constexpr float BoxSide = 2.5f;
constexpr float BoxMass = 0.1f;
constexpr int RigidBodyCapacity = 16;
constexpr int GeometryCapacity = 25;
static_assert(CarSlotCount + MaxWorldBoxes <= RigidBodyCapacity, "boxes must fit the world");
static_assert(2 * CarSlotCount + MaxWorldBoxes <= GeometryCapacity, "geometries must fit");
static_assert(MaxWorldBoxes <= MaxTrackObjects, "boxes come from the object table");

// The grid: slot 0 at the front, each further car 4.5 behind along +z, all facing +x.
const neV3 GridStart(0.0f, 2.7f, -204.0f);
constexpr float GridSpacing = 4.5f;

neGeometry* addBox(neRigidBody* body, float w, float h, float d, const neV3& centre) {
    neGeometry* g = body->AddGeometry();
    g->SetBoxSize(w, h, d);
    neT3 t;
    t.SetIdentity();
    t.pos = centre;
    g->SetTransform(t);
    return g;
}

}  // namespace

void createWorld() {
    if (simulator) destroyWorld();
    neSimulatorSizeInfo size;
    size.rigidBodiesCount = RigidBodyCapacity;
    size.animatedBodiesCount = 1;
    size.rigidParticleCount = 0;
    size.overlappedPairsCount = 1000;
    size.geometriesCount = GeometryCapacity;
    size.terrainNodesStartCount = 200;
    simulator = neSimulator::CreateSimulator(size, neV3(0, -8, 0));
    // The one material of every geometry and terrain triangle.
    simulator->SetMaterial(0, 0.3f, 0.6f);

    neV3 p = GridStart;
    for (int i = 0; i < CarSlotCount; ++i) {
        CarSlot& slot = carSlots[i];
        slot.carIndex = i;
        createCarBody(slot, simulator, p);
        p[2] += GridSpacing;
        // Computer car i drives catalogue car i.
        slot.carModel = i == 0 ? std::clamp<int32_t>(selectedCar, 0, CarCount - 1) : i;
        slot.startRotation = slot.body->GetRotationM3();
        slot.waypointIndex = 0;
        slot.progress = 0;
        slot.checkpoint = 5;
        slot.lap = 1;
        slot.throttle = 0;
        slot.steer = 0;
        engineSounds[i].play();
    }

    // Objects past the world's capacity stay without a body.
    int boxes = std::clamp<int32_t>(trackObjectCount, 0, MaxWorldBoxes);
    for (int i = 0; i < MaxTrackObjects; ++i) trackObjects[i].body = nullptr;
    for (int i = 0; i < boxes; ++i) {
        const TrackObject& o = trackObjects[i];
        createBoxBody(o.x, o.y, o.z, BoxSide, BoxSide, BoxSide, BoxMass, i);
    }

    buildTerrain(simulator);
}

void destroyWorld() {
    neSimulator::DestroySimulator(simulator);
    simulator = nullptr;
    for (CarSlot& slot : carSlots) slot.body = nullptr;
    for (TrackObject& o : trackObjects) o.body = nullptr;
}

void createCarBody(CarSlot& slot, neSimulator* sim, const neV3& pos) {
    neRigidBody* body = sim->CreateRigidBody();
    body->SetSleepingParameter(0.01f);
    body->CollideConnected(true);
    addBox(body, 7.5f, 1.3f, 3.2f, {0, 0.25f, 0});   // chassis
    addBox(body, 2.5f, 1.0f, 3.0f, {-0.6f, 1.0f, 0});  // cab
    // Wheel rays in wheel order: the controller relies on it.
    for (const neV3& mount : wheelMount)
        body->AddSensor()->SetLineSensor(mount, neV3(0, -SensorLength, 0));
    body->AddController(&carController, 0);
    body->UpdateBoundingInfo();
    // The cab's box with the whole car's mass: the handling is tuned to this inertia.
    body->SetInertiaTensor(neBoxInertiaTensor(2.5f, 1.0f, 3.0f, CarMass));
    body->SetMass(CarMass);
    body->SetUserData(&slot);
    slot.body = body;
    body->SetPos(pos);
}

void createBoxBody(float x, float y, float z, float sx, float sy, float sz, float mass,
                   int objectNumber) {
    if (!simulator || objectNumber < 0 || objectNumber >= MaxTrackObjects) return;
    neRigidBody* body = simulator->CreateRigidBody();
    if (!body) return;
    body->SetSleepingParameter(0.01f);
    body->CollideConnected(true);
    addBox(body, sx, sy, sz, {0, 0, 0});
    body->UpdateBoundingInfo();
    body->SetInertiaTensor(neBoxInertiaTensor(sx, sy, sz, mass));
    body->SetMass(mass);
    trackObjects[objectNumber].body = body;
    body->SetPos(neV3(x, y, z));
}
