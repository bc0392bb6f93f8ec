// The simulator on a Bullet discrete dynamics world: capacities, materials, terrain, stepping.
#include <algorithm>

#include "physics/engine/engine_internal.h"

namespace ne_internal {
namespace {

// Out-of-range indices map to 0, not to the nearest material. Example: 300 and -1 both give 0.
int32_t clampMaterial(int32_t index) { return index >= 0 && index < MaterialCount ? index : 0; }

// Material of the part of a collision object that touches: a body's compound child or a
// terrain triangle.
const Material& touchingMaterial(const btCollisionObject* object, int index) {
    // For the terrain, index is a triangle index. terrainMaterials is built in step with the kept
    // triangles, so it lines up with Bullet's triangle numbering.
    if (object->getUserIndex() == TerrainObject) {
        auto* sim = static_cast<const SimulatorImpl*>(object->getUserPointer());
        bool valid = index >= 0 && index < static_cast<int>(sim->terrainMaterials.size());
        return sim->material(valid ? sim->terrainMaterials[index] : 0);
    }
    // Any object that is not the terrain is read as a body. The only collision objects this
    // simulator adds are bodies and its terrain.
    auto* body = static_cast<const RigidBodyImpl*>(object->getUserPointer());
    bool valid = index >= 0 && index < static_cast<int>(body->childMaterial.size());
    return body->sim->material(valid ? body->childMaterial[index] : 0);
}

// Two touching surfaces use the smaller friction and the smaller restitution.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                      int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
    const Material& a = touchingMaterial(wrap0->getCollisionObject(), index0);
    const Material& b = touchingMaterial(wrap1->getCollisionObject(), index1);
    // Example: surfaces with 0.8 / 0.1 and 0.5 / 0 touch with friction 0.5 and restitution 0.
    point.m_combinedFriction = std::min(a.friction, b.friction);
    point.m_combinedRestitution = std::min(a.restitution, b.restitution);
    return true;
}

}  // namespace

// gContactAddedCallback is a single global, so every simulator installs the same function. A
// negative capacity reserves nothing and then makes every creation of that kind fail.
SimulatorImpl::SimulatorImpl(const neSimulatorSizeInfo& sizeInfo, const neV3& gravity)
    : capacity(sizeInfo),
      config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get())) {
    world->setGravity(toBt(gravity));
    gContactAddedCallback = combineMaterials;
    bodies.reserve(std::max(capacity.rigidBodiesCount, 0));
    geometries.reserve(std::max(capacity.geometriesCount, 0));
    sensors.reserve(std::max(capacity.sensorsCount, 0));
    controllers.reserve(std::max(capacity.controllersCount, 0));
}

// The terrain and all bodies leave the world before the members holding them are freed.
SimulatorImpl::~SimulatorImpl() {
    removeTerrain();
    for (auto& body : bodies) world->removeRigidBody(body->rb.get());
}

const Material& SimulatorImpl::material(int32_t index) const {
    return materials[clampMaterial(index)];
}

// The object leaves the world first. The shape refers to the array, and the array points into the
// three vectors, so they are released in that order. Calling this with no terrain is harmless.
void SimulatorImpl::removeTerrain() {
    if (terrainObject) world->removeCollisionObject(terrainObject.get());
    terrainObject.reset();
    terrainShape.reset();
    terrainArray.reset();
    terrainVertices.clear();
    terrainIndices.clear();
    terrainMaterials.clear();
}

}  // namespace ne_internal

using namespace ne_internal;

namespace {
SimulatorImpl* impl(neSimulator* s) { return static_cast<SimulatorImpl*>(s); }
const SimulatorImpl* impl(const neSimulator* s) { return static_cast<const SimulatorImpl*>(s); }
}  // namespace

neSimulator* neSimulator::CreateSimulator(const neSimulatorSizeInfo& sizeInfo,
                                          const neV3& gravity) {
    return new SimulatorImpl(sizeInfo, gravity);
}

// Deleting null does nothing, so a null simulator is allowed.
void neSimulator::DestroySimulator(neSimulator* simulator) { delete impl(simulator); }

void neSimulator::SetMaterial(int32_t index, float friction, float restitution) {
    if (index < 0 || index >= MaterialCount) return;
    // Friction and restitution are stored as given, without range checks.
    impl(this)->materials[index] = {friction, restitution};
}

