// Loading the whole car catalogue: 75 models with their pictures (mipmapped textures), as
// the loading sequence does after every window creation. Run from the build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <vector>

#include "assets/car_catalogue.h"
#include "display.h"
#include "gl_canvas.h"

namespace {

void releaseTextures(CarCatalogue& catalogue) {
    std::vector<GLuint> ids;
    for (CarModelSet& set : catalogue.carModelSets)
        for (Ms3dModel* m : {&set.car, &set.salon, &set.rull, &set.blend, &set.wheel})
            for (int i = 0; i < m->materialCount; ++i)
                if (m->materials[i].textureId) ids.push_back(m->materials[i].textureId);
    glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
}

void LoadCarCatalogue(benchmark::State& state) {
    if (!testsupport::requireDisplay()) {
        state.SkipWithError("no X server");
        return;
    }
    testsupport::GlCanvas canvas(64, 64);
    if (!canvas.ok()) {
        state.SkipWithError("no GL context");
        return;
    }
    CarCatalogue catalogue;
    for (auto _ : state) {
        loadCarCatalogue(catalogue);
        glFinish();
        state.PauseTiming();
        releaseTextures(catalogue);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadCarCatalogue)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
