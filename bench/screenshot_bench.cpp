// What a screenshot costs: the main thread's part (reading the frame back from GL) against
// the part its own thread does (encoding the PNG and writing it), for the window sizes the
// game offers. Run from build/ (it reads base/textures/). Under Xvfb this measures Mesa's
// software rasteriser.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/app.h"
#include "app/png_file.h"
#include "display.h"
#include "render/render.h"
#include "render/screens.h"

namespace {

// A window of `width` x `height` showing the main menu, made again when the size changes.
bool showMenu(int width, int height) {
    static int shownWidth = 0, shownHeight = 0;
    if (width != shownWidth || height != shownHeight) {
        if (shownWidth != 0) destroyWindow();
        shownWidth = shownHeight = 0;
        if (!testsupport::requireDisplay() ||
            !createWindow("Brumvale", width, height, 32, false, 24))
            return false;
        loadTextureSet(window.textures);
        buildFonts(window.fonts, window.textures);
        window.loadingPending = false;
        window.frontEnd.gameState = MainMenu;
        shownWidth = width;
        shownHeight = height;
    }
    setMenuView(width, height);
    beginFrame();
    drawMenuFrame({window.frontEnd, program.settings, window.textures, window.fonts,
                   window.catalogue, program.controls});
    return true;
}

// The main thread's part: the drawn frame read back. The drawing is finished first, so this
// is the read alone; in the game it also waits for what the frame still draws.
void frameReadBack(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    if (!showMenu(width, height)) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        showMenu(width, height);
        finishDrawing();
        state.ResumeTiming();
        benchmark::DoNotOptimize(readFrame(width, height));
    }
}
BENCHMARK(frameReadBack)->Arg(640)->Arg(800)->Arg(1024)->Unit(benchmark::kMillisecond);

// The write's thread: the frame encoded as PNG (written to /dev/null).
void pngEncoding(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    if (!showMenu(width, height)) {
        state.SkipWithError("no display");
        return;
    }
    const RgbImage frame = readFrame(width, height);
    std::FILE* sink = std::fopen("/dev/null", "wb");
    std::string error;
    for (auto _ : state) {
        if (!writePng(sink, frame, error)) state.SkipWithError(error.c_str());
    }
    std::fclose(sink);
}
BENCHMARK(pngEncoding)->Arg(640)->Arg(800)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
