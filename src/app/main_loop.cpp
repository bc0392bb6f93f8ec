#include "app/main_loop.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "audio/audio.h"
#include "app/shell.h"
#include "race/race.h"
#include "platform/platform.h"

namespace {

const char* const SettingsPath = "base/menu.inf";
const char* const StatisticsPage = "base/stats.html";

// Start-up step 2: the default output device and one context on it.
bool openAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    alGetError();
    return true;
}

void closeAudio() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

void openStatisticsPage() {
    std::error_code ec;
    std::filesystem::path page = std::filesystem::absolute(StatisticsPage, ec);
    if (ec || !std::filesystem::exists(page, ec)) return;
    platform::openUrl("file://" + page.string());
}

}  // namespace

int runGame() {
    settings = readSettingsFile(SettingsPath);

    if (!openAudio()) {
        std::fprintf(stderr, "brumvale: no sound output device could be opened\n");
        return -1;
    }
    loadSoundEffects();
    openMusicStreams();
    alDistanceModel(AL_INVERSE_DISTANCE);

    if (!createWindow("Brumvale", settings.screenWidth, settings.screenHeight, settings.colourBits,
                      fullscreen, settings.depthBits))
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
            }
            continue;
        }

        bool keepRunning = windowActive ? drawFrame() : true;
        if (keepRunning && !quitRequested) {
            platform::swapBuffers();
        } else {
            done = true;
        }

        if ((keyDown[VkEscape] || keyDown[VkF3]) && gameState == Race) gameState = PauseMenu;
        pollResetKey(resetKeyLatch);

        if (recreateWindowRequested) {
            recreateWindowRequested = false;
            destroyWindow();
            loadingPending = true;
            loadingProgress = 0;
            settings.resolutionIndex = resolutionIndexOfWidth(settings.screenWidth);
            if (!createWindow("Brumvale", settings.screenWidth, settings.screenHeight,
                              settings.colourBits, fullscreen, settings.depthBits))
                return 0;
        }
    }

    releaseSoundEffects();
    releaseMusicStreams();
    closeAudio();
    writeSettingsFile(SettingsPath, settings);
    destroyWindow();
    openStatisticsPage();
    return exitCode;
}
