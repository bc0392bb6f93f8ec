// Cars in the race world: grid set-up, suspension at rest, drive and drag, grip, knocks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <AL/al.h>

#include "audio_writers.h"
#include "race/race.h"
#include "app/race_sound.h"
#include "temp_dir.h"
#include "wave_audio.h"

namespace {

constexpr float FrameSeconds = 0.028f;  // world time of one frame at frameTimeFactor 1

// A track model of one level square of two triangles at height y, 4000 units across.
void makeFlatGround(Ms3dModel& model, float y) {
    const float corners[4][2] = {{-2000, -2000}, {2000, -2000}, {2000, 2000}, {-2000, 2000}};
    model.vertexCount = 4;
    model.vertices = std::make_unique<Vertex[]>(4);
    for (int i = 0; i < 4; ++i) {
        model.vertices[i].position[0] = corners[i][0];
        model.vertices[i].position[1] = y;
        model.vertices[i].position[2] = corners[i][1];
    }
    const int triangles[2][3] = {{0, 2, 1}, {0, 3, 2}};
    model.triangleCount = 2;
    model.triangles = std::make_unique<Triangle[]>(2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) model.triangles[i].vertexIndices[k] = triangles[i][k];
}

// A track model at height y: ground for x < shore, then a lake of water to x = 2000, each
// one mesh of two triangles with its own material, as the baked maps have them.
void makeLakeGround(Ms3dModel& model, float y, float shore) {
    const float corners[8][2] = {{-2000, -2000}, {shore, -2000}, {shore, 2000}, {-2000, 2000},
                                 {shore, -2000}, {2000, -2000}, {2000, 2000}, {shore, 2000}};
    model.vertexCount = 8;
    model.vertices = std::make_unique<Vertex[]>(8);
    for (int i = 0; i < 8; ++i) {
        model.vertices[i].position[0] = corners[i][0];
        model.vertices[i].position[1] = y;
        model.vertices[i].position[2] = corners[i][1];
    }
    const int triangles[4][3] = {{0, 2, 1}, {0, 3, 2}, {4, 6, 5}, {4, 7, 6}};
    model.triangleCount = 4;
    model.triangles = std::make_unique<Triangle[]>(4);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) model.triangles[i].vertexIndices[k] = triangles[i][k];
    model.materialCount = 2;
    model.materials = std::make_unique<Material[]>(2);
    model.materials[0].textureFile = "base/maps/1/verge.bmp";
    model.materials[1].textureFile = "base/maps/1/water.bmp";
    model.meshCount = 2;
    model.meshes = std::make_unique<Mesh[]>(2);
    for (int m = 0; m < 2; ++m) {
        model.meshes[m].materialIndex = m;
        model.meshes[m].triangleCount = 2;
        model.meshes[m].triangleIndices = std::make_unique<int32_t[]>(2);
        model.meshes[m].triangleIndices[0] = 2 * m;
        model.meshes[m].triangleIndices[1] = 2 * m + 1;
    }
}

// The race world with `objects` boxes in a row and, as the track model, flat ground 1.7 below
// the grid height or none. A fresh race and carry for every test; the world's parts are named
// here as the tests use them.
class CarWorld : public ::testing::Test {
protected:
    static constexpr int MaxWorldBoxes = MaxPlacedObjects;

