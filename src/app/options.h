// The game's command line: a struct of what was asked for and a pure parser, so that tests
// can call it and new options stay in one place.
#pragma once

#include <string>

enum class DisplayMode {
    Fullscreen,  // a real display-mode change to the settings' resolution (the default)
    Windowed,    // a resizable window of that size
};

struct CommandLine {
    enum class Action {
        Play,     // start the game with the options below
        Help,     // print helpText() on stdout, exit 0
        Version,  // print versionText() on stdout, exit 0
        Error,    // print `error` and usageLine() on stderr, exit 2
    };
    Action action = Action::Play;
    DisplayMode displayMode = DisplayMode::Fullscreen;  // the last of --windowed/--fullscreen
    bool vsync = true;                                  // false with --no-vsync
    std::string error;                                  // what was wrong, for Action::Error
};

// Reads argv[1..argc-1]. Help and version win over every other option; an unknown option or
// a stray argument gives Action::Error naming it.
CommandLine parseCommandLine(int argc, const char* const* argv);

// "Usage: brumvale [--windowed | --fullscreen] [--no-vsync] [--help] [--version]"
const char* usageLine();
// The usage line and one line per option.
std::string helpText();
// "brumvale <version>"
std::string versionText();

// Prints what a Help, Version or Error command line asks for and returns the exit status
// (0, 0 or 2). Play prints nothing and returns 0.
int reportCommandLine(const CommandLine& commandLine);
