// The replay viewer's caption and buttons, and the prompt over the results that leads to it.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

// The palette's night blue, steel and signal orange.
constexpr float NightBlue[3] = {0x14 / 255.0f, 0x21 / 255.0f, 0x3d / 255.0f};
constexpr float Steel[3] = {0x4a / 255.0f, 0x5a / 255.0f, 0x78 / 255.0f};
constexpr float SignalOrange[3] = {0xfc / 255.0f, 0xa3 / 255.0f, 0x11 / 255.0f};
constexpr float EdgeWidth = 2.0f;  // a panel's edge, screen units
// Results seconds before the prompt shows: with the banner.
constexpr float PromptFrom = 1.0f;

// A panel in screen space (y up): night blue at 85 % inside a 2-unit edge of `edge`.
// Expects the screen pass; leaves texturing off and blending on.
void drawPanel(float x0, float y0, float x1, float y1, const float (&edge)[3]) {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(edge[0], edge[1], edge[2], 1);
    drawQuad(x0, y0, x1, y1);
    glColor4f(NightBlue[0], NightBlue[1], NightBlue[2], 0.85f);
    drawQuad(x0 + EdgeWidth, y0 + EdgeWidth, x1 - EdgeWidth, y1 - EdgeWidth);
}

// Text `length` characters long centred on x in the small font (10 units a character).
int centredX(float centre, const char* text) {
    return static_cast<int>(centre) - 5 * static_cast<int>(std::strlen(text));
}

// "x1/4", "x1/2", "x1", "x2", "x4".
void speedText(float speed, char (&out)[16]) {
    if (speed < 1.0f) {
        std::snprintf(out, sizeof out, "x1/%d", static_cast<int>(1.0f / speed + 0.5f));
    } else {
        std::snprintf(out, sizeof out, "x%d", static_cast<int>(speed + 0.5f));
    }
}

// 1..RaceCarCount: where `car` stands among the race's cars.
int placeOf(const RaceState& race, int car) {
    for (int i = 0; i < RaceCarCount; ++i)
        if (race.standings[i].carIndex == car) return i + 1;
    return RaceCarCount;
}

const char* buttonLabel(MenuAction action, bool paused) {
    switch (action) {
        case MenuAction::ReplayPreviousCar: return "< CAR";
        case MenuAction::ReplayNextCar: return "CAR >";
        case MenuAction::ReplayPause: return paused ? "PLAY" : "PAUSE";
        case MenuAction::ReplaySlower: return "SLOWER";
        case MenuAction::ReplayFaster: return "FASTER";
        case MenuAction::ReplaySave: return "SAVE";
        case MenuAction::ReplayLeave: return "LEAVE";
        default: return "";
    }
}

void drawCaption(const ReplayViewFrame& frame) {
    const RaceState& race = frame.race;
    const int car = race.followedCar;
    const CarSlot& slot = race.cars[car];
    const ScreenEdges edges = screenEdges();
    {
        glpass::screen();
        const ScreenSpace screen;
        drawPanel(edges.left - EdgeWidth, 536, edges.right + EdgeWidth, edges.top + EdgeWidth, Steel);
    }
    const int left = static_cast<int>(edges.left) + 14;
    const int right = static_cast<int>(edges.right);
    printText(frame.fonts.largeFont, left, 568, 1, "REPLAY");
    const int model = slot.carModel >= 0 && slot.carModel < CarCount ? slot.carModel : 0;
    printText(frame.fonts.smallFont, left + 110, 572, 0, "%s", names::CarDisplayNames[model]);
    printText(frame.fonts.smallFont, left + 110, 550, 1, "CAR %d OF %d - %s", car + 1,
              RaceCarCount, frame.computerDrove ? "COMPUTER" : "PLAYER");
    const int lap = slot.lap < race.raceLaps ? slot.lap : race.raceLaps;
    printText(frame.fonts.smallFont, right - 330, 572, 1, "LAP %d/%d  PLACE %d/%d", lap,
              race.raceLaps, placeOf(race, car), RaceCarCount);
    printText(frame.fonts.smallFont, right - 330, 550, 0, "%d:%02d.%02d", race.raceClock.minutes,
              race.raceClock.seconds, static_cast<int>(race.raceClock.hundredths));
    char state[16];
    if (frame.ended) {
        std::snprintf(state, sizeof state, "END");
    } else if (frame.paused) {
        std::snprintf(state, sizeof state, "PAUSED");
    } else {
        speedText(frame.speed, state);
    }
    printText(frame.fonts.largeFont, right - 14 - 14 * static_cast<int>(std::strlen(state)), 560,
              frame.paused || frame.ended ? 1 : 0, "%s", state);
}

// The buttons along the bottom; the one under the pointer or with the focus is edged orange
// with its label in orange.
void drawButtonRow(const ReplayViewFrame& frame) {
    const FrontEnd& fe = frame.frontEnd;
    const MenuItems items = menuItemsOf(ReplayScreen);
    const int focus = focusedMenuItem(fe);
    bool lit[16] = {};
    {
        glpass::screen();
        const ScreenSpace screen;
        for (int i = 0; i < items.count; ++i) {
            const MenuItem& item = items.items[i];
            lit[i] = focus >= 0 ? i == focus : contains(item, fe.menuMouseX, fe.menuMouseY);
            // Menu space is y down: the box's top y0 lies at 600 - y0 of screen space.
            drawPanel(static_cast<float>(item.x0), ScreenSpaceHeight - item.y1 - 1.0f,
                      item.x1 + 1.0f, ScreenSpaceHeight - static_cast<float>(item.y0),
                      lit[i] ? SignalOrange : Steel);
        }
    }
    for (int i = 0; i < items.count; ++i) {
        const MenuItem& item = items.items[i];
        const char* label = buttonLabel(item.action, frame.paused);
        printText(frame.fonts.smallFont, centredX((item.x0 + item.x1 + 1) / 2.0f, label),
                  ScreenSpaceHeight - item.y1 + 6, lit[i] ? 1 : 0, "%s", label);
    }
}

}  // namespace

void drawReplayPrompt(const RaceHudFrame& frame) {
    if (frame.race.overlayTimer <= PromptFrom) return;
    const char* text = "WATCH THE REPLAY: R, CLICK OR PAD Y";
    {
        glpass::screen();
        const ScreenSpace screen;
        drawPanel(205, 190, 595, 222, Steel);
    }
    printText(frame.fonts.smallFont, centredX(400, text), 198, 1, "%s", text);
}

void drawReplayViewer(const ReplayViewFrame& frame) {
    drawCaption(frame);
    printText(frame.fonts.smallFont, 16, 52, 0,
              "C/SHIFT+C CAR  SPACE PAUSE  UP/DOWN SPEED  S SAVE  ESC LEAVE");
    printText(frame.fonts.smallFont, 16, 70, 1, "PAD: LB/RB CAR  Y PAUSE  B LEAVE");
    if (frame.savedNote && frame.savedNote[0] != '\0') {
        {
            glpass::screen();
            const ScreenSpace screen;
            drawPanel(10, 96, 790, frame.savedPath ? 150 : 126, Steel);
        }
        printText(frame.fonts.smallFont, 20, frame.savedPath ? 128 : 104, 1, "%.76s", frame.savedNote);
        if (frame.savedPath) printText(frame.fonts.smallFont, 20, 106, 0, "%.76s", frame.savedPath);
    }
    drawButtonRow(frame);
    if (focusedMenuItem(frame.frontEnd) < 0)
        drawMenuPointer(frame.frontEnd.menuMouseX, frame.frontEnd.menuMouseY, frame.textures);
}
