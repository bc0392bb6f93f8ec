// Test helpers: the real game binary in a folder of its own.
#pragma once

#include <string>
#include <vector>

#include "temp_dir.h"

namespace testsupport {

// A build tree of its own for one run of the game: the game binary (a hard link, or a copy)
// beside base/, which holds links to everything baked in the build's base/ except the
// settings file, so each run reads and writes its own menu.inf.
class GameDir {
public:
    GameDir();
    const std::string& path() const { return dir_.path(); }
    std::string binary() const { return dir_.path() + "/brumvale"; }
    std::string settingsPath() const { return dir_.path() + "/base/menu.inf"; }
    // Writes an OpenAL Soft configuration file and returns its path. `drivers` is the
    // backend list ("null", "wave", or a name that matches none for "no device"); for the
    // wave backend the sound goes to `waveFile`.
    std::string writeAudioConfig(const std::string& drivers, const std::string& waveFile = "") const;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

// How to start the game: which binary, where, with what environment and arguments.
struct Launch {
    std::string binary;                    // empty: gameBinary()
    std::string workingDir;
    std::vector<std::string> environment;  // NAME=value set, or NAME alone removed
    std::vector<std::string> arguments;
    std::string outputFile, errorFile;     // stdout and stderr go there when set
};

// The game started as a child process.
class GameProcess {
public:
    // The game of a GameDir at `gameDir`, started there with the extra environment.
    GameProcess(const std::string& gameDir, const std::vector<std::string>& environment);
    explicit GameProcess(const Launch& launch);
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

// Resident memory of a running process in KiB (VmRSS of /proc/PID/status); -1 when it cannot
// be read.
long residentKiB(int pid);

// Path of the game binary (build/brumvale), from the tests' working folder (build/).
std::string gameBinary();

}  // namespace testsupport
