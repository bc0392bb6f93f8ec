// The track baker: builds a track's ground, road, forest, waypoints and crates from a layout.
// World axes: +y up, the start grid at x = 0, z = -204 .. -190.5 facing +x.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lighting.h"
#include "ms3d_writer.h"

namespace trackgen {

struct V2 {
    double x = 0, z = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.z + b.z}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.z - b.z}; }
inline V2 operator*(V2 a, double s) { return {a.x * s, a.z * s}; }
double length(V2 a);

enum class Theme { GreenHills, DesertCanyon, AlpinePines, CoastRoad, AutumnForest };

// Where the grid stands: cars at z = -204, -199.5, -195, -190.5, all at x = 0.
constexpr double GridZ = -197.25;
// Road surface height on the grid: the cars are placed at y = 2.7 and settle about 1.8 lower.
constexpr double GridRoadY = 0.9;
// The finish line across the start straight; waypoint 0 stands on it.
constexpr double FinishLineX = 30;

struct Layout {
    std::string name;
    Theme theme = Theme::GreenHills;
    // Closed loop of control points; the spline through them passes (0, GridZ) heading +x.
    std::vector<V2> controls;
    double halfWidth = 12;       // road half width
    double hillAmplitude = 10;   // largest swing of the road height away from the grid
    double hillBias = 0;         // 1 keeps the road at or above the grid's height
    double landscapeScale = 1;   // scales the theme's landscape heights
    // A stretch of the lap (fractions from the grid) between walls rising this high.
    double canyonFrom = 0, canyonTo = 0, canyonHeight = 0;
    uint64_t seed = 1;
};

// Tracks 1..20.
Layout trackLayout(int track);

struct RoadSample {
    V2 p;              // centre line point
    V2 dir;            // unit direction of travel
    V2 left;           // unit vector to the driver's left
    double s = 0;      // distance along the lap from the grid
    double y = 0;      // road surface height
    double curvature = 0;  // 1 / radius, positive turning right (toward +z heading +x)
    bool kerb = false;
    bool wall[2] = {false, false};  // barrier on the left (0) / right (1) edge
};

// The ground inside the ring of hills: heights on a square lattice `Cell` apart over
// [-Inner, Inner] in x and z. Beyond it, out to WorldHalf, lies the ring (see buildRing).
constexpr double Cell = 24;
constexpr double Inner = 864;
constexpr double WorldHalf = 1190;  // the ground reaches this far from the origin in x and z

// The ground's three layers, in the order they blend into one another: a layer only ever
// meets its neighbours in this order (0-1, 1-2), so every mix of corners has one picture.
constexpr int GroundLayers = 3;

struct Terrain {
    std::vector<double> xs, zs;  // lattice lines, increasing, from -Inner to Inner
    std::vector<double> h;       // zs.size() rows of xs.size() heights
    std::vector<uint8_t> layer;  // ground layer 0..2 of each lattice point, same order as h
    std::vector<double> fromRoad;  // distance of each lattice point from the road's centre line
    // Per cell: true when the cell is split along the (x0,z0)-(x1,z1) diagonal.
    std::vector<uint8_t> mainDiagonal;
    double& at(size_t ix, size_t iz) { return h[iz * xs.size() + ix]; }
    double at(size_t ix, size_t iz) const { return h[iz * xs.size() + ix]; }
    int layerAt(size_t ix, size_t iz) const { return layer[iz * xs.size() + ix]; }
    // Height of the triangulated lattice at (x, z), clamped to the lattice.
    double heightAt(double x, double z) const;
};

// The theme's landscape without the road: rolling ground, dunes and mesas, mountains, the
// coast's sea. Shared by the lattice and the ring so that they meet without a step.
class Landscape {
public:
    Landscape(const Layout& layout, const std::vector<RoadSample>& road);
    double height(double x, double z) const;
    Theme theme() const { return theme_; }

private:
    Theme theme_;
    double scale_;
    uint64_t seed_;
    double coastZ_;
};

// A picture for a model's material: `rgb` holds width x height pixels, top row first. The
// top row is where a triangle's t = 0 lies.
struct Picture {
    std::string file;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

struct Tree {
    double x, y, z;   // base
    double height;
    int species;
};

struct BakedTrack {
    int number = 0;
    Layout layout;
    std::vector<RoadSample> road;
    double lapLength = 0;
    Terrain terrain;
    double waterLevel = -1e9;  // no water below this
    double highestRoad = 0;    // highest road surface
    // Pictures only this track uses (the ring's), named as the map's materials name them.
    std::vector<Picture> pictures;
    std::vector<Tree> trees;
    writers::Ms3dFile map;
    writers::Ms3dFile forest;
    std::vector<std::array<int32_t, 4>> waypoints;  // x, y, z, w
    std::vector<std::array<int32_t, 4>> objects;    // type, x, y, z
};

// Builds everything of track 1..20 except pictures. Model materials name their pictures as
// base/maps/<n>/<file>.
BakedTrack bakeTrack(int number);

// Pieces of bakeTrack, in the order it runs them.
std::vector<RoadSample> buildRoad(const Layout& layout, double& lapLength);
Terrain buildTerrain(const Layout& layout, const std::vector<RoadSample>& road, double lapLength,
                     double& waterLevel);
void buildMap(BakedTrack& track);
void placeTrees(BakedTrack& track);
void buildForest(BakedTrack& track);
void placeWaypoints(BakedTrack& track);
void placeCrates(BakedTrack& track);

// The unit normal of the lattice at a lattice point (central differences).
V3 latticeNormal(const Terrain& t, size_t ix, size_t iz);

// The ground layer of a point at height y whose normal has vertical component `up`,
// `road` from the road's centre line.
int groundLayer(const Layout& layout, double waterLevel, double x, double y, double z, double up, double road);
// The layer that is bare rock, drawn as a cliff where it is steep.
int rockLayer(Theme theme);
// The layer of the ground beside the road.
int roadsideLayer(Theme theme);

// Distance from p to the nearest centre line segment; `nearest` gets that segment's first sample.
double distanceToRoad(const std::vector<RoadSample>& road, V2 p, size_t* nearest = nullptr);

// A file of little-endian int32: the record count, then the records.
std::vector<uint8_t> encodeRecords(const std::vector<std::array<int32_t, 4>>& records);

// Pictures of a theme, named as the models name them (without the folder).
std::vector<Picture> themePictures(Theme theme);

// The track-select picture (564 x 380): a lit overhead view of the track, coloured from the
// theme's pictures.
Picture trackPreview(const BakedTrack& track, const std::vector<Picture>& themePictures);

}  // namespace trackgen
