// The physics world of a race: simulator, the four cars on the grid, the loose boxes.
#include <algorithm>

#include "common/check.h"
#include "physics/physics.h"

namespace {

constexpr float CarMass = 1.3f;
constexpr float BoxSide = 2.5f;
constexpr float BoxMass = 0.1f;
constexpr int RigidBodyCapacity = 16;
constexpr int GeometryCapacity = 25;
static_assert(CarSlotCount + MaxPlacedObjects <= RigidBodyCapacity, "boxes must fit the world");
static_assert(2 * CarSlotCount + MaxPlacedObjects <= GeometryCapacity, "geometries must fit");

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

// Runs applyCarForces of the CarSlot found through the body's user data. It holds nothing, so
// one constant instance serves every world.
class CarControllerCallback : public neRigidBodyControllerCallback {
public:
    void RigidBodyControllerCallback(neRigidBodyController* controller) override {
        auto* slot = static_cast<CarSlot*>(controller->GetRigidBody()->GetUserData());
        if (slot) slot->applyCarForces(controller);
    }
};
CarControllerCallback carController;

}  // namespace

void createWorld(PhysicsWorld& world, CarSlot (&cars)[CarSlotCount], const TrackTables& tables,
                 const Ms3dModel& ground, int playerCar, int carCount) {
    BRUMVALE_CHECK(playerCar >= 0 && playerCar < CarCount, "the player's car is a catalogue car");
    BRUMVALE_CHECK(carCount >= 1 && carCount <= CarSlotCount, "the grid holds 1 to 4 cars");
    world = PhysicsWorld{};
    neSimulatorSizeInfo size;
    size.rigidBodiesCount = RigidBodyCapacity;
    size.geometriesCount = GeometryCapacity;
    world.simulator.reset(neSimulator::CreateSimulator(size, neV3(0, -8, 0)));
    // Every geometry, the ground and the water touch alike: the water is the wheels' own
    // business (a crate flung into a lake slides on it as on the ground).
    world.simulator->SetMaterial(GroundMaterial, 0.3f, 0.6f);
    world.simulator->SetMaterial(WaterMaterial, 0.3f, 0.6f);

    neV3 p = GridStart;
    for (int i = 0; i < CarSlotCount; ++i) {
        CarSlot& slot = cars[i];
        static_cast<CarRaceState&>(slot) = CarRaceState{};
        slot.carIndex = i;
        if (i >= carCount) continue;
        createCarBody(slot, world, p);
        p[2] += GridSpacing;
        // Computer car i drives catalogue car i.
        slot.carModel = i == 0 ? playerCar : i;
        slot.handling = carSpec(slot.carModel);
        slot.startRotation = slot.body->GetRotationM3();
    }

    // Objects past the world's capacity stay without a body.
    const int boxes = std::clamp<int32_t>(tables.trackObjectCount, 0, MaxPlacedObjects);
    for (int i = 0; i < boxes; ++i) {
        const TrackObject& o = tables.trackObjects[i];
        createBoxBody(world, o.x, o.y, o.z, BoxSide, BoxSide, BoxSide, BoxMass, i);
    }

    buildTerrain(*world.simulator, ground);
}

void createCarBody(CarSlot& slot, PhysicsWorld& world, const neV3& pos) {
    neRigidBody* body = world.simulator->CreateRigidBody();
    BRUMVALE_CHECK(body != nullptr, "the world has room for every car");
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
    slot.world = &world;
    body->SetPos(pos);
}

void createBoxBody(PhysicsWorld& world, float x, float y, float z, float sx, float sy, float sz,
                   float mass, int objectNumber) {
    BRUMVALE_CHECK(objectNumber >= 0 && objectNumber < MaxPlacedObjects, "box number in range");
    if (!world.simulator) return;
    neRigidBody* body = world.simulator->CreateRigidBody();
    if (!body) return;
    body->SetSleepingParameter(0.01f);
    body->CollideConnected(true);
    addBox(body, sx, sy, sz, {0, 0, 0});
    body->UpdateBoundingInfo();
    body->SetInertiaTensor(neBoxInertiaTensor(sx, sy, sz, mass));
    body->SetMass(mass);
    world.boxBodies[objectNumber] = body;
    body->SetPos(neV3(x, y, z));
}
