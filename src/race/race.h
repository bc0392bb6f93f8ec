// Race: one race from the grid to the results — its track, world, cars, clocks, standings,
// overlays, chase camera and smoke — stepped in fixed ticks of 10 ms. A tick reads nothing but
// one DriverCommand per car: players, computer drivers and recordings all speak through it.
// The race plays no sound and draws nothing; what the shell must hear about is kept in
// RaceEvents until it drains them.
#pragma once

#include <cstdint>

#include "assets/car_specs.h"
#include "physics/physics.h"
#include "track/track.h"

constexpr int RaceCarCount = CarSlotCount;  // slot 0 the player, 1..3 the computer drivers

// The race's fixed step: 10 ms of race clock, the unit every rate of the race counts in.
constexpr int TickMs = 10;
constexpr int TicksPerSecond = 1000 / TickMs;
// Physics sub-steps of one tick.
constexpr int TickSubSteps = 1;
// A frame runs at most this many ticks: a machine too slow for the clock sees the race run
// slower, never stand still.
constexpr int MaxTicksPerFrame = 10;
// The front wheels turn at most this far either side, radians.
constexpr float SteeringLock = 0.6f;
// Seconds the countdown holds the cars, and seconds either overlay shows.
constexpr float CountdownSeconds = 6.0f;
constexpr float OverlaySeconds = 10.0f;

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

// ---- What a driver does ----

// One driver's use of a car's controls for one tick: the only input of a race. A player's
// keys, mouse and gamepad, a computer driver and a recording all produce it.
struct DriverCommand {
    // Pedals as held: +1 accelerate, -1 brake then reverse, 0 released (the car's rates ramp
    // the throttle).
    int8_t pedal = 0;
    // Steering keys as held: +1 left, -1 right, 0 released.
    int8_t steerKeys = 0;
    // An analogue steering target (mouse, stick): the wheel turns toward steerTarget at the
    // keys' rate while set. A held key is followed before the target.
    bool steerToTarget = false;
    float steerTarget = 0;  // radians, -SteeringLock..SteeringLock, positive = left
    // Put the car back on its wheels (only when it nearly stands still, outside the countdown
    // and the results).
    bool reset = false;
    // A computer driver's hands: it sets the throttle itself instead of the pedals, and its
    // steering keys never push the rear out at full lock.
    bool direct = false;
    float throttle = 0;  // drive force of each rear wheel; negative brakes/reverses
};

// Who fills a car's command before each tick.
enum class Driver : uint8_t {
    Commands,  // the caller's command (a player, a recording of a player)
    Computer,  // the computer driver decides during the tick
    // A recording of a computer driver: the caller's command, while the car follows its
    // waypoints as the computer driver does (followWaypoint), so a fallen car is put back
    // where the computer driver's car was.
    RecordedComputer,
};

// What one race hands on to the next and to the menus (program lifetime).
struct RaceCarry {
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

// Water thrown up by the wheels of cars running through a lake or the sea. An entry is free
// when life <= 0; a new drop takes the entry after the last one thrown, the oldest drop
// giving way when the table is full.
struct SprayDrop {
    neV3 position;      // world space
    neV3 velocity;      // units per world second; gravity pulls it down
    float surfaceY = 0; // the water's height where it was thrown; the drop ends below it
    float life = 0;     // seconds: SprayLife when thrown, falls 0.01 per tick
};
constexpr int SprayTableSize = 512;
constexpr float SprayLife = 0.5f;
// A wheel in water throws one drop per tick while its car moves faster than this
// horizontally, units per world second.
constexpr float SpraySpeed = 2.0f;

// Eye and view centre of the chase camera in world space.
struct ChaseView {
    neV3 eye;
    neV3 centre;
};

// The chase camera's direction: it starts far off and sweeps in behind the car.
struct ChaseCamera {
    float cameraAimX = 1.0f, cameraAimZ = 0.0f;     // wanted horizontal viewing direction, unit
    // Smoothed direction times the reach: its length is 1 once the opening sweep is over and
    // never less, so the eye stays 12 units behind the car while it swings round.
    float cameraDirX = -10.0f, cameraDirZ = -3.0f;
    ChaseView view;                                 // this frame's view, set by the update
};

// What the chase camera follows of a car, in world space.
struct ChaseTarget {
    neV3 position;
    neV3 velocity;      // units per world second
    neV3 forward;       // the body's +x axis, unit
    float yawRate = 0;  // turn about +y, radians per world second
};

// What the ticks since the shell last looked raised, for the sounds. The shell clears it
// (`= RaceEvents{}`) after playing them.
struct RaceEvents {
    // Knocks in the order they happened; once full, later ones of the same frame are dropped.
    Impact impacts[MaxImpacts];
    int32_t impactCount = 0;
    bool slot0Reset = false;  // slot 0 was put back on its wheels at its driver's request
};

// Everything of one race. `race = RaceState{}` ends the last race (its world and models go with
// it); startRace then fills it.
struct RaceState {
    RaceState();

