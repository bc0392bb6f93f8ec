// Demo races (`brumvale --demo`): a race of computer drivers shown and, when asked, timed.
#pragma once

#include <cstdio>

#include "app/frame_clock.h"
#include "app/options.h"

namespace platform {
struct Message;
}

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

// The main loop's steps for a demo run. Before each frame: once the window has loaded, the
// race starts; a race frame's clock starts. After the swap: the frame is booked; true when the
// demo is over (the frames asked for are drawn, or the race failed).
void demoBeforeFrame();
bool demoAfterFrame();
// Whether a window message ends the demo: Escape or F3 pressed.
bool demoLeaveMessage(const platform::Message& message);
// The figures of a demo run with --frames, and the memory held.
void printDemoReport(std::FILE* out);
