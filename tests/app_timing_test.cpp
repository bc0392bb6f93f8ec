#include <gtest/gtest.h>

#include "app/app.h"

namespace {

// A fake clock: every call returns the time of the current frame.
double fakeNowMs = 0;
double fakeClock() { return fakeNowMs; }

// Runs `frames` frames at a steady rate and returns the timing state.
FrameTiming runFrames(int frames, double fps) {
    FrameTiming t;
    frameTimeFactor = 0;
    framesPerSecond = 0;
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
        runFrames(200, c.fps);
        EXPECT_NEAR(frameTimeFactor, c.factor, 1e-3);
        EXPECT_NEAR(framesPerSecond, c.measuredFps, 1e-2);
        EXPECT_EQ(physicsSubSteps(framesPerSecond), c.subSteps);
        // The world advances frameTimeFactor * 0.028 s per frame and stops at 6.5 or more.
        EXPECT_EQ(frameTimeFactor < 6.5f, c.fps > 15.5);
    }
}

TEST(FrameTiming, FirstValuesAtFramesElevenAndTwenty) {
    runFrames(10, 100);
    EXPECT_EQ(frameTimeFactor, 0.0f);
    runFrames(11, 100);
    EXPECT_NEAR(frameTimeFactor, 1.0f, 1e-4);
    runFrames(19, 100);
    EXPECT_EQ(framesPerSecond, 0.0f);
    runFrames(20, 100);
    EXPECT_GT(framesPerSecond, 0.0f);
}

TEST(FrameTiming, FactorHoldsBetweenRefreshes) {
    // Ten frames at 100 fps, then slower frames: the factor changes only on frame 22.
    FrameTiming t;
    double now = 0;
    frameTimeFactor = 0;
    for (int frame = 1; frame <= 22; ++frame) {
        now += frame <= 11 ? 10.0 : 40.0;
        fakeNowMs = now;
        t.measure(fakeClock);
        if (frame >= 11 && frame < 22) {
            EXPECT_NEAR(frameTimeFactor, 1.0f, 1e-4) << frame;
        }
    }
    EXPECT_NEAR(frameTimeFactor, 4.0f, 1e-4);
}

TEST(FrameTiming, SubStepBoundaries) {
    struct Case {
        float fps;
        int steps;
    } cases[] = {{0, 1}, {1, 10}, {20, 10}, {20.01f, 5}, {50, 5}, {50.01f, 1}, {300, 1}};
    for (const Case& c : cases) EXPECT_EQ(physicsSubSteps(c.fps), c.steps) << c.fps;
}

}  // namespace
