// Whole frames of the real game in an 800 x 600 window, buffer swap included: an empty frame,
// one fill (a full-screen textured, mipmapped, depth-tested quad), the main menu, the car
// selection with its turning car and a demo race on each of tracks 1..5. Each is printed as
// frames per second and as a number of fills, its frame time over the fill frame's measured
// next to it, which compares across machines and across moments of a busy one. The world
// moves 10 ms per frame however long a frame takes, so every run and every build draws the
// same frames: a race is measured in stretches spread over its first lap. Run from build/ (it
// reads base/); without a display it starts a private Xvfb. Under Xvfb this measures Mesa's
// software rasteriser. The processor time of all the game's threads per frame (the
// rasteriser's included) is printed too: on a busy machine it is the steadier measure of work.
//
//   frame_bench [--frames N] [--quality high|medium|low]
//     N frames per measurement (default 500), at the graphics quality given (default high)
//   frame_bench --help
#include <GL/gl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/demo.h"
#include "display.h"
#include "platform/platform.h"

namespace {

constexpr int Width = 800, Height = 600;
constexpr int WarmUpFrames = 30;
// A race is measured over its first lap or so: the rounds start 4 s after the countdown (by
// then the chase camera has swung in behind the car) and 7 s apart, the race run on without
// drawing in between.
constexpr int RaceLeadFrames = 1000;
constexpr int RaceFramesBetweenRounds = 700;

struct Row {
    std::string name;
    FrameFigures figures;
    double fills = 0;
    double cpuMs = 0;  // processor time of all the process's threads per frame
    double residentMiB = 0;
};

// Processor time of all the process's threads so far, in milliseconds.
double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void drainMessages() {
    platform::Message message;
    while (platform::peekMessage(message)) {
    }
}

void fillFrame();

// Times `count` frames of `draw`, each followed by the buffer swap, into `record`.
template <typename Draw>
void timeFrames(int count, Draw draw, FrameRecord& record) {
    for (int i = 0; i < count; ++i) {
        drainMessages();
        record.beginFrame(timerGetTime(), false);
        draw();
        platform::swapBuffers();
        record.endFrame(timerGetTime());
    }
}

// Frames of `draw` in rounds, each round after a few fill frames; a round's fills are its
// median frame over the median fill frame next to it, so that a machine whose load drifts
// during the run still compares like with like. The row's fills are the median round's.
constexpr int Rounds = 10;
constexpr int FillFramesPerRound = 10;

template <typename Draw, typename BetweenRounds>
Row measure(const std::string& name, int frames, Draw draw, BetweenRounds betweenRounds) {
    FrameRecord warmUp;
    timeFrames(WarmUpFrames, draw, warmUp);
    timeFrames(FillFramesPerRound, fillFrame, warmUp);
    std::vector<float> all;
    std::vector<float> ratios;
    double processor = 0;
    for (int round = 0; round < Rounds; ++round) {
        if (round > 0) betweenRounds();
        FrameRecord fill, scene;
        timeFrames(FillFramesPerRound, fillFrame, fill);
        const double start = processorMs();
        timeFrames(frames / Rounds, draw, scene);
        processor += processorMs() - start;
        ratios.push_back(static_cast<float>(frameFigures(scene.frameMs).median /
                                            frameFigures(fill.frameMs).median));
        all.insert(all.end(), scene.frameMs.begin(), scene.frameMs.end());
    }
    Row row{name, frameFigures(all), frameFigures(ratios).median,
            processor / static_cast<double>(all.size()), residentMemory().now};
    std::fprintf(stderr, "%s: %.2f ms, %.2f fills\n", name.c_str(), row.figures.mean, row.fills);
    return row;
}

template <typename Draw>
Row measure(const std::string& name, int frames, Draw draw) {
    return measure(name, frames, draw, [] {});
}

void emptyFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}

// The unit of the table: one textured, mipmapped, depth-tested quad over the whole window.
void fillFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, window.textures[names::MainMenuPicture]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, 0, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(0, 1, 0);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
}

void gameFrame() { runFrame(); }

}  // namespace

int main(int argc, char** argv) {
    int frames = 500;
    Quality quality = Quality::High;
    const char* const usage = "usage: frame_bench [--frames N] [--quality high|medium|low]\n";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s", usage);
            return 0;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue && std::atoi(argv[i + 1]) > 0) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--quality") == 0 && hasValue) {
            ++i;
            int q = 0;
            while (q < QualityCount && std::strcmp(argv[i], qualityName(Quality(q))) != 0) ++q;
            if (q == QualityCount) {
                std::fprintf(stderr, "%s", usage);
                return 2;
            }
            quality = Quality(q);
        } else {
            std::fprintf(stderr, "%s", usage);
            return 2;
        }
    }
    if (!testsupport::requireDisplay()) {
        std::fprintf(stderr, "frame_bench: no X server\n");
        return 1;
    }
    platform::setMessageBoxHandler(
        [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
    // No sound device: every effect stays silent and no music plays.
    program.settings.soundOn = program.settings.musicOn = false;
    program.settings.quality = quality;
    program.sounds.setEnabled(false);
    // Frames as fast as they can be drawn: a swap that waited for the display would measure
    // its refresh instead.
    program.fixedFrameFactor = 1.0f;
    program.vsync = false;
    if (!createWindow("Brumvale frame bench", Width, Height, 32, false, 24)) return 1;
    while (window.loadingPending) {
        runFrame();
        platform::swapBuffers();
    }

    std::vector<Row> rows;
    rows.push_back(measure("empty frame", frames, emptyFrame));
    rows.push_back(measure("one fill", frames, fillFrame));
    FrontEnd& fe = window.frontEnd;
    fe.gameState = MainMenu;
    rows.push_back(measure("main menu", frames, gameFrame));
    fe.gameState = CarSelect;
    rows.push_back(measure("car selection", frames, gameFrame));
    for (int track = 1; track <= 5; ++track) {
        if (!beginDemoRace(track, 0)) {
            std::fprintf(stderr, "frame_bench: track %d cannot be raced\n", track);
            return 1;
        }
        for (int frame = 0; frame < RaceLeadFrames; ++frame)
            runRaceTicks(1);
        const auto runOn = [] {
            for (int frame = 0; frame < RaceFramesBetweenRounds; ++frame)
                runRaceTicks(1);
        };
        rows.push_back(measure("demo race, track " + std::to_string(track), frames, gameFrame, runOn));
        endRace();
        fe.gameState = MainMenu;
    }

    std::printf("Whole frames at %d x %d, quality %s, %d frames each, in %d rounds after %d fill "
                "frames each\n",
                Width, Height, qualityName(quality), frames, Rounds, FillFramesPerRound);
    std::printf("%-20s %8s %9s %9s %9s %9s %7s %8s %9s\n", "frame", "fps", "mean ms", "median",
                "99th %", "worst", "fills", "CPU ms", "RSS MiB");
    for (const Row& row : rows) {
        const FrameFigures& f = row.figures;
        std::printf("%-20s %8.1f %9.2f %9.2f %9.2f %9.2f %7.2f %8.2f %9.1f\n", row.name.c_str(),
                    1000.0 / f.mean, f.mean, f.median, f.p99, f.worst, row.fills, row.cpuMs,
                    row.residentMiB);
    }
    destroyWindow();
    return 0;
}
