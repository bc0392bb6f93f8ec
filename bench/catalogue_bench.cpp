// Loading cars of the catalogue with their pictures (mipmapped textures): one car, as the car
// selection does when the choice moves to a car not loaded, and all fifteen. Each iteration
// starts from an empty catalogue. Run from the build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "render/car_models.h"
#include "display.h"
#include "gl_canvas.h"

namespace {

// state.range(0) cars, from catalogue number 0 up.
void LoadCars(benchmark::State& state) {
    if (!testsupport::requireDisplay()) {
        state.SkipWithError("no X server");
        return;
    }
    testsupport::GlCanvas canvas(64, 64);
    if (!canvas.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    CarChoice wanted;
    for (int k = 0; k < state.range(0); ++k) wanted.set(static_cast<size_t>(k));
    CarCatalogue catalogue;
    for (auto _ : state) {
        keepCarsLoaded(catalogue, wanted);
        glFinish();
        state.PauseTiming();
        keepCarsLoaded(catalogue, CarChoice());
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadCars)->Arg(1)->Arg(CarCount)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
