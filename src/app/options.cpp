#include "app/options.h"

#include <cstdio>

#ifndef BRUMVALE_VERSION
#define BRUMVALE_VERSION "unknown"
#endif

namespace {

struct OptionHelp {
    const char* name;
    const char* text;
};
constexpr OptionHelp optionHelp[] = {
    {"--windowed", "play in a window that can be resized and maximised"},
    {"--fullscreen", "play full screen at the resolution chosen in Options (the default)"},
    {"--no-vsync", "draw frames as fast as possible instead of waiting for the display"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--windowed") {
            result.displayMode = DisplayMode::Windowed;
        } else if (arg == "--fullscreen") {
            result.displayMode = DisplayMode::Fullscreen;
        } else if (arg == "--no-vsync") {
            result.vsync = false;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--version") {
            version = true;
        } else if (result.error.empty()) {
            const bool option = arg.size() > 1 && arg[0] == '-';
            result.error = option ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
        }
    }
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
    return "Usage: brumvale [--windowed | --fullscreen] [--no-vsync] [--help] [--version]";
}

std::string helpText() {
    std::string text = std::string(usageLine()) + "\n\nA 3D arcade racing game.\n\n";
    for (const OptionHelp& o : optionHelp) {
        char line[128];
        std::snprintf(line, sizeof line, "  %-14s %s\n", o.name, o.text);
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
            std::fprintf(stderr, "brumvale: %s\n%s\n", commandLine.error.c_str(), usageLine());
            return 2;
    }
    return 0;
}
