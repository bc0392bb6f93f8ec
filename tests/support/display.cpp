#include "display.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {
namespace {

bool displayWorks(const char* name) {
    if (!name || !*name) return false;
    Display* d = XOpenDisplay(name);
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

}  // namespace

namespace {

// Pid stored in the X lock file of display n, or 0.
pid_t lockOwner(int n) {
    std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
    long pid = 0;
    lock >> pid;
    return static_cast<pid_t>(pid);
}

}  // namespace

// Display numbers are picked here, not by Xvfb's -displayfd, which fails when several servers
// start at once: a server that loses the race for a number must be told apart from the winner,
// so the server counts as ours only when the number's lock file names our child.
XServer::XServer(int width, int height) {
    std::mt19937 rng(static_cast<unsigned>(getpid()) * 7919u + static_cast<unsigned>(time(nullptr)));
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int attempt = 0; attempt < 20 && pid_ == 0; ++attempt) {
        const int n = 100 + static_cast<int>(rng() % 800);
        if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
        const std::string name = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid < 0) return;
        if (pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Up to 10 s for the server to accept connections.
        for (int wait = 0; wait < 200; ++wait) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            if (lockOwner(n) == pid && displayWorks(name.c_str())) break;
            usleep(50 * 1000);
        }
        if (pid == 0) continue;
        if (lockOwner(n) == pid && displayWorks(name.c_str())) {
            pid_ = pid;
            display_ = name;
        } else {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

namespace {

// Finds a window titled `title` below `w`; fills its size. True only when it is shown.
bool findWindow(Display* d, Window w, const char* title, int& width, int& height) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::string(name) == title;
        XFree(name);
        if (match) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(d, w, &a)) return false;
            width = a.width;
            height = a.height;
            return a.map_state == IsViewable;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, children[i], title, width, height);
    if (children) XFree(children);
    return found;
}

}  // namespace

static int ignoreXError(Display*, XErrorEvent*) { return 0; }

void tolerateVanishingWindows() { XSetErrorHandler(ignoreXError); }

std::pair<int, int> waitForGameWindow(const std::string& display, double seconds,
                                      const std::string& title) {
    tolerateVanishingWindows();
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return {0, 0};
    int w = 0, h = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (findWindow(d, DefaultRootWindow(d), title.c_str(), w, h)) break;
        w = h = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(d);
    return {w, h};
}

bool requireDisplay() {
    static std::unique_ptr<XServer> server;
    if (server || displayWorks(std::getenv("DISPLAY"))) return true;
    server = std::make_unique<XServer>(1024, 768);
    if (!server->running()) return false;
    setenv("DISPLAY", server->display().c_str(), 1);
    return displayWorks(server->display().c_str());
}

}  // namespace testsupport
