// Race: one race from the grid to the results — its track, world, cars, clocks, standings,
// overlays, chase camera and smoke — and the steps of a race frame: the update (controls,
// drivers, rules, physics, overlay timers, smoke), the sound (listener, engines, knocks,
// crashes, crate hits) and the scene drawing, which changes nothing but GL.
// Everything runs on the main thread.
#pragma once

#include <cstdint>

#include "assets/car_catalogue.h"
#include "assets/textures.h"
#include "audio/audio.h"
#include "physics/physics.h"
#include "track/track.h"

constexpr int RaceCarCount = CarSlotCount;  // slot 0 the player, 1..3 the computer drivers

// Frames whose frame factor is this large or larger (15 frames per second and slower) are too
// slow to race: the world, the clocks and the countdown stand still, the camera does not ease.
constexpr float SlowFrameFactor = 6.5f;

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

// ---- What the player does (program lifetime; the shell writes it from keys and mouse) ----

// Windows virtual-key codes, the indices of keyDown.
enum VirtualKey : int {
    VkSpace = 0x20,
    VkEscape = 0x1B,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkF3 = 0x72,
    // Letters are their capital ASCII codes, 'A' (0x41) .. 'Z' (0x5A).
};

struct PlayerInput {
    bool keyDown[256] = {};
    // Keys pressed since the shell last handled the race keys, held or not: a tap whose press
    // and release arrive in one message drain still counts once.
    bool keyPressed[256] = {};
    bool held(int key) const { return keyDown[key] || keyPressed[key]; }
    float mouseSteer = 0;           // -0.6..0.6, positive = the Left arrow's direction
    bool mouseSteerActive = false;  // the player's car follows mouseSteer while set
    bool mouseThrottle = false;     // left button held in a race
    bool mouseBrake = false;        // right button held in a race
};

// What one race hands on to the next and to the menus (program lifetime).
struct RaceCarry {
    // The direction the player last asked for: +1 forward, -1 brake/reverse, 0 before any input.
    int driveDirection = 0;
    // The chase camera's eye height eases on from where the last race left it.
    float cameraHeightAim = 5.0f;
    float cameraHeight = 5.0f;
    // World position of the chase camera and the listener; menu sounds are placed near it.
    neV3 cameraPosition;
    // The cars' state that outlives a race, by slot.
    CarCarriedState cars[CarSlotCount];
};

// ---- One race ----

// Smoke puffs spawned by hard knocks near the camera. An entry is free when life <= 0.
struct SmokeParticle {
    neV3 corner[WheelCount];  // the four wheel contact points at the knock; only corner[0] moves
    neV3 velocity;            // the car's linear velocity at the knock
    float life = 0;           // 0.2 when spawned, falls 0.005 per tick
};
constexpr int SmokeTableSize = 1000;
// Only the first entries are ever spawned into or drawn.
constexpr int SmokeActiveCount = 100;
static_assert(SmokeActiveCount <= SmokeTableSize, "active puffs must fit the table");

// Eye and view centre of the chase camera in world space.
struct ChaseView {
    neV3 eye;
    neV3 centre;
};

// The chase camera's direction: it starts far off and sweeps in behind the car.
struct ChaseCamera {
    float cameraAimX = 1.0f, cameraAimZ = 0.0f;     // wanted horizontal viewing direction
    float cameraDirX = -10.0f, cameraDirZ = -3.0f;  // smoothed direction
    ChaseView view;                                 // this frame's view, set by the update
};

// Everything of one race. `race = RaceState{}` ends the last race (its world and models go with
// it); startRace then fills it.
struct RaceState {
    RaceState();

    int track = 0;                  // 1..20 while a race is loaded, 0 before
    TrackTables tables;
    TrackModels models;
    PhysicsWorld world;
    CarSlot cars[RaceCarCount];     // their bodies live in the world

