// The physics engine API: vector maths, inertia, sensors, stepping, momentum, materials.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/engine/ne_engine.h"

namespace {

// GoogleTest checks of the physics engine API, each test running a table of cases through the same
// steps. World owns one simulator for a test's scope, with zero gravity by default and optional
// capacities; flatGround installs a two-triangle terrain and box builds a body with one box
// geometry whose inertia is derived from its dimensions. CountingController counts how often the
// engine calls it and reapplies a fixed force and torque on each call. Engine results are read
// back only after Advance, which runs sensors, controllers and integration.
constexpr float HalfPi = 1.5707964f;

// Compares component by component, so a failure names the axis; the default tolerance suits exact
// rotations, and the simulation tests pass a looser one.
void expectNear(const neV3& a, const neV3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a[0], b[0], tolerance);
    EXPECT_NEAR(a[1], b[1], tolerance);
    EXPECT_NEAR(a[2], b[2], tolerance);
}

// A simulator that frees itself, with no gravity unless asked.
struct World {
    // The default neSimulatorSizeInfo gives the engine's default capacities;
    // CreationsStopAtTheCapacities passes small ones to reach the limits.
    explicit World(neV3 gravity = {0, 0, 0}, neSimulatorSizeInfo size = {}) {
        sim = neSimulator::CreateSimulator(size, gravity);
    }
    ~World() { neSimulator::DestroySimulator(sim); }
    // A level square of two triangles at height y, 400 units across, centred on the origin.
    void flatGround(float y, int material = 0) {
        // Four corners at ±200 on x and z, all at height y.
        std::vector<neV3> v = {{-200, y, -200}, {200, y, -200}, {200, y, 200}, {-200, y, 200}};
        std::vector<neTriangle> t(2);
        // Both triangles are ordered so that (b - a) x (c - a) points along +y; for the first,
        // (400,0,400) x (400,0,0) = (0,160000,0). The sensor tests expect an upward normal from
        // this ground.
        t[0].indices[0] = 0, t[0].indices[1] = 2, t[0].indices[2] = 1;
        t[1].indices[0] = 0, t[1].indices[1] = 3, t[1].indices[2] = 2;
        // The material is stored per triangle, which the sensor reports as its detect material.
        t[0].materialID = t[1].materialID = material;
        neTriangleMesh mesh;
        mesh.vertices = v.data();
        mesh.vertexCount = 4;
        mesh.triangles = t.data();
        mesh.triangleCount = 2;
        sim->SetTerrainMesh(&mesh);
    }
    // The box is sized and its bounds updated before mass and inertia are set, and the position
    // comes last; material selects the index configured with SetMaterial.
    neRigidBody* box(const neV3& pos, const neV3& size, float mass, int material = 0) {
        neRigidBody* b = sim->CreateRigidBody();
        neGeometry* g = b->AddGeometry();
        g->SetBoxSize(size[0], size[1], size[2]);
        g->SetMaterialIndex(material);
        b->UpdateBoundingInfo();
        // All three moments come from the same formula over the three sides; see
        // BoxInertiaIsIsotropicFromTheLongestSide.
        b->SetInertiaTensor(neBoxInertiaTensor(size[0], size[1], size[2], mass));
        b->SetMass(mass);
        b->SetPos(pos);
        return b;
    }
    neSimulator* sim;
};

struct CountingController : neRigidBodyControllerCallback {
    // Called by the engine once per sub-step; the stored force and torque are reapplied on every
    // call.
    void RigidBodyControllerCallback(neRigidBodyController* c) override {
        ++calls;
        c->SetControllerForce(force);
        c->SetControllerTorque(torque);
    }
    int calls = 0;
    // Both start as the default neV3, and the tests set them when they need a push.
    neV3 force, torque;
};

