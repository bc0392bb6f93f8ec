// Test helpers: X servers for tests that open windows or GL contexts.
#pragma once

#include <string>
#include <utility>

namespace testsupport {

// Makes sure DISPLAY names a working X server. When none is reachable, starts a private
// Xvfb (1024 x 768 x 24) that lives until the process exits.
// Returns false only when no server could be started.
bool requireDisplay();

// Lets the process's Xlib calls fail on windows that vanish while a test walks the window
// tree (the game's question boxes and windows come and go): Xlib's own handler would end the
// test process, leaving the game it started running. Calls then return failure instead.
void tolerateVanishingWindows();

// Waits up to `seconds` for the game's window (titled `title`) to be shown on `display`;
// returns its size, or 0 x 0 when it did not show.
std::pair<int, int> waitForGameWindow(const std::string& display, double seconds,
                                      const std::string& title = "Brumvale");

// A private Xvfb of a given screen size, stopped when the object dies.
class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }  // e.g. ":7"

private:
    int pid_ = 0;
    std::string display_;
};

}  // namespace testsupport
