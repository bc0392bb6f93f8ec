// The physics engine: one simulator per race holding rigid bodies made of boxes, line sensors,
// per-step controller callbacks and a static terrain triangle mesh.
//
// Semantics the cars' handling relies on:
// - Advance(sec, n) runs exactly n equal sub-steps of sec / n. In every sub-step the sensors
//   are updated, then each body's controllers are called (once each) and the force and torque
//   they set are applied, in world space, for that sub-step; then the world steps.
// - A line sensor is a segment in body space. It detects the terrain and every other body,
//   never its own; the nearest hit wins.
// - Angular momentum is in world space: L = R I R^T w.
// - Two touching surfaces use the smaller friction and the smaller restitution of their two
//   materials. Bodies are not damped. A body with a controller never sleeps.
//
// Objects are made by the simulator and live until DestroySimulator; none is freed alone.
// Every call runs on the game's one thread.
#pragma once

#include <cstdint>

#include "physics/engine/ne_math.h"

class neRigidBody;

// Capacities of a simulator: a creation beyond its capacity returns null.
struct neSimulatorSizeInfo {
    int32_t rigidBodiesCount = 50;
    int32_t controllersCount = 50;
    int32_t geometriesCount = 50;
    int32_t sensorsCount = 100;
};

struct neTriangle {
    int32_t indices[3] = {0, 0, 0};  // into the mesh's vertex array
    int32_t materialID = 0;
};

// A terrain description; the simulator copies it, so the arrays may be freed afterwards.
struct neTriangleMesh {
    const neV3* vertices = nullptr;
    int32_t vertexCount = 0;
    const neTriangle* triangles = nullptr;
    int32_t triangleCount = 0;
};

// Diagonal inertia tensor the game gives a box of full lengths w, h, d and mass m. It is
// isotropic on purpose: every axis gets 2 max(w, h, d)^2 m / 3.
neV3 neBoxInertiaTensor(float w, float h, float d, float mass);

class neGeometry {
public:
    // Full lengths along the body-space x, y and z axes of the geometry's frame.
    void SetBoxSize(float w, float h, float d);
    // Placement of the box in body space (centred at the body's origin by default).
    void SetTransform(const neT3& t);
    neT3 GetTransform() const;
    void SetMaterialIndex(int32_t index);

protected:
    neGeometry() = default;
    ~neGeometry() = default;
    neGeometry(const neGeometry&) = delete;
    neGeometry& operator=(const neGeometry&) = delete;
};

class neSensor {
public:
    // A segment from pos to pos + lineVector, both in body space.
    void SetLineSensor(const neV3& pos, const neV3& lineVector);
    neV3 GetLinePos() const;
    neV3 GetLineUnitVector() const;
    // Results of the last update (start of the last sub-step).
    // (1 - hit fraction) * line length: 0 when nothing is hit, growing as the hit nears pos.
    float GetDetectDepth() const;
    // World-space surface normal facing against the line; zero when nothing is hit.
    neV3 GetDetectNormal() const;
    // World-space hit point; the segment's far end when nothing is hit.
    neV3 GetDetectContactPoint() const;
    // The body hit, or null for the terrain or no hit.
    neRigidBody* GetDetectRigidBody() const;
    // Material index of the surface hit: the terrain triangle's or the body geometry's; 0 when
    // nothing is hit.
    int32_t GetDetectMaterial() const;

protected:
    neSensor() = default;
    ~neSensor() = default;
    neSensor(const neSensor&) = delete;
    neSensor& operator=(const neSensor&) = delete;
};

class neRigidBodyController {
public:
    neRigidBody* GetRigidBody() const;
    // World-space force (through the centre of mass) and torque for the current sub-step.
    // Both start at zero before every callback.
    void SetControllerForce(const neV3& force);
    void SetControllerTorque(const neV3& torque);
    neV3 GetControllerForce() const;
    neV3 GetControllerTorque() const;

protected:
    neRigidBodyController() = default;
    ~neRigidBodyController() = default;
    neRigidBodyController(const neRigidBodyController&) = delete;
    neRigidBodyController& operator=(const neRigidBodyController&) = delete;
};

class neRigidBodyControllerCallback {
public:
    virtual ~neRigidBodyControllerCallback() = default;
    // Called inside neSimulator::Advance, on the game's thread.
    virtual void RigidBodyControllerCallback(neRigidBodyController* controller) = 0;
};

class neRigidBody {
public:
    // Mass and inertia default to 1; non-positive or non-finite values are ignored.
    void SetMass(float mass);
    float GetMass() const;
    // Diagonal of the body-space inertia tensor.
    void SetInertiaTensor(const neV3& diagonal);

    // The position is the centre of mass.
    neV3 GetPos() const;
    void SetPos(const neV3& pos);
    neM3 GetRotationM3() const;
    void SetRotation(const neM3& rotation);
    neT3 GetTransform() const;

    neV3 GetVelocity() const;
    void SetVelocity(const neV3& velocity);
    neV3 GetAngularVelocity() const;
    // World space, radians per second; wakes the body like the other setters.
    void SetAngularVelocity(const neV3& velocity);
    // World space: L = R I R^T w; setting it sets w = R I^-1 R^T L.
    neV3 GetAngularMomentum() const;
    void SetAngularMomentum(const neV3& momentum);
    // Velocity of the body's point at world offset r from its position: v + w x r.
    neV3 GetVelocityAtPoint(const neV3& r) const;

    // New geometries are boxes of size 0 (they collide with nothing until sized) and take
    // effect with UpdateBoundingInfo.
    neGeometry* AddGeometry();
    void UpdateBoundingInfo();
    neSensor* AddSensor();
    // Sensors in creation order: BeginIterateSensor, then GetNextSensor until null.
    void BeginIterateSensor();
    neSensor* GetNextSensor();
    // The callback runs every (period + 1)-th sub-step; period 0 means every sub-step.
    neRigidBodyController* AddController(neRigidBodyControllerCallback* callback, int32_t period);

    void SetUserData(void* data);
    void* GetUserData() const;
    // Speed (units per second, linear and angular alike) below which a body without a
    // controller may fall asleep. Touching a sleeping body wakes it.
    void SetSleepingParameter(float speed);
    // Whether bodies joined to this one collide with it; there are no joints, so this only
    // records the choice.
    void CollideConnected(bool yes);

protected:
    neRigidBody() = default;
    ~neRigidBody() = default;
    neRigidBody(const neRigidBody&) = delete;
    neRigidBody& operator=(const neRigidBody&) = delete;
};

class neSimulator {
public:
    static neSimulator* CreateSimulator(const neSimulatorSizeInfo& sizeInfo, const neV3& gravity);
    // Frees the simulator and everything it made, the terrain included. Null is allowed.
    static void DestroySimulator(neSimulator* simulator);

    // Material index 0..255; other indices are ignored. Unset materials have friction 0.5 and
    // restitution 0.
    void SetMaterial(int32_t index, float friction, float restitution);
    neRigidBody* CreateRigidBody();
    // Replaces the terrain. Triangles with a vertex index outside the vertex array are
    // dropped; a mesh without valid triangles leaves no terrain.
    void SetTerrainMesh(const neTriangleMesh* mesh);
    // Number of terrain triangles kept by the last SetTerrainMesh.
    int32_t GetTerrainTriangleCount() const;
    // Advances by sec (negative counts as 0) in max(n, 1) equal sub-steps.
    void Advance(float sec, int32_t n);

protected:
    neSimulator() = default;
    ~neSimulator() = default;
    neSimulator(const neSimulator&) = delete;
    neSimulator& operator=(const neSimulator&) = delete;
};