TEST(NeMath, RotateXYZMapsAxesAsRzRyRx) {
    struct Case {
        // axisImage[i] is where basis axis i should land, checked both as column i and as the
        // product with that axis.
        neV3 angles, axisImage[3];
    } cases[] = {
        {{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{0, 0, HalfPi}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {{HalfPi, 0, 0}, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {{0, HalfPi, 0}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        // x first, then y, then z: y -> z -> x -> y.
        {{HalfPi, HalfPi, HalfPi}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {{HalfPi, 0, HalfPi}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        neM3 m;
        // Traced for (π/2, π/2, π/2): y goes to z under Rx, to x under Ry, to y under Rz, matching
        // the expected second column.
        m.RotateXYZ(c.angles);
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(testing::Message() << "angles " << c.angles[0] << "," << c.angles[1]
                                            << "," << c.angles[2] << " axis " << axis);
            // m[axis] is compared to an axis image, so operator[] on neM3 is expected to return a
            // column.
            expectNear(m[axis], c.axisImage[axis]);
            neV3 unit;
            // Assumes a default neV3 is zero, so only one component becomes 1.
            unit[axis] = 1;
            expectNear(m * unit, c.axisImage[axis]);
        }
    }
}

// In a * b, b is applied first; for the origin, b gives (4,0,0), then a rotates it to (0,4,0) and
// adds (1,2,3), giving (1,6,3).
TEST(NeMath, TransformsComposeRotationThenTranslation) {
    neT3 a, b;
    a.rot.RotateXYZ({0, 0, HalfPi});
    a.pos.Set(1, 2, 3);
    b.rot.RotateXYZ({HalfPi, 0, 0});
    b.pos.Set(4, 0, 0);
    struct Case {
        neV3 point, viaA, viaAB;
    } cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {1, 6, 3}},
        {{1, 0, 0}, {1, 3, 3}, {1, 7, 3}},
        {{0, 1, 0}, {0, 2, 3}, {1, 6, 4}},
        {{0, 0, 1}, {1, 2, 4}, {2, 6, 3}},
    };
    neT3 ab = a * b;
    for (const Case& c : cases) {
        // For (1,0,0), a's quarter turn about z gives (0,1,0), and adding (1,2,3) gives (1,3,3).
        expectNear(a * c.point, c.viaA);
        expectNear(ab * c.point, c.viaAB);
        expectNear(ab * c.point, a * (b * c.point));
    }
    neT3 id;
    id.SetIdentity();
    // Composing with the identity on either side must leave a's translation and rotation
    // unchanged.
    expectNear((id * a).pos, a.pos);
    expectNear((a * id).rot[1], a.rot[1]);
}

TEST(NeMath, NearZeroVectorsNormaliseToZero) {
    struct Case {
        neV3 v, unit;
        float length;
    } cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}, 5},
        {{0, -2, 0}, {0, -1, 0}, 2},
        {{0.0009f, 0, 0}, {0, 0, 0}, 0},          // squared length 8.1e-7 < 1e-6
        {{0.0005f, 0.0005f, 0.0005f}, {0, 0, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},
    };
    // The table expects both Length and Normalize to give zero once the squared length falls below
    // 1e-6; (0.0005, 0.0005, 0.0005) has squared length 7.5e-7.
    for (const Case& c : cases) {
        neV3 v = c.v;
        EXPECT_NEAR(v.Length(), c.length, 1e-6f);
        // Normalize returns the unit vector as its value, and that return value is what is
        // checked.
        expectNear(v.Normalize(), c.unit);
    }
    neV3 v(1, 2, 3);
    // Removes the projection onto +y, so (1,2,3) becomes (1,0,3).
    v.RemoveComponent(neV3(0, 1, 0));
    expectNear(v, {1, 0, 3});
}

TEST(NeEngine, BoxInertiaIsIsotropicFromTheLongestSide) {
    struct Case {
        float w, h, d, m, expected;
    } cases[] = {
        {2.5f, 1.0f, 3.0f, 1.3f, 7.8f},
        {2.5f, 2.5f, 2.5f, 0.1f, 2 * 6.25f * 0.1f / 3},
        {1, 4, 2, 3, 32},
    };
    // Every case fits 2 * L² * m / 3, with L the longest side: for 2.5 × 1 × 3 and mass 1.3, 2 * 9
    // * 1.3 / 3 = 7.8 on all three axes.
    for (const Case& c : cases) expectNear(neBoxInertiaTensor(c.w, c.h, c.d, c.m), {c.expected, c.expected, c.expected}, 1e-5f);
}

// A body at (0, 5, 0) with one sensor from its origin along body (0, -2, 0).
TEST(NeEngine, LineSensorMeasuresDepthNormalAndContactOverTheTerrain) {
    struct Case {
        float groundY;
        neV3 rotation;
        float depth;
        neV3 contact;
    } cases[] = {
        {4.0f, {0, 0, 0}, 1.0f, {0, 4, 0}},
        {3.5f, {0, 0, 0}, 0.5f, {0, 3.5f, 0}},
        {4.9f, {0, 0, 0}, 1.9f, {0, 4.9f, 0}},
        {2.5f, {0, 0, 0}, 0.0f, {0, 3, 0}},  // out of reach: far end reported
        // Rolled 60 degrees about x: the ray reaches 1 down and ~1.73 sideways.
        {4.5f, {1.0471976f, 0, 0}, 1.0f, {0, 4.5f, -0.8660254f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.groundY);
        World w;
        w.flatGround(c.groundY, 7);
        neRigidBody* body = w.sim->CreateRigidBody();
        neSensor* sensor = body->AddSensor();
        sensor->SetLineSensor({0, 0, 0}, {0, -2, 0});
        neM3 r;
        r.RotateXYZ(c.rotation);
        body->SetRotation(r);
        body->SetPos({0, 5, 0});
        // A zero-time step still updates the sensors, and the body has no geometry or mass.
        w.sim->Advance(0, 1);
        EXPECT_NEAR(sensor->GetDetectDepth(), c.depth, 1e-4f);
        expectNear(sensor->GetDetectContactPoint(), c.contact, 1e-4f);
        // Without a hit the normal is expected to be zero.
        expectNear(sensor->GetDetectNormal(), c.depth > 0 ? neV3(0, 1, 0) : neV3(0, 0, 0), 1e-4f);
        // Terrain hits report no rigid body.
        EXPECT_EQ(sensor->GetDetectRigidBody(), nullptr);
        // The ground's material when it is hit, 0 when nothing is.
        EXPECT_EQ(sensor->GetDetectMaterial(), c.depth > 0 ? 7 : 0);
    }
}

TEST(NeEngine, LineSensorSeesOtherBodiesButNeverItsOwn) {
    World w;
    neRigidBody* car = w.sim->CreateRigidBody();
    // The car's own box straddles the ray.
    neGeometry* g = car->AddGeometry();
    // At body-local (0,-1,0), the box covers the ray's middle, between the mount at y 10 and the
    // far end at 8.
    g->SetBoxSize(0.5f, 0.5f, 0.5f);
    neT3 below;
    below.SetIdentity();
    below.pos.Set(0, -1, 0);
    g->SetTransform(below);
    car->UpdateBoundingInfo();
    neSensor* sensor = car->AddSensor();
    sensor->SetLineSensor({0, 0, 0}, {0, -2, 0});
    car->SetPos({0, 10, 0});

    w.sim->Advance(0, 1);
    // Only the car's own box is in reach, and it is not reported.
    EXPECT_EQ(sensor->GetDetectDepth(), 0.0f);
    EXPECT_EQ(sensor->GetDetectRigidBody(), nullptr);

    // Another box whose top face is 1.5 below the mount, over ground the ray cannot reach.
    w.flatGround(0, 7);
    neRigidBody* crate = w.box({0, 8, 0}, {1, 1, 1}, 0.1f, 3);
    w.sim->Advance(0, 1);
    // The crate's top is at 8.5 and the ray ends at 8, leaving 0.5 of it past the hit.
    EXPECT_NEAR(sensor->GetDetectDepth(), 0.5f, 1e-3f);
    EXPECT_EQ(sensor->GetDetectRigidBody(), crate);
    EXPECT_EQ(sensor->GetDetectMaterial(), 3);
    expectNear(sensor->GetDetectNormal(), {0, 1, 0}, 1e-3f);
    expectNear(sensor->GetDetectContactPoint(), {0, 8.5f, 0}, 1e-3f);
}

TEST(NeEngine, AdvanceRunsEveryControllerOncePerSubStep) {
    struct Case {
        float sec;
        int n, expectedCalls;
    } cases[] = {{0.028f, 1, 1}, {0.028f, 5, 5}, {0.28f, 10, 10}, {0.0f, 3, 3}, {0.1f, 0, 1}};
    for (const Case& c : cases) {
        World w({0, -8, 0});
        CountingController a, b;
        neRigidBody* first = w.box({0, 0, 0}, {1, 1, 1}, 1);
        // The boxes are 10 apart, so they never touch during the step.
        neRigidBody* second = w.box({10, 0, 0}, {1, 1, 1}, 1);
        EXPECT_NE(first->AddController(&a, 0), nullptr);
        EXPECT_NE(second->AddController(&b, 0), nullptr);
        w.sim->Advance(c.sec, c.n);
        EXPECT_EQ(a.calls, c.expectedCalls);
        EXPECT_EQ(b.calls, c.expectedCalls);
    }
}

TEST(NeEngine, ControllerForceAndTorqueActInWorldSpaceForEachSubStep) {
    World w;
    CountingController push;
    push.force.Set(1, 0, 0);
    push.torque.Set(0, 0.5f, 0);
    neRigidBody* body = w.box({0, 0, 0}, {1, 1, 1}, 2);
    neM3 tilted;
    tilted.RotateXYZ({0.4f, 0, 0.9f});
    body->SetRotation(tilted);
    // This replaces the box inertia from w.box with 2 on every axis before the controller is
    // added.
    body->SetInertiaTensor({2, 2, 2});
    neRigidBodyController* controller = body->AddController(&push, 0);
    EXPECT_EQ(controller->GetRigidBody(), body);

    // Ten sub-steps over 1 s, so the controller runs ten times.
    w.sim->Advance(1.0f, 10);
    EXPECT_EQ(push.calls, 10);
    // v = F t / m; L = torque t, both world space whatever the orientation.
    expectNear(body->GetVelocity(), {0.5f, 0, 0}, 1e-4f);
    // With torque 0.5 held for 1 s, L = 0.5 on y; the tolerance is looser than for velocity.
    expectNear(body->GetAngularMomentum(), {0, 0.5f, 0}, 2e-3f);
}

TEST(NeEngine, AngularMomentumRoundTripsThroughARotatedBody) {
    World w;
    neRigidBody* body = w.box({0, 0, 0}, {1, 1, 1}, 1);
    body->SetInertiaTensor({1, 2, 3});
    // Body x maps to world y, body y to world -x.
    neM3 quarter;
    quarter.RotateXYZ({0, 0, HalfPi});
    body->SetRotation(quarter);
    struct Case {
        neV3 momentum, angularVelocity;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}},       // along body x, inertia 1
        {{1, 0, 0}, {0.5f, 0, 0}},    // along body -y, inertia 2
        {{0, 0, 3}, {0, 0, 1}},       // along body z, inertia 3
        {{2, 2, 0}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        body->SetAngularMomentum(c.momentum);
        expectNear(body->GetAngularVelocity(), c.angularVelocity);
        expectNear(body->GetAngularMomentum(), c.momentum);
    }
    neM3 skew;
    skew.RotateXYZ({0.3f, -1.1f, 2.0f});
    body->SetRotation(skew);
    // Under an arbitrary rotation, setting and then reading the momentum must return it unchanged.
    body->SetAngularMomentum({0.7f, -1.2f, 0.4f});
    expectNear(body->GetAngularMomentum(), {0.7f, -1.2f, 0.4f});
    // v + w x r
    body->SetVelocity({1, 0, 0});
    body->SetAngularMomentum({0, 0, 3});
    // Omega is taken from the engine because the skewed rotation still applies; the body sits at
    // the origin, so the point is also the lever arm.
    neV3 omega = body->GetAngularVelocity();
    expectNear(body->GetVelocityAtPoint({0, 2, 0}), neV3(1, 0, 0) + omega.Cross({0, 2, 0}));
}

// A 1-unit box on ground of another material: sliding decelerates by friction * 8 and a drop
// rebounds by the restitution, both the smaller of the two materials.
TEST(NeEngine, MaterialsCombineAsTheMinimum) {
    struct Case {
        float boxFriction, groundFriction;
        float expectedSpeed;  // after 0.5 s from 5, sliding
    } slides[] = {{0.3f, 0.8f, 5 - 0.3f * 8 * 0.5f}, {0.8f, 0.3f, 5 - 0.3f * 8 * 0.5f}, {0.1f, 0.1f, 5 - 0.1f * 8 * 0.5f}};
    for (const Case& c : slides) {
        World w({0, -8, 0});
        w.sim->SetMaterial(1, c.boxFriction, 0);
        w.sim->SetMaterial(2, c.groundFriction, 0);
        w.flatGround(0, 2);
        // Centred at 0.5, a unit box starts resting on the ground.
        neRigidBody* box = w.box({0, 0.5f, 0}, {1, 1, 1}, 1, 1);
        // Settling before the push keeps the initial contact out of the measured slide.
        w.sim->Advance(0.1f, 10);  // settle
        box->SetVelocity({5, 0, 0});
        w.sim->Advance(0.5f, 50);
        EXPECT_NEAR(box->GetVelocity()[0], c.expectedSpeed, 0.1f)
            << "frictions " << c.boxFriction << " and " << c.groundFriction;
    }

    // Rebound speed over impact speed of a box dropped flat onto the ground.
    auto reboundRatio = [](float boxRestitution, float groundRestitution) {
        World w({0, -8, 0});
        w.sim->SetMaterial(1, 0.3f, boxRestitution);
        w.sim->SetMaterial(2, 0.3f, groundRestitution);
        w.flatGround(0, 2);
        neRigidBody* box = w.box({0, 3, 0}, {1, 1, 1}, 1, 1);
        // At most 400 steps of 0.005 s, or 2 s; the first step where the vertical velocity turns
        // from negative to positive gives rebound speed over impact speed.
        for (int i = 0; i < 400; ++i) {
            float before = box->GetVelocity()[1];
            w.sim->Advance(0.005f, 1);
            float after = box->GetVelocity()[1];
            if (before < 0 && after > 0) return after / -before;
        }
        // Zero means the box never rebounded within 2 s.
        return 0.0f;
    };
    // With the minimum every pair below bounces like (0.6, 0.6); a product or a maximum would
    // spread them from 0.36 to 1.0.
    float reference = reboundRatio(0.6f, 0.6f);
    EXPECT_GT(reference, 0.5f);
    // The reference must differ clearly from a (0.3, 0.3) drop, so restitution is shown to matter
    // at all.
    EXPECT_GT(reference - reboundRatio(0.3f, 0.3f), 0.2f);
    struct Bounce {
        float box, ground;
    } bounces[] = {{0.8f, 0.6f}, {0.6f, 0.8f}, {0.6f, 1.0f}};
    for (const Bounce& c : bounces)
        EXPECT_NEAR(reboundRatio(c.box, c.ground), reference, 0.01f) << c.box << " on " << c.ground;
}

TEST(NeEngine, CreationsStopAtTheCapacities) {
    neSimulatorSizeInfo size;
    size.rigidBodiesCount = 2;
    size.geometriesCount = 1;
    size.sensorsCount = 1;
    size.controllersCount = 1;
    World w({0, -8, 0}, size);
    CountingController c;
    neRigidBody* a = w.sim->CreateRigidBody();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(w.sim->CreateRigidBody(), nullptr);
    // Capacities cap the number of bodies; the third creation returns null instead of a body.
    EXPECT_EQ(w.sim->CreateRigidBody(), nullptr);
    EXPECT_NE(a->AddGeometry(), nullptr);
    // The geometry limit of 1 is reached by the first geometry.
    EXPECT_EQ(a->AddGeometry(), nullptr);
    EXPECT_NE(a->AddSensor(), nullptr);
    EXPECT_EQ(a->AddSensor(), nullptr);
    EXPECT_NE(a->AddController(&c, 0), nullptr);
    // Sensors and controllers hit their limits the same way, each on the second call.
    EXPECT_EQ(a->AddController(&c, 0), nullptr);
    // Iteration restarts with BeginIterateSensor, then GetNextSensor returns each sensor and null
    // after the last one; the rejected AddSensor added nothing.
    a->BeginIterateSensor();
    EXPECT_NE(a->GetNextSensor(), nullptr);
    EXPECT_EQ(a->GetNextSensor(), nullptr);
}

TEST(NeEngine, TerrainDropsTrianglesWithIndicesOutsideTheVertices) {
    World w;
    neV3 v[3] = {{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}};
    neTriangle t[4];
    // Index 3 is past the last of 3 vertices and -1 is negative, so those two are dropped; the
    // reversed triangle {2,1,0} is kept.
    int indices[4][3] = {{0, 1, 2}, {0, 1, 3}, {-1, 1, 2}, {2, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) t[i].indices[k] = indices[i][k];
    neTriangleMesh mesh;
    mesh.vertices = v;
    mesh.vertexCount = 3;
    mesh.triangles = t;
    mesh.triangleCount = 4;
    w.sim->SetTerrainMesh(&mesh);
    EXPECT_EQ(w.sim->GetTerrainTriangleCount(), 2);

    // With no vertices, every index is out of range, so all triangles are dropped.
    mesh.vertexCount = 0;
    w.sim->SetTerrainMesh(&mesh);
    EXPECT_EQ(w.sim->GetTerrainTriangleCount(), 0);
    // A null mesh clears the terrain.
    w.sim->SetTerrainMesh(nullptr);
    EXPECT_EQ(w.sim->GetTerrainTriangleCount(), 0);
    w.sim->Advance(0.1f, 2);  // no terrain is a valid world
}

TEST(NeEngine, BodiesFallUndampedUnderGravity) {
    World w({0, -8, 0});
    neRigidBody* body = w.box({0, 100, 0}, {1, 1, 1}, 0.1f);
    body->SetAngularMomentum({0, 0.2f, 0});
    // Over 1 s in ten steps, v = g t = -8 with a tolerance of 1e-4, so there is no linear damping;
    // the angular momentum must also stay unchanged.
    w.sim->Advance(1.0f, 10);
    EXPECT_NEAR(body->GetVelocity()[1], -8.0f, 1e-4f);
    expectNear(body->GetAngularMomentum(), {0, 0.2f, 0}, 1e-4f);
}

}  // namespace
