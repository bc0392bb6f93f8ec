#include "app/main_loop.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/options.h"
#include "app/shell.h"
#include "platform/platform.h"

namespace {

const std::string SettingsPath = std::string("base/") + names::SettingsFile;
const std::string StatisticsPage = std::string("base/") + names::StatisticsPageFile;

void openStatisticsPage() {
    std::error_code ec;
    std::filesystem::path page = std::filesystem::absolute(StatisticsPage, ec);
    if (ec || !std::filesystem::exists(page, ec)) return;
    platform::openUrl("file://" + page.string());
}

}  // namespace

int runGame(const LaunchOptions& options) {
    Settings& settings = program.settings;
    settings = readSettingsFile(SettingsPath.c_str());

    if (!openAudioDevice()) {
        std::fprintf(stderr, "brumvale: no sound output device could be opened\n");
        return -1;
    }
    program.sounds.load();
    program.sounds.setEnabled(settings.soundOn);
    program.music.open();

    // A demo runs in a window, never changing the display mode.
    const bool demo = options.demo();
    const char* const title = demo ? "Brumvale (demo)" : "Brumvale";
    if (demo) {
        program.demo.options = options;
        program.demo.record.frameMs.reserve(static_cast<size_t>(options.demoFrames));
        // A measured demo draws the same frames on every machine: 10 ms of race per frame.
        if (options.demoFrames > 0) program.timing.fixedFactor = 1.0f;
        program.fullscreen = false;
    }
    if (!createWindow(title, settings.screenWidth, settings.screenHeight, settings.colourBits,
                      program.fullscreen, settings.depthBits))
        return 0;

    bool resetKeyLatch = false;
    int exitCode = 0;
    bool done = false;
    while (!done) {
        platform::Message message;
        if (platform::peekMessage(message)) {
            if (message.kind == platform::MessageKind::Quit) {
                exitCode = message.code;
                done = true;
            } else {
                windowProcedure(message);
                if (demo && demoLeaveMessage(message)) done = true;
            }
            continue;
        }

        const bool drawing = program.windowActive;
        if (demo && drawing) demoBeforeFrame();
        bool keepRunning = drawing ? drawFrame() : true;
        if (keepRunning && !program.quitRequested) {
            platform::swapBuffers();
        } else {
            done = true;
        }
        if (demo && drawing && demoAfterFrame()) done = true;

        const bool* keyDown = program.input.keyDown;
        GameState& gameState = window.frontEnd.gameState;
        if ((keyDown[VkEscape] || keyDown[VkF3]) && gameState == Race) gameState = PauseMenu;
        pollResetKey(race, program.input, gameState == Race, resetKeyLatch,
                     program.timing.frameTimeFactor, program.sounds);

        if (program.recreateWindowRequested) {
            program.recreateWindowRequested = false;
            destroyWindow();
            settings.resolutionIndex = resolutionIndexOfWidth(settings.screenWidth);
            if (!createWindow(title, settings.screenWidth, settings.screenHeight,
                              settings.colourBits, program.fullscreen, settings.depthBits))
                return 0;
        }
    }

    if (demo && options.demoFrames > 0) printDemoReport(stdout);
    program.sounds.release();
    program.music.release();
    closeAudioDevice();
    // A demo changes no setting and shows no page at the end.
    if (!demo) writeSettingsFile(SettingsPath.c_str(), settings);
    destroyWindow();
    if (!demo) openStatisticsPage();
    if (demo && program.demo.failed) return 1;
    return exitCode;
}
