/*
 * Checks a baked track's map and forest models, its waypoint table and its crate table against
 * fixed rules, and gathers one readable line for each rule broken. Most checks probe the map with
 * surfaceBelow, which scans every triangle for the highest face above a point, so each probe costs
 * one pass over the map. checkTrack runs the checks in a fixed order and all of them append to one
 * shared list. checkBounds and checkSkyline stop at their first offending vertex, and
 * checkWaypoints stops at once when the count is out of range.
 */
#include "track_check.h"

#include <algorithm>
#include <cmath>

namespace trackgen {

namespace {

constexpr double SkyHalf = 1200;   // |x|, |z| of everything in the world stay below this
constexpr double SkyHeight = 240;  // |y| likewise
constexpr double EdgeRange = 1080;      // |x| or |z| beyond this is the range along the edge
constexpr double SkylineDegrees = 16;

// Formats a point to one decimal: at("no ground", 115, -230) gives "no ground at (115.0, -230.0)".
// Longer text is cut to fit the 128-byte buffer.
std::string at(const char* what, double x, double z) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s at (%.1f, %.1f)", what, x, z);
    return buf;
}

// Only the first vertex at or beyond the limits is reported, so a model with many stray vertices
// still yields a single line.
void checkBounds(const writers::Ms3dFile& model, const char* name, std::vector<std::string>& problems) {
    for (const auto& v : model.vertices) {
        if (std::fabs(v.x) >= SkyHalf || std::fabs(v.z) >= SkyHalf || std::fabs(v.y) >= SkyHeight) {
            problems.push_back(std::string(name) + ": " + at("vertex outside the sky box", v.x, v.z));
            return;
        }
    }
}

void checkGrid(const writers::Ms3dFile& map, std::vector<std::string>& problems) {
    // Each car's four wheels (x 2.7 / -2.1, z +-1.35 from the body) on level road whose
    // surface lies about 1.8 below the cars' start height of 2.7.
    for (double z : {-204.0, -199.5, -195.0, -190.5})
        for (double wx : {2.7, -2.1})
            for (double wz : {1.35, -1.35}) {
                auto s = surfaceBelow(map, wx, z + wz);
                // A wheel passes only on a face of the group named "road", within 0.3 of height
                // 0.9, with up at least 0.995 (a slope under about 5.7 degrees).
                if (!s || s->group != "road" || std::fabs(s->y - 0.9) > 0.3 || s->up < 0.995)
                    problems.push_back(at("start grid wheel not on level road at y 0.9", wx, z + wz));
            }
    // Probes a 14 by 6 set of points (x from -12 to 40 in steps of 4, z from -206 to -188.5 in
    // steps of 3.5). Any group passes here; only the height is checked.
    for (double x = -12; x <= 40; x += 4)
        for (double z = -206; z <= -188.5; z += 3.5) {
            auto s = surfaceBelow(map, x, z);
            if (!s || std::fabs(s->y - 0.9) > 0.3)
                problems.push_back(at("start area not level", x, z));
        }
}

void checkWaypoints(const writers::Ms3dFile& map, const std::vector<std::array<int32_t, 4>>& w,
                    std::vector<std::string>& problems) {
    if (w.size() < 11 || w.size() > 50) {
        problems.push_back("waypoint count " + std::to_string(w.size()) + " outside 11..50");
        return;
    }
    // Records are read as x, y, z: index 0 is x, 1 is y, 2 is z. Waypoint 0 needs x in 5..60 and z
    // within 6 of -197.25.
    if (w[0][0] < 5 || w[0][0] > 60 || std::fabs(w[0][2] + 197.25) > 6)
        problems.push_back(at("waypoint 0 not just ahead of the grid", w[0][0], w[0][2]));
    for (size_t i = 0; i < w.size(); ++i) {
        const auto& a = w[i];
        const auto& b = w[(i + 1) % w.size()];
        const auto& c = w[(i + 2) % w.size()];
        auto s = surfaceBelow(map, a[0], a[2]);
        // A waypoint's y is expected about 1.8 above the surface, where a car's body rides, with
        // 1.5 of slack either way.
        if (!s || (s->group != "road" && s->group != "finish") || std::fabs(a[1] - (s->y + 1.8)) > 1.5)
            problems.push_back(at(("waypoint " + std::to_string(i) + " not on the road").c_str(), a[0], a[2]));
        // Spacing is measured in 3D, height included, and the last waypoint is paired with the
        // first.
        double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
        double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < 30 || d > 90)
            problems.push_back("waypoints " + std::to_string(i) + " and next are " + std::to_string(d) + " apart");
        // A computer driver crawls through any turn; one sharper than this it may not make
        // before it runs past the waypoint.
        double h0 = std::atan2(b[2] - a[2], b[0] - a[0]), h1 = std::atan2(c[2] - b[2], c[0] - b[0]);
        // remainder folds the heading change into [-pi, pi]: headings 3.0 and -3.0 give a turn of
        // about 0.28 rad, not 6.0. The limit of 1.2 rad is about 69 degrees.
        double turn = std::fabs(std::remainder(h1 - h0, 2 * M_PI));
        if (turn > 1.2)
            problems.push_back("turn of " + std::to_string(turn) + " rad at waypoint " + std::to_string((i + 1) % w.size()));
    }
}

