// The player's laps as they are driven: sampled for a ghost, with their splits and their times.
#include <utility>

#include "records/records.h"

namespace {

// The checkpoint slot 0 heads for after passing split k: the race sends a lap through its
// waypoints 5 and 10 before the line at 0 (race/progress.cpp).
constexpr int32_t CheckpointAfterSplit[SplitCount] = {10, 0};

// Keeps the pose of the lap's tick `ticks` when a sample falls on it; a sample taken again
// (the grid's, while the countdown holds the lap clock at 0) is replaced.
void sample(GhostLap& lap, int32_t ticks, const CarPose& pose) {
    if (ticks % GhostSampleTicks != 0) return;
    const size_t index = static_cast<size_t>(ticks / GhostSampleTicks);
    if (index < lap.samples.size()) {
        lap.samples[index] = ghostSample(pose);
    } else if (index == lap.samples.size() && index < size_t(MaxGhostSamples)) {
        lap.samples.push_back(ghostSample(pose));
    }
}

}  // namespace

LapWatch::LapWatch() {
    lap.samples.reserve(MaxGhostSamples);
    finished.samples.reserve(MaxGhostSamples);
}

LapNews watchLap(LapWatch& watch, const RaceState& race) {
    LapNews news;
    const CarSlot& car = race.cars[0];
    if (!race.playerInSlot0 || !car.body || race.track == 0) return news;
    if (watch.lapNumber == 0) {
        watch.lap.track = race.track;
        watch.lap.car = car.carModel;
        watch.lapNumber = car.lap;
        watch.checkpoint = car.checkpoint;
    }
    // The lap the player finished on was the last one watched.
    if (watch.lapNumber > race.raceLaps) return news;
    const CarPose pose = carPose(car);
    const int32_t lapClock = clockTicks(race.lapClock);
    const bool lapDone = car.lap != watch.lapNumber || race.raceFinished;

    if (!lapDone && car.checkpoint != watch.checkpoint && watch.splitsPassed < SplitCount &&
        car.checkpoint == CheckpointAfterSplit[watch.splitsPassed]) {
        news.split = watch.splitsPassed;
        news.splitTicks = lapClock;
        watch.lap.splitTicks[watch.splitsPassed++] = lapClock;
    }
    watch.checkpoint = car.checkpoint;

    if (lapDone) {
        // The lap clock started again at 0 on this tick: the lap took one tick more than it
        // showed after the tick before.
        news.lapDone = true;
        news.lapTicks = watch.lapClock + 1;
        // The laps trade their samples' room.
        GhostLap& finished = watch.finished;
        std::swap(finished.samples, watch.lap.samples);
        finished.track = watch.lap.track;
        finished.car = watch.lap.car;
        finished.lapTicks = news.lapTicks;
        for (int k = 0; k < SplitCount; ++k) finished.splitTicks[k] = watch.lap.splitTicks[k];
        // The tick that ends a lap stands at its end and at the next one's start.
        if (finished.samples.size() + 1 == size_t(ghostSampleCount(finished.lapTicks)))
            finished.samples.push_back(ghostSample(pose));
        watch.lap.samples.clear();
        for (int32_t& split : watch.lap.splitTicks) split = 0;
        watch.splitsPassed = 0;
        watch.lapNumber = race.raceFinished ? race.raceLaps + 1 : car.lap;
    }
    watch.lapClock = lapClock;
    sample(watch.lap, lapClock, pose);
    return news;
}
