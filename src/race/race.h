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

// Tools only: a computer driver drives slot 0 too (computer progress: no lap clock, no finish).
extern bool playerCarAutopilot;
// How often resetCar put each car back on its wheels since the race start.
extern int carResetCount[RaceCarCount];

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

class CarSlot;

// The player's controls for one frame (slot 0): keyboard and mouse into throttle, steer and
// rearSlip, then the countdown and finish overrides and the progress step. `tick` is the
// frame's frameTimeFactor.
void updatePlayerCar(CarSlot& car, float tick);
// One computer driver for one frame: drives toward its waypoint, backs out when slow for 4 s,
// resets when stuck for 1.5 s, then the progress step.
void updateComputerCar(CarSlot& car, float tick);
// Puts a car that moves slower than 0.2 back on its wheels, 3 units higher; nothing while
// frames are too slow to race (frameTimeFactor >= 6.5).
void resetCar(CarSlot& car);
// The Space key, polled once per main-loop pass: in a race, outside the countdown and the
// results, one resetCar of the player's car per press. `latch` re-arms only when neither
// Space nor any of C, I, K, L, O, P, U, X, Z is held.
void pollResetKey(bool& latch);

// ---- Race rules ----

// Checkpoints and laps of one car at `position`. The player's variant also keeps the lap
// clocks, the place and the finish; once the player has finished it changes nothing.
void updateProgress(CarSlot& car, const neV3& position, bool player);
// The race start, run by track loading after the world and the cars exist: three laps,
// countdown armed, camera reset, start sound, clocks zero.
void startRace();
// One race frame: clocks, the four drivers, front-wheel directions, one physics step.
// Only called while frameTimeFactor < 6.5.
void updateRace();
// World-space rolling direction of a car's steered front wheels.
neV3 frontWheelDirectionOf(const CarSlot& car);

// ---- Camera and listener ----

// Eye and view centre of the chase camera in world space.
struct ChaseView {
    neV3 eye;
    neV3 centre;
};
// The camera step for a car at `position` moving with `velocity`: aim from the motion (kept
// below 1 unit/s of horizontal speed), smoothing while tick < 6.5, then the view and
// cameraPosition.
ChaseView stepChaseCamera(const neV3& position, const neV3& velocity, float tick);
// Pitch of the player's engine at `speed`; false when outside 0.7..1.9 exclusive, where the
// engine keeps its last pitch.
bool enginePitch(float speed, float& pitch);
// The chase camera behind car `carIndex` loaded with gluLookAt into the current (identity)
// model-view matrix, then the listener, the engine pitch and the sound sources of the cars.
void updateCamera(int carIndex);

// ---- Car and track-object drawing (race frames; GL context current, camera applied) ----

// Column-major 4 x 4 model matrix of a body transform, for glMultMatrixf.
void modelMatrix(const neT3& transform, float out[16]);
// Number of wheels drawn per car, in the drawing order rear +z, rear -z, front +z, front -z.
constexpr int DrawnWheelCount = 4;
// Car-space transform of drawn wheel `order` (before its 0.6 scale): placed 0.7 - wheelDrop
// above its mount height, turned by steer (57.324 degrees per radian, front wheels), rolled by
// wheelSpin degrees, and turned over on the -z side.
neT3 wheelTransform(const CarSlot& car, int order);
// Transform of the steering wheel model inside the car model's space (before the car's
// 0.6 scale is undone): 120 degrees per radian of steer, in the opposite sense.
neT3 steeringWheelTransform(float steer);
// The four cars in slot order; a slot without a body is skipped.
void drawCars();
// Every track object in file order, and the object-hit sound for one that spins.
void drawTrackObjects();
