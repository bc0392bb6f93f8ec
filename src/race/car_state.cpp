// Capture and restore of a car's and a crate's state at a tick boundary.
#include "race/race.h"

namespace {

// Returns null for an index past the track's object count or the fixed body array, and also when
// that slot holds no body; the capture and restore calls below then report false and touch
// nothing.
neRigidBody* crateBody(const RaceState& race, int index) {
    if (index < 0 || index >= race.tables.trackObjectCount || index >= MaxPlacedObjects)
        return nullptr;
    return race.world.boxBodies[index];
}

}  // namespace

// Snapshots the body's motion and the slot's driving fields. The slot index is not checked and
// car.body is dereferenced, so the caller needs a valid slot with a body. Assigning car to
// s.carried copies only its CarCarriedState part.
CarState captureCar(const RaceState& race, int slot) {
    const CarSlot& car = race.cars[slot];
    CarState s;
    s.position = car.body->GetPos();
    s.rotation = car.body->GetRotationM3();
    s.velocity = car.body->GetVelocity();
    s.angularVelocity = car.body->GetAngularVelocity();
    s.waypointIndex = car.waypointIndex;
    s.computerDriven = car.computerDriven;
    s.throttle = car.throttle;
    s.steer = car.steer;
    s.lap = car.lap;
    s.checkpoint = car.checkpoint;
    s.progress = car.progress;
    for (int w = 0; w < WheelCount; ++w) s.wheelInWater[w] = car.wheelInWater[w];
    s.carried = car;
    // The reset count lives in the race, per slot, not in the car, so it is captured separately.
    s.resets = race.carResetCount[slot];
    return s;
}

void restoreCar(RaceState& race, int slot, const CarState& s) {
    CarSlot& car = race.cars[slot];
    // The rotation first: setting it keeps the body's origin, setting the origin keeps the basis.
    car.body->SetRotation(s.rotation);
    car.body->SetPos(s.position);
    car.body->SetVelocity(s.velocity);
    car.body->SetAngularVelocity(s.angularVelocity);
    car.waypointIndex = s.waypointIndex;
    car.computerDriven = s.computerDriven;
    car.throttle = s.throttle;
    car.steer = s.steer;
    car.lap = s.lap;
    car.checkpoint = s.checkpoint;
    car.progress = s.progress;
    for (int w = 0; w < WheelCount; ++w) car.wheelInWater[w] = s.wheelInWater[w];
    // Assigns through the CarCarriedState base, so only those members change and the members
    // CarSlot adds beyond it stay as they are.
    static_cast<CarCarriedState&>(car) = s.carried;
    race.carResetCount[slot] = s.resets;
}

bool captureCrate(const RaceState& race, int index, CrateState& s) {
    const neRigidBody* body = crateBody(race, index);
    if (!body) return false;
    s.position = body->GetPos();
    s.rotation = body->GetRotationM3();
    s.velocity = body->GetVelocity();
    s.angularVelocity = body->GetAngularVelocity();
    return true;
}

bool restoreCrate(RaceState& race, int index, const CrateState& s) {
    neRigidBody* body = crateBody(race, index);
    if (!body) return false;
    // Rotation before position, as in restoreCar, so the restored position is not disturbed.
    body->SetRotation(s.rotation);
    body->SetPos(s.position);
    body->SetVelocity(s.velocity);
    body->SetAngularVelocity(s.angularVelocity);
    return true;
}
