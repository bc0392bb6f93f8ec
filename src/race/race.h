// Race: the rules, clocks and standings of the race in progress, the camera and listener,
// the player's and the computer drivers' controls, and car drawing.
// Everything runs on the main thread, inside the race frame of the frame driver.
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

constexpr int RaceCarCount = 4;  // slot 0 the player, 1..3 the computer drivers

// ---- Race state (program lifetime; reset by every race start) ----

extern RaceClock raceClock;      // since the start of the race
extern RaceClock lapClock;       // the player's current lap
extern RaceClock bestLapClock;   // the player's best completed lap; 0:00.00 until one exists
extern int raceLaps;             // 3 at every race start
extern bool countdownActive;     // cars held on the grid
extern bool raceFinished;        // the player's race is over; the player's results are frozen
extern float overlayTimer;       // seconds, runs the countdown and results overlays
extern int playerPlace;          // 1..4
extern StandingEntry standings[RaceCarCount];  // first to last place

extern neV3 cameraPosition;      // world position of the chase camera and the listener
extern float playerSpeed;        // the player's car's speed, units per world second
// The direction the player last asked for: +1 forward, -1 brake/reverse, 0 before any input.
// Program lifetime, never reset between races.
extern int driveDirection;

// ---- Chase camera (program lifetime; the race start resets the direction, not the height) ----

extern float cameraAimX, cameraAimZ;  // wanted horizontal viewing direction (car's motion)
extern float cameraDirX, cameraDirZ;  // smoothed direction; starts far off and sweeps in
extern float cameraHeightAim;         // wanted eye height: car height + 5
extern float cameraHeight;            // smoothed eye height

// ---- Clocks and standings ----

// Comparable value: minutes * 10000 + seconds * 100 + hundredths.
float clockValue(const RaceClock& clock);
// Adds `hundredths`; on reaching 100 the hundredths restart at 0 (the excess is dropped)
// and a second is carried, 60 seconds carry a minute.
void advanceClock(RaceClock& clock, float hundredths);
// Orders cars 0..3 by descending progress; equal progress keeps the lower slot ahead.
void sortStandings(const float progress[RaceCarCount], StandingEntry out[RaceCarCount]);
// The same over the four car slots, into `standings`. Called by the HUD every race frame.
void sortStandings();

// ---- Driving ----

// Signed angle in the ground plane from direction `from` to direction `to`, radians in
// -3.14159..3.14159; 0 when either has zero length.
float headingDifference(const neV3& from, const neV3& to);
