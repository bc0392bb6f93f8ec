#include "app/screenshot.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/app.h"
#include "app/png_file.h"
#include "render/render.h"
#include "render/screens.h"

namespace {

// Names tried for one second's shots before giving up.
constexpr int MaxNameAttempts = 100;

std::string systemReason(int error) { return std::generic_category().message(error); }

// Encodes `image` into the first free name of `folder` for the time `at`, making the folder
// first. Runs on a write's own thread: it touches nothing shared.
ScreenshotOutcome writeScreenshot(const std::string& folder, const RgbImage& image,
                                  const std::tm& at) {
    ScreenshotOutcome outcome;
    if (folder.empty()) {
        outcome.reason = "neither XDG_PICTURES_DIR nor HOME is set";
        return outcome;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        outcome.reason = folder + ": " + ec.message();
        return outcome;
    }
    // "x" makes the file only when the name is free, so shots of one second, even from
    // writes running side by side, never share a file.
    std::string path;
    std::FILE* file = nullptr;
    for (int attempt = 1; attempt <= MaxNameAttempts && !file; ++attempt) {
        path = folder + "/" + screenshotFileName(at, attempt);
        file = std::fopen(path.c_str(), "wbx");
        if (!file && errno != EEXIST) {
            outcome.reason = path + ": " + systemReason(errno);
            return outcome;
        }
    }
    if (!file) {
        outcome.reason = folder + ": no free name for this second";
        return outcome;
    }
    std::string error;
    bool written = writePng(file, image, error);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = systemReason(errno);
    }
    if (!written) {
        std::remove(path.c_str());
        outcome.reason = path + ": " + error;
        return outcome;
    }
    outcome.saved = true;
    outcome.path = path;
    return outcome;
}

double secondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string screenshotFolder(const char* xdgPicturesDir, const char* home) {
    if (xdgPicturesDir && xdgPicturesDir[0] == '/') return std::string(xdgPicturesDir) + "/Brumvale";
    if (home && home[0] != '\0') return std::string(home) + "/Pictures/Brumvale";
    return "";
}

std::string screenshotFileName(const std::tm& at, int attempt) {
    char name[80];
    std::snprintf(name, sizeof name, "brumvale-%04d-%02d-%02d-%02d-%02d-%02d", at.tm_year + 1900,
                  at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec);
    std::string file = name;
    if (attempt > 1) file += "-" + std::to_string(attempt);
    return file + ".png";
}

// One write: its thread, and what it came to.
struct Screenshots::Write {
    std::thread thread;
    std::atomic<bool> ended{false};
    ScreenshotOutcome outcome;  // written by the thread before it sets `ended`
};

Screenshots::Screenshots() = default;

Screenshots::~Screenshots() {
    for (const std::unique_ptr<Write>& write : writes_)
        if (write->thread.joinable()) write->thread.join();
}

void Screenshots::takeIfRequested(int width, int height, std::time_t at) {
    if (!requested_) return;
    requested_ = false;
    RgbImage image = readFrame(width, height);
    std::tm local{};
    localtime_r(&at, &local);
    std::string folder = screenshotFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"));
    // Room first: once its thread runs, a write must be kept until it is joined.
    writes_.reserve(writes_.size() + 1);
    auto write = std::make_unique<Write>();
    Write& w = *write;
    try {
        w.thread = std::thread([&w, image = std::move(image), folder = std::move(folder), local] {
            w.outcome = writeScreenshot(folder, image, local);
            w.ended = true;
        });
    } catch (const std::system_error& error) {
        w.outcome.reason = std::string("no thread to write it: ") + error.what();
        w.ended = true;
    }
    writes_.push_back(std::move(write));
}

void Screenshots::collect(double nowSeconds) {
    for (auto at = writes_.begin(); at != writes_.end();) {
        Write& write = **at;
        if (!write.ended) {
            ++at;
            continue;
        }
        if (write.thread.joinable()) write.thread.join();
        const ScreenshotOutcome& outcome = write.outcome;
        if (outcome.saved) {
            const std::string name = std::filesystem::path(outcome.path).filename().string();
            note_ = "Screenshot saved: " + name;
            noteUntil_ = nowSeconds + SavedNoteSeconds;
        } else {
            std::fprintf(stderr, "brumvale: screenshot not saved: %s\n", outcome.reason.c_str());
            note_ = "Screenshot not saved: " + outcome.reason;
            noteUntil_ = nowSeconds + FailedNoteSeconds;
        }
        at = writes_.erase(at);
    }
}

void Screenshots::finish(double nowSeconds) {
    for (const std::unique_ptr<Write>& write : writes_)
        if (write->thread.joinable()) write->thread.join();
    collect(nowSeconds);
}

const std::string& Screenshots::note(double nowSeconds) const {
    static const std::string none;
    return nowSeconds < noteUntil_ ? note_ : none;
}

void screenshotStep() {
    Screenshots& shots = program.screenshots;
    const double now = secondsNow();
    // The note is drawn after the shot is read: no screenshot shows it.
    shots.collect(now);
    shots.takeIfRequested(program.clientWidth, program.clientHeight, std::time(nullptr));
    drawNote(window.fonts, shots.note(now).c_str());
}

void finishScreenshots() { program.screenshots.finish(secondsNow()); }
