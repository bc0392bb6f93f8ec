// Screenshots: the screenshot key asks for one, the frame reads itself back once it is drawn,
// and a thread of its own encodes and writes each picture, so that a race never waits for the
// disk. A note on screen tells whether it was saved.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/input.h"

// Seconds the note shows after a write ends: saved, and not saved (longer, to read the reason).
constexpr double SavedNoteSeconds = 2.0;
constexpr double FailedNoteSeconds = 5.0;

// The folder screenshots go to: $XDG_PICTURES_DIR/Brumvale when that is an absolute path, else
// $HOME/Pictures/Brumvale; empty when neither is set.
std::string screenshotFolder(const char* xdgPicturesDir, const char* home);
// The file name of a screenshot taken at local time `at`: brumvale-YYYY-MM-DD-HH-MM-SS.png,
// with "-<attempt>" before the extension from the second attempt on (attempt counts from 1).
std::string screenshotFileName(const std::tm& at, int attempt);

// What one write came to.
struct ScreenshotOutcome {
    bool saved = false;
    std::string path;    // the file written, when saved
    std::string reason;  // why not, when not saved
};

// The screenshots of the program (program lifetime). Used from the main thread only; each
// write runs on a thread of its own, which this object joins.
class Screenshots {
public:
    Screenshots();
    // Waits for the writes still running: a shot taken just before quitting is still saved.
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    // The next frame drawn is taken.
    void request() { requested_ = true; }
    // Called once the frame is drawn and before anything else is drawn over it: when a shot
    // was asked for, reads the frame (`width` x `height` pixels of the client area) and
    // starts writing it to screenshotFolder() of the environment, named after the local
    // time `at`.
    void takeIfRequested(int width, int height, std::time_t at);
    // The writes that ended: each is joined, and the last one's outcome sets the note, shown
    // from `nowSeconds` (any steady clock, seconds) on. Also prints a failure to stderr.
    void collect(double nowSeconds);
    // Waits for every write still running and collects them.
    void finish(double nowSeconds);
    // The note showing at `nowSeconds`: empty when none.
    const std::string& note(double nowSeconds) const;

private:
    struct Write;
    void start(std::unique_ptr<Write> write);

    bool requested_ = false;
    std::vector<std::unique_ptr<Write>> writes_;  // running or ended, not yet collected
    std::string note_;
    double noteUntil_ = 0;  // seconds of the collect clock
};

// The frame's screenshot step, after the race or menu is drawn and before the frame ends: the
// writes that ended, the shot asked for, then the note over the frame.
void screenshotStep();
// At shutdown: waits for the writes still running (a failure is told on stderr).
void finishScreenshots();
