// Far-to-near face sorting of flattened models (forests, car glass), once per frame.
// "Nearly sorted": the eye moves a small step between calls, as in a race frame.
// "Random": the faces are shuffled before every call (worst case for the sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "assets/model.h"
#include "ms3d_writer.h"

namespace {

// n small triangles scattered over a forest-sized area, flattened.
void makeForest(Ms3dModel& model, int n) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> across(-600, 600), up(0, 30);
    writers::Ms3dFile f;
    writers::Ms3dGroup group;
    group.materialIndex = 0;
    for (int i = 0; i < n; ++i) {
        const float x = across(rng), y = up(rng), z = across(rng);
        const uint16_t b = uint16_t(f.vertices.size());
        f.vertices.push_back({x, y, z, -1});
        f.vertices.push_back({x + 4, y, z, -1});
        f.vertices.push_back({x, y + 8, z, -1});
        writers::Ms3dTriangle t;
        t.vertexIndices = {b, uint16_t(b + 1), uint16_t(b + 2)};
        group.triangles.push_back(uint16_t(f.triangles.size()));
        f.triangles.push_back(t);
    }
    f.groups.push_back(group);
    f.materials.resize(2);
    const std::vector<uint8_t> bytes = writers::encodeMs3d(f);
    model.loadFromMemory(bytes.data(), bytes.size());
    model.buildFaces();
}

void nearlySorted(benchmark::State& state) {
    Ms3dModel model;
    makeForest(model, int(state.range(0)));
    float x = 0, step = 0.5f;  // about one frame of driving
    model.sortFaces(x, 2, -200);
    for (auto _ : state) {
        if (x + step > 400 || x + step < -400) step = -step;
        x += step;
        model.sortFaces(x, 2, -200);
        benchmark::DoNotOptimize(model.faces[0].distance);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void random(benchmark::State& state) {
    Ms3dModel model;
    makeForest(model, int(state.range(0)));
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(model.faces.get(), model.faces.get() + model.faceCount, rng);
        state.ResumeTiming();
        model.sortFaces(30, 2, -200);
        benchmark::DoNotOptimize(model.faces[0].distance);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(nearlySorted)->Arg(500)->Arg(5000);
BENCHMARK(random)->Arg(500)->Arg(5000);
