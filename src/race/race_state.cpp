#include "race/race.h"

RaceClock raceClock;
RaceClock lapClock;
RaceClock bestLapClock;
int raceLaps = 3;
bool countdownActive = true;
bool raceFinished = false;
float overlayTimer = 0.0f;
int playerPlace = 4;
StandingEntry standings[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

neV3 cameraPosition;
float playerSpeed = 0.0f;
