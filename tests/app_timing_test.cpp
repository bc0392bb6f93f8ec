#include <gtest/gtest.h>

#include "app/app.h"
#include "physics/physics.h"

namespace {

// A fake clock: every call returns the time of the current frame.
double fakeNowMs = 0;
double fakeClock() { return fakeNowMs; }

// Runs `frames` frames at a steady rate and returns the timing state.
FrameTiming runFrames(int frames, double fps) {
    FrameTiming t;
    for (int i = 0; i < frames; ++i) {
        fakeNowMs = 1000.0 + i * 1000.0 / fps;
        t.measure(fakeClock);
    }
    return t;
}

TEST(FrameTiming, SteadyRates) {
    struct Case {
        double fps;
        float factor;
        float measuredFps;  // 20 frames over 19 intervals
        int subSteps;
    } cases[] = {
        {100, 1.0f, 100 * 20 / 19.0f, 1},
        {40, 2.5f, 40 * 20 / 19.0f, 5},
        {16, 6.25f, 16 * 20 / 19.0f, 10},
        {15, 6.6667f, 15 * 20 / 19.0f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        const FrameTiming t = runFrames(200, c.fps);
        EXPECT_NEAR(t.frameTimeFactor, c.factor, 1e-3);
        EXPECT_NEAR(t.framesPerSecond, c.measuredFps, 1e-2);
        EXPECT_EQ(physicsSubSteps(t.framesPerSecond), c.subSteps);
        // The world advances frameTimeFactor * 0.028 s per frame and stops at 6.5 or more.
        EXPECT_EQ(t.frameTimeFactor < 6.5f, c.fps > 15.5);
    }
}

TEST(FrameTiming, FirstValuesAtFramesElevenAndTwenty) {
    EXPECT_EQ(runFrames(10, 100).frameTimeFactor, 0.0f);
    EXPECT_NEAR(runFrames(11, 100).frameTimeFactor, 1.0f, 1e-4);
    EXPECT_EQ(runFrames(19, 100).framesPerSecond, 0.0f);
    EXPECT_GT(runFrames(20, 100).framesPerSecond, 0.0f);
}

TEST(FrameTiming, FactorHoldsBetweenRefreshes) {
    // Ten frames at 100 fps, then slower frames: the factor changes only on frame 22.
    FrameTiming t;
    double now = 0;
    for (int frame = 1; frame <= 22; ++frame) {
        now += frame <= 11 ? 10.0 : 40.0;
        fakeNowMs = now;
        t.measure(fakeClock);
        if (frame >= 11 && frame < 22) {
            EXPECT_NEAR(t.frameTimeFactor, 1.0f, 1e-4) << frame;
        }
    }
    EXPECT_NEAR(t.frameTimeFactor, 4.0f, 1e-4);
}

TEST(FrameTiming, SubStepBoundaries) {
    struct Case {
        float fps;
        int steps;
    } cases[] = {{0, 1}, {1, 10}, {20, 10}, {20.01f, 5}, {50, 5}, {50.01f, 1}, {300, 1}};
    for (const Case& c : cases) EXPECT_EQ(physicsSubSteps(c.fps), c.steps) << c.fps;
}

}  // namespace
