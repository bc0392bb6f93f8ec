/*
 * Drives the game's window on an X display: it finds windows, copies the game window's pixels and
 * sends mouse and key input through xdotool. waitForGameWindow must succeed first, because it
 * records the window's position and size, which screenshot and moveTo both use. Until then every
 * screenshot is empty, so waitForScreen fails. waitForScreen polls screenshots against a
 * predicate, keeps the last one and saves it as a BMP when a shot folder is set. Menu coordinates
 * are in an 800 x 600 space scaled to the window.
 */
#include "game_screen.h"

#include "display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Xlib last: its macros clash with gtest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

using SteadyClock = std::chrono::steady_clock;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

GameScreen::GameScreen(const std::string& display) : displayName_(display) {
    // Installed before the display opens, so a window that vanishes during a tree walk makes calls
    // fail instead of ending the test process.
    tolerateVanishingWindows();
    display_ = XOpenDisplay(display.c_str());
}

GameScreen::~GameScreen() {
    if (display_) XCloseDisplay(display_);
}

// Searches only the root's direct children, and only those that are viewable.
unsigned long GameScreen::findWindow(const std::string& title) {
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
        std::string name;
        char* fetched = nullptr;
        if (XFetchName(display_, children[i], &fetched) && fetched) {
            name = fetched;
            XFree(fetched);
        }
        // An empty title matches any viewable top-level window whose name is not "Brumvale",
        // including unnamed ones; answerQuestion uses this to find a question box.
        if (title.empty() ? name != "Brumvale" : name == title) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

bool GameScreen::waitForGameWindow(double seconds, int width, int height, bool replacing) {
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
    while (SteadyClock::now() < deadline) {
        const Window w = findWindow("Brumvale");
        // With replacing, the window already recorded is skipped, so a window the game creates
        // anew is awaited instead of the old one.
        if (w && !(replacing && w == gameWindow_)) {
            XWindowAttributes a;
            XGetWindowAttributes(display_, w, &a);
            if (a.width == width && a.height == height) {
                Window child;
                // Root coordinates are needed because screenshot copies the area from the root
                // window.
                XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &windowX_,
                                      &windowY_, &child);
                windowWidth_ = a.width;
                windowHeight_ = a.height;
                gameWindow_ = w;
                return true;
            }
        }
        pause(0.05);
    }
    return false;
}

bool GameScreen::answerQuestion(double seconds, const std::string& key) {
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
    while (SteadyClock::now() < deadline) {
        if (Window box = findWindow("")) {
            pause(0.3);
            xdotool("windowfocus --sync " + std::to_string(box) + " key " + key);
            return true;
        }
        pause(0.1);
    }
    return false;
}

Screenshot GameScreen::screenshot() {
    Screenshot shot;
    // Before waitForGameWindow the size is 0 and an empty shot (width 0) comes back, which
    // waitForScreen never accepts.
    if (windowWidth_ <= 0 || windowHeight_ <= 0) return shot;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), windowX_, windowY_,
                              windowWidth_, windowHeight_, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = windowWidth_;
    shot.height = windowHeight_;
    shot.rgb.resize(static_cast<size_t>(windowWidth_) * windowHeight_ * 3);
    for (int y = 0; y < windowHeight_; ++y) {
        for (int x = 0; x < windowWidth_; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            uint8_t* out = &shot.rgb[(static_cast<size_t>(y) * windowWidth_ + x) * 3];
            // The shifts take red, green and blue from bits 16-23, 8-15 and 0-7 of each pixel.
            out[0] = static_cast<uint8_t>((p & image->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((p & image->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(p & image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

bool GameScreen::waitForScreen(const std::string& name, double seconds,
                               const std::function<bool(const Screenshot&)>& ok) {
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
    bool accepted = false;
    // A do-while takes at least one shot, even when seconds is 0.
    do {
        last_ = screenshot();
        accepted = last_.width > 0 && ok(last_);
        if (!accepted) pause(0.1);
    } while (!accepted && SteadyClock::now() < deadline);
    // On time-out the last rejected shot is saved with an "-unexpected" suffix.
    if (!shotFolder_.empty()) last_.save(shotFolder_ + "/" + name + (accepted ? "" : "-unexpected") + ".bmp");
    return accepted;
}

std::function<bool(const Screenshot&)> GameScreen::showsBackground(const Picture& picture,
                                                                   const MenuRect& region) {
    // The expected colour is computed once, when the predicate is made; a screen passes when its
    // mean over the region differs by less than 14.
    const Colour expected = picture.meanUnder(region);
    return [expected, region](const Screenshot& s) { return difference(s.mean(region), expected) < 14; };
}

void GameScreen::xdotool(const std::string& arguments) {
    const std::string command = "DISPLAY=" + displayName_ + " xdotool " + arguments + " >/dev/null 2>&1";
    // A non-zero status is a non-fatal failure, so the test goes on after it.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void GameScreen::moveTo(double menuX, double menuY) {
    // Example: menuX 400 in a 640-pixel-wide window gives 400 * 640 / 800 = 320 pixels from the
    // window's left edge.
    const int sx = windowX_ + static_cast<int>(menuX * windowWidth_ / 800.0);
    const int sy = windowY_ + static_cast<int>(menuY * windowHeight_ / 600.0);
    xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
}

void GameScreen::pointAt(const MenuRect& box) {
    moveTo(box.centreX(), box.centreY());
    pause(0.8);
}

void GameScreen::pressButton() {
    xdotool("click 1");
    pause(0.3);
}

void GameScreen::click(const MenuRect& box) {
    pointAt(box);
    pressButton();
}

void GameScreen::hold(const std::string& key, double seconds) {
    // Separate keydown and keyup calls keep the key held for `seconds`; the soak test holds Escape
    // for 0.3 s.
    xdotool("keydown " + key);
    pause(seconds);
    xdotool("keyup " + key);
}

}  // namespace testsupport
