// Demo races (`brumvale --demo`) and the frame clock that times them and the frame benchmark.
#pragma once

#include <cstdio>
#include <vector>

#include "app/options.h"

namespace platform {
struct Message;
}

// The stages of a race frame, as the demo reports them. `Other` is the rest of the frame:
// the clear, the sound, the buffer swap.
enum class FrameStage : int { Update, Ground, CarsAndCrates, Sky, Forest, Smoke, Glare, Hud, Other };
constexpr int FrameStageCount = 9;
const char* frameStageName(FrameStage stage);

// Times of a run of frames, in milliseconds of the program clock. A frame is either plain or
// stage-timed: a stage-timed frame finishes the renderer at every stage boundary, so that the
// renderer's work counts to the stage that queued it. That costs time of its own, so only the
// plain frames go into the frame times.
struct FrameRecord {
    std::vector<float> frameMs;            // plain frames in order; reserve before the run
    double stageMs[FrameStageCount] = {};  // summed over the stage-timed frames
    int stageTimedFrames = 0;

    // The current frame; written by beginFrame, mark and endFrame.
    bool stageTiming = false;
    double frameStart = 0;
    double lastMark = 0;

    void beginFrame(double now, bool timeStages);
    // The stage that ends now; only on stage-timed frames (the caller has finished the renderer).
    void mark(FrameStage finished, double now);
    // After the buffer swap. Nothing is allocated while frameMs has room.
    void endFrame(double now);
};

struct FrameFigures {
    int frames = 0;
    double mean = 0, median = 0, p99 = 0, worst = 0;  // milliseconds
};
// Mean, median, 99th percentile (the nearest rank) and worst of a list of frame times.
FrameFigures frameFigures(std::vector<float> frameMs);

// The demo of this run (program lifetime, in `program.demo`).
struct DemoRun {
    CommandLine options;    // demoTrack 0: no demo
    bool raceStarted = false;
    bool failed = false;      // the track could not be raced
    int raceFrames = 0;       // race frames drawn so far
    FrameRecord record;
};

// The demo race: the front end's selection set to `track` and `car`, the race started with a
// computer driver in slot 0, and the race screen shown. False when the track cannot be raced.
bool beginDemoRace(int track, int car);

// Ends the current stage of a stage-timed race frame: finishes the renderer and books the time
// since the last mark. Does nothing on other frames.
void markStage(FrameStage finished);

// The main loop's steps for a demo run. Before each frame: once the window has loaded, the
// race starts; a race frame's clock starts. After the swap: the frame is booked; true when the
// demo is over (the frames asked for are drawn, or the race failed).
void demoBeforeFrame();
bool demoAfterFrame();
// Whether a window message ends the demo: Escape or F3 pressed.
bool demoLeaveMessage(const platform::Message& message);
// The figures of a demo run with --frames, and the memory held.
void printDemoReport(std::FILE* out);

// Resident and peak resident memory of this process in MiB (0 when unknown).
struct ResidentMemory {
    double now = 0, peak = 0;
};
ResidentMemory residentMemory();
