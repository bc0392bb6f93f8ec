// The command line: the parser on its own, then the real binary's exit status and output for
// help, version and a wrong option.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "game_process.h"
#include "temp_dir.h"

namespace {

using Action = CommandLine::Action;

// Checks the command line two ways: the parser called directly, and the built binary run as a
// child process. `parse` puts a program name in front of the given words, as argv would have it,
// and passes the count and array to `parseCommandLine`. The table tests then compare the action,
// display mode, vsync, quality, demo and replay fields, and the exact error text. `runGame` starts
// the real binary in a fresh temporary folder and reads its standard output and error back from
// files. The binary tests expect status 0 for help and version, 2 for a bad option and 1 for a
// replay it refuses.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "brumvale");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// Defaults are Play, Fullscreen and vsync on, and of two display flags the later one wins. The
// error text stays set even when help wins, so {"--bogus", "--help"} gives Help with "unknown
// option '--bogus'" still recorded.
TEST(CommandLine, EachOption) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        DisplayMode mode;
        bool vsync;
        const char* error;
    };
    const Case cases[] = {
        {{}, Action::Play, DisplayMode::Fullscreen, true, ""},
        {{"--windowed"}, Action::Play, DisplayMode::Windowed, true, ""},
        {{"--fullscreen"}, Action::Play, DisplayMode::Fullscreen, true, ""},
        {{"--windowed", "--fullscreen"}, Action::Play, DisplayMode::Fullscreen, true, ""},
        {{"--fullscreen", "--windowed"}, Action::Play, DisplayMode::Windowed, true, ""},
        {{"--no-vsync"}, Action::Play, DisplayMode::Fullscreen, false, ""},
        {{"--no-vsync", "--windowed"}, Action::Play, DisplayMode::Windowed, false, ""},
        {{"--help"}, Action::Help, DisplayMode::Fullscreen, true, ""},
        {{"-h"}, Action::Help, DisplayMode::Fullscreen, true, ""},
        {{"--version"}, Action::Version, DisplayMode::Fullscreen, true, ""},
        // Help and version answer even beside a mistake.
        {{"--bogus", "--help"}, Action::Help, DisplayMode::Fullscreen, true, "unknown option '--bogus'"},
        {{"--version", "--help"}, Action::Help, DisplayMode::Fullscreen, true, ""},
        {{"--bogus"}, Action::Error, DisplayMode::Fullscreen, true, "unknown option '--bogus'"},
        {{"-w"}, Action::Error, DisplayMode::Fullscreen, true, "unknown option '-w'"},
        {{"--window"}, Action::Error, DisplayMode::Fullscreen, true, "unknown option '--window'"},
        {{"--windowed=yes"}, Action::Error, DisplayMode::Fullscreen, true, "unknown option '--windowed=yes'"},
        {{"track1"}, Action::Error, DisplayMode::Fullscreen, true, "unexpected argument 'track1'"},
        {{"-"}, Action::Error, DisplayMode::Fullscreen, true, "unexpected argument '-'"},
        // The first mistake is the one reported.
        {{"--windowed", "--x", "--y"}, Action::Error, DisplayMode::Windowed, true, "unknown option '--x'"},
    };
    for (const Case& c : cases) {
        std::string name;
        // The arguments are joined with a trailing space each, so the empty case traces as an
        // empty name.
        for (const char* a : c.args) name += std::string(a) + " ";
        SCOPED_TRACE(name);
        const CommandLine parsed = parse(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.displayMode, c.mode);
        EXPECT_EQ(parsed.vsync, c.vsync);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Without --quality the field stays empty (nullopt), and a later --quality replaces an earlier
// one. A missing, upper-case or numeric value all give the same message.
TEST(CommandLine, Quality) {
    const struct {
        std::vector<const char*> args;
        std::optional<Quality> quality;
        const char* error;
    } cases[] = {
        {{}, std::nullopt, ""},
        {{"--quality", "high"}, Quality::High, ""},
        {{"--quality", "medium"}, Quality::Medium, ""},
        {{"--quality", "low", "--windowed"}, Quality::Low, ""},
        {{"--quality", "low", "--quality", "high"}, Quality::High, ""},
        {{"--quality"}, std::nullopt, "--quality needs high, medium or low"},
        {{"--quality", "LOW"}, std::nullopt, "--quality needs high, medium or low"},
        {{"--quality", "2"}, std::nullopt, "--quality needs high, medium or low"},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = parse(c.args);
        EXPECT_EQ(parsed.quality, c.quality) << c.error;
        EXPECT_EQ(parsed.error, c.error);
        // `*c.error` tests the first character, so an empty message means the case must parse to
        // Play and any text means Error.
        EXPECT_EQ(parsed.action, *c.error ? Action::Error : Action::Play);
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = helpText();
    // `rfind` from position 0 returns 0 only when the help text begins with the usage line.
    EXPECT_EQ(help.rfind(usageLine(), 0), 0u);
    for (const char* option : {"--windowed", "--fullscreen", "--no-vsync", "--quality", "--help", "--version"}) {
        // Each option must start its own help line, indented two spaces and followed by a space,
        // and must also appear in the usage line.
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
        EXPECT_NE(std::string(usageLine()).find(option), std::string::npos) << option;
    }
}

// The real binary with `args`; returns the exit status and fills its output.
int runGame(const std::vector<std::string>& args, std::string& out, std::string& err) {
    // Each run gets its own temporary working folder, so the output files of one case are never
    // read by the next.
    testsupport::TempDir dir;
    testsupport::Launch launch;
    launch.workingDir = dir.path();
    launch.arguments = args;
    launch.outputFile = dir.file("out.txt");
    launch.errorFile = dir.file("err.txt");
    // No display: anything that got as far as opening a window would fail differently.
    launch.environment = {"DISPLAY"};
    testsupport::GameProcess run(launch);
    const int status = run.wait(30);
    const std::vector<uint8_t> o = testsupport::readFile(launch.outputFile);
    const std::vector<uint8_t> e = testsupport::readFile(launch.errorFile);
    // The captured bytes become strings, so a case expecting "" fails on any stray output.
    out.assign(o.begin(), o.end());
    err.assign(e.begin(), e.end());
    return status;
}

TEST(CommandLine, BinaryAnswersAndRefuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    // A refused option prints "brumvale: " and the message on one line, then this usage line on
    // the next.
    const std::string usage = std::string(usageLine()) + "\n";
    // `BRUMVALE_TEST_VERSION` sits between string literals, so it must expand to a string literal
    // for the concatenation to compile.
    const Case cases[] = {
        {{"--help"}, 0, helpText(), ""},
        {{"--version"}, 0, "brumvale " BRUMVALE_TEST_VERSION "\n", ""},
        {{"--frobnicate"}, 2, "", "brumvale: unknown option '--frobnicate'\n" + usage},
        {{"--windowed", "extra"}, 2, "", "brumvale: unexpected argument 'extra'\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::string out, err;
        EXPECT_EQ(runGame(c.args, out, err), c.status);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

// A saved replay the game cannot play is refused before anything opens, naming the file and
// the reason; the game ends with status 1.
TEST(ReplayOptions, TheBinaryRefusesAReplayItCannotPlay) {
    testsupport::TempDir dir;
    // The damaged file holds a few text bytes, while `missing` names a path that is never created.
    const std::string damaged = dir.write("damaged.replay", {'n', 'o', 't', ' ', 'o', 'n', 'e'});
    const std::string missing = dir.file("missing.replay");
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {{damaged, "not a replay file"}, {missing, "cannot be read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string out, err;
        // Status 1 separates a refused replay from the status 2 of a bad option.
        EXPECT_EQ(runGame({"--windowed", "--replay", c.file}, out, err), 1);
        // Only the "file: reason" part is matched, so other wording around it may change.
        EXPECT_NE(err.find(c.file + ": " + c.reason), std::string::npos) << err;
    }
}

// The demo race's options: --demo with its track, and --car and --frames only beside it.
TEST(DemoOptions, AcceptedCommandLines) {
    struct Case {
        std::vector<const char*> arguments;
        int track, car, frames;
    };
    // A track of 0 means no demo. The order of the options does not matter: --frames may come
    // before --demo.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{"--demo", "1"}, 1, 0, 0},
        {{"--demo", "20", "--car", "14"}, 20, 14, 0},
        {{"--frames", "500", "--demo", "5"}, 5, 0, 500},
        {{"--demo", "3", "--frames", "1", "--car", "0"}, 3, 0, 1},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = parse(c.arguments);
        SCOPED_TRACE(c.arguments.size());
        // ASSERT ends the test at the first refused line and prints the parser's message with it.
        ASSERT_EQ(parsed.action, CommandLine::Action::Play) << parsed.error;
        EXPECT_EQ(parsed.demoTrack, c.track);
        EXPECT_EQ(parsed.demoCar, c.car);
        EXPECT_EQ(parsed.demoFrames, c.frames);
        // `demo()` is expected true exactly when a demo track was given.
        EXPECT_EQ(parsed.demo(), c.track != 0);
    }
}

TEST(ReplayOptions, ASavedReplayIsNamedByItsFile) {
    // A file name containing a space arrives as one argument and is kept whole.
    const CommandLine parsed = parse({"--windowed", "--replay", "saved race.replay"});
    ASSERT_EQ(parsed.action, CommandLine::Action::Play) << parsed.error;
    EXPECT_EQ(parsed.replayFile, "saved race.replay");
    EXPECT_FALSE(parsed.demo());
    // The help text has to list the replay option with its FILE argument.
    EXPECT_NE(helpText().find("\n  --replay FILE "), std::string::npos);
}

TEST(DemoOptions, RefusedCommandLines) {
    // Each line breaks one rule: a missing or out-of-range value, a setting without its demo, an
    // unknown word, or a demo and a replay together.
    const std::vector<std::vector<const char*>> cases = {
        {"--demo"},                        // no track
        {"--demo", "0"},                   // tracks are 1..20
        {"--demo", "21"},
        {"--demo", "1x"},                  // trailing text
        {"--demo", ""},
        {"--demo", "99999999999999999999"},
        {"--demo", "1", "--car", "15"},    // cars are 0..14
        {"--demo", "1", "--car", "-1"},
        {"--demo", "1", "--frames", "0"},  // at least one frame
        {"--demo", "1", "--frames"},
        {"--car", "3"},                    // demo settings without a demo
        {"--frames", "100"},
        {"--windowd"},                     // unknown
        {"demo", "1"},
        {"--replay"},                      // no file
        {"--replay", ""},
        {"--demo", "1", "--replay", "race.replay"},  // one or the other
    };
    for (const auto& arguments : cases) {
        std::string line;
        for (const char* a : arguments) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        const CommandLine parsed = parse(arguments);
        EXPECT_EQ(parsed.action, CommandLine::Action::Error);
        // Only the presence of a message is checked here; its text is not pinned.
        EXPECT_FALSE(parsed.error.empty());
    }
}

}  // namespace
