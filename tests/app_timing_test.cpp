#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "physics/physics.h"
#include "platform/platform.h"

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
    } cases[] = {
        {100, 1.0f, 100 * 20 / 19.0f},
        {60, 1.6667f, 60 * 20 / 19.0f},  // vsync on a 60 Hz display
        {40, 2.5f, 40 * 20 / 19.0f},
        {16, 6.25f, 16 * 20 / 19.0f},
        {15, 6.6667f, 15 * 20 / 19.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        const FrameTiming t = runFrames(200, c.fps);
        EXPECT_NEAR(t.frameTimeFactor, c.factor, 1e-3);
        EXPECT_NEAR(t.framesPerSecond, c.measuredFps, 1e-2);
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

TEST(FramePacing, OneRefreshApartUnlessLate) {
    constexpr double P = 1.0 / 60;
    struct Case {
        double last, now, next;
    } cases[] = {
        {0, 100, 100},                 // the first frame shows at once
        {10, 10 + P / 2, 10 + P},      // early: waits for the next refresh
        {10, 10, 10 + P},
        {10, 10 + 1.5 * P, 10 + P},    // a little late: keeps the rhythm (no wait)
        {10, 10 + 2 * P, 10 + P},
        {10, 10 + 2.5 * P, 10 + 2.5 * P},  // more than a period late: a new rhythm from now
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(platform::nextPacedFrame(c.last, c.now, P), c.next, 1e-9) << c.last << " " << c.now;
    }
    // Frames drawn as fast as they come are shown at the refresh rate.
    double last = 0, now = 50;
    for (int frame = 0; frame < 600; ++frame) {
        last = platform::nextPacedFrame(last, now, P);
        now = std::max(now + 0.001, last);  // 1 ms to draw, then the wait
    }
    EXPECT_NEAR(last - 50, 599 * P, 1e-6);
}

}  // namespace
