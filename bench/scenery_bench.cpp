// Per-frame cost of a track's scenery on the current GL driver, seen from the chase camera on
// the grid: the ground model, the sky box and the sorted, masked forest. Run from build/ (it
// reads base/maps/). Under Xvfb this measures Mesa's software rasteriser.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "render/gl_passes.h"
#include "render/scene.h"
#include "display.h"
#include "track/track.h"

namespace {

bool openView() {
    static bool open = testsupport::requireDisplay() && createWindow("Brumvale", 800, 600, 32, false, 24);
    return open;
}

// The chase camera's eye on the grid.
constexpr float Eye[3] = {-12, 7.7f, -204};

void startView() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(Eye[0], Eye[1], Eye[2], 15, 2.7, -204, 0, 1, 0);
    const GLfloat light[] = {200, 600, 0, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, light);
}

// Which part of the scenery to draw.
enum Part { Ground, Forest, Everything };

void sceneryFrame(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    const Part part = static_cast<Part>(state.range(1));
    TrackTables tables;
    TrackModels models;
    if (!openView() || loadTrack(track, tables, models) != TrackError::None) {
        state.SkipWithError("no display or no track");
        return;
    }
    const Ms3dModel& ground = *models.ground;
    Ms3dModel& forest = *models.forest;
    TrackGpu gpu;
    uploadTrack(gpu, models);
    for (auto _ : state) {
        startView();
        // The passes of the race scene.
        if (part != Forest) {
            glpass::scene(true);
            drawModel(ground, gpu.ground);
        }
        if (part == Everything) drawSkyBox(window.textures, 0, -250, 0, 2500, 500, 2500);
        if (part != Ground) {
            // The race update orders the forest from the eye every frame.
            forest.sortFaces(Eye[0], Eye[1], Eye[2]);
            drawForest(forest, gpu.forest);
        }
        glFinish();
    }
    state.counters["triangles"] = part == Forest   ? forest.triangleCount
                                  : part == Ground ? ground.triangleCount
                                                   : ground.triangleCount + forest.triangleCount;
    releaseTrack(gpu);
}

BENCHMARK(sceneryFrame)
    ->ArgNames({"track", "part"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {Ground, Forest, Everything}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
