#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "app/shell.h"
#include "platform/platform.h"
#include "render/render.h"
#include "render/screens.h"

namespace {

void showError(const char* text) {
    platform::messageBox({text, "ERROR", platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation});
}

// Fails createWindow after a step that may have made something: undo, then tell the user.
bool failAfterCreation(const char* text) {
    destroyWindow();
    showError(text);
    return false;
}

}  // namespace

bool createWindow(const char* title, int width, int height, int bits, bool fullscreenFlag,
                  int depthBits) {
    bool& fullscreen = program.fullscreen;
    fullscreen = fullscreenFlag;
    if (!platform::initVideo()) {
        showError("Failed To Register The Window Class.");
        return false;
    }

    platform::WindowRequest request;
    request.title = title;
    request.width = width;
    request.height = height;
    request.colourBits = bits;
    request.depthBits = depthBits;
    request.fullscreen = fullscreen;
    request.vsync = program.vsync;

    platform::WindowError error = platform::openWindow(request);
    if (error == platform::WindowError::ModeRefused) {
        platform::MessageAnswer answer = platform::messageBox(
            {"The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
             "Mode Instead?",
             "Oblo GL", platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation});
        if (answer != platform::MessageAnswer::Yes) {
            platform::messageBox({"Program Will Now Close.", "ERROR", platform::MessageButtons::Ok,
                                  platform::MessageIcon::Stop});
            return false;
        }
        fullscreen = false;
        request.fullscreen = false;
        error = platform::openWindow(request);
    }
    switch (error) {
        case platform::WindowError::None: break;
        case platform::WindowError::ContextFailed:
            return failAfterCreation("Can't Create A GL Rendering Context.");
        case platform::WindowError::MakeCurrentFailed:
            return failAfterCreation("Can't Activate The GL Rendering Context.");
        default: return failAfterCreation("Window Creation Error.");
    }

    resizeView(width, height);
    if (!initRenderState()) return failAfterCreation("Initialization Failed.");
    return true;
}

void destroyWindow() {
    releaseTrack(window.track);
    deleteFonts(window.fonts);
    deleteGlObjects(window.catalogue);
    deleteGlObjects(window.crates);
    if (program.fullscreen) platform::showCursor(true);
    platform::closeWindow();
}

bool recreateWindow(const char* title) {
    const Settings& settings = program.settings;
    const bool fullscreen = program.fullscreen;
    int width = settings.screenWidth, height = settings.screenHeight;
    if (!fullscreen) platform::clientSize(width, height);
    destroyWindow();
    return createWindow(title, width, height, settings.colourBits, fullscreen, settings.depthBits);
}

void resizeView(int width, int height) {
    if (height == 0) height = 1;
    program.clientWidth = width;
    program.clientHeight = height;
    setRaceView(width, height);
}

bool initRenderState() {
    // A new window: its textures, fonts and models are made by the loading frames, and the
    // front end starts over at the main menu.
    window = Window{};
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The clock starts over, and the frame timing with it: a measurement spanning two clocks
    // would give a frame factor of the whole gap between them.
    timerInit();
    program.timing = FrameTiming{};

    initFixedState();

    // The loading screen draws from these before the numbered set exists.
    loadStartupTextures(window.startup, &program.contentReports);
    return true;
}
