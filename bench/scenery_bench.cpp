// Per-frame cost of a track's scenery on the current GL driver, seen from the chase camera on
// the grid: the ground model, the sky box and the sorted, masked forest. Run from build/ (it
// reads base/maps/). Under Xvfb this measures Mesa's software rasteriser.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "assets/assets.h"
#include "display.h"
#include "race/race.h"
#include "track/track.h"

namespace {

bool openView() {
    static bool open = testsupport::requireDisplay() && createWindow("Brumvale", 800, 600, 32, false, 24);
    return open;
}

void startView() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(-12, 7.7, -204, 15, 2.7, -204, 0, 1, 0);
    cameraPosition = neV3(-12, 7.7f, -204);
    const GLfloat light[] = {200, 600, 0, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, light);
}

// Which part of the scenery to draw.
enum Part { Ground, Forest, Everything };

void sceneryFrame(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    const Part part = static_cast<Part>(state.range(1));
    settings.soundOn = settings.musicOn = false;
    if (!openView() || !loadTrack(track)) {
        state.SkipWithError("no display or no track");
        return;
    }
    for (auto _ : state) {
        startView();
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        glColor4f(1, 1, 1, 1);
        if (part != Forest) trackModel->draw();
        glDisable(GL_LIGHTING);
        if (part == Everything) drawSkyBox(0, -250, 0, 2500, 500, 2500);
        if (part != Ground) drawForest();
        glFinish();
    }
    state.counters["triangles"] = part == Forest ? forestModel->triangleCount
                                  : part == Ground ? trackModel->triangleCount
                                                   : trackModel->triangleCount + forestModel->triangleCount;
    releaseTrack();
}

BENCHMARK(sceneryFrame)
    ->ArgNames({"track", "part"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {Ground, Forest, Everything}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
