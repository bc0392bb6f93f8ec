/*
 * Times race frames for the demo. beginFrame makes a frame plain or stage-timed; on stage-timed
 * frames markStage finishes the renderer and books the time since the last mark to the stage just
 * ended. endFrame books the rest to Other, or for a plain frame appends its whole time.
 * frameFigures sums up the plain times.
 */
#include "app/frame_clock.h"

#include <algorithm>
#include <cstdio>

#include "app/app.h"
#include "render/render.h"

namespace {

// Indexed by the FrameStage value, so the order must match the enum.
constexpr const char* StageNames[FrameStageCount] = {
    "update", "ground", "cars and crates", "sky", "forest", "smoke", "glare", "HUD", "other"};

}  // namespace

const char* frameStageName(FrameStage stage) { return StageNames[static_cast<int>(stage)]; }

void FrameRecord::beginFrame(double now, bool timeStages) {
    stageTiming = timeStages;
    frameStart = lastMark = now;
}

void FrameRecord::mark(FrameStage finished, double now) {
    stageMs[static_cast<int>(finished)] += now - lastMark;
    lastMark = now;
}

void FrameRecord::endFrame(double now) {
    if (stageTiming) {
        mark(FrameStage::Other, now);
        ++stageTimedFrames;
    } else {
        frameMs.push_back(static_cast<float>(now - frameStart));
    }
    stageTiming = false;
}

// The list arrives by value, so sorting it leaves the caller's order untouched.
FrameFigures frameFigures(std::vector<float> frameMs) {
    FrameFigures f;
    f.frames = static_cast<int>(frameMs.size());
    if (frameMs.empty()) return f;
    double sum = 0;
    for (float ms : frameMs) sum += ms;
    f.mean = sum / static_cast<double>(frameMs.size());
    std::sort(frameMs.begin(), frameMs.end());
    const size_t n = frameMs.size();
    // With n = 4, the median is the mean of the sorted times at indices 1 and 2.
    f.median = n % 2 == 1 ? frameMs[n / 2] : 0.5 * (frameMs[n / 2 - 1] + frameMs[n / 2]);
    // Nearest rank: the smallest time that at least 99 % of the frames do not exceed.
    const size_t rank = std::max<size_t>(1, (n * 99 + 99) / 100);
    // With 200 frames, rank is (19800 + 99) / 100 = 198, so index 197.
    f.p99 = frameMs[rank - 1];
    f.worst = frameMs.back();
    return f;
}

void markStage(FrameStage finished) {
    FrameRecord& record = program.demo.record;
    if (!record.stageTiming) return;
    finishDrawing();
    record.mark(finished, timerGetTime());
}

ResidentMemory residentMemory() {
    ResidentMemory memory;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return memory;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        long kib = 0;
        // A field the file lacks leaves its figure at 0.
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) memory.now = kib / 1024.0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) memory.peak = kib / 1024.0;
    }
    std::fclose(status);
    return memory;
}
