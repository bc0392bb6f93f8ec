// The engine's objects as Bullet sees them. Each public engine class is the base of exactly
// one implementation struct here, so the public calls reach their state with a static_cast.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "physics/engine/ne_engine.h"

namespace ne_internal {

inline btVector3 toBt(const neV3& v) { return btVector3(v[0], v[1], v[2]); }
inline neV3 toNe(const btVector3& v) { return neV3(v.x(), v.y(), v.z()); }
// neM3 stores columns, btMatrix3x3 takes rows.
inline btMatrix3x3 toBt(const neM3& m) {
    return btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2],
                       m[2][2]);
}
inline neM3 toNe(const btMatrix3x3& b) {
    neM3 m;
    for (int c = 0; c < 3; ++c) m[c] = toNe(b.getColumn(c));
    return m;
}
inline btTransform toBt(const neT3& t) { return btTransform(toBt(t.rot), toBt(t.pos)); }

struct SimulatorImpl;
struct RigidBodyImpl;

// Collision objects carry one of these in their user index so the contact callback can tell
// a body from the terrain.
enum ObjectKind : int { BodyObject = 1, TerrainObject = 2 };

constexpr int MaterialCount = 256;
struct Material {
    float friction = 0.5f;
    float restitution = 0.0f;
};

struct GeometryImpl final : neGeometry {
    GeometryImpl() { transform.SetIdentity(); }
    neV3 size;  // full lengths; a box with any length <= 0 takes no part in collisions
    neT3 transform;
    int32_t material = 0;
};

struct SensorImpl final : neSensor {
    neV3 pos, line;  // body space
    // Results of the last update, world space.
    float depth = 0;
    neV3 normal, contact;
    RigidBodyImpl* hitBody = nullptr;
    int32_t material = 0;
};

struct ControllerImpl final : neRigidBodyController {
    RigidBodyImpl* body = nullptr;
    neRigidBodyControllerCallback* callback = nullptr;
    int32_t period = 0;
    neV3 force, torque;  // world space, for the current sub-step
};

struct RigidBodyImpl final : neRigidBody {
    explicit RigidBodyImpl(SimulatorImpl* owner);

    SimulatorImpl* sim;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> boxes;  // children of shape
    std::vector<int32_t> childMaterial;              // material of each child of shape
    std::unique_ptr<btRigidBody> rb;
    std::vector<GeometryImpl*> geometries;
    std::vector<SensorImpl*> sensors;
    size_t sensorCursor = 0;
    std::vector<ControllerImpl*> controllers;
    void* userData = nullptr;
    float mass = 1;
    neV3 inertia{1, 1, 1};  // body-space diagonal
    bool collideConnected = false;

    void updateSensors();
    // Rebuilds the compound shape from the sized geometries.
    void rebuildShape();
};

struct SimulatorImpl final : neSimulator {
    SimulatorImpl(const neSimulatorSizeInfo& sizeInfo, const neV3& gravity);
    ~SimulatorImpl();

    neSimulatorSizeInfo capacity;
    Material materials[MaterialCount];
    // Declaration order is destruction order in reverse: the world goes before its parts.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<std::unique_ptr<RigidBodyImpl>> bodies;
    std::vector<std::unique_ptr<GeometryImpl>> geometries;
    std::vector<std::unique_ptr<SensorImpl>> sensors;
    std::vector<std::unique_ptr<ControllerImpl>> controllers;

    // The terrain: copies of the mesh in Bullet's layout and the objects built on them.
    std::vector<btScalar> terrainVertices;  // x, y, z per vertex
    std::vector<int> terrainIndices;        // three per triangle
    std::vector<int32_t> terrainMaterials;  // one per triangle
    std::unique_ptr<btTriangleIndexVertexArray> terrainArray;
    std::unique_ptr<btBvhTriangleMeshShape> terrainShape;
    std::unique_ptr<btCollisionObject> terrainObject;

    int64_t stepCount = 0;  // sub-steps run so far

    void removeTerrain();
    const Material& material(int32_t index) const;
};

}  // namespace ne_internal
