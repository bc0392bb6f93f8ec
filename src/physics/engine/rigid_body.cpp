// Rigid bodies, their box geometries, line sensors and controllers.
#include <algorithm>
#include <cmath>

#include "physics/engine/engine_internal.h"

using namespace ne_internal;

namespace {

// The public classes hold no data. Each object handed out by the simulator or a body is the
// matching Impl, so these downcasts reach its state. Only pointers made that way may be passed in.
RigidBodyImpl* impl(neRigidBody* b) { return static_cast<RigidBodyImpl*>(b); }
const RigidBodyImpl* impl(const neRigidBody* b) { return static_cast<const RigidBodyImpl*>(b); }
GeometryImpl* impl(neGeometry* g) { return static_cast<GeometryImpl*>(g); }
const GeometryImpl* impl(const neGeometry* g) { return static_cast<const GeometryImpl*>(g); }
SensorImpl* impl(neSensor* s) { return static_cast<SensorImpl*>(s); }
const SensorImpl* impl(const neSensor* s) { return static_cast<const SensorImpl*>(s); }
ControllerImpl* impl(neRigidBodyController* c) { return static_cast<ControllerImpl*>(c); }
const ControllerImpl* impl(const neRigidBodyController* c) {
    return static_cast<const ControllerImpl*>(c);
}

// Rejects NaN, infinities, zero and negatives. Used for the mass, the inertia diagonal and box
// sizes.
bool positiveFinite(float v) { return std::isfinite(v) && v > 0; }

// The nearest hit of a ray on anything but the casting body, with the part it hit.
struct SensorRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    // `own` is the casting body. Skipping it lets a sensor that starts inside its own boxes still
    // see the ground below.
    SensorRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* own)
        : ClosestRayResultCallback(from, to), own(own) {}
    // Filtering on the broadphase proxy drops the whole own object before any narrowphase test;
    // the base check still applies the collision filter groups.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != own && ClosestRayResultCallback::needsCollision(proxy);
    }
    // Only hits nearer than the nearest so far arrive here.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        // A terrain triangle's index, or a body's compound child's; -1 when not told.
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // The base records fraction, normal and object and returns the new closest fraction, which
        // shortens the ray for the candidates that follow.
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    const btCollisionObject* own;
    // Overwritten by each accepted hit, so after rayTest it belongs to the same hit as
    // m_closestHitFraction.
    int part = -1;
};

// Material of part `part` of a terrain or body, 0 for a part it does not have.
int32_t partMaterial(const std::vector<int32_t>& materials, int part) {
    // The index is returned unclamped. Example: with 3 materials, part 5 or -1 gives 0 and part 1
    // gives materials[1].
    return part >= 0 && part < static_cast<int>(materials.size()) ? materials[part] : 0;
}

}  // namespace

// Example: w 4, h 1, d 2, mass 1.3: longest is 4, so i = 2 * 16 * 1.3 / 3 ≈ 13.87 on all three
// axes.
neV3 neBoxInertiaTensor(float w, float h, float d, float mass) {
    float longest = std::max({w, h, d});
    float i = 2.0f * longest * longest * mass / 3.0f;
    return {i, i, i};
}