    void SetUp() override {
        makeFlatGround(flatGround, 1.0f);
        sounds.setEnabled(false);
    }
    void TearDown() override { destroyWorld(); }
    void build(int objects = 0, bool ground = true) {
        trackObjectCount = objects;
        for (int i = 0; i < objects && i < MaxTrackObjects; ++i) {
            trackObjects[i].type = i % 3;
            trackObjects[i].x = 50.0f + 10.0f * float(i);
            trackObjects[i].y = 2.25f;
            trackObjects[i].z = 40;
        }
        trackModel = ground ? &flatGround : nullptr;
        createWorld();
    }
    void createWorld() {
        static const Ms3dModel noGround;
        ::createWorld(race.world, race.cars, race.tables, trackModel ? *trackModel : noGround,
                      selectedCar);
        // The player's car uses its catalogue tuning; these are the neutral values.
        for (CarSlot& slot : carSlots) slot.handling = {1, 1, 1, 1};
        race.world.stepTick = frameTimeFactor;
    }
    // The world goes and the cars lose their bodies, as at the end of a race.
    void destroyWorld() {
        race.world = PhysicsWorld{};
        for (CarSlot& slot : carSlots) slot.body = nullptr;
    }
    neRigidBody* boxBody(int i) const { return i < MaxPlacedObjects ? race.world.boxBodies[i] : nullptr; }
    void advanceWorld() { ::advanceWorld(race.world, frameTimeFactor, TickSubSteps); }
    // Runs frames at 100 fps; keeps the front wheels rolling along `steer` from the body's
    // heading as the race update would.
    void drive(float seconds, float steer = 0) {
        for (int frame = 0; frame < int(seconds / FrameSeconds + 0.5f); ++frame) {
            for (CarSlot& slot : carSlots) {
                neM3 wheel;
                wheel.RotateXYZ({0, steer, 0});
                slot.frontWheelDirection = (slot.body->GetRotationM3() * wheel)[0];
            }
            advanceWorld();
        }
    }
    Ms3dModel flatGround;
    RaceState race;
    RaceCarry carry;
    SoundEffects sounds;
    const Ms3dModel* trackModel = nullptr;
    int selectedCar = 0;
    float frameTimeFactor = 1;
    CarSlot (&carSlots)[RaceCarCount] = race.cars;
    std::unique_ptr<neSimulator, SimulatorDeleter>& simulator = race.world.simulator;
    TrackObject (&trackObjects)[MaxTrackObjects] = race.tables.trackObjects;
    int32_t& trackObjectCount = race.tables.trackObjectCount;
    SmokeParticle (&smokeParticles)[SmokeTableSize] = race.smokeParticles;
    neV3& cameraPosition = carry.cameraPosition;
};

TEST_F(CarWorld, GridHoldsFourCarsFacingPlusXWithTheirRecordsReset) {
    selectedCar = 2;
    carSlots[1].lap = 3;
    carSlots[1].checkpoint = 10;
    carSlots[1].throttle = 4;
    carSlots[3].waypointIndex = 7;
    carSlots[3].rearSlip = 0.05f;
    build(0, false);
    ASSERT_NE(simulator, nullptr);
    const int expectedModel[4] = {2, 1, 2, 3};
    for (int i = 0; i < CarSlotCount; ++i) {
        const CarSlot& slot = carSlots[i];
        SCOPED_TRACE(i);
        ASSERT_NE(slot.body, nullptr);
        EXPECT_EQ(slot.carIndex, i);
        EXPECT_EQ(slot.carModel, expectedModel[i]);
        neV3 pos = slot.body->GetPos();
        EXPECT_FLOAT_EQ(pos[0], 0);
        EXPECT_FLOAT_EQ(pos[1], 2.7f);
        EXPECT_FLOAT_EQ(pos[2], -204.0f + 4.5f * float(i));
        neM3 r = slot.body->GetRotationM3();
        EXPECT_FLOAT_EQ(r[0][0], 1);
        EXPECT_FLOAT_EQ(slot.startRotation[0][0], 1);
        EXPECT_FLOAT_EQ(slot.startRotation[1][1], 1);
        EXPECT_EQ(slot.lap, 1);
        EXPECT_EQ(slot.checkpoint, 5);
        EXPECT_EQ(slot.waypointIndex, 0);
        EXPECT_EQ(slot.throttle, 0);
        EXPECT_EQ(slot.steer, 0);
        EXPECT_FLOAT_EQ(slot.body->GetMass(), 1.3f);
        EXPECT_EQ(slot.body->GetUserData(), &slot);
    }
    EXPECT_FLOAT_EQ(carSlots[3].rearSlip, 0.05f);  // not reset by a new race
}