neRigidBody* neSimulator::CreateRigidBody() {
    SimulatorImpl* s = impl(this);
    if (static_cast<int32_t>(s->bodies.size()) >= s->capacity.rigidBodiesCount) return nullptr;
    s->bodies.push_back(std::make_unique<RigidBodyImpl>(s));
    RigidBodyImpl* body = s->bodies.back().get();
    // The body joins the world with an empty compound, so it touches nothing until it gets sized
    // geometries and UpdateBoundingInfo.
    s->world->addRigidBody(body->rb.get());
    return body;
}

void neSimulator::SetTerrainMesh(const neTriangleMesh* mesh) {
    SimulatorImpl* s = impl(this);
    // The old terrain goes first, so an invalid mesh leaves no terrain at all.
    s->removeTerrain();
    if (!mesh || !mesh->vertices || !mesh->triangles || mesh->vertexCount <= 0 ||
        mesh->triangleCount <= 0)
        return;

    s->terrainVertices.reserve(static_cast<size_t>(mesh->vertexCount) * 3);
    for (int32_t i = 0; i < mesh->vertexCount; ++i)
        for (int axis = 0; axis < 3; ++axis) s->terrainVertices.push_back(mesh->vertices[i][axis]);
    s->terrainIndices.reserve(static_cast<size_t>(mesh->triangleCount) * 3);
    s->terrainMaterials.reserve(static_cast<size_t>(mesh->triangleCount));
    for (int32_t t = 0; t < mesh->triangleCount; ++t) {
        const neTriangle& tri = mesh->triangles[t];
        bool inside = true;
        for (int32_t index : tri.indices) inside = inside && index >= 0 && index < mesh->vertexCount;
        // Example: 3 triangles over 5 vertices, where the second uses index 7, keep 2. Kept
        // triangle 1 then carries the third input triangle's material.
        if (!inside) continue;
        s->terrainIndices.insert(s->terrainIndices.end(), tri.indices, tri.indices + 3);
        s->terrainMaterials.push_back(clampMaterial(tri.materialID));
    }
    if (s->terrainMaterials.empty()) {
        s->removeTerrain();
        return;
    }

    // The array points into terrainVertices and terrainIndices without copying them, so these
    // vectors must stay unchanged while the terrain exists. Every input vertex is passed,
    // including ones no kept triangle uses.
    s->terrainArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s->terrainMaterials.size()), s->terrainIndices.data(),
        static_cast<int>(3 * sizeof(int)), mesh->vertexCount, s->terrainVertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    s->terrainShape = std::make_unique<btBvhTriangleMeshShape>(s->terrainArray.get(), true);
    s->terrainObject = std::make_unique<btCollisionObject>();
    s->terrainObject->setCollisionShape(s->terrainShape.get());
    s->terrainObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    s->terrainObject->setUserIndex(TerrainObject);
    s->terrainObject->setUserPointer(s);
    // The terrain is in the static group and collides with everything except other static objects.
    s->world->addCollisionObject(s->terrainObject.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

int32_t neSimulator::GetTerrainTriangleCount() const {
    return static_cast<int32_t>(impl(this)->terrainMaterials.size());
}

// stepCount persists across calls, so controller periods continue from one Advance to the next.
// Example: sec 0.028, n 2 gives two sub-steps of 0.014; a period-2 controller runs when stepCount
// is 0, 3, 6 and so on.
void neSimulator::Advance(float sec, int32_t n) {
    SimulatorImpl* s = impl(this);
    n = std::max(n, 1);
    float step = sec > 0 ? sec / static_cast<float>(n) : 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Every sensor is updated before any controller runs. All of them therefore see the
        // positions at the start of this sub-step.
        for (auto& body : s->bodies) body->updateSensors();
        for (auto& body : s->bodies) {
            for (ControllerImpl* c : body->controllers) {
                // The 64-bit sum keeps period + 1 from overflowing when the period is INT32_MAX.
                if (s->stepCount % (static_cast<int64_t>(c->period) + 1) != 0) continue;
                c->force.SetZero();
                c->torque.SetZero();
                c->callback->RigidBodyControllerCallback(c);
                // Forces from several controllers on one body add up within the sub-step.
                body->rb->applyCentralForce(toBt(c->force));
                body->rb->applyTorque(toBt(c->torque));
            }
        }
        // One Bullet step of exactly `step` (no internal sub-stepping, no interpolation);
        // it applies gravity and clears the forces afterwards.
        s->world->stepSimulation(step, 0, step);
        // Counted even when the step is 0.
        ++s->stepCount;
    }
}
