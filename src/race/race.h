// Race: the rules, clocks and standings of the race in progress, the camera and listener,
// the player's and the computer drivers' controls, and car drawing.
// The values below live for the program and are reset by every race start.
#pragma once

#include "physics/engine/ne_math.h"

// Minutes, seconds and hundredths; comparable value minutes * 10000 + seconds * 100 + hundredths.
struct RaceClock {
    int minutes = 0;
    int seconds = 0;        // 0..59
    float hundredths = 0;   // 0 up to 100
};

struct StandingEntry {
    int carIndex = 0;
    float progress = 0;
};

extern RaceClock raceClock;      // since the start of the race
extern RaceClock lapClock;       // the player's current lap
extern RaceClock bestLapClock;   // the player's best completed lap; 0:00.00 until one exists
extern int raceLaps;             // 3 at every race start
extern bool countdownActive;     // cars held on the grid
extern bool raceFinished;        // the player's race is over
extern float overlayTimer;       // seconds, runs the countdown and results overlays
extern int playerPlace;          // 1..4
extern StandingEntry standings[4];  // first to last place

extern neV3 cameraPosition;      // world position of the chase camera and the listener
extern float playerSpeed;        // the player's car's speed, units per world second
