#include <GL/gl.h>

#include <cmath>

#include "app/app.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "physics/physics.h"
#include "track/track.h"
#include "race/race.h"

FrameTiming frameTiming;
Ms3dModel* objectModels[ObjectModelCount] = {};

void FrameTiming::measure(double (*now)()) {
    // Frames per second over groups of 20 frames; the span between the two samples covers
    // 19 frame intervals and the divisor is 20.
    ++fpsFrameCounter;
    if (fpsFrameCounter == 1) fpsStartSeconds = static_cast<float>(now() / 1000.0);
    if (fpsFrameCounter == 20) {
        float seconds = static_cast<float>(now() / 1000.0) - fpsStartSeconds;
        if (seconds > 0) framesPerSecond = 20.0f / seconds;
        fpsFrameCounter = 0;
    }
    // Mean frame duration in hundredths of a second over 10 frame intervals, refreshed every
    // 11 frames.
    if (stepFrameCounter == 0) {
        stepStartTicks = static_cast<float>(now() / 100.0);
    } else if (stepFrameCounter == 10) {
        frameTimeFactor = std::fabs(static_cast<float>(now() / 100.0) - stepStartTicks);
        stepFrameCounter = -1;
    }
    ++stepFrameCounter;
}

int physicsSubSteps(float fps) {
    if (fps > 0 && fps <= 20) return 10;
    if (fps > 20 && fps <= 50) return 5;
    return 1;
}

namespace {

void loadObjectModels() {
    static const char* const paths[ObjectModelCount] = {
        "base/objects/box.ms3d", "base/objects/box2.ms3d", "base/objects/box3.ms3d"};
    for (int i = 0; i < ObjectModelCount; ++i) {
        delete objectModels[i];
        objectModels[i] = new Ms3dModel;
        objectModels[i]->load(paths[i]);
        objectModels[i]->loadTextures();
    }
}

// Loading screen; after about a second of frames, every resource of the new GL context.
void loadingFrame() {
    loadingProgress += 0.01f * frameTimeFactor;
    drawLoadingScreen();
    if (loadingProgress > 1.0f) {
        loadingPending = false;
        loadTextureSet();
        buildSmallFont();
        buildLargeFont();
        loadCarCatalogue();
        loadObjectModels();
        resetSmokeParticles();
        menuMusicPending = true;
    }
}

void raceFrame() {
    raceMusic[raceMusicIndex].update();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    // Clocks, drivers, wheels and one world step; the world stands still on slow frames.
    if (frameTimeFactor < 6.5f) updateRace();
    updateCamera(0);
    const GLfloat lightPosition[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);

    if (trackModel) trackModel->draw();
    drawSmoke();
    drawTrackObjects();
    drawCars();
    glDisable(GL_LIGHTING);
    drawSkyBox(0, -250, 0, 2500, 500, 2500);
    drawForest();

    glDisable(GL_LIGHTING);
    drawSunGlare();
    drawHud();  // also orders the standings
    if ((countdownActive || (overlayTimer > 0 && overlayTimer < 10)) && !raceFinished) drawCountdown();
    if (raceFinished) drawResults();  // may leave the race
}

void menuFrame() {
    const GLfloat lightPosition[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    // Menu sounds are heard close to the listener, wherever the last race left it.
    const float x = cameraPosition[0], y = cameraPosition[1] + 2.0f, z = cameraPosition[2];
    menuClickSound.place(x, y, z, 0, 0, 0);
    menuHoverSound.place(x, y, z, 0, 0, 0);
    menuMusic.update();
    drawMenus();
}

}  // namespace

bool drawFrame() {
    frameTiming.measure(timerGetTime);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();

    if (loadingPending) {
        loadingFrame();
        return true;
    }
    if (gameState == Race) {
        raceFrame();
    } else {
        menuFrame();
    }
    glEnable(GL_LIGHTING);

    // Music starts only after the loading stall, once the frame rate is measured above 15.
    if (settings.musicOn && menuMusicPending && framesPerSecond > 15.0f) {
        menuMusicPending = false;
        menuMusic.play();
    }
    if (settings.musicOn && raceMusicPending && framesPerSecond > 15.0f) {
        raceMusicPending = false;
        raceMusic[raceMusicIndex].play();
    }
    glFlush();
    return true;
}

void endRace() {
    destroyWorld();
    if (settings.musicOn) raceMusic[raceMusicIndex].stop();
    if (gameState > 0 && settings.musicOn) menuMusicPending = true;
    releaseTrack();
    overlayTimer = 0;
    countdownActive = true;
    raceFinished = false;
}
