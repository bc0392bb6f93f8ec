#include <GL/gl.h>

#include "app/app.h"
#include "app/input.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "frontend/screen_space.h"
#include "race/race.h"

namespace {

// Texture slots of the overlays.
constexpr int FadeLayer = 28;
constexpr int CountPictures[3] = {76, 75, 74};  // shown from 3, 4 and 5 seconds
constexpr int StartPicture = 73;
constexpr int ResultsBanner = 64;

constexpr float CarsReleasedAt = 6.0f;   // seconds of countdown
constexpr float OverlayLength = 10.0f;   // seconds of either overlay
constexpr float SlowFrameFactor = 6.5f;  // frames this slow (or slower) freeze the race
constexpr int LastChampionshipTrack = 5;

void beginOverlay() {
    glLoadIdentity();
    beginScreenSpace();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
}

void endOverlay() {
    endScreenSpace();
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

// Darkens the whole screen by `alpha` (0 leaves it, 1 turns it to the fade layer's colour).
void drawFade(float alpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, alpha);
    bindSlot(FadeLayer);
    drawQuad(0, 0, 800, 600);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

// A picture added to the scene at strength `alpha`.
void drawGlowing(int slot, float x, float y, float width, float height, float alpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1, 1, 1, alpha);
    bindSlot(slot);
    drawQuad(x, y, x + width, y + height);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

// Moves the selection to the next car and makes it available; the last car stays selected.
void unlockNextCar() {
    if (selectedCar < CarCount - 1) ++selectedCar;
    carAvailable[selectedCar] = true;
}

// The results are over: the next screen, and in a championship the unlocks of this race.
void leaveRace() {
    if (!championshipMode) {
        gameState = MainMenu;
    } else {
        if (playerPlace < 2) unlockNextCar();
        if (selectedTrack < LastChampionshipTrack) {
            ++selectedTrack;
            trackAvailable[selectedTrack] = true;
            unlockNextCar();
            // The plain car selection; championshipMode keeps the next race in the championship.
            gameState = CarSelect;
        } else {
            // The championship is complete.
            gameState = MainMenu;
        }
    }
    endRace();
    stopEngineSounds();
    menuClickSound.play();
    clearMenuHover();
}

}  // namespace

void drawCountdown() {
    const float t = overlayTimer;
    beginOverlay();
    if (t < 1.5f) drawFade(1.5f - t);
    for (int i = 0; i < 3; ++i) {
        const float start = 3.0f + static_cast<float>(i);
        if (t > start && t < start + 1.0f) {
            drawGlowing(CountPictures[i], 336, 236, 128, 128, t - start);
        }
    }
    if (t > CarsReleasedAt && t < OverlayLength) {
        drawGlowing(StartPicture, 272, 236, 256, 128, t < 9.0f ? t - 6.0f : 10.0f - t);
    }
    endOverlay();

    if (frameTimeFactor < SlowFrameFactor) overlayTimer += 0.01f * frameTimeFactor;
    if (overlayTimer > CarsReleasedAt) countdownActive = false;
    if (overlayTimer > OverlayLength) overlayTimer = 0;
}

void drawResults() {
    const float t = overlayTimer;
    beginOverlay();
    if (t > 7.0f) drawFade(t - 7.0f);
    if (t > 1.0f) {
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        bindSlot(ResultsBanner);
        drawQuad(144, 236, 656, 364);
        printLarge(415, 270, 0, "%2i", playerPlace);
    }
    endOverlay();

    overlayTimer += 0.01f * frameTimeFactor;
    if (overlayTimer > OverlayLength) leaveRace();
}