    int track = 0;                  // 1..20 while a race is loaded, 0 before
    // Slots 0..entrants-1 race; the rest have no car (a time trial races slot 0 alone).
    int entrants = RaceCarCount;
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
    // The car the chase camera follows, 0..RaceCarCount-1: slot 0 in a race; a replay's
    // viewer turns it to any car. It moves no car.
    int followedCar = 0;
    SmokeParticle smokeParticles[SmokeTableSize];  // entry i starts with life i * 0.001
    SprayDrop spray[SprayTableSize];
    int32_t nextSprayDrop = 0;      // the entry the next drop takes, 0..SprayTableSize-1
    int raceMusicIndex = 0;         // the race music, chosen by the shell at the start
    // Slot 0 keeps the player's lap clock, best lap, place, speed and finish, whoever drives
    // it; the race's results are the player's. Off only for tools that race four computer
    // entrants to the end (slot 0 then counts laps as the others do, and nobody finishes).
    bool playerInSlot0 = true;
    // Who drives each slot; the shell hands slot 0 to the computer in a demo.
    Driver drivers[RaceCarCount] = {Driver::Commands, Driver::Computer, Driver::Computer,
                                    Driver::Computer};
    int64_t tickCount = 0;          // ticks stepped since the start
    RaceEvents events;              // since the shell last drained them
};

// ---- Where things stand, for the pictures ----

// What a frame draws of a car: its body's place and its wheels.
struct CarPose {
    bool present = false;            // the slot has a body
    neT3 body;                       // world transform of the body
    float steer = 0;                 // front wheels, radians
    float wheelSpin = 0;             // degrees
    float wheelDrop[WheelCount] = {};
};
// The moving things of a race at one instant: the cars, the crates and the chase camera. A
// frame draws the pose between the last two ticks (blendPoses), so motion is smooth whatever
// the display's rate.
struct RacePose {
    CarPose cars[RaceCarCount];
    bool cratePresent[MaxPlacedObjects] = {};
    neT3 crates[MaxPlacedObjects];
    ChaseView view;  // eye and centre of the chase camera
    neV3 eye;        // the listener's and the scenery's eye (RaceCarry::cameraPosition)
};
CarPose carPose(const CarSlot& car);
RacePose racePose(const RaceState& race, const RaceCarry& carry);
// The pose `t` of the way from `from` to `to` (0..1): places and angles in a straight line,
// rotations blended and made orthonormal again, the wheels' roll the short way round. A thing
// present in only one of them is taken from `to`.
RacePose blendPoses(const RacePose& from, const RacePose& to, float t);
// The same for one car: `to` when either is not present.
CarPose blendCarPoses(const CarPose& from, const CarPose& to, float t);

// Loads track 1..20 into a fresh `race` and starts it: tables, models, world with the player
// in catalogue car `playerCar` and the computer's cars in slots 1..entrants-1 (1..RaceCarCount
// entrants), three laps, countdown armed. The race before it is closed first. A refused track
// leaves `race` empty and says why.
TrackError startRace(RaceState& race, RaceCarry& carry, int track, int playerCar,
                     int entrants = RaceCarCount);
// Ends a race: each car's CarCarriedState goes to `carry`, and `race` is left empty (no world,
// no models). Nothing happens to a race that never started.
void closeRace(RaceState& race, RaceCarry& carry);

// ---- A car's state at a tick boundary ----

// Everything of one car that its next ticks read: its body's motion, the race's record of it
// and what it carries between races. restoreCar(captureCar(car)) leaves the car as it was, to
// the bit, so a race restored this way and stepped with the same commands goes on as the
// captured one did (the physics engine's contact caches aside). Network clients restore the
// server's confirmed cars with it and re-simulate from there.
struct CarState {
    neV3 position;          // the body's centre of mass, world space
    neM3 rotation;          // the body's rotation
    neV3 velocity;          // units per world second
    neV3 angularVelocity;   // radians per world second, world space
    int32_t waypointIndex = 0;
    bool computerDriven = false;
    float throttle = 0;
    float steer = 0;
    int32_t lap = 1;
    int32_t checkpoint = 5;
    float progress = 0;
    bool wheelInWater[WheelCount] = {};
    CarCarriedState carried;
    int32_t resets = 0;     // RaceState::carResetCount of the car
};
// The state of slot `slot` (0..3) of a started race.
CarState captureCar(const RaceState& race, int slot);
// Puts slot `slot` of a started race into `state`; the body is woken.
void restoreCar(RaceState& race, int slot, const CarState& state);

// A loose crate's motion, for the same purpose.
struct CrateState {
    neV3 position;
    neM3 rotation;
    neV3 velocity;
    neV3 angularVelocity;
};
// Crate `index` (0..tables.trackObjectCount-1) of a started race; false for a crate the race
// does not have.
bool captureCrate(const RaceState& race, int index, CrateState& state);
bool restoreCrate(RaceState& race, int index, const CrateState& state);

// ---- Tick ----

// One tick of the race, in this order: the smoke and the spray age; unless a car has no body,
// the clocks, each car in slot order (its command — the computer driver's own for
// Driver::Computer slots, written back into `commands` — then the countdown and finish
// overrides and its progress), the front wheels, one world step, fallen cars put back, smoke
// from the knocks and spray from the wheels in water; then the standings, the chase camera
// behind race.followedCar and the overlays' clock. Knocks and slot 0's
// resets are added to race.events.
// Returns true on the tick the results overlay ends: the race is over.
bool stepRace(RaceState& race, RaceCarry& carry, DriverCommand (&commands)[RaceCarCount]);

// The steps of a tick, each usable on its own; `tick` is the step in hundredths of a second
// (1 in a race).
// The computer driver of `car` for one step: steers toward its waypoint, backs out when slow
// for 4 s, asks for a reset when stuck for 1.5 s. Advances its waypoint and timers.
DriverCommand computerCommand(const RaceState& race, CarSlot& car, float tick);
// The waypoint a computer-driven car steers for in this step (its waypointIndex, brought into
// range first); the car's target moves on to the next one once the car is within 15 units of
// it. -1 on a track without waypoints.
int followWaypoint(const RaceState& race, CarSlot& car);
// One car's command for one step: reset, pedals (or throttle) and steering, then the countdown
// and finish overrides, the wheels' roll and the progress step (the player's in slot 0).
void applyCommand(RaceState& race, CarSlot& car, const DriverCommand& command, float tick);
// Puts a car that moves slower than 0.2 back on its wheels, 3 units higher. True when it did.
bool resetCar(RaceState& race, CarSlot& car);
// Checkpoints and laps of one car at `position`. The player's variant also keeps the lap
// clocks, the place and the finish; once the player has finished it changes nothing.
void updateProgress(RaceState& race, CarSlot& car, const neV3& position, bool player);
// A car that has fallen this far below the lowest waypoint has left the ground for good.
constexpr float LostBelowRoad = 50.0f;
// Puts a car that has fallen below the ground back on the road, 3 units above its last
// waypoint (the one a computer driver last reached, the nearest one for a player), facing the
// next, at rest. True when it did.
bool recoverFallenCar(RaceState& race, CarSlot& car);
// World-space rolling direction of a car's steered front wheels.
neV3 frontWheelDirectionOf(const CarSlot& car);
// Puts the forest's faces in order, farthest first from `eye`, for drawing.
void sortForest(RaceState& race, const neV3& eye);
// Smoke from the knocks the last world step recorded within 80 units of `eye`.
void spawnSmoke(RaceState& race, const neV3& eye);
// Fades and moves the live puffs by one step of `tick`.
void ageSmoke(RaceState& race, float tick);
// One drop from each wheel in water (CarRaceState::wheelInWater) of every car moving faster
// than SpraySpeed, thrown up and out from under the wheel; the same race throws the same drops.
void spawnSpray(RaceState& race);
// Moves the live drops and pulls them down by one step of `tick`; a drop that falls back into
// the water or runs out of life ends.
void ageSpray(RaceState& race, float tick);
// Orders cars 0..3 by descending progress; equal progress keeps the lower slot ahead.
void sortStandings(const float progress[RaceCarCount], StandingEntry out[RaceCarCount]);
// The same over the race's four cars, into race.standings.
void sortStandings(RaceState& race);
// The camera step behind `car`: aim along its motion while it moves forward faster than
// 1 unit/s, else along its heading unless it spins; the direction turns toward the aim by
// angle, its reach eases toward 1 and the height toward 5 above the car, all by `tick`; then
// the view and carry.cameraPosition.
ChaseView stepChaseCamera(ChaseCamera& camera, RaceCarry& carry, const ChaseTarget& car,
                          float tick);
// The chase camera's view of a car body.
ChaseTarget chaseTargetOf(const neRigidBody& body);
// The countdown (releases the cars after CountdownSeconds) and the results (OverlaySeconds);
// true when the results are over.
bool advanceOverlays(RaceState& race, float tick);
// Whether the countdown or the results overlay shows in this state of the race.
bool countdownShowing(const RaceState& race);

// ---- Clocks ----

// Comparable value: minutes * 10000 + seconds * 100 + hundredths.
float clockValue(const RaceClock& clock);
// The ticks the clock has counted (hundredths rounded): minutes * 6000 + seconds * 100 +
// hundredths.
int32_t clockTicks(const RaceClock& clock);
// Adds `hundredths`; on reaching 100 the hundredths restart at 0 (the excess is dropped)
// and a second is carried, 60 seconds carry a minute.
void advanceClock(RaceClock& clock, float hundredths);

// Signed angle in the ground plane from direction `from` to direction `to`, radians in
// -3.14159..3.14159; 0 when either has zero length.
float headingDifference(const neV3& from, const neV3& to);