void checkObjects(const writers::Ms3dFile& map, const std::vector<std::array<int32_t, 4>>& objects,
                  std::vector<std::string>& problems) {
    if (objects.size() > 12) problems.push_back("more than 12 crates");
    for (const auto& o : objects) {
        if (o[0] < 0 || o[0] > 2) problems.push_back("crate of undrawn type " + std::to_string(o[0]));
        auto s = surfaceBelow(map, o[1], o[3]);
        // Index 2 is the crate's height and index 3 its z. The crate must sit between 1 and 8
        // above the highest face below it.
        if (!s || o[2] - s->y < 1.0 || o[2] - s->y > 8)
            problems.push_back(at("crate not resting above the ground", o[1], o[3]));
    }
}

// The ground covers the world, and the rim stands well above the road everywhere.
void checkWorldEdge(const writers::Ms3dFile& map, const std::vector<std::array<int32_t, 4>>& w,
                    std::vector<std::string>& problems) {
    // A 21 by 21 set of probes, 115 apart, from -1150 to 1150 on both axes.
    for (double x = -1150; x <= 1150; x += 115)
        for (double z = -1150; z <= 1150; z += 115)
            if (!surfaceBelow(map, x, z)) problems.push_back(at("no ground", x, z));
    double highest = -1e9;
    for (const auto& p : w) highest = std::max(highest, double(p[1]));
    for (double a = -1150; a <= 1150; a += 50)
        for (auto [x, z] : {std::pair{a, -1150.0}, {a, 1150.0}, {-1150.0, a}, {1150.0, a}}) {
            auto s = surfaceBelow(map, x, z);
            // The rim is measured against the highest waypoint, which rides about 1.8 above the
            // road, so it must stand 40 above that.
            if (s && s->y < highest + 40) problems.push_back(at("rim too low to keep cars in", x, z));
        }
}

// The range along the world's edge is a far skyline, not a wall: seen from any waypoint (an
// eye 3 above it) none of it rises more than SkylineDegrees.
void checkSkyline(const writers::Ms3dFile& map, const std::vector<std::array<int32_t, 4>>& w,
                  std::vector<std::string>& problems) {
    // tan 16 degrees is about 0.287, so a vertex 500 away may rise about 143 above the eye.
    const double limit = std::tan(SkylineDegrees * M_PI / 180);
    for (size_t i = 0; i < w.size(); ++i)
        for (const auto& v : map.vertices) {
            // Only vertices with the larger of |x| and |z| at 1080 or more count as range. The
            // first one that looms ends the whole check.
            if (std::max(std::fabs(v.x), std::fabs(v.z)) < EdgeRange) continue;
            double d = std::hypot(v.x - w[i][0], v.z - w[i][2]);
            if (v.y - (w[i][1] + 3.0) > limit * d) {
                problems.push_back(at(("skyline looms over waypoint " + std::to_string(i)).c_str(), v.x, v.z));
                return;
            }
        }
}

