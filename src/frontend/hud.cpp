#include <GL/gl.h>

#include "app/app.h"
#include "frontend/frontend.h"
#include "frontend/screen_space.h"
#include "physics/physics.h"
#include "race/race.h"

namespace {

// Texture slots of the HUD.
constexpr int DialMask = 6, DialPicture = 7;
constexpr int NeedleMask = 8, NeedlePicture = 9;
constexpr int SteeringPicture = 48;
constexpr int TopBand = 29;

// Needle angle in degrees, counter-clockwise from straight up: 150 at rest, 8 per unit of
// speed clockwise.
constexpr float NeedleRestAngle = 150.0f;
constexpr float NeedleDegreesPerSpeed = 8.0f;
// The full mouse range of -0.6..0.6 turns the steering graphic by -45..45 degrees.
constexpr float SteeringDegreesPerUnit = 75.0f;

// Minutes, seconds and hundredths of one clock line: the label in set 1, the numbers in
// set 0, each right-aligned in two cells behind its separator.
void printClock(int y, const char* label, const RaceClock& clock) {
    printSmall(590, y, 1, "%s%2i", label, clock.minutes);
    printSmall(590, y, 0, "              *%2i", clock.seconds);
    printSmall(590, y, 0, "                 #%2i", static_cast<int>(clock.hundredths));
}

}  // namespace

void drawHud() {
    glLoadIdentity();
    beginScreenSpace();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);

    glPushMatrix();
    glTranslatef(10, -20, 0);
    drawMaskedQuad(DialMask, DialPicture, 600, 0, 800, 200);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(710, 80, 0);
    glRotatef(NeedleRestAngle - NeedleDegreesPerSpeed * playerSpeed, 0, 0, 1);
    drawMaskedQuad(NeedleMask, NeedlePicture, -10, -5, 10, 70);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(400, -130, 0);
    glRotatef(SteeringDegreesPerUnit * mouseSteer, 0, 0, 1);
    glBlendFunc(GL_ONE, GL_ONE);
    bindSlot(SteeringPicture);
    drawQuad(-200, -200, 200, 200);
    glPopMatrix();

    glColor4f(1, 1, 1, 0.3f);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    bindSlot(TopBand);
    drawQuad(0, 536, 800, 600);

    endScreenSpace();
    glLoadIdentity();

    printLarge(13, 565, 1, "Lap   /");
    printLarge(13, 565, 0, "    %2i", carSlots[0].lap);
    printLarge(13, 565, 1, "      %2i", raceLaps);
    printClock(575, "Race time   ", raceClock);
    printClock(557, "Current lap ", lapClock);
    printClock(539, "Best lap    ", bestLapClock);

    sortStandings();
    printLarge(13, 543, 1, "Place  /");
    printLarge(13, 543, 0, "     %2i", playerPlace);
    printLarge(13, 543, 1, "       %2i", RaceCarCount);

    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}
