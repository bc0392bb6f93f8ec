/*
 * Draws the loading screen and every menu screen in the 800 x 600 screen space. drawMenus first
 * renders the turning 3D car preview on the car-selection screens, then enters screen space and
 * chooses background, buttons and overlays by gameState. It always finishes with the mouse pointer
 * on top. Buttons light up from the shared menuHover flags, and the slot constants index the
 * numbered texture set that bindSlot binds.
 */
#include <GL/gl.h>

#include "app/app.h"
#include "app/input.h"
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "frontend/menu_parts.h"
#include "frontend/screen_space.h"

namespace {

// Texture slots of the menu screens.
constexpr int LoadingPicture = 1;  // of the start-up set
constexpr int OptionsBackground = 11;
constexpr int BackgroundMask = 13;  // main menu and track selection
constexpr int Pointer = 14;
constexpr int MainMenuPicture = 15;
constexpr int CarSelectMask = 21, CarSelectPicture = 22;
constexpr int TrackSelectPicture = 27;
constexpr int PauseBackground = 41;
constexpr int FirstTrackPicture = 49;  // + selectedTrack
constexpr int NotAvailableSignPicture = 69, NotAvailableSignMask = 70;
constexpr int NotAvailableStampPicture = 71, NotAvailableStampMask = 72;

// A button: lower-left corner, normal and highlighted picture, and its hover flag.
struct Button {
    // Lower-left corner in screen-space units; drawButtons translates there, and drawButton then
    // draws its quad from the origin.
    float x, y;
    int normal, highlighted;
    // Index into menuHover; a nonzero flag picks the highlighted picture. The main menu uses flags
    // 0, 1, 3 and 4.
    int hover;
};

constexpr Button MainMenuButtons[] = {
    {300, 300, 16, 31, 0}, {300, 250, 17, 32, 1}, {300, 200, 19, 34, 3}, {300, 150, 20, 35, 4}};
constexpr Button SelectionButtons[] = {
    {0, 10, 23, 36, 0}, {202, 10, 24, 37, 1}, {404, 10, 25, 38, 2}, {606, 10, 26, 39, 3}};
constexpr Button PauseButtons[] = {{300, 300, 42, 43, 0}, {300, 250, 44, 45, 1}, {300, 200, 46, 47, 2}};
// The first options button reuses the selection screens' first button pictures at the same place.
constexpr Button OptionsButtons[] = {{0, 10, 23, 36, 0}, {202, 10, 65, 66, 1}};

template <size_t N>
void drawButtons(const Button (&buttons)[N]) {
    static_assert(N <= MenuHoverCount, "one hover flag per button");
    for (const Button& b : buttons) {
        bindSlot(menuHover[b.hover] ? b.highlighted : b.normal);
        // The push and pop keep each button's translation from adding to the next one.
        glPushMatrix();
        glTranslatef(b.x, b.y, 0);
        drawButton();
        glPopMatrix();
    }
}

// The flat state of every screen's background: pictures, no lighting, no depth.
void beginFlatScreen() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

void drawMaskedBackground(int mask, int picture) {
    beginFlatScreen();
    // drawMaskedQuad needs blending on, so it is enabled around the call only.
    glEnable(GL_BLEND);
    drawMaskedQuad(mask, picture, 0, 0, 800, 600);
    glDisable(GL_BLEND);
}

void drawOpaqueBackground(int picture) {
    beginFlatScreen();
    glDisable(GL_BLEND);
    bindSlot(picture);
    drawQuad(0, 0, 800, 600);
}

void drawCarSelect() {
    drawMaskedBackground(CarSelectMask, CarSelectPicture);
    // The sign covers 350,100 to 734,484 while the selected car is locked; the buttons are drawn
    // after it so they stay on top.
    if (!carAvailable[selectedCar]) {
        glEnable(GL_BLEND);
        drawMaskedQuad(NotAvailableSignMask, NotAvailableSignPicture, 350, 100, 734, 484);
        glDisable(GL_BLEND);
    }
    drawButtons(SelectionButtons);
    drawRatingBars();
}

void drawTrackSelect() {
    drawMaskedBackground(BackgroundMask, TrackSelectPicture);
    bindSlot(FirstTrackPicture + selectedTrack);
    drawQuad(117, 110, 117 + 564, 110 + 380);
    if (!trackAvailable[selectedTrack]) {
        glEnable(GL_BLEND);
        glPushMatrix();
        // Translating before rotating turns the stamp 45 degrees about its own lower-left corner,
        // which sits at (430, 160).
        glTranslatef(430, 160, 0);
        glRotatef(45, 0, 0, 1);
        drawMaskedQuad(NotAvailableStampMask, NotAvailableStampPicture, 0, 0, 256, 128);
        glPopMatrix();
        glDisable(GL_BLEND);
    }
    drawButtons(SelectionButtons);
}

void drawOptions() {
    drawOpaqueBackground(OptionsBackground);
    drawButtons(OptionsButtons);
    // The one eight-character value starts five units further left.
    if (settings.screenWidth == 1024) {
        printSmall(280, 470, 1, "1024x768");
    } else {
        // Any width other than 640 or 1024 is labelled 800x600.
        printSmall(285, 470, 1, settings.screenWidth == 640 ? "640x480" : "800x600");
    }
    printSmall(290, 437, 1, settings.colourBits == 16 ? "16 bit" : "32 bit");
    printSmall(290, 401, 1, settings.depthBits == 16 ? "16 bit" : "24 bit");
    if (settings.soundOn) {
        printSmall(579, 470, 1, "YES");
    } else {
        // "NO" starts four units further left than "YES".
        printSmall(575, 470, 1, "NO");
    }
    if (settings.musicOn) {
        printSmall(579, 437, 1, "YES");
    } else {
        printSmall(575, 437, 1, "NO");
    }
    // "%2i" pads a one-digit value to two characters.
    printSmall(330, 265, 0, "%2i", settings.mouseSensitivity);
    glDisable(GL_DEPTH_TEST);
}

// The pointer's tip, the vertex (0, 20), lies exactly at the mouse position.
void drawPointer() {
    updateMenuPointer();
    // The pointer is drawn without blending.
    glDisable(GL_BLEND);
    bindSlot(Pointer);
    glPushMatrix();
    // Menu y grows downward: the tip (0, 20) lands at screen y 600 - menuMouseY, so menuMouseY 0
    // puts it on the top edge.
    glTranslatef(static_cast<float>(menuMouseX), static_cast<float>(580 - menuMouseY), 0);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0.5f, 1);
    glVertex2f(0, 20);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(15, 5);
    glEnd();
    glPopMatrix();
}

}  // namespace