TEST_F(CarWorld, TerrainIsEveryTriangleOfTheTrackModel) {
    build(0, true);
    EXPECT_EQ(simulator->GetTerrainTriangleCount(), 2);
    destroyWorld();
    EXPECT_EQ(simulator, nullptr);
    EXPECT_EQ(carSlots[0].body, nullptr);

    // A model that was never loaded gives a world without terrain: the cars fall.
    Ms3dModel empty;
    trackModel = &empty;
    createWorld();
    EXPECT_EQ(simulator->GetTerrainTriangleCount(), 0);
    drive(1);
    EXPECT_LT(carSlots[0].body->GetPos()[1], -1.0f);
}

TEST_F(CarWorld, BoxesFollowTheObjectTableUpToTheWorldsCapacity) {
    for (int objects : {0, 3, MaxWorldBoxes, MaxWorldBoxes + 5}) {
        SCOPED_TRACE(objects);
        build(objects, false);
        for (int i = 0; i < MaxTrackObjects; ++i) {
            neRigidBody* body = boxBody(i);
            if (i >= objects || i >= MaxWorldBoxes) {
                EXPECT_EQ(body, nullptr) << i;
                continue;
            }
            ASSERT_NE(body, nullptr) << i;
            EXPECT_FLOAT_EQ(body->GetMass(), 0.1f);
            EXPECT_FLOAT_EQ(body->GetPos()[0], trackObjects[i].x);
            EXPECT_FLOAT_EQ(body->GetPos()[1], 2.25f);
            EXPECT_FLOAT_EQ(body->GetPos()[2], 40.0f);
        }
        destroyWorld();
    }
}

TEST_F(CarWorld, CarSettlesLevelOnItsSpringsAndDoesNotCreep) {
    build();
    drive(6);
    for (int i = 0; i < CarSlotCount; ++i) {
        const CarSlot& slot = carSlots[i];
        SCOPED_TRACE(i);
        // Weight 10.4 shared so that the spring torques cancel: 2.275 on each front wheel
        // (stiffness 16) and 2.925 on each rear wheel (stiffness 30).
        EXPECT_NEAR(slot.wheelDrop[0], 1.76f, 0.01f);
        EXPECT_NEAR(slot.wheelDrop[1], 1.76f, 0.01f);
        EXPECT_NEAR(slot.wheelDrop[2], 1.80f, 0.01f);
        EXPECT_NEAR(slot.wheelDrop[3], 1.80f, 0.01f);
        neM3 r = slot.body->GetRotationM3();
        EXPECT_NEAR(r[1][1], 1.0f, 1e-4f);  // upright
        EXPECT_NEAR(r[0][0], 1.0f, 1e-4f);  // still facing +x
    }
    neV3 before = carSlots[0].body->GetPos();
    drive(10);
    neV3 after = carSlots[0].body->GetPos();
    EXPECT_NEAR(after[0], before[0], 1e-3f);
    EXPECT_NEAR(after[1], before[1], 1e-3f);
    EXPECT_NEAR(after[2], before[2], 1e-3f);
    EXPECT_LT(carSlots[0].body->GetVelocity().Length(), 1e-3f);
}

TEST_F(CarWorld, ThrottleDrivesStraightToWhereDragBalancesTheRearWheels) {
    build();
    drive(2);
    carSlots[1].throttle = 4.5f;
    drive(6);
    float early = carSlots[1].body->GetVelocity()[0];
    drive(24);
    neV3 v = carSlots[1].body->GetVelocity();
    // Two rear wheels push 2 x 4.5 against 0.5 x speed.
    EXPECT_GT(early, 10.0f);
    EXPECT_NEAR(v[0], 18.0f, 0.2f);
    EXPECT_NEAR(v[2], 0.0f, 0.05f);
    EXPECT_NEAR(carSlots[1].body->GetPos()[2], -199.5f, 0.1f);
    EXPECT_NEAR(carSlots[1].body->GetRotationM3()[0][0], 1.0f, 1e-3f);
    // The other cars stayed put.
    EXPECT_NEAR(carSlots[2].body->GetPos()[0], 0.0f, 1e-3f);
}

