// Per-frame cost of the 2D layers and the glare on the current GL driver: the sun glare with
// its depth samples, the race HUD with its twelve text passes, and a menu screen. Run from
// build/ (it reads base/textures/). Under Xvfb this measures Mesa's software rasteriser.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "render/textures.h"
#include "display.h"
#include "render/sun_glare.h"
#include "frontend/frontend.h"
#include "render/screens.h"
#include "race/race.h"

namespace {

bool openView() {
    static bool open = [] {
        if (!testsupport::requireDisplay() || !createWindow("Brumvale", 800, 600, 32, false, 24)) return false;
        loadTextureSet(window.textures);
        buildFonts(window.fonts, window.textures);
        return true;
    }();
    return open;
}

void startFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

// Arg 0: the sun in the middle of the view; 1: the sun behind the camera.
void sunGlare(benchmark::State& state) {
    if (!openView()) {
        state.SkipWithError("no display");
        return;
    }
    const bool inView = state.range(0) == 0;
    for (auto _ : state) {
        startFrame();
        const float target = inView ? 1.0f : -1.0f;
        gluLookAt(0, 3, -200, target * SunPosition[0], 3 + target * (SunPosition[1] - 3),
                  -200 + target * (SunPosition[2] + 200), 0, 1, 0);
        drawSunGlare(sunClearShare());
        glFinish();
    }
}
BENCHMARK(sunGlare)->ArgName("behind")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void raceHud(benchmark::State& state) {
    if (!openView()) {
        state.SkipWithError("no display");
        return;
    }
    race = RaceState{};
    race.raceClock = {1, 5, 40};
    race.lapClock = {0, 32, 7};
    race.playerSpeed = 12;
    const float mouseSteer = 0.3f;
    const RaceHudFrame hud{race, mouseSteer, window.textures, window.fonts};
    for (auto _ : state) {
        startFrame();
        drawHud(hud);
        glFinish();
    }
}
BENCHMARK(raceHud)->Unit(benchmark::kMillisecond);

// Arg: the game state of the screen (1 main menu, 3 track selection, 5 options).
void menuScreen(benchmark::State& state) {
    if (!openView()) {
        state.SkipWithError("no display");
        return;
    }
    FrontEnd& frontEnd = window.frontEnd;
    frontEnd.gameState = static_cast<GameState>(state.range(0));
    const MenuFrame menus{frontEnd, program.settings, window.textures, window.fonts,
                          window.catalogue, program.controls};
    for (auto _ : state) {
        startFrame();
        drawMenus(menus);
        glFinish();
    }
    frontEnd.gameState = MainMenu;
}
BENCHMARK(menuScreen)->ArgName("state")->Arg(MainMenu)->Arg(TrackSelect)->Arg(Options)->Unit(benchmark::kMillisecond);

}  // namespace
