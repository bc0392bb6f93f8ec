#include <GL/gl.h>

#include "assets/gl_passes.h"
#include "frontend/frontend.h"
#include "frontend/screen_space.h"

namespace {

// Needle angle in degrees, counter-clockwise from straight up: 150 at rest, 8 per unit of
// speed clockwise.
constexpr float NeedleRestAngle = 150.0f;
constexpr float NeedleDegreesPerSpeed = 8.0f;
// The full mouse range of -0.6..0.6 turns the steering graphic by -45..45 degrees.
constexpr float SteeringDegreesPerUnit = 75.0f;

// Minutes, seconds and hundredths of one clock line: the label in set 1, the numbers in
// set 0, each right-aligned in two cells behind its separator.
void addClock(TextBatch& text, int y, const char* label, const RaceClock& clock) {
    text.add(590, y, 1, "%s%2i", label, clock.minutes);
    text.add(590, y, 0, "              *%2i", clock.seconds);
    text.add(590, y, 0, "                 #%2i", static_cast<int>(clock.hundredths));
}

// Dial, needle, steering graphic and the darkened band along the top.
void drawInstruments(float speed, float mouseSteer, const TextureSet& textures) {
    glpass::screen();
    glEnable(GL_BLEND);
    const ScreenSpace screen;

    glPushMatrix();
    glTranslatef(10, -20, 0);
    drawMaskedQuad(textures[names::DialMask], textures[names::DialPicture], 600, 0, 800, 200);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(710, 80, 0);
    glRotatef(NeedleRestAngle - NeedleDegreesPerSpeed * speed, 0, 0, 1);
    drawMaskedQuad(textures[names::NeedleMask], textures[names::NeedlePicture], -10, -5, 10, 70);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(400, -130, 0);
    glRotatef(SteeringDegreesPerUnit * mouseSteer, 0, 0, 1);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, textures[names::SteeringPicture]);
    drawQuad(-200, -200, 200, 200);
    glPopMatrix();

    glColor4f(1, 1, 1, 0.3f);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, textures[names::TopBand]);
    drawQuad(0, 536, 800, 600);
}

}  // namespace

void drawHud(const RaceHudFrame& frame) {
    const RaceState& race = frame.race;
    drawInstruments(race.playerSpeed, frame.mouseSteer, frame.textures);

    // Each line is put together from pieces that fill each other's blank cells; the lines
    // of a font lie apart, so each font's text is one batch.
    TextBatch large(frame.fonts.largeFont);
    large.add(13, 565, 1, "Lap   /");
    large.add(13, 565, 0, "    %2i", race.cars[0].lap);
    large.add(13, 565, 1, "      %2i", race.raceLaps);
    large.add(13, 543, 1, "Place  /");
    large.add(13, 543, 0, "     %2i", race.playerPlace);
    large.add(13, 543, 1, "       %2i", RaceCarCount);
    large.draw();

    TextBatch small(frame.fonts.smallFont);
    addClock(small, 575, "Race time   ", race.raceClock);
    addClock(small, 557, "Current lap ", race.lapClock);
    addClock(small, 539, "Best lap    ", race.bestLapClock);
    small.draw();
}
