/*
 * Drives the computer-driven demo race of `--demo`. demoBeforeFrame starts the race once the
 * loading screen is done and opens each race frame's timing. demoAfterFrame closes that timing,
 * counts the frame and says when the run should end. printDemoReport then prints the track, the
 * frame count, the frame-time figures, the per-stage means and the resident memory from
 * program.demo. Before and after must bracket each frame, since the frame count they share selects
 * which frames are stage-timed.
 */
#include "app/demo.h"

#include "app/app.h"
#include "platform/platform.h"

// A track beginRace refuses gives false before anything here changes the race.
bool beginDemoRace(int track, int car) {
    if (!beginRace(track, car)) return false;
    // The computer drives the player's car; the race keeps the player's clocks and results.
    race.drivers[0] = Driver::Computer;
    // A race the computer drives sets no records.
    startRaceRecords(RaceMode::SingleRace, false);
    window.frontEnd.gameState = Race;
    return true;
}

void demoBeforeFrame() {
    DemoRun& demo = program.demo;
    // Tried once, only after the loading screen has finished. A failure is kept in `failed`, and
    // the next demoAfterFrame ends the run on it.
    if (!demo.raceStarted && !window.loadingPending) {
        demo.raceStarted = true;
        demo.failed = !beginDemoRace(demo.options.demoTrack, demo.options.demoCar);
    }
    if (demo.raceStarted && window.frontEnd.gameState == Race) {
        // Every second frame is stage-timed when the figures are asked for.
        const bool timeStages = demo.options.demoFrames > 0 && demo.raceFrames % 2 == 1;
        demo.record.beginFrame(timerGetTime(), timeStages);
    }
}

bool demoAfterFrame() {
    DemoRun& demo = program.demo;
    if (demo.failed) return true;
    if (!demo.raceStarted || window.frontEnd.gameState != Race) return false;
    demo.record.endFrame(timerGetTime());
    ++demo.raceFrames;
    const int wanted = demo.options.demoFrames;
    // For example, with demoFrames 600 the run ends after the 600th race frame. With 0 it runs
    // until a leave key.
    return wanted > 0 && demo.raceFrames >= wanted;
}

bool demoLeaveMessage(const platform::Message& message) {
    // Only a key going down on Escape or F3 leaves the demo.
    return message.kind == platform::MessageKind::KeyDown &&
           (message.key == VkEscape || message.key == VkF3);
}

void printDemoReport(std::FILE* out) {
    const DemoRun& demo = program.demo;
    const CommandLine& o = demo.options;
    if (demo.failed) {
        std::fprintf(out, "demo: track %d cannot be raced\n", o.demoTrack);
        return;
    }
    std::fprintf(out, "demo: track %d, car %d, %d race frames at %d x %d\n", o.demoTrack,
                 o.demoCar, demo.raceFrames, program.settings.screenWidth,
                 program.settings.screenHeight);
    const FrameFigures f = frameFigures(demo.record.frameMs);
    if (f.frames > 0) {
        std::fprintf(out,
                     "frame time over %d plain frames: mean %.2f ms (%.1f fps), median %.2f ms, "
                     "99th percentile %.2f ms, worst %.2f ms\n",
                     f.frames, f.mean, 1000.0 / f.mean, f.median, f.p99, f.worst);
    }
    const FrameRecord& r = demo.record;
    if (r.stageTimedFrames > 0) {
        double total = 0;
        for (double ms : r.stageMs) total += ms;
        std::fprintf(out, "stages over %d stage-timed frames (renderer finished at each stage):\n",
                     r.stageTimedFrames);
        for (int s = 0; s < FrameStageCount; ++s) {
            // Per-stage mean over the stage-timed frames. For example, 40 ms summed over 20 frames
            // prints 2.00 ms. The share is that stage's part of all stages' sums, and it shows 0
            // when nothing was timed.
            const double mean = r.stageMs[s] / r.stageTimedFrames;
            std::fprintf(out, "  %-16s %7.2f ms %5.1f %%\n", frameStageName(static_cast<FrameStage>(s)), mean,
                         total > 0 ? 100.0 * r.stageMs[s] / total : 0.0);
        }
        std::fprintf(out, "  %-16s %7.2f ms\n", "whole frame", total / r.stageTimedFrames);
    }
    const ResidentMemory memory = residentMemory();
    std::fprintf(out, "resident memory: %.1f MiB now, %.1f MiB at most\n", memory.now, memory.peak);
}
