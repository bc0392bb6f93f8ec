#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

// Needle angle in degrees, counter-clockwise from straight up: 150 at rest, 8 per unit of
// speed clockwise.
constexpr float NeedleRestAngle = 150.0f;
constexpr float NeedleDegreesPerSpeed = 8.0f;
// The wheels' full lock of -0.6..0.6 radians turns the steering graphic by -45..45 degrees.
constexpr float SteeringDegreesPerUnit = 75.0f;

// Minutes, seconds and hundredths of one clock line: the label in set 1, the numbers in
// set 0, each in two cells behind its separator, the minutes right-aligned, the seconds and
// hundredths with their leading zero (1:15.06, never 1:15. 6).
void addClock(TextBatch& text, int x, int y, const char* label, const RaceClock& clock) {
    text.add(x, y, 1, "%s%2i", label, clock.minutes);
    text.add(x, y, 0, "              *%02i", clock.seconds);
    text.add(x, y, 0, "                 #%02i", static_cast<int>(clock.hundredths));
}

// Where the HUD's corners went: in a window wider (or taller) than 4:3 each piece keeps to
// its own side of the screen, so the offsets move it from its place in the 800 x 600 layout.
struct HudAnchors {
    float left, right, bottom, top;  // added to x on the left or right side, y at the bottom or top
};
HudAnchors hudAnchors() {
    const ScreenEdges e = screenEdges();
    return {e.left, e.right - ScreenSpaceWidth, e.bottom, e.top - ScreenSpaceHeight};
}

// Dial, needle, steering graphic and the darkened band along the top.
void drawInstruments(float speed, float steer, const TextureSet& textures,
                     const HudAnchors& at) {
    glpass::screen();
    glEnable(GL_BLEND);
    const ScreenSpace screen;

    glPushMatrix();
    glTranslatef(at.right + 10, at.bottom - 20, 0);
    drawMaskedQuad(textures[names::DialMask], textures[names::DialPicture], 600, 0, 800, 200);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(at.right + 710, at.bottom + 80, 0);
    glRotatef(NeedleRestAngle - NeedleDegreesPerSpeed * speed, 0, 0, 1);
    drawMaskedQuad(textures[names::NeedleMask], textures[names::NeedlePicture], -10, -5, 10, 70);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(400, at.bottom - 130, 0);
    glRotatef(SteeringDegreesPerUnit * steer, 0, 0, 1);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, textures[names::SteeringPicture]);
    drawQuad(-200, -200, 200, 200);
    glPopMatrix();

    glColor4f(1, 1, 1, 0.3f);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, textures[names::TopBand]);
    drawQuad(at.left, at.top + 536, at.right + ScreenSpaceWidth, at.top + 600);
}

// Palette: lime for a split ahead of the ghost, hot red for one behind.
constexpr TextTint AheadTint = {0x8a / 255.0f, 0xc9 / 255.0f, 0x26 / 255.0f};
constexpr TextTint BehindTint = {0xe6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f};

// The split under the top band, centred: "SPLIT 1 -0.42", "LAP +1:02.30".
void drawSplit(const SplitShown& split, const Fonts& fonts, int top) {
    if (split.split < 0) return;
    const int32_t ticks = std::abs(split.deltaTicks);
    const int minutes = ticks / 6000, seconds = ticks / 100 % 60, hundredths = ticks % 100;
    char figure[24];
    if (minutes > 0) {
        std::snprintf(figure, sizeof figure, "%c%d:%02d.%02d", split.deltaTicks < 0 ? '-' : '+',
                      minutes, seconds, hundredths);
    } else {
        std::snprintf(figure, sizeof figure, "%c%d.%02d", split.deltaTicks < 0 ? '-' : '+', seconds,
                      hundredths);
    }
    char label[24];
    if (split.split < SplitCount) {
        std::snprintf(label, sizeof label, "SPLIT %d ", split.split + 1);
    } else {
        std::snprintf(label, sizeof label, "LAP ");
    }
    const Font& font = fonts.largeFont;
    const int cells = static_cast<int>(std::strlen(label) + std::strlen(figure));
    const int x = 400 - static_cast<int>(font.advance * static_cast<float>(cells)) / 2;
    TextBatch labelText(font), figureText(font);
    labelText.add(x, top + 500, 1, "%s", label);
    figureText.add(x + static_cast<int>(font.advance * static_cast<float>(std::strlen(label))),
                   top + 500, 0, "%s", figure);
    labelText.draw();
    figureText.draw(split.deltaTicks <= 0 ? AheadTint : BehindTint);
}

}  // namespace

void drawHud(const RaceHudFrame& frame) {
    const RaceState& race = frame.race;
    const HudAnchors at = hudAnchors();
    // The race keeps the player's figures in slot 0's; another slot's come from its car.
    const int player = frame.player >= 0 && frame.player < RaceCarCount ? frame.player : 0;
    const bool ownFigures = player == 0 && race.playerInSlot0;
    const CarSlot& car = race.cars[player];
    float speed = race.playerSpeed;
    int place = race.playerPlace;
    if (!ownFigures) {
        speed = car.body ? car.body->GetVelocity().Length() : 0.0f;
        for (int i = 0; i < RaceCarCount; ++i)
            if (race.standings[i].carIndex == player) place = i + 1;
    }
    drawInstruments(speed, frame.steer, frame.textures, at);
    const int left = static_cast<int>(at.left) + 13, right = static_cast<int>(at.right) + 590;
    const int top = static_cast<int>(at.top);

    // Each line is put together from pieces that fill each other's blank cells; the lines
    // of a font lie apart, so each font's text is one batch.
    TextBatch large(frame.fonts.largeFont);
    large.add(left, top + 565, 1, "Lap   /");
    large.add(left, top + 565, 0, "    %2i", car.lap);
    large.add(left, top + 565, 1, "      %2i", race.raceLaps);
    if (!frame.timeTrial) {
        large.add(left, top + 543, 1, "Place  /");
        large.add(left, top + 543, 0, "     %2i", place);
        large.add(left, top + 543, 1, "       %2i", RaceCarCount);
    }
    large.draw();

    TextBatch small(frame.fonts.smallFont);
    addClock(small, right, top + 575, "Race time   ", race.raceClock);
    if (ownFigures) {
        addClock(small, right, top + 557, "Current lap ", race.lapClock);
        addClock(small, right, top + 539, "Best lap    ", race.bestLapClock);
    }
    small.draw();
    drawSplit(frame.split, frame.fonts, top);
}
