#include "race/race.h"

RaceClock raceClock;
RaceClock lapClock;
RaceClock bestLapClock;
int raceLaps = 3;
bool countdownActive = true;
bool raceFinished = false;
float overlayTimer = 0.0f;
int playerPlace = 4;
StandingEntry standings[RaceCarCount] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

neV3 cameraPosition;
float playerSpeed = 0.0f;
int driveDirection = 0;
bool playerCarAutopilot = false;
int carResetCount[RaceCarCount] = {};

float cameraAimX = 1.0f, cameraAimZ = 0.0f;
float cameraDirX = -10.0f, cameraDirZ = -3.0f;
float cameraHeightAim = 5.0f;
float cameraHeight = 5.0f;
