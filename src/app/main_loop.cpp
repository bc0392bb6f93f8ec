#include "app/main_loop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/controls_file.h"
#include "app/input.h"
#include "app/locations.h"
#include "app/options.h"
#include "app/shell.h"
#include "platform/platform.h"

namespace {

const std::string StatisticsPage = std::string("base/") + names::StatisticsPageFile;

// The settings file's path and its temporary twin as plain strings, for the signal handler.
char settingsPathNow[512];
char settingsTemporaryNow[512];

// Writes the settings as writeSettingsFile does (temporary file renamed over the old one), from
// a signal handler: async-signal-safe calls only.
void writeSettingsNow() {
    uint8_t bytes[SettingsFileSize];
    encodeSettings(program.settings, bytes);
    const int fd = open(settingsTemporaryNow, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    bool ok = write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    ok = close(fd) == 0 && ok;
    if (!ok || rename(settingsTemporaryNow, settingsPathNow) != 0) unlink(settingsTemporaryNow);
}

void saveSettings(const SettingsPlace& place, const Settings& settings) {
    if (place.kept && !writeSettingsFile(place.path.c_str(), settings))
        std::fprintf(stderr, "brumvale: the settings could not be written to %s\n", place.path.c_str());
}

void openStatisticsPage() {
    std::error_code ec;
    std::filesystem::path page = std::filesystem::absolute(StatisticsPage, ec);
    if (ec || !std::filesystem::exists(page, ec)) return;
    platform::openUrl("file://" + page.string());
}

// What start-up found and the loop and shutdown need.
struct Session {
    bool demo = false;
    const char* title = "Brumvale";
    SettingsPlace settingsPlace;
    // The display mode of the window on screen, which a refused new one falls back to.
    Settings shownMode;
    bool windowRefused = false;  // a new window after Apply could not be made: the game closes
};

// Content, settings, sound and the first window. Returns false with `exitCode` set when the
// game cannot start.
bool startGame(const CommandLine& commandLine, Session& session, int& exitCode) {
    program.fullscreen = commandLine.displayMode == DisplayMode::Fullscreen;
    program.vsync = commandLine.vsync;

    // Every path of the game, including the texture names inside model files, is relative to
    // the folder holding base/.
    // A replay named on the command line is found from where the game was started.
    std::error_code pathError;
    const std::string replayPath =
        commandLine.replayFile.empty()
            ? ""
            : std::filesystem::absolute(commandLine.replayFile, pathError).lexically_normal().string();
    const std::string binaryFolder = platform::executableFolder();
    const ContentFolder content = findContent(binaryFolder);
    std::error_code ec;
    if (content.kind != ContentKind::Missing) std::filesystem::current_path(content.folder, ec);
    if (content.kind == ContentKind::Missing || ec) {
        std::fprintf(stderr, "brumvale: no game content (base/) in %s/ or %s/../share/brumvale/\n",
                     binaryFolder.c_str(), binaryFolder.c_str());
        exitCode = 1;
        return false;
    }
    const std::string unreadable = contentUnreadable(content);
    if (!unreadable.empty()) {
        std::fprintf(stderr, "brumvale: the game content cannot be read: %s\n", unreadable.c_str());
        exitCode = 1;
        return false;
    }
    // A saved replay is read before anything opens: one this game cannot play is refused with
    // the file and the reason (on stderr without a display).
    if (!replayPath.empty()) {
        Replay replay;
        std::string why;
        if (!readReplay(replayPath.c_str(), replay, why) || !openReplayViewer(replay, false, why)) {
            if (why.rfind(replayPath, 0) != 0) why = replayPath + ": " + why;
            platform::messageBox({"This replay cannot be played.\n\n" + why, "Brumvale",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
            exitCode = 1;
            return false;
        }
    }

    // Without a display the game would run unseen; SIGHUP and SIGQUIT are handled from here.
    if (!platform::initVideo()) {
        std::fprintf(stderr, "brumvale: no display: %s\n", platform::videoError().c_str());
        exitCode = 1;
        return false;
    }
    session.settingsPlace =
        chooseSettingsPlace(content, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const SettingsPlace& settingsPlace = session.settingsPlace;
    if (!settingsPlace.kept) std::fprintf(stderr, "brumvale: %s\n", settingsPlace.note.c_str());

    Settings& settings = program.settings;
    settings = readSettingsFile(settingsPlace.readFrom.c_str());
    loadControls(chooseSettingsPlace(content, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                     names::ControlsFile));
    if (commandLine.quality) settings.quality = *commandLine.quality;
    // A demo sets no records, and reads none.
    if (!commandLine.demo()) {
        std::string note;
        const std::string recordsFolder =
            chooseRecordsFolder(content, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), note);
        if (!note.empty()) std::fprintf(stderr, "brumvale: %s\n", note.c_str());
        loadRecords(recordsFolder);
    }
    if (settingsPlace.kept) {
        std::snprintf(settingsPathNow, sizeof settingsPathNow, "%s", settingsPlace.path.c_str());
        std::snprintf(settingsTemporaryNow, sizeof settingsTemporaryNow, "%s.new",
                      settingsPlace.path.c_str());
        platform::setTerminateDuringBoxHandler(writeSettingsNow);
    }

    if (!openAudioDevice()) {
        std::fprintf(stderr, "brumvale: no sound output device could be opened\n");
        exitCode = -1;
        return false;
    }
    program.sounds.load();
    program.sounds.setEnabled(settings.soundOn);
    program.music.open();
    applySoundLevels();

    // A demo runs in a window, never changing the display mode.
    session.demo = commandLine.demo();
    session.title = session.demo ? "Brumvale (demo)" : "Brumvale";
    if (session.demo) {
        program.demo.options = commandLine;
        program.demo.record.frameMs.reserve(static_cast<size_t>(commandLine.demoFrames));
        // A measured demo draws the same frames on every machine, 10 ms of race per frame, as
        // fast as it can: it measures drawing, not the display's refresh.
        if (commandLine.demoFrames > 0) {
            program.fixedFrameFactor = 1.0f;
            program.vsync = false;
        }
        program.fullscreen = false;
    }
    program.network.hostAtStart = commandLine.host;
    program.network.joinAtStart = commandLine.join;
    exitCode = 0;
    session.shownMode = settings;
    if (!createWindow(session.title, settings.screenWidth, settings.screenHeight,
                      settings.colourBits, program.fullscreen, settings.depthBits))
        return false;
    if (program.viewer) showReplayViewer();
    return true;
}

// Messages, then one frame, until the game quits. Returns the exit code.
int runLoop(Session& session) {
    Settings& settings = program.settings;
    const bool demo = session.demo;
    while (true) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            if (message.kind == platform::MessageKind::Quit) return message.code;
            windowProcedure(message);
            if (demo && demoLeaveMessage(message)) return 0;
            continue;
        }

        const bool drawing = program.windowActive;
        if (demo && drawing) demoBeforeFrame();
        if (drawing) runFrame();
        if (program.quitRequested) return 0;
        platform::swapBuffers();
        if (demo && drawing && demoAfterFrame()) return 0;

        if (program.recreateWindowRequested) {
            program.recreateWindowRequested = false;
            settings.resolutionIndex = resolutionIndexOfWidth(settings.screenWidth);
            if (!recreateWindow(session.title)) {
                // The game closes, as its box said, keeping every change but the refused mode.
                settings = withDisplayModeOf(settings, session.shownMode);
                session.windowRefused = true;
                return 0;
            }
            session.shownMode = settings;
        }
    }
}

// Screenshots written, sound off, settings written, the window gone, the page shown. Returns
// the exit code.
int shutDown(const Session& session, int exitCode) {
    const bool demo = session.demo;
    if (demo && program.demo.options.demoFrames > 0) printDemoReport(stdout);
    finishScreenshots();
    closeNetwork();
    program.sounds.release();
    program.music.release();
    closeAudioDevice();
    // A demo changes no setting and shows no page at the end.
    if (!demo) {
        saveSettings(session.settingsPlace, program.settings);
        saveControls();
    }
    // A race left open at the end keeps what it set.
    saveRaceRecords();
    destroyWindow();
    if (!demo && !session.windowRefused) openStatisticsPage();
    if (demo && program.demo.failed) return 1;
    return exitCode;
}

}  // namespace

int runGame(const CommandLine& commandLine) {
    Session session;
    int exitCode = 0;
    if (!startGame(commandLine, session, exitCode)) {
        // A window that could not be made has said why; sound and settings are released as
        // at any other end.
        if (exitCode != 0) return exitCode;
        program.sounds.release();
        program.music.release();
        closeAudioDevice();
        return 0;
    }
    return shutDown(session, runLoop(session));
}
