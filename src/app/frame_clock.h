// The frame clock: times of race frames and of their stages, for the demo races and the frame
// benchmark, and the memory the process holds.
#pragma once

#include <vector>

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

// Ends the current stage of a stage-timed race frame: finishes the renderer and books the time
// since the last mark. Does nothing on other frames.
void markStage(FrameStage finished);

// Resident and peak resident memory of this process in MiB (0 when unknown).
struct ResidentMemory {
    double now = 0, peak = 0;
};
ResidentMemory residentMemory();
