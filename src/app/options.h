// The game's command line.
//
//   brumvale                                    the game
//   brumvale --demo TRACK [--car N] [--frames N]
//
// A demo is a race of computer drivers in every slot, slot 0 included, seen through the chase
// camera with the HUD, in a window. With --frames it ends after that many race frames and
// prints the frame times and each stage's share; otherwise Escape or closing the window ends it.
#pragma once

#include <string>

struct LaunchOptions {
    int demoTrack = 0;   // 1..20 for a demo race; 0 for the game
    int demoCar = 0;     // catalogue car 0..14 of slot 0 in a demo
    int demoFrames = 0;  // race frames before a demo ends; 0 runs until Escape
    bool demo() const { return demoTrack != 0; }
};

// The result of reading the command line: the options, or why they cannot be used.
struct ParsedOptions {
    LaunchOptions options;
    bool ok = true;
    std::string error;  // one line, empty when ok
};

// Reads argv[1..argc-1]. Unknown options, missing or out-of-range values and --car or --frames
// without --demo are refused. Changes nothing else.
ParsedOptions parseOptions(int argc, const char* const argv[]);

// One line of usage, without a line break.
extern const char* const UsageLine;