void checkForest(const writers::Ms3dFile& forest, std::vector<std::string>& problems) {
    if (forest.triangles.size() > ForestTriangleLimit)
        problems.push_back("forest has " + std::to_string(forest.triangles.size()) + " triangles");
    for (const auto& g : forest.groups) {
        // Each mesh's material is a picture, and the material after it its mask.
        if (g.materialIndex < 0 || size_t(g.materialIndex) + 1 >= forest.materials.size() ||
            g.materialIndex % 2 != 0)
            problems.push_back("forest mesh " + g.name + " without a picture/mask material pair");
    }
}

}  // namespace

// For each face it rejects points outside the face's x-z bounding box, then tests them with
// barycentric weights. The small negative tolerance keeps points on shared edges. Of the faces
// that contain the point, the highest y wins, and on a tie the earlier face stays.
std::optional<Surface> surfaceBelow(const writers::Ms3dFile& model, double x, double z) {
    std::optional<Surface> best;
    for (const auto& t : model.triangles) {
        const auto& a = model.vertices[t.vertexIndices[0]];
        const auto& b = model.vertices[t.vertexIndices[1]];
        const auto& c = model.vertices[t.vertexIndices[2]];
        if (x < std::min({a.x, b.x, c.x}) || x > std::max({a.x, b.x, c.x}) ||
            z < std::min({a.z, b.z, c.z}) || z > std::max({a.z, b.z, c.z}))
            continue;
        // Twice the face's signed area in x-z. Near zero means the face projects to a line and
        // cannot hold a point.
        double d = (double(b.z) - c.z) * (double(a.x) - c.x) + (double(c.x) - b.x) * (double(a.z) - c.z);
        if (std::fabs(d) < 1e-9) continue;  // vertical face
        double l0 = ((double(b.z) - c.z) * (x - c.x) + (double(c.x) - b.x) * (z - c.z)) / d;
        double l1 = ((double(c.z) - a.z) * (x - c.x) + (double(a.x) - c.x) * (z - c.z)) / d;
        double l2 = 1 - l0 - l1;
        const double eps = -1e-7;
        if (l0 < eps || l1 < eps || l2 < eps) continue;
        double y = l0 * a.y + l1 * b.y + l2 * c.y;
        if (best && best->y >= y) continue;
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        Surface s;
        s.y = y;
        // The absolute value makes up independent of winding. A face whose group index is out of
        // range gets an empty group name.
        s.up = std::fabs(ny) / std::sqrt(nx * nx + ny * ny + nz * nz);
        s.group = t.groupIndex < model.groups.size() ? model.groups[t.groupIndex].name : "";
        best = s;
    }
    return best;
}

std::vector<std::string> checkTrack(const writers::Ms3dFile& map, const writers::Ms3dFile& forest,
                                    const std::vector<std::array<int32_t, 4>>& waypoints,
                                    const std::vector<std::array<int32_t, 4>>& objects) {
    std::vector<std::string> problems;
    // Both counts go into one line whenever either limit is exceeded.
    if (map.vertices.size() > 65535 || map.triangles.size() > MapTriangleBudget)
        problems.push_back("map has " + std::to_string(map.vertices.size()) + " vertices and " +
                           std::to_string(map.triangles.size()) + " triangles");
    checkBounds(map, "map", problems);
    checkBounds(forest, "forest", problems);
    checkGrid(map, problems);
    checkWaypoints(map, waypoints, problems);
    checkObjects(map, objects, problems);
    checkWorldEdge(map, waypoints, problems);
    checkSkyline(map, waypoints, problems);
    checkForest(forest, problems);
    return problems;
}

}  // namespace trackgen
