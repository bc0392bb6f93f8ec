// Test helpers: a player at the game's window on an X server. Finds the window, takes
// screenshots of it, and points, clicks and types with xdotool as a person would.
#pragma once

#include <functional>
#include <string>

#include "screens.h"

// Xlib's Display, without Xlib's macros (they clash with gtest's names).
struct _XDisplay;

namespace testsupport {

// Sleeps for `seconds` of real time.
void pause(double seconds);

class GameScreen {
public:
    // Connects to the X server `display` (e.g. ":7"); see connected().
    explicit GameScreen(const std::string& display);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Screenshots of waitForScreen are kept in `folder` as BMP files when it is not empty.
    void keepScreenshotsIn(const std::string& folder) { shotFolder_ = folder; }

    // ---- Windows ----

    // Waits for the game's window at the given size and remembers where it is. With
    // `replacing`, only a window other than the one found last counts: the game made a new one.
    bool waitForGameWindow(double seconds, int width, int height, bool replacing = false);
    // Answers the game's question box with `key`: Return (its default, Yes) or Escape (No).
    bool answerQuestion(double seconds, const std::string& key = "Return");
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    // ---- What the window shows ----

    Screenshot screenshot();
    // Takes screenshots until `ok` accepts one or `seconds` pass; the last one is kept in
    // last() (and in the screenshot folder as `name`, marked when nothing was accepted).
    bool waitForScreen(const std::string& name, double seconds,
                       const std::function<bool(const Screenshot&)>& ok);
    const Screenshot& last() const { return last_; }

    // A screen whose full-screen background picture shows under `region`.
    static std::function<bool(const Screenshot&)> showsBackground(const Picture& picture,
                                                                  const MenuRect& region = TopOfScreen);

    // ---- Input, as xdotool sends it ----

    // Runs xdotool with `arguments` on this display; a failure fails the test.
    void xdotool(const std::string& arguments);
    // Moves the pointer to a point of menu space in the game's window.
    void moveTo(double menuX, double menuY);
    // Points at a box and waits for its hover sound to pass.
    void pointAt(const MenuRect& box);
    // Presses and releases the left mouse button where the pointer is, then lets the game see it.
    void pressButton();
    // pointAt, then pressButton.
    void click(const MenuRect& box);
    // Holds a key long enough for the game's once-per-frame polling to see it.
    void hold(const std::string& key, double seconds);

private:
    // A shown top-level window named `title`, or with an empty title any shown top-level
    // window not named like the game's (also one whose name is not plain text); 0 if none.
    unsigned long findWindow(const std::string& title);

    std::string displayName_;
    _XDisplay* display_ = nullptr;
    int windowX_ = 0, windowY_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    unsigned long gameWindow_ = 0;  // the X window found last; 0 before the first
    std::string shotFolder_;
    Screenshot last_;
};

}  // namespace testsupport
