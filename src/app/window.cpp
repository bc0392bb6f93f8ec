#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "app/shell.h"
#include "platform/platform.h"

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
    deleteFonts(window.fonts);
    deleteGlObjects(window.catalogue);
    deleteGlObjects(window.crates);
    if (program.fullscreen) platform::showCursor(true);
    platform::closeWindow();
}

namespace {

void setView(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(75.0, static_cast<GLfloat>(width) / static_cast<GLfloat>(height), 0.1, 2500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

void resizeView(int width, int height) {
    if (height == 0) height = 1;
    program.clientWidth = width;
    program.clientHeight = height;
    setRaceView();
}

void setRaceView() { setView(0, 0, program.clientWidth, program.clientHeight); }

void setMenuView() {
    const MenuViewport view = menuViewport(program.clientWidth, program.clientHeight);
    setView(view.x, view.y, view.width > 0 ? view.width : 1, view.height > 0 ? view.height : 1);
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

    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    // Light 1 is the only light: over the track in races, at the viewer in menus.
    const GLfloat ambient[] = {0.45f, 0.45f, 0.45f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
    glDisable(GL_LIGHTING);

    glColorMaterial(GL_FRONT, GL_SPECULAR);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);

    // Sphere mapping is chosen here; model drawing switches generation on where it uses it.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);

    // The loading screen draws from these before the numbered set exists.
    loadStartupTextures(window.startup, &window.pictureReports);
    return true;
}
