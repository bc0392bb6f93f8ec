// Cost of one race frame's world step (four cars driving, twelve crates, a track-sized
// terrain) at 1, 5 and 10 sub-steps, and of handing such a terrain to the simulator.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "assets/model.h"
#include "physics/physics.h"
#include "track/track.h"

namespace {

// Rolling ground of (cells x cells) quads, two triangles each, 8 units apart, centred on the
// grid; its height is 1.0 at the origin row so the cars start on it.
struct Terrain {
    explicit Terrain(int cells) {
        const float spacing = 8.0f;
        const int n = cells + 1;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                float x = (float(i) - cells / 2.0f) * spacing;
                float z = (float(k) - cells / 2.0f) * spacing - 200.0f;
                float y = 1.0f + 1.5f * std::sin(x * 0.02f) * std::sin((z + 200.0f) * 0.015f);
                vertices.emplace_back(x, y, z);
            }
        for (int i = 0; i < cells; ++i)
            for (int k = 0; k < cells; ++k) {
                int a = i * n + k, b = a + 1, c = a + n, d = c + 1;
                int corners[2][3] = {{a, b, d}, {a, d, c}};
                for (auto& tri : corners) {
                    neTriangle t;
                    for (int j = 0; j < 3; ++j) t.indices[j] = tri[j];
                    triangles.push_back(t);
                }
            }
        mesh.vertices = vertices.data();
        mesh.vertexCount = int32_t(vertices.size());
        mesh.triangles = triangles.data();
        mesh.triangleCount = int32_t(triangles.size());
    }
    std::vector<neV3> vertices;
    std::vector<neTriangle> triangles;
    neTriangleMesh mesh;
};

// 181 x 181 cells: 65 522 triangles, about the largest track model.
const Terrain& trackSizedTerrain() {
    static const Terrain terrain(181);
    return terrain;
}

// A race's world with its four cars; the cars' bodies point back at their slots, so it stays
// where it was built.
struct RaceWorld {
    PhysicsWorld world;
    CarSlot cars[CarSlotCount];
};

// The race world on `model`, or on the synthetic terrain when it is null. Every car has the
// plain handling.
void buildRaceWorld(RaceWorld& race, const Ms3dModel* model) {
    TrackTables tables;
    tables.trackObjectCount = MaxPlacedObjects;
    for (int i = 0; i < MaxPlacedObjects; ++i) {
        tables.trackObjects[i].x = 30.0f + 12.0f * float(i % 6);
        tables.trackObjects[i].y = 6.0f;
        tables.trackObjects[i].z = -220.0f + 30.0f * float(i / 6);
    }
    const Ms3dModel noGround;
    createWorld(race.world, race.cars, tables, model ? *model : noGround, 0);
    if (!model) race.world.simulator->SetTerrainMesh(&trackSizedTerrain().mesh);
    for (CarSlot& slot : race.cars) {
        slot.handling = {1, 1, 1, 1};
        slot.throttle = 4.0f + 0.2f * float(slot.carIndex);
        slot.steer = 0.25f;
    }
}

// Steered front wheels as the race update sets them each frame.
void steerCars(RaceWorld& race) {
    for (CarSlot& slot : race.cars) {
        neM3 wheel;
        wheel.RotateXYZ({0, slot.steer, 0});
        slot.frontWheelDirection = (slot.body->GetRotationM3() * wheel)[0];
    }
}

// Frames at 100 frames per second: 0.028 world seconds each.
void runRaceFrames(benchmark::State& state, const Ms3dModel* model) {
    const int subSteps = int(state.range(0));
    RaceWorld race;
    buildRaceWorld(race, model);
    // Drive a little so the cars are rolling and the crates have settled.
    for (int frame = 0; frame < 200; ++frame) {
        steerCars(race);
        advanceWorld(race.world, 1.0f, subSteps);
    }
    for (auto _ : state) {
        steerCars(race);
        advanceWorld(race.world, 1.0f, subSteps);
    }
    state.counters["speed"] = race.cars[0].body->GetVelocity().Length();
    state.counters["triangles"] = double(race.world.simulator->GetTerrainTriangleCount());
}

void BM_RaceFrame(benchmark::State& state) { runRaceFrames(state, nullptr); }
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same on the baked first track (run from the build folder).
void BM_RaceFrameTrack1(benchmark::State& state) {
    Ms3dModel track;
    if (!track.load("base/maps/1/map.ms3d")) {
        state.SkipWithError("base/maps/1/map.ms3d not found");
        return;
    }
    runRaceFrames(state, &track);
}
BENCHMARK(BM_RaceFrameTrack1)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_SetTrackSizedTerrain(benchmark::State& state) {
    const Terrain& terrain = trackSizedTerrain();
    neSimulator* sim = neSimulator::CreateSimulator(neSimulatorSizeInfo(), neV3(0, -8, 0));
    for (auto _ : state) sim->SetTerrainMesh(&terrain.mesh);
    state.counters["triangles"] = double(sim->GetTerrainTriangleCount());
    neSimulator::DestroySimulator(sim);
}
BENCHMARK(BM_SetTrackSizedTerrain)->Unit(benchmark::kMillisecond);

}  // namespace
