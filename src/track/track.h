// Track: the waypoint and object tables of a track and its ground and forest models. Track files live in base/maps/<n>/ for
// n = 1..20 (names in common/content_names.h). Nothing here keeps state of its own: a race
// holds one TrackTables and one TrackModels for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/model.h"
#include "common/content_names.h"

constexpr int FirstTrack = names::FirstTrack;
constexpr int LastTrack = names::LastTrack;

// ---- Track tables ----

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

// One loose box. type 0, 1, 2 selects the crate model that draws it; other types are
// simulated but not drawn.
struct TrackObject {
    int32_t type = 0;
    float x = 0, y = 0, z = 0;  // initial centre, world units
};

// A track needs waypoints 0, 5 and 10 for its finish line and checkpoints.
constexpr int MinWaypoints = 11;

struct TrackTables {
    Waypoint waypoints[MaxWaypoints];
    int32_t waypointCount = 0;      // 0..MaxWaypoints valid entries
    TrackObject trackObjects[MaxTrackObjects];
    int32_t trackObjectCount = 0;   // 0..MaxPlacedObjects valid entries
};

// Fill the tables from the bytes of level.ai and objects.dat: a count of little-endian int32,
// then records of four int32 (waypoint x, y, z, w; object type, x, y, z). Every value past the
// end of the data reads -1. Never writes past a table: a negative count (also empty data)
// gives no entries, a count above the table keeps the first MaxWaypoints / MaxPlacedObjects.
void readWaypoints(TrackTables& tables, const uint8_t* data, size_t size);
void readTrackObjects(TrackTables& tables, const uint8_t* data, size_t size);
// The same from base/maps/<track>/; a missing file or a track outside 1..20 gives no entries.
// Each returns whether the file holds what a race needs (waypointFileSound, objectFileSound);
// a missing objects.dat is sound (a track without crates), a missing level.ai is not.
bool loadWaypoints(TrackTables& tables, int track);
bool loadTrackObjects(TrackTables& tables, int track);

// Every position of a track lies inside the sky box: |x|, |z| < SkyBoxReach, |y| < SkyBoxTop
// (world units); NaN and infinities lie outside.
constexpr float SkyBoxReach = 1200.0f;
constexpr float SkyBoxTop = 240.0f;
bool insideSkyBox(float x, float y, float z);
// level.ai: a count of MinWaypoints..MaxWaypoints whose records are all in the data, each
// inside the sky box. objects.dat: a count of 0..MaxTrackObjects whose records are all in the
// data, each inside the sky box. Bytes after the last record are allowed.
bool waypointFileSound(const uint8_t* data, size_t size);
bool objectFileSound(const uint8_t* data, size_t size);
// Whether a car can lap the waypoints over this ground: every waypoint has ground under it
// within WaypointReachAbove (a computer driver must come within 15 units of each), and the
// finish line and the two checkpoints (0, 5, 10) stand more than CheckpointSpacing apart, so
// that reaching one is never reaching the next.
constexpr float WaypointReachAbove = 12.0f;
constexpr float CheckpointSpacing = 50.0f;
bool waypointsLappable(const TrackTables& tables, const Ms3dModel& ground);
// Whether a ground model can carry a race: some triangles, every vertex inside the sky box.
bool groundSound(const Ms3dModel& ground);

// ---- Track models ----

struct TrackModels {
    // Ground and road: drawn, and the physics terrain.
    std::unique_ptr<Ms3dModel> ground;
    // Tree pictures, flattened with buildFaces; each mesh's material is followed by its mask
    // (drawn masked).
    std::unique_ptr<Ms3dModel> forest;
};

// Why a track cannot be raced.
enum class TrackError {
    None,
    NoSuchTrack,    // the number is outside 1..20
    BadWaypoints,   // level.ai is missing or damaged, or its loop cannot be lapped
    BadObjects,     // objects.dat is damaged
    NoGround,       // the ground model is missing or damaged
};

// Loads the tables and both models of track 1..20. A refused track leaves `models` empty. A
// missing or oversized forest just leaves the track without trees.
TrackError loadTrack(int track, TrackTables& tables, TrackModels& models);
// The message for a track that cannot be raced, naming the file at fault.
std::string trackErrorText(int track, TrackError error);
// "base/maps/<track>/<file>".
std::string trackFile(int track, const char* file);
