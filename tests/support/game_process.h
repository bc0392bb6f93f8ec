// Test helpers: the real game binary in a folder of its own.
#pragma once

#include <string>
#include <vector>

#include "temp_dir.h"

namespace testsupport {

// A working folder for one run of the game: base/ holds links to everything baked in the
// build's base/ except the settings file, so each run reads and writes its own menu.inf.
class GameDir {
public:
    GameDir();
    const std::string& path() const { return dir_.path(); }
    std::string settingsPath() const { return dir_.path() + "/base/menu.inf"; }
    // Writes an OpenAL Soft configuration file and returns its path. `drivers` is the
    // backend list ("null", "wave", or a name that matches none for "no device"); for the
    // wave backend the sound goes to `waveFile`.
    std::string writeAudioConfig(const std::string& drivers, const std::string& waveFile = "") const;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

// The game started as a child process: working folder, extra environment (NAME=value),
// command-line arguments, and a file that takes its standard output and error ("" keeps the
// test's own).
class GameProcess {
public:
    GameProcess(const std::string& workingDir, const std::vector<std::string>& environment,
                const std::vector<std::string>& arguments = {}, const std::string& outputFile = "");
    ~GameProcess();  // kills the game if it still runs, and whatever it started
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    int pid() const { return pid_; }
    void terminate();  // SIGTERM
    // Waits up to `seconds` for the exit; returns the exit status, or -1000 on time-out and
    // -1001 when it died from a signal.
    int wait(double seconds);

private:
    int pid_ = 0;
    int group_ = 0;  // the game's own process group, shared by everything it starts
};

// Path of the game binary (build/brumvale), from the tests' working folder (build/).
std::string gameBinary();

}  // namespace testsupport
