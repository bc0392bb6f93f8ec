/*
 * Gives each run of the game a folder of its own and starts the game there as a child process,
 * then waits for it, kills it, or reads its resident memory. GameDir fills its base/ with links to
 * the build's base/ entries and places the binary beside them, so the game finds base/ next to
 * itself. GameProcess forks, puts the child in a new process group, enters the working folder,
 * edits the environment, redirects output and execs. wait polls for the exit, and the destructor
 * kills both the game and its group.
 */
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {

std::string gameBinary() { return (fs::current_path() / "brumvale").string(); }

GameDir::GameDir() {
    fs::path base = fs::path(dir_.path()) / "base";
    fs::create_directories(base);
    fs::path built = fs::current_path() / "base";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(built, ec)) {
        // Skipped so that each run writes its own settings file rather than writing through a link
        // into the build tree.
        if (entry.path().filename() == "menu.inf") continue;
        fs::create_symlink(entry.path(), base / entry.path().filename(), ec);
    }
    // The game finds base/ beside its binary, so the folder needs one of its own.
    fs::create_hard_link(gameBinary(), binary(), ec);
    // Each filesystem call given an error_code clears it on success, so ec here reflects only the
    // hard link; linking can fail across filesystems, and then a copy is made.
    if (ec) fs::copy_file(gameBinary(), binary(), ec);
}

std::string GameDir::writeAudioConfig(const std::string& drivers,
                                      const std::string& waveFile) const {
    std::string path = dir_.file("alsoft.conf");
    std::ofstream out(path);
    out << "drivers=" << drivers << "\n";
    if (!waveFile.empty()) out << "[wave]\nfile=" << waveFile << "\n";
    return path;
}

GameProcess::GameProcess(const std::string& gameDir, const std::vector<std::string>& environment)
    : GameProcess(Launch{gameDir + "/brumvale", gameDir, environment, {}, "", ""}) {}

GameProcess::GameProcess(const Launch& launch) {
    const std::string binary = launch.binary.empty() ? gameBinary() : launch.binary;
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Both child and parent set the group, so it exists whichever runs first; the destructor's
        // group kill relies on it.
        setpgid(0, 0);
        // Exit code 126 when the folder cannot be entered and 127 when execv fails, so wait()
        // reports them as ordinary exit statuses.
        if (chdir(launch.workingDir.c_str()) != 0) _exit(126);
        for (const std::string& kv : launch.environment) {
            if (kv.find('=') == std::string::npos) {
                unsetenv(kv.c_str());
            } else {
                putenv(const_cast<char*>(kv.c_str()));
            }
        }
        auto redirect = [](const std::string& file, int fd) {
            if (file.empty()) return;
            int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) dup2(out, fd);
        };
        redirect(launch.outputFile, 1);
        redirect(launch.errorFile, 2);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // A failed fork leaves pid_ and group_ at 0: wait() then returns -1000 and the destructor
    // signals nothing.
    pid_ = pid > 0 ? pid : 0;
    if (pid_ > 0) setpgid(pid_, pid_);
    group_ = pid_;
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Whatever the game started and left behind (e.g. the browser launcher at exit) must not
    // outlive the test: it would hold the test's output open.
    if (group_ > 0) kill(-group_, SIGKILL);
}

void GameProcess::terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
}

int GameProcess::wait(double seconds) {
    if (pid_ <= 0) return -1000;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Zeroed so the destructor does not signal a pid that has been reaped; group_ stays
            // set for the group kill.
            pid_ = 0;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return -1001;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1000;
}

long residentKiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    // Reads one word at a time, and each field that is not VmRSS: has the rest of its line
    // skipped; for "VmRSS:   123456 kB" the result is 123456.
    while (status >> field) {
        if (field == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    // Also reached when the process is gone and the file cannot be opened.
    return -1;
}

}  // namespace testsupport