    RaceClock raceClock;            // since the start of the race
    RaceClock lapClock;             // the player's current lap
    RaceClock bestLapClock;         // the player's best completed lap; 0:00.00 until one exists
    int raceLaps = 3;
    bool countdownActive = true;    // cars held on the grid
    bool raceFinished = false;      // the player's race is over; the player's results are frozen
    float overlayTimer = 0;         // seconds, runs the countdown and results overlays
    int playerPlace = 4;            // 1..4
    StandingEntry standings[RaceCarCount] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};  // first to last
    float playerSpeed = 0;          // the player's car's speed, units per world second
    int carResetCount[RaceCarCount] = {};  // resetCar's put-backs of each car
    ChaseCamera camera;
    SmokeParticle smokeParticles[SmokeTableSize];  // entry i starts with life i * 0.001
    int raceMusicIndex = 0;         // 0..RaceMusicCount - 1, chosen at the start
    // Tools only: a computer driver drives slot 0 too (computer progress: no lap clock, no finish).
    bool playerCarAutopilot = false;
    // How much of the sun showed (0..1) when the last race frame was complete; the shell reads
    // it from that frame's depth buffer for the next frame's glare.
    float sunClearShare = 0;
};

// Loads track 1..20 into a fresh `race` and starts it: tables, models, world with the player
// in catalogue car `playerCar`, three laps, countdown armed, engines and the start sound. The
// race before it is closed first. A refused track leaves `race` empty and says why.
TrackError startRace(RaceState& race, RaceCarry& carry, int track, int playerCar,
                     SoundEffects& sounds);
// Ends a race: each car's CarCarriedState goes to `carry`, the track models' GL objects are
// deleted (their context must be current), and `race` is left empty (no world, no models).
// Nothing happens to a race that never started.
void closeRace(RaceState& race, RaceCarry& carry);

// ---- Update ----

// One race frame's update, in this order: when the frame is not too slow, the clocks, the
// player's controls (or the autopilot), the computer drivers, the front wheels, one world step
// and smoke from its knocks; then, every frame, the smoke ageing, the standings, the chase
// camera and the forest's order from the eye, and the overlay timers. `tick` is the frame
// factor (1.0 at 100 frames per second), `fps` the measured frame rate.
// Returns true on the frame the results overlay ends: the race is over.
bool updateRaceFrame(RaceState& race, PlayerInput& input, RaceCarry& carry, float tick, float fps);

// The steps of that update, each usable on its own.
// Clocks, drivers, front wheels and one world step; nothing while a car has no body.
void updateRace(RaceState& race, PlayerInput& input, RaceCarry& carry, float tick, float fps);
// The player's controls for one frame (slot 0): keys and mouse into throttle, steer and
// rearSlip, then the countdown and finish overrides and the progress step.
void updatePlayerCar(RaceState& race, CarSlot& car, PlayerInput& input, int& driveDirection,
                     float tick);
// One computer driver for one frame: drives toward its waypoint, backs out when slow for 4 s,
// resets when stuck for 1.5 s, then the progress step.
void updateComputerCar(RaceState& race, CarSlot& car, float tick);
// Puts a car that moves slower than 0.2 back on its wheels, 3 units higher; nothing on frames
// too slow to race. True when it did.
bool resetCar(RaceState& race, CarSlot& car, float tick);
// The Space key, polled once per main-loop pass: while `racing`, outside the countdown and
// the results, one resetCar of the player's car per press, with the start sound. `latch`
// re-arms only when neither Space nor any of C, I, K, L, O, P, U, X, Z is held.
void pollResetKey(RaceState& race, const PlayerInput& input, bool racing, bool& latch,
                  float tick, SoundEffects& sounds);