void drawButton() {
    drawQuad(0, 0, ButtonWidth, ButtonHeight);
}

void drawLoadingScreen() {
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    beginScreenSpace();
    // The loading picture belongs to the start-up set, so its id comes from startupTextureIds
    // instead of bindSlot.
    glBindTexture(GL_TEXTURE_2D, startupTextureIds[LoadingPicture]);
    drawQuad(0, 0, 800, 600);
    endScreenSpace();
    // endScreenSpace leaves the model-view matrix selected; this resets it for the next frame.
    glLoadIdentity();
}

void drawMenus() {
    glColor4f(1, 1, 1, 1);
    // The car is drawn first, in 3D with depth and lighting; the masked car-select background
    // drawn afterwards lets it show where the mask keeps the screen.
    if (gameState == CarSelect || gameState == ChampionshipCarSelect) {
        // Scaled by frameTimeFactor so the turning speed follows elapsed time rather than frame
        // rate.
        previewAngle += 0.2f * frameTimeFactor;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glPushMatrix();
        glTranslatef(3.5f, -1.2f, -11.0f);
        glRotatef(-15, 0, 1, 0);
        glRotatef(15, 1, 0, 0);
        // The last rotation acts on the vertices first, so the car spins about its own vertical
        // axis before the fixed tilt.
        glRotatef(previewAngle, 0, 1, 0);
        drawCarPreview();
        glPopMatrix();
    }

    beginScreenSpace();
    switch (gameState) {
        case MainMenu:
            drawMaskedBackground(BackgroundMask, MainMenuPicture);
            drawButtons(MainMenuButtons);
            break;
        case CarSelect:
        case ChampionshipCarSelect: drawCarSelect(); break;
        case TrackSelect:
        case ChampionshipTrackSelect: drawTrackSelect(); break;
        case PauseMenu:
            drawOpaqueBackground(PauseBackground);
            drawButtons(PauseButtons);
            break;
        case Options: drawOptions(); break;
        // During a race only the pointer is drawn.
        case Race: break;
    }
    drawPointer();

    // Depth test is back on and blending off for whatever is drawn after the menus.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    endScreenSpace();
    glLoadIdentity();
}