TEST_F(CarWorld, SteeringLeftTurnsTowardMinusZ) {
    build();
    drive(2);
    carSlots[0].throttle = 3;
    drive(3);
    drive(3, 0.3f);
    neM3 r = carSlots[0].body->GetRotationM3();
    EXPECT_LT(r[0][2], -0.3f);          // heading turned to the left
    EXPECT_NEAR(r[1][1], 1.0f, 0.05f);  // and the car stays on its wheels
}

// A car driven into a lake wades at a fraction of its road speed and throws spray from every
// wheel; backing out onto the ground it is a road car again.
TEST_F(CarWorld, ALakeDragsTheCarAndItsWheelsThrowSpray) {
    Ms3dModel lake;
    makeLakeGround(lake, 1.0f, 40.0f);
    trackModel = &lake;
    createWorld();
    drive(2);
    CarSlot& wader = carSlots[1];
    wader.throttle = 4.5f;
    drive(30);
    // In the lake: two rear wheels push 2 x 4.5 against 0.5 x speed and 0.4 x speed for each
    // wheel in the water, a quarter of the 18 the same throttle reaches on the road.
    neV3 v = wader.body->GetVelocity();
    EXPECT_GT(wader.body->GetPos()[0], 60.0f);
    EXPECT_NEAR(v[0], 9.0f / (0.5f + 4 * WaterDrag), 0.2f);
    EXPECT_NEAR(v[2], 0.0f, 0.05f);
    EXPECT_NEAR(wader.body->GetRotationM3()[1][1], 1.0f, 1e-3f);  // on its wheels
    for (bool wet : wader.wheelInWater) EXPECT_TRUE(wet);
    for (bool wet : carSlots[2].wheelInWater) EXPECT_FALSE(wet);  // still on the grid

    // One drop per wheel of the wading car, from the water's surface, up and onward; none
    // from the cars standing on the ground.
    for (SprayDrop& drop : race.spray) drop = SprayDrop{};
    race.nextSprayDrop = 0;
    spawnSpray(race);
    EXPECT_EQ(race.nextSprayDrop, WheelCount);
    const neV3 at = wader.body->GetPos();
    for (int i = 0; i < WheelCount; ++i) {
        const SprayDrop& drop = race.spray[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(drop.life, SprayLife);
        EXPECT_NEAR(drop.position[1], 1.0f, 0.05f);
        EXPECT_NEAR(drop.surfaceY, drop.position[1], 1e-6f);
        EXPECT_LT(std::fabs(drop.position[0] - at[0]), 3.5f);
        EXPECT_GE(drop.velocity[1], 2.0f);
        EXPECT_GT(drop.velocity[0], 0.0f);
        // Flung outward on its own side of the car.
        EXPECT_GE(drop.velocity[2] * (drop.position[2] - at[2]), 0.0f);
    }
    // The drops rise, fall back into the water and end there.
    float highest = 1.0f;
    for (int tick = 0; tick < 50; ++tick) {
        ageSpray(race, 1.0f);
        for (const SprayDrop& drop : race.spray)
            if (drop.life > 0) highest = std::max(highest, drop.position[1]);
    }
    EXPECT_GT(highest, 1.1f);
    for (const SprayDrop& drop : race.spray) EXPECT_LE(drop.life, 0.0f);

    // Stopped in the water it throws nothing.
    wader.throttle = 0;
    drive(10);
    spawnSpray(race);
    EXPECT_EQ(race.nextSprayDrop, WheelCount);

    // Backing out onto the ground, its wheels are dry and it is fast again.
    wader.throttle = -4.5f;
    drive(40);
    EXPECT_LT(wader.body->GetPos()[0], 0.0f);
    for (bool wet : wader.wheelInWater) EXPECT_FALSE(wet);
    EXPECT_LT(wader.body->GetVelocity()[0], -15.0f);
}

// Calls the controller of a copy of a car's record on the same body, records what it set and
// then cancels it, so the body only feels its own controller.
struct ForceProbe : neRigidBodyControllerCallback {
    void RigidBodyControllerCallback(neRigidBodyController* c) override {
        probe.applyCarForces(c);
        force = c->GetControllerForce();
        torque = c->GetControllerTorque();
        c->SetControllerForce({0, 0, 0});
        c->SetControllerTorque({0, 0, 0});
    }
    CarSlot probe;
    neV3 force, torque;
};

TEST_F(CarWorld, CarInTheAirOnlyFeelsDrag) {
    build(0, false);
    CarSlot& car = carSlots[1];
    car.throttle = 4;
    ForceProbe probe;
    probe.probe = car;
    car.body->AddController(&probe, 0);
    car.body->SetVelocity({3, -1, 2});
    simulator->Advance(FrameSeconds, 1);
    for (float drop : car.wheelDrop) EXPECT_FLOAT_EQ(drop, 1.9f);
    EXPECT_NEAR(probe.force[0], -1.5f, 1e-5f);
    EXPECT_NEAR(probe.force[1], 0.0f, 1e-5f);
    EXPECT_NEAR(probe.force[2], 0.0f, 1e-5f);
    EXPECT_NEAR(probe.torque.Length(), 0.0f, 1e-5f);
    // Gravity alone pulls it down.
    EXPECT_NEAR(car.body->GetVelocity()[1], -1.0f - 8.0f * FrameSeconds, 1e-4f);
}

TEST_F(CarWorld, SpringsPushWithTheFullDepthWhileWheelDropIsClamped) {
    struct Case {
        float height;  // of the wheel mounts above the ground
        float drop, upForce;
    } cases[] = {
        {1.4f, 1.45f, 0.5f * (2 * 16 + 2 * 30)},  // pressed 0.5 in: drop clamped, full push
        {1.8f, 1.8f, 0.1f * (2 * 16 + 2 * 30)},
    };
    for (const Case& c : cases) {
        build();
        CarSlot& car = carSlots[3];
        ForceProbe probe;
        probe.probe = car;
        car.body->AddController(&probe, 0);
        car.body->SetPos({0, 1.0f + c.height, -190.5f});
        simulator->Advance(0, 1);
        for (float drop : car.wheelDrop) EXPECT_NEAR(drop, c.drop, 1e-4f) << c.height;
        EXPECT_NEAR(probe.force[1], c.upForce, 1e-3f) << c.height;
        EXPECT_NEAR(probe.force[0], 0.0f, 1e-4f);
        EXPECT_NEAR(probe.force[2], 0.0f, 1e-4f);
        destroyWorld();
    }
}

TEST_F(CarWorld, RearSlipScalesTheRearWheelsSideGrip) {
    struct Case {
        float rearSlip, sideForce;
    } cases[] = {{0.0f, -8.0f}, {0.08f, -2.0f * 2 - 2.0f * 2 * 0.92f}};
    for (const Case& c : cases) {
        build();
        drive(6);
        CarSlot& car = carSlots[2];
        ForceProbe probe;
        probe.probe = car;
        probe.probe.rearSlip = c.rearSlip;
        car.body->AddController(&probe, 0);
        // Sliding sideways: every wheel grips against +z with its full, fixed force.
        car.body->SetVelocity({0, 0, 1});
        simulator->Advance(FrameSeconds, 1);
        EXPECT_NEAR(probe.force[2], c.sideForce, 1e-3f) << c.rearSlip;
        EXPECT_NEAR(probe.force[0], 0.0f, 1e-3f);
        destroyWorld();
    }
}

TEST_F(CarWorld, SameDrivingTwiceGivesIdenticalCars) {
    auto run = [this] {
        build(4);
        std::vector<float> out;
        for (int second = 0; second < 10; ++second) {
            carSlots[0].throttle = 5.0f;
            carSlots[1].throttle = second < 5 ? 4.7f : -3.0f;
            carSlots[2].throttle = 2.0f;
            drive(1, second % 2 ? 0.4f : -0.2f);
        }
        for (const CarSlot& slot : carSlots) {
            neT3 t = slot.body->GetTransform();
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k) out.push_back(t.rot[c][k]);
            for (int k = 0; k < 3; ++k) out.push_back(t.pos[k]);
        }
        destroyWorld();
        return out;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    EXPECT_EQ(first, second);
}

// A car in the air with a given angular momentum, run through one controller call.
class KnockEffects : public CarWorld {
protected:
    void SetUp() override {
        CarWorld::SetUp();
        testsupport::useWaveOutput();
        device = std::make_unique<testsupport::AudioDevice>();
        ASSERT_TRUE(device->ok());
        std::vector<int16_t> tone;
        for (int i = 0; i < 22050; ++i) tone.push_back(int16_t(8000 * std::sin(i * 0.1)));
        std::string wav = dir.file("tone.wav");
        ASSERT_TRUE(writers::writeWav16(wav, tone, 1, 22050));
        for (SoundEffect& s : st1Sounds) s.load(wav.c_str(), false);
        for (SoundEffect& s : crashSounds) s.load(wav.c_str(), false);
        sounds.setEnabled(true);
        for (SmokeParticle& p : smokeParticles) p = SmokeParticle();
    }
    // Controller calls, then what the race makes of their knocks: smoke near the camera and
    // the knock and crash sounds.
    void step(float seconds, int subSteps) {
        race.world.impactCount = 0;
        simulator->Advance(seconds, subSteps);
        spawnSmoke(race, cameraPosition);
        playImpactSounds(race.world.impacts, race.world.impactCount, sounds);
    }
    void TearDown() override {
        for (SoundEffect& s : st1Sounds) s.release();
        for (SoundEffect& s : crashSounds) s.release();
        CarWorld::TearDown();
        device.reset();
    }
    SoundEffect& knockSound(int carIndex) { return sounds.knockSound(carIndex); }
    SoundEffect& crashSound(int band, int carIndex) { return sounds.crashSound(band, carIndex); }
    int playingCrashBand(int carIndex) {
        int band = 0;
        for (int b = 1; b <= CrashBandCount; ++b)
            if (crashSound(b, carIndex).isPlaying()) band = band ? -1 : b;
        return band;
    }
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::AudioDevice> device;
    SoundEffect (&st1Sounds)[2] = sounds.st1Sounds;
    SoundEffect (&crashSounds)[2 * CrashBandCount] = sounds.crashSounds;
};

TEST_F(KnockEffects, HardKnocksPlaySoundsCutThrottleAndLeaveSmoke) {
    struct Case {
        float momentum, impactTimer, crashTimer, throttle, cameraDistance;
        int carIndex;
        bool knock;
        int band;
        float throttleAfter, impactAfter, crashAfter;
        bool smoke;
    } cases[] = {
        {15, 1.5f, 1.5f, 1.5f, 10, 0, true, 3, 0.0f, 0.65f, 0.01f, true},
        {15, 1.5f, 1.5f, 4.0f, 10, 2, true, 3, 2.0f, 0.65f, 0.01f, true},
        {150, 1.5f, 1.5f, 4.0f, 10, 0, true, 0, 4.0f, 0.65f, 1.51f, true},
        {9.5f, 1.2f, 1.1f, 4.0f, 10, 1, true, 1, 4.0f, 0.35f, 0.01f, true},
        {12, 1.2f, 1.1f, 4.0f, 10, 0, true, 2, 4.0f, 0.35f, 0.01f, true},
        {25, 1.2f, 1.1f, 4.0f, 10, 3, true, 4, 0.0f, 0.35f, 0.01f, true},
        {6, 1.2f, 1.1f, 4.0f, 10, 0, true, 0, 4.0f, 0.35f, 1.11f, true},
        {15, 1.5f, 0.5f, 4.0f, 10, 0, true, 0, 4.0f, 0.65f, 0.51f, true},   // crash sounds gated
        {15, 0.9f, 1.5f, 4.0f, 10, 0, false, 0, 4.0f, 1.05f, 1.51f, false},  // knocks gated
        {4, 1.5f, 1.5f, 4.0f, 10, 0, false, 0, 4.0f, 1.15f, 1.51f, false},   // too soft
        {15, 1.5f, 1.5f, 4.0f, 90, 0, true, 3, 2.0f, 0.65f, 0.01f, false},   // camera far away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "momentum " << c.momentum << " car " << c.carIndex);
        build(0, false);
        CarSlot& car = carSlots[c.carIndex];
        car.impactTimer = c.impactTimer;
        car.crashSoundTimer = c.crashTimer;
        car.throttle = c.throttle;
        car.body->SetAngularMomentum({0, c.momentum, 0});
        car.body->SetVelocity({1, 2, 3});
        neV3 wheel0 = car.body->GetTransform() * (wheelMount[0] + neV3(0, -SensorLength, 0));
        cameraPosition = wheel0 + neV3(0, 0, c.cameraDistance);
        step(0, 1);  // one controller call, no motion

        EXPECT_EQ(knockSound(c.carIndex).isPlaying(), c.knock);
        EXPECT_EQ(playingCrashBand(c.carIndex), c.band);
        EXPECT_FLOAT_EQ(car.throttle, c.throttleAfter);
        EXPECT_NEAR(car.impactTimer, c.impactAfter, 1e-5f);
        EXPECT_NEAR(car.crashSoundTimer, c.crashAfter, 1e-5f);
        EXPECT_EQ(smokeParticles[0].life > 0, c.smoke);
        if (c.knock) {
            ALfloat pos[3];
            alGetSourcefv(knockSound(c.carIndex).source, AL_POSITION, pos);
            EXPECT_FLOAT_EQ(pos[2], -204.0f + 4.5f * float(c.carIndex));
        }
        if (c.smoke) {
            EXPECT_FLOAT_EQ(smokeParticles[0].life, 0.2f);
            for (int w = 0; w < WheelCount; ++w) {
                neV3 end = car.body->GetTransform() * (wheelMount[w] + neV3(0, -SensorLength, 0));
                EXPECT_NEAR((smokeParticles[0].corner[w] - end).Length(), 0.0f, 1e-4f);
            }
            EXPECT_FLOAT_EQ(smokeParticles[0].velocity[2], 3.0f);
            EXPECT_LE(smokeParticles[1].life, 0.0f);
        }
        for (SoundEffect& s : st1Sounds) s.stop();
        for (SoundEffect& s : crashSounds) s.stop();
        for (SmokeParticle& p : smokeParticles) p = SmokeParticle();
        destroyWorld();
    }
}

TEST_F(KnockEffects, ACrashAfterACalmStretchFiresTheEffectsAboutEverySeventhCall) {
    build(0, false);
    CarSlot& car = carSlots[1];
    cameraPosition = car.body->GetPos();
    step(0, 100);  // calm: no angular momentum
    EXPECT_NEAR(car.impactTimer, 1.15f, 1e-5f);
    car.body->SetAngularMomentum({0, 15, 0});
    step(0, 20);
    int puffs = 0;
    for (int i = 0; i < SmokeActiveCount; ++i) puffs += smokeParticles[i].life > 0;
    EXPECT_EQ(puffs, 3);  // calls 1, 7 and 14
}

TEST_F(KnockEffects, ComputerKnockLeavesAPlayingSharedSourceAloneAndSmokeStopsWhenFull) {
    build(0, false);
    CarSlot& car = carSlots[2];
    car.impactTimer = 1.5f;
    car.body->SetAngularMomentum({0, 6, 0});
    cameraPosition = car.body->GetPos();
    knockSound(1).place(7, 8, 9, 0, 0, 0);
    knockSound(1).play();
    for (int i = 0; i < SmokeTableSize; ++i) smokeParticles[i].life = i < SmokeActiveCount ? 0.1f : 0.0f;
    step(0, 1);
    ALfloat pos[3];
    alGetSourcefv(knockSound(1).source, AL_POSITION, pos);
    EXPECT_FLOAT_EQ(pos[0], 7);
    EXPECT_FLOAT_EQ(pos[2], 9);
    EXPECT_NEAR(car.impactTimer, 0.65f, 1e-5f);
    // Only the first entries take puffs: the free ones beyond them stay untouched.
    EXPECT_FLOAT_EQ(smokeParticles[SmokeActiveCount].life, 0.0f);
    for (int i = 0; i < SmokeActiveCount; ++i) EXPECT_FLOAT_EQ(smokeParticles[i].life, 0.1f);
}

}  // namespace