namespace ne_internal {

// The body is not put into the world here; CreateRigidBody adds it. The custom-material flag makes
// Bullet call gContactAddedCallback for its contacts. The user index and pointer let sensor and
// material code turn a Bullet object back into this body.
RigidBodyImpl::RigidBodyImpl(SimulatorImpl* owner)
    : sim(owner), shape(std::make_unique<btCompoundShape>()) {
    // With no motion state, Bullet uses the body's own world transform, which is why the getters
    // read getWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), toBt(inertia));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    rb = std::make_unique<btRigidBody>(info);
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rb->setUserIndex(BodyObject);
    rb->setUserPointer(this);
}

// Geometries with any size that is not positive and finite are skipped. So compound child k and
// childMaterial[k] refer to the k-th kept box, not to geometries[k]. Example: sizes 0 then 2x1x4
// make child 0 the second geometry.
void RigidBodyImpl::rebuildShape() {
    while (shape->getNumChildShapes() > 0) shape->removeChildShapeByIndex(0);
    // The old boxes are freed only after they have left the compound, because the compound holds
    // bare pointers to the child shapes that `boxes` owns.
    boxes.clear();
    childMaterial.clear();
    for (const GeometryImpl* g : geometries) {
        if (!(positiveFinite(g->size[0]) && positiveFinite(g->size[1]) && positiveFinite(g->size[2])))
            continue;
        btVector3 half = toBt(g->size) * 0.5f;
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lies inside the box; keep it within thin boxes.
        box->setMargin(std::min(box->getMargin(), 0.5f * half[half.minAxis()]));
        shape->addChildShape(toBt(g->transform), box.get());
        boxes.push_back(std::move(box));
        childMaterial.push_back(g->material);
    }
}

// Advance calls this at the start of every sub-step, before any controller. Each sensor is reset
// to the miss results and then cast from the body's current transform.
void RigidBodyImpl::updateSensors() {
    if (sensors.empty()) return;
    const btTransform& t = rb->getWorldTransform();
    for (SensorImpl* s : sensors) {
        btVector3 from = t * toBt(s->pos);
        btVector3 line = t.getBasis() * toBt(s->line);
        btVector3 to = from + line;
        s->depth = 0;
        s->normal.SetZero();
        s->contact = toNe(to);
        s->hitBody = nullptr;
        s->material = 0;
        btScalar length = line.length();
        // A zero-length sensor keeps the miss results and is not cast.
        if (length <= 0) continue;
        SensorRayCallback hit(from, to, rb.get());
        sim->world->rayTest(from, to, hit);
        if (!hit.hasHit()) continue;
        // Example: a line of length 1.9 hit at fraction 0.25 gives a depth of 0.75 * 1.9 = 1.425.
        s->depth = (1.0f - hit.m_closestHitFraction) * length;
        btVector3 normal = hit.m_hitNormalWorld;
        if (normal.length2() > 0) normal.normalize();
        // Flipped so the normal faces back toward the ray's start whichever face was hit, for
        // example a terrain triangle seen from below.
        if (normal.dot(line) > 0) normal = -normal;
        s->normal = toNe(normal);
        s->contact = toNe(from.lerp(to, hit.m_closestHitFraction));
        const btCollisionObject* object = hit.m_collisionObject;
        // The user index set at creation tells the two kinds apart. An object marked as neither
        // leaves hitBody null and the material 0.
        if (object->getUserIndex() == BodyObject) {
            s->hitBody = static_cast<RigidBodyImpl*>(object->getUserPointer());
            // hit.part is the compound child index, which indexes the kept boxes in childMaterial.
            s->material = partMaterial(s->hitBody->childMaterial, hit.part);
        } else if (object->getUserIndex() == TerrainObject) {
            s->material = partMaterial(sim->terrainMaterials, hit.part);
        }
    }
}

}  // namespace ne_internal

// ---- neRigidBody ----

void neRigidBody::SetMass(float mass) {
    RigidBodyImpl* b = impl(this);
    // An invalid mass is ignored and the previous mass stays.
    if (!positiveFinite(mass)) return;
    b->mass = mass;
    b->rb->setMassProps(b->mass, toBt(b->inertia));
    // Bullet stores gravity as a force scaled by the mass at the time setGravity is called.
    // Setting it again from the world's gravity makes the body's weight match the new mass.
    b->rb->setGravity(b->sim->world->getGravity());
    // Recomputes the world-space inverse inertia for the new mass properties.
    b->rb->updateInertiaTensor();
}

float neRigidBody::GetMass() const { return impl(this)->mass; }

void neRigidBody::SetInertiaTensor(const neV3& diagonal) {
    RigidBodyImpl* b = impl(this);
    // One bad component rejects the whole diagonal. The angular-momentum setter divides by these
    // values.
    if (!(positiveFinite(diagonal[0]) && positiveFinite(diagonal[1]) && positiveFinite(diagonal[2])))
        return;
    b->inertia = diagonal;
    b->rb->setMassProps(b->mass, toBt(b->inertia));
    b->rb->updateInertiaTensor();
}

neV3 neRigidBody::GetPos() const { return toNe(impl(this)->rb->getWorldTransform().getOrigin()); }

