#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "assets/car_catalogue.h"
#include "track/track.h"

const char* const UsageLine = "usage: brumvale [--demo TRACK(1..20) [--car N(0..14)] [--frames N(1..)]]";

namespace {

// A whole decimal number in [low, high]; nothing else (no sign games, no trailing text).
bool readInteger(const char* text, long low, long high, int& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

ParsedOptions refuse(std::string error) {
    ParsedOptions parsed;
    parsed.ok = false;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    LaunchOptions& o = parsed.options;
    bool carGiven = false, framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(name, "--demo") == 0) {
            if (!readInteger(value, FirstTrack, LastTrack, o.demoTrack))
                return refuse("--demo needs a track number from 1 to 20");
        } else if (std::strcmp(name, "--car") == 0) {
            if (!readInteger(value, 0, CarCount - 1, o.demoCar))
                return refuse("--car needs a car number from 0 to 14");
            carGiven = true;
        } else if (std::strcmp(name, "--frames") == 0) {
            if (!readInteger(value, 1, 100000000, o.demoFrames))
                return refuse("--frames needs a positive number of frames");
            framesGiven = true;
        } else {
            return refuse(std::string("unknown option ") + name);
        }
        ++i;  // every option takes one value
    }
    if ((carGiven || framesGiven) && !o.demo()) return refuse("--car and --frames belong to --demo");
    return parsed;
}
