// The window's fixed GL state, the views and the frame's bounds.
#include <GL/gl.h>
#include <GL/glu.h>

#include "frontend/frontend.h"
#include "render/render.h"

namespace {

void setView(int x, int y, int width, int height) {
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(75.0, static_cast<GLfloat>(width) / static_cast<GLfloat>(height), 0.1, 2500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

void setRaceView(int clientWidth, int clientHeight) { setView(0, 0, clientWidth, clientHeight); }

void setMenuView(int clientWidth, int clientHeight) {
    const MenuViewport view = menuViewport(clientWidth, clientHeight);
    setView(view.x, view.y, view.width, view.height);
}

void initFixedState() {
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
}

void beginFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void endFrame() { glFlush(); }

RgbImage readFrame(int width, int height) {
    RgbImage image;
    if (width < 1 || height < 1) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Rows of 3-byte pixels follow each other without padding, as RgbImage keeps them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void finishDrawing() { glFinish(); }
