// Track: the waypoint and object tables of the loaded track, its ground and forest models,
// track loading, and the scenery drawn around the cars (sky box, forest, smoke puffs).
// Track files live in base/maps/<n>/ for n = 1..20: "level.ai", "objects.dat", "map.ms3d",
// "forest.ms3d".
#pragma once

#include <cstddef>
#include <cstdint>

#include "physics/engine/ne_math.h"

class Ms3dModel;
class neRigidBody;

constexpr int FirstTrack = 1;
constexpr int LastTrack = 20;

// ---- Track tables: overwritten by every track load, kept until the next one ----

constexpr int MaxWaypoints = 50;
constexpr int MaxTrackObjects = 50;
// The physics world of a race has room for this many boxes; the object reader keeps no more.
constexpr int MaxPlacedObjects = 12;
static_assert(MaxPlacedObjects <= MaxTrackObjects, "placed objects must fit the table");

// One point of the driving line. Waypoint 0 is the start and finish line, 5 and 10 are the
// checkpoints; computer drivers drive them in index order and wrap from the last to 0.
struct Waypoint {
    float x = 0, y = 0, z = 0;  // world units
    float w = 0;                // stored in the file, unused by the game
};

// One loose box. type 0, 1, 2 selects the box model that draws it; other types are
// simulated but not drawn.
struct TrackObject {
    int32_t type = 0;
    float x = 0, y = 0, z = 0;      // initial centre, world units
    neRigidBody* body = nullptr;    // set by the physics world (createBoxBody)
};

// A track needs waypoints 0, 5 and 10 for its finish line and checkpoints.
constexpr int MinWaypoints = 11;

extern Waypoint waypoints[MaxWaypoints];
extern int32_t waypointCount;          // 0..MaxWaypoints valid entries
extern TrackObject trackObjects[MaxTrackObjects];
extern int32_t trackObjectCount;       // 0..MaxPlacedObjects valid entries

// Fill the tables from base/maps/<track>/level.ai and objects.dat: a count of little-endian
// int32, then records of four int32 (waypoint x, y, z, w; object type, x, y, z). Every value
// past the end of the file reads -1. Never writes past a table: a negative count (also a
// missing or empty file, or a track outside 1..20) gives no entries, a count above the table
// keeps the first MaxWaypoints / MaxPlacedObjects records.
void loadWaypoints(int track);
void loadTrackObjects(int track);
// The same from bytes already in memory.
void readWaypoints(const uint8_t* data, size_t size);
void readTrackObjects(const uint8_t* data, size_t size);

// ---- Track models: exist from loadTrack to releaseTrack (called by endRace) ----

// Ground and road, drawn with Ms3dModel::draw and used as the physics terrain.
extern Ms3dModel* trackModel;
// Tree pictures, flattened with buildFaces; each mesh's material is followed by its mask.
extern Ms3dModel* forestModel;

// Loads track 1..20 and starts a race on it: track files, models, physics world, menu music
// stopped, race music chosen, race start. Returns false, with nothing left loaded, for a track
// that cannot be raced (number out of range, fewer than MinWaypoints waypoints, no ground).
bool loadTrack(int track);
// Deletes both track models (safe when none are loaded).
void releaseTrack();

// ---- Scenery drawing (race frames; a GL context must be current) ----

// Five textured quads (texture slots 1..5), open below, at fixed world coordinates:
// x from cx - width/2, y from cy (the bottom) to cy + height, z from cz - length/2.
void drawSkyBox(float cx, float cy, float cz, float width, float height, float length);
// Sorts the forest's faces farthest first from cameraPosition and draws them masked.
void drawForest();
// Draws the live smoke puffs additively and advances them by frameTimeFactor.
void drawSmoke();
// One camera-facing textured diamond around point p, seen from eye.
void drawBillboard(float eyeX, float eyeY, float eyeZ, float px, float py, float pz);

// ---- Smoke puffs (program lifetime; carried over from one race to the next) ----

// Spawned by hard knocks (the vehicle controller), drawn and faded by drawSmoke.
// An entry is free when life <= 0.
struct SmokeParticle {
    neV3 corner[4];  // the four wheel contact points at the knock; only corner[0] moves
    neV3 velocity;   // the car's linear velocity at the knock
    float life = 0;  // 0.2 when spawned, falls 0.005 per tick
};
constexpr int SmokeTableSize = 1000;
// Only the first entries are ever spawned into or drawn.
constexpr int SmokeActiveCount = 100;
static_assert(SmokeActiveCount <= SmokeTableSize, "active puffs must fit the table");
extern SmokeParticle smokeParticles[SmokeTableSize];
// The loading sequence's reset: entry i gets life i * 0.001, every other field zero.
void resetSmokeParticles();

// ---- Race music (chosen by loadTrack) ----

// Index 0..5 of the race music stream to play.
extern int32_t raceMusicIndex;