// Checkpoints and laps of one car at `position`. The player's variant also keeps the lap
// clocks, the place and the finish; once the player has finished it changes nothing.
void updateProgress(RaceState& race, CarSlot& car, const neV3& position, bool player);
// A car that has fallen this far below the lowest waypoint has left the ground for good.
constexpr float LostBelowRoad = 50.0f;
// Puts a car that has fallen below the ground back on the road, 3 units above its last
// waypoint (the one a computer driver last reached, the nearest one for the player), facing the
// next, at rest. True when it did.
bool recoverFallenCar(RaceState& race, CarSlot& car);
// World-space rolling direction of a car's steered front wheels.
neV3 frontWheelDirectionOf(const CarSlot& car);
// Puts the forest's faces in order, farthest first from `eye`, for drawing.
void sortForest(RaceState& race, const neV3& eye);
// Smoke from the knocks the last world step recorded within 80 units of `eye`.
void spawnSmoke(RaceState& race, const neV3& eye);
// Fades and moves the live puffs by one frame of `tick`.
void ageSmoke(RaceState& race, float tick);
// Orders cars 0..3 by descending progress; equal progress keeps the lower slot ahead.
void sortStandings(const float progress[RaceCarCount], StandingEntry out[RaceCarCount]);
// The same over the race's four cars, into race.standings.
void sortStandings(RaceState& race);
// The camera step for a car at `position` moving with `velocity`: aim from the motion (kept
// below 1 unit/s of horizontal speed), smoothing while tick is below SlowFrameFactor, then
// the view and carry.cameraPosition.
ChaseView stepChaseCamera(ChaseCamera& camera, RaceCarry& carry, const neV3& position,
                          const neV3& velocity, float tick);
// The countdown (releases the cars after 6 seconds) and the results (10 seconds); true when
// the results are over.
bool advanceOverlays(RaceState& race, float tick);
// Whether the countdown or the results overlay shows in this state of the race.
bool countdownShowing(const RaceState& race);

// ---- Clocks ----

// Comparable value: minutes * 10000 + seconds * 100 + hundredths.
float clockValue(const RaceClock& clock);
// Adds `hundredths`; on reaching 100 the hundredths restart at 0 (the excess is dropped)
// and a second is carried, 60 seconds carry a minute.
void advanceClock(RaceClock& clock, float hundredths);

// Signed angle in the ground plane from direction `from` to direction `to`, radians in
// -3.14159..3.14159; 0 when either has zero length.
float headingDifference(const neV3& from, const neV3& to);

// ---- Sound ----

// Pitch of the player's engine at `speed`; false when outside 0.7..1.9 exclusive, where the
// engine keeps its last pitch.
bool enginePitch(float speed, float& pitch);
// The race frame's sounds: the listener at the camera moving with the player, the player's
// engine pitch, every engine at its car, the start sound above the listener, then the knocks
// and crashes of the last world step in order and the hit of a spinning crate.
void playRaceSounds(const RaceState& race, const RaceCarry& carry, SoundEffects& sounds);
// The knocks and crashes of the last world step, in the order they happened: a car's knock
// unless its knock source is still sounding, and the crash of its band.
void playImpactSounds(const RaceState& race, SoundEffects& sounds);

// ---- Drawing (race frames; GL context current; they change nothing but GL) ----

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
// The passes of the race scene, in drawing order.
enum class ScenePass : int { Ground, Smoke, TrackObjects, Cars, Sky, Forest };
// Called after each pass of the scene when given (a timing hook; it draws nothing).
using ScenePassHook = void (*)(ScenePass finished);
// The whole race scene from the camera's view (eye at `eye`): ground, smoke, crates, cars,
// sky and forest. Sets the camera's model-view matrix and the race light.
void drawRaceScene(const RaceState& race, const neV3& eye, const CarCatalogue& catalogue,
                   const CrateModels& crates, const TextureSet& textures,
                   ScenePassHook afterPass = nullptr);
// The live smoke puffs, additively, seen from `eye`.
void drawSmoke(const RaceState& race, const neV3& eye, const TextureSet& textures);
// The four cars in slot order; a slot without a body is skipped. The model-view matrix must
// hold just the camera: parts wholly outside its view are not sent.
void drawCars(const RaceState& race, const CarCatalogue& catalogue, const TextureSet& textures);
// Every track object with a body, in file order; types other than 0..2 are not drawn. The
// model-view matrix must hold just the camera: objects wholly outside its view are not sent.
void drawTrackObjects(const RaceState& race, const CrateModels& crates);