// Both transforms are written so the body does not interpolate from its old place. The AABB update
// lets rays and the broadphase see the new spot before the next step.
void neRigidBody::SetPos(const neV3& pos) {
    RigidBodyImpl* b = impl(this);
    btTransform t = b->rb->getWorldTransform();
    t.setOrigin(toBt(pos));
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    b->sim->world->updateSingleAabb(b->rb.get());
    b->rb->activate(true);
}

neM3 neRigidBody::GetRotationM3() const {
    return toNe(impl(this)->rb->getWorldTransform().getBasis());
}

void neRigidBody::SetRotation(const neM3& rotation) {
    RigidBodyImpl* b = impl(this);
    btTransform t = b->rb->getWorldTransform();
    t.setBasis(toBt(rotation));
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    // The world-space inverse inertia depends on the rotation, so it is refreshed with it.
    b->rb->updateInertiaTensor();
    b->sim->world->updateSingleAabb(b->rb.get());
    b->rb->activate(true);
}

neT3 neRigidBody::GetTransform() const {
    const btTransform& t = impl(this)->rb->getWorldTransform();
    neT3 r;
    r.rot = toNe(t.getBasis());
    r.pos = toNe(t.getOrigin());
    return r;
}

neV3 neRigidBody::GetVelocity() const { return toNe(impl(this)->rb->getLinearVelocity()); }

void neRigidBody::SetVelocity(const neV3& velocity) {
    RigidBodyImpl* b = impl(this);
    b->rb->setLinearVelocity(toBt(velocity));
    b->rb->activate(true);
}

neV3 neRigidBody::GetAngularVelocity() const {
    return toNe(impl(this)->rb->getAngularVelocity());
}

void neRigidBody::SetAngularVelocity(const neV3& velocity) {
    RigidBodyImpl* b = impl(this);
    b->rb->setAngularVelocity(toBt(velocity));
    b->rb->activate(true);
}

// Example: identity rotation, inertia (2, 3, 4) and w (1, 0, 1) give L (2, 0, 4). Otherwise w is
// turned into body space, scaled and turned back.
neV3 neRigidBody::GetAngularMomentum() const {
    const RigidBodyImpl* b = impl(this);
    neM3 r = GetRotationM3();
    neV3 local = r.Transpose() * toNe(b->rb->getAngularVelocity());
    for (int i = 0; i < 3; ++i) local[i] *= b->inertia[i];
    return r * local;
}

// The inverse of GetAngularMomentum. It relies on every inertia component being non-zero.
void neRigidBody::SetAngularMomentum(const neV3& momentum) {
    RigidBodyImpl* b = impl(this);
    neM3 r = GetRotationM3();
    neV3 local = r.Transpose() * momentum;
    for (int i = 0; i < 3; ++i) local[i] /= b->inertia[i];
    b->rb->setAngularVelocity(toBt(r * local));
    b->rb->activate(true);
}

// r is an offset from the centre of mass, not a world point. Example: v 0, w (0, 1, 0) and r (1,
// 0, 0) give (0, 0, -1).
neV3 neRigidBody::GetVelocityAtPoint(const neV3& r) const {
    return GetVelocity() + GetAngularVelocity().Cross(r);
}

// The capacity counts the geometries of all bodies together. The simulator owns each one; the body
// keeps only a pointer.
neGeometry* neRigidBody::AddGeometry() {
    RigidBodyImpl* b = impl(this);
    SimulatorImpl* s = b->sim;
    if (static_cast<int32_t>(s->geometries.size()) >= s->capacity.geometriesCount) return nullptr;
    s->geometries.push_back(std::make_unique<GeometryImpl>());
    b->geometries.push_back(s->geometries.back().get());
    return b->geometries.back();
}

// rebuildShape runs only here, so sizes, transforms and materials set on geometries change nothing
// until this call. Mass and inertia are never derived from the boxes.
void neRigidBody::UpdateBoundingInfo() {
    RigidBodyImpl* b = impl(this);
    btDiscreteDynamicsWorld& world = *b->sim->world;
    // Re-adding the body drops contacts and broadphase pairs made with the old shape.
    world.removeRigidBody(b->rb.get());
    b->rebuildShape();
    b->rb->setCollisionShape(b->shape.get());
    world.addRigidBody(b->rb.get());
}

