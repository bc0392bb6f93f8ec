// The rules every baked track must meet: the world's bounds, the start grid, the waypoint
// and crate tables, model sizes, a rim that keeps cars in but stays a far skyline, and the
// forest's picture/mask material pairs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ms3d_writer.h"

namespace trackgen {

// Budgets: the map is drawn every frame and is the physics terrain; the forest is sorted
// every frame (n^2 / 2 comparisons) and its face list holds 5000 faces.
constexpr size_t MapTriangleBudget = 24000;
constexpr size_t ForestTriangleLimit = 5000;

struct Surface {
    double y = 0;
    double up = 1;          // vertical component of the unit face normal
    std::string group;      // name of the group the face belongs to
};

// The highest face of `model` straight below (x, z), if any.
std::optional<Surface> surfaceBelow(const writers::Ms3dFile& model, double x, double z);

// Every rule the track breaks, one line each; empty when the track is good.
std::vector<std::string> checkTrack(const writers::Ms3dFile& map, const writers::Ms3dFile& forest,
                                    const std::vector<std::array<int32_t, 4>>& waypoints,
                                    const std::vector<std::array<int32_t, 4>>& objects);

struct BakedTrack;

// One lap by a computer driver on a simple model of the car (no sliding, no bumps).
struct LapDrive {
    bool completed = false;
    double seconds = 0;    // real seconds (the world runs 2.8 times faster)
    double topSpeed = 0;   // units per world second
    double offRoad = 0;    // farthest distance beyond the road's edge
};
LapDrive driveLap(const BakedTrack& track);

}  // namespace trackgen
