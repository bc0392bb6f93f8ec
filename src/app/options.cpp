/*
 * Turns argv into a CommandLine and prints what help, version or an error ask for.
 * parseCommandLine walks the arguments once, with each option that takes a value consuming the
 * next argument, and records only the first error. After the walk it checks how the options
 * combine, and help or version then overrides any error. helpText builds its lines from the
 * optionHelp table, and reportCommandLine turns the chosen action into output and an exit status.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/network.h"
#include "render/car_models.h"
#include "track/track.h"

#ifndef BRUMVALE_VERSION
// With no version defined at build time, versionText gives "brumvale unknown".
#define BRUMVALE_VERSION "unknown"
#endif

namespace {

struct OptionHelp {
    const char* name;
    const char* text;
};
// Each entry becomes one line of helpText, in this order, with the name padded to an 18-character
// column.
constexpr OptionHelp optionHelp[] = {
    {"--windowed", "play in a window that can be resized and maximised"},
    {"--fullscreen", "play full screen at the resolution chosen in Options (the default)"},
    {"--no-vsync", "draw frames as fast as possible instead of waiting for the display"},
    {"--quality Q", "graphics quality high, medium or low (kept as chosen in Options)"},
    {"--demo TRACK", "watch computer drivers race on track 1 to 20 (Escape leaves)"},
    {"--car N", "in a demo, the car 0 to 14 followed by the camera"},
    {"--frames N", "in a demo, stop after N frames and print the frame times"},
    {"--replay FILE", "watch a saved replay (Escape leaves for the main menu)"},
    {"--host", "host a network race: the lobby of a server in the game, open to others"},
    {"--join HOST[:PORT]", "join the network race at HOST (port 27810 unless given)"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

// A whole decimal number in [low, high]; nothing else (no trailing text).
bool readInteger(const char* text, long low, long high, int& out) {
    // A null text covers an option given last with nothing after it.
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // errno is cleared so that an out-of-range value from strtol shows here rather than an older
    // error.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // A non-zero *end refuses text such as "12x", and a value past either bound fails, so "--car
    // 15" is refused by its high of CarCount - 1.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool help = false, version = false, carGiven = false, framesGiven = false;
    // Only the first error is kept, so later faults never replace the message naming the first
    // one.
    auto fail = [&result](std::string error) {
        if (result.error.empty()) result.error = std::move(error);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // The value of an option that takes one: the next argument, consumed.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--windowed") {
            result.displayMode = DisplayMode::Windowed;
        } else if (arg == "--fullscreen") {
            result.displayMode = DisplayMode::Fullscreen;
        } else if (arg == "--no-vsync") {
            result.vsync = false;
        } else if (arg == "--quality") {
            const char* text = value();
            // The quality is reset first, so a later --quality with a bad name is an error instead
            // of keeping an earlier good one.
            result.quality.reset();
            for (int q = 0; q < QualityCount && text; ++q)
                if (std::strcmp(text, qualityName(Quality(q))) == 0) result.quality = Quality(q);
            if (!result.quality) fail("--quality needs high, medium or low");
        } else if (arg == "--demo") {
            if (!readInteger(value(), FirstTrack, LastTrack, result.demoTrack))
                fail("--demo needs a track number from 1 to 20");
        } else if (arg == "--car") {
            if (!readInteger(value(), 0, CarCount - 1, result.demoCar))
                fail("--car needs a car number from 0 to 14");
            // The flag is set even when the number was refused, so the check that --car needs
            // --demo still runs after the loop.
            carGiven = true;
        } else if (arg == "--frames") {
            if (!readInteger(value(), 1, 100000000, result.demoFrames))
                fail("--frames needs a positive number of frames");
            framesGiven = true;
        } else if (arg == "--replay") {
            const char* file = value();
            if (file == nullptr || *file == '\0') fail("--replay needs a replay file");
            if (file) result.replayFile = file;
        } else if (arg == "--host") {
            result.host = true;
        } else if (arg == "--join") {
            const char* address = value();
            std::string host;
            uint16_t port = 0;
            // The address is only checked here; join keeps the text as typed, and it is parsed
            // again when joining.
            if (!address || !parseServerAddress(address, host, port))
                fail("--join needs an address: HOST or HOST:PORT with a port from 1 to 65535");
            else
                result.join = address;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else {
            // A lone "-" counts as a stray argument, not an unknown option.
            const bool option = arg.size() > 1 && arg[0] == '-';
            fail(option ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'");
        }
    }
    // These checks run after every argument is read, so the order on the command line does not
    // matter, and each adds an error only when none is recorded yet.
    if ((carGiven || framesGiven) && !result.demo()) fail("--car and --frames belong to --demo");
    if (result.demo() && !result.replayFile.empty()) fail("--demo and --replay cannot be combined");
    if (result.host && !result.join.empty()) fail("--host and --join cannot go together");
    if ((result.host || !result.join.empty()) && result.demo())
        fail("a demo races alone: no --host or --join");
    if ((result.host || !result.join.empty()) && !result.replayFile.empty())
        fail("a replay plays alone: no --host or --join");
    // Help beats version, and both beat an error, so "--help --bogus" prints the help and exits 0.
    if (help) {
        result.action = CommandLine::Action::Help;
    } else if (version) {
        result.action = CommandLine::Action::Version;
    } else if (!result.error.empty()) {
        result.action = CommandLine::Action::Error;
    }
    return result;
}

const char* usageLine() {
    return "Usage: brumvale [--windowed | --fullscreen] [--no-vsync] [--quality high|medium|low] "
           "[--demo TRACK [--car N] [--frames N] | --replay FILE] [--host | --join HOST[:PORT]] "
           "[--help] [--version]";
}

std::string helpText() {
    std::string text = std::string(usageLine()) + "\n\nA 3D arcade racing game.\n\n";
    for (const OptionHelp& o : optionHelp) {
        char line[128];
        std::snprintf(line, sizeof line, "  %-18s %s\n", o.name, o.text);
        text += line;
    }
    return text;
}

std::string versionText() { return std::string("brumvale ") + BRUMVALE_VERSION; }

int reportCommandLine(const CommandLine& commandLine) {
    switch (commandLine.action) {
        case CommandLine::Action::Play: return 0;
        case CommandLine::Action::Help: std::fputs(helpText().c_str(), stdout); return 0;
        case CommandLine::Action::Version: std::printf("%s\n", versionText().c_str()); return 0;
        case CommandLine::Action::Error:
            // A bad command line exits with status 2, unlike help and version.
            std::fprintf(stderr, "brumvale: %s\n%s\n", commandLine.error.c_str(), usageLine());
            return 2;
    }
    // Reached only when action holds a value outside the enum.
    return 0;
}