neSensor* neRigidBody::AddSensor() {
    RigidBodyImpl* b = impl(this);
    SimulatorImpl* s = b->sim;
    // Like geometries, sensors share one simulator-wide capacity.
    if (static_cast<int32_t>(s->sensors.size()) >= s->capacity.sensorsCount) return nullptr;
    s->sensors.push_back(std::make_unique<SensorImpl>());
    b->sensors.push_back(s->sensors.back().get());
    return b->sensors.back();
}

void neRigidBody::BeginIterateSensor() { impl(this)->sensorCursor = 0; }

// One cursor per body, so two iterations over the same body cannot interleave.
neSensor* neRigidBody::GetNextSensor() {
    RigidBodyImpl* b = impl(this);
    if (b->sensorCursor >= b->sensors.size()) return nullptr;
    return b->sensors[b->sensorCursor++];
}

neRigidBodyController* neRigidBody::AddController(neRigidBodyControllerCallback* callback,
                                                  int32_t period) {
    RigidBodyImpl* b = impl(this);
    SimulatorImpl* s = b->sim;
    // A null callback is rejected before the capacity is checked. A negative period counts as 0.
    if (!callback) return nullptr;
    if (static_cast<int32_t>(s->controllers.size()) >= s->capacity.controllersCount)
        return nullptr;
    s->controllers.push_back(std::make_unique<ControllerImpl>());
    ControllerImpl* c = s->controllers.back().get();
    c->body = b;
    c->callback = callback;
    c->period = std::max(period, 0);
    b->controllers.push_back(c);
    // This keeps the body awake from now on; nothing here ever clears it.
    b->rb->setActivationState(DISABLE_DEACTIVATION);
    return c;
}

void neRigidBody::SetUserData(void* data) { impl(this)->userData = data; }
void* neRigidBody::GetUserData() const { return impl(this)->userData; }

// The same value is used as the linear and the angular threshold. It has no effect on bodies with
// a controller, which never deactivate.
void neRigidBody::SetSleepingParameter(float speed) {
    if (!std::isfinite(speed) || speed < 0) return;
    impl(this)->rb->setSleepingThresholds(speed, speed);
}

// Stored only; nothing shown reads it.
void neRigidBody::CollideConnected(bool yes) { impl(this)->collideConnected = yes; }

// ---- neGeometry ----

void neGeometry::SetBoxSize(float w, float h, float d) { impl(this)->size.Set(w, h, d); }
// Takes effect at the body's next UpdateBoundingInfo.
void neGeometry::SetTransform(const neT3& t) { impl(this)->transform = t; }
neT3 neGeometry::GetTransform() const { return impl(this)->transform; }
// Not range-checked here: contacts clamp an out-of-range index to 0, but a sensor reports it as
// set.
void neGeometry::SetMaterialIndex(int32_t index) { impl(this)->material = index; }

// ---- neSensor ----

void neSensor::SetLineSensor(const neV3& pos, const neV3& lineVector) {
    // Takes effect at the next updateSensors, so the results keep the old line until the next
    // sub-step.
    SensorImpl* s = impl(this);
    s->pos = pos;
    s->line = lineVector;
}
neV3 neSensor::GetLinePos() const { return impl(this)->pos; }
// A zero-length line gives the zero vector.
neV3 neSensor::GetLineUnitVector() const {
    neV3 unit = impl(this)->line;
    return unit.Normalize();
}
float neSensor::GetDetectDepth() const { return impl(this)->depth; }
neV3 neSensor::GetDetectNormal() const { return impl(this)->normal; }
neV3 neSensor::GetDetectContactPoint() const { return impl(this)->contact; }
neRigidBody* neSensor::GetDetectRigidBody() const { return impl(this)->hitBody; }
int32_t neSensor::GetDetectMaterial() const { return impl(this)->material; }

// ---- neRigidBodyController ----

neRigidBody* neRigidBodyController::GetRigidBody() const { return impl(this)->body; }
// Advance zeroes force and torque before each callback, so values set outside a callback are
// discarded.
void neRigidBodyController::SetControllerForce(const neV3& force) { impl(this)->force = force; }
void neRigidBodyController::SetControllerTorque(const neV3& torque) { impl(this)->torque = torque; }
neV3 neRigidBodyController::GetControllerForce() const { return impl(this)->force; }
neV3 neRigidBodyController::GetControllerTorque() const { return impl(this)->torque; }
