// The game's command line: a struct of what was asked for and a pure parser, so that tests
// can call it and new options stay in one place.
//
// A demo (--demo TRACK) is a race of computer drivers in every slot, slot 0 included, seen
// through the chase camera with the HUD. With --frames it ends after that many race frames and
// prints the frame times and each stage's share; otherwise Escape or closing the window ends it.
#pragma once

#include <optional>
#include <string>

#include "common/quality.h"

enum class DisplayMode {
    Fullscreen,  // a real display-mode change to the settings' resolution (the default)
    Windowed,    // a resizable window of that size
};

struct CommandLine {
    enum class Action {
        Play,     // start the game (or its demo) with the options below
        Help,     // print helpText() on stdout, exit 0
        Version,  // print versionText() on stdout, exit 0
        Error,    // print `error` and usageLine() on stderr, exit 2
    };
    Action action = Action::Play;
    DisplayMode displayMode = DisplayMode::Fullscreen;  // the last of --windowed/--fullscreen
    bool vsync = true;                                  // false with --no-vsync
    int demoTrack = 0;   // 1..20 for a demo race; 0 for the game
    int demoCar = 0;     // catalogue car 0..14 of slot 0 in a demo
    int demoFrames = 0;  // race frames before a demo ends; 0 runs until Escape
    // --quality: the graphics quality for this run and after (kept as the Options choice is).
    std::optional<Quality> quality;
    std::string replayFile;  // a saved replay to watch; empty for the game
    bool host = false;   // --host: the game opens on the lobby of a race it hosts
    std::string join;    // --join: the address whose race the game joins at once, or empty
    std::string error;   // what was wrong, for Action::Error
    bool demo() const { return demoTrack != 0; }
};

// Reads argv[1..argc-1]. Help and version win over every other option; an unknown option, a
// stray argument, a missing or out-of-range value, --car/--frames without --demo, --demo with
// --replay, an address parseServerAddress refuses, or --host with --join, a demo or a replay
// gives Action::Error naming the first fault.
CommandLine parseCommandLine(int argc, const char* const* argv);

// "Usage: brumvale [--windowed | --fullscreen] [--no-vsync] [--quality ...] [--demo TRACK ... |
// --replay FILE] [--host | --join HOST[:PORT]] [--help] [--version]"
const char* usageLine();
// The usage line and one line per option.
std::string helpText();
// "brumvale <version>"
std::string versionText();

// Prints what a Help, Version or Error command line asks for and returns the exit status
// (0, 0 or 2). Play prints nothing and returns 0.
int reportCommandLine(const CommandLine& commandLine);
