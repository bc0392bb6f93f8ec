// The track's two models: map.ms3d (road, kerbs, barriers, water, with the ground and the ring
// of ground.cpp and ring.cpp) and forest.ms3d (tree pictures on crossed vertical quads, each
// picture material followed by its mask).
#include <algorithm>
#include <cmath>

#include "common/content_names.h"
#include "ground.h"
#include "noise.h"
#include "track_check.h"

namespace trackgen {

namespace {

std::string trackFolder(int number) { return "base/maps/" + std::to_string(number) + "/"; }

// Barriers where the ground falls away toward the sea beside the road. Elsewhere the ground
// beside the road is shaped so that no barrier is needed (a car caught behind one could not
// get back).
void markWalls(BakedTrack& track) {
    if (track.layout.theme != Theme::CoastRoad) return;
    auto& road = track.road;
    const double hw = track.layout.halfWidth;
    for (int side = 0; side < 2; ++side) {
        double sign = side == 0 ? 1.0 : -1.0;
        std::vector<bool> drop(road.size());
        for (size_t i = 0; i < road.size(); ++i) {
            double lowest = 1e9;
            for (double off : {hw + 10, hw + 16, hw + 24}) {
                V2 p = road[i].p + road[i].left * (sign * off);
                lowest = std::min(lowest, track.terrain.heightAt(p.x, p.z));
            }
            drop[i] = lowest < road[i].y - 4 || lowest < track.waterLevel + 1;
        }
        // Widen each run by two samples each way so barriers start before the drop.
        const size_t n = road.size();
        for (size_t i = 0; i < n; ++i) {
            bool w = false;
            for (size_t k = 0; k < 5; ++k) w = w || drop[(i + n + k - 2) % n];
            road[i].wall[side] = w && road[i].s > 40 && road[i].s < track.lapLength - 60;
        }
    }
}

void buildRoadMesh(BakedTrack& track, MeshBuilder& mesh, int asphalt, int kerb, int verge, int roadside, int barrier) {
    const auto& road = track.road;
    const size_t n = road.size();
    const double hw = track.layout.halfWidth;
    const double lap = track.lapLength;
    // Road texture tiles are (2 hw) long, adjusted so a whole number of them fill the lap.
    const double tile = lap / std::round(lap / (2 * hw));
    struct Row {
        V2 c, left;
        double y, s, nx, ny, nz;
        bool kerb, wall[2];
    };
    std::vector<Row> rows;
    for (size_t i = 0; i <= n; ++i) {
        const RoadSample& r = road[i % n];
        const RoadSample& prev = road[(i + n - 1) % n];
        const RoadSample& next = road[(i + 1) % n];
        double prevS = i % n == 0 ? prev.s - lap : prev.s;
        double nextS = (i + 1) % n == 0 ? next.s + lap : next.s;
        double slope = (next.y - prev.y) / (nextS - prevS);
        double len = std::sqrt(slope * slope + 1);
        rows.push_back({r.p, r.left, r.y, i == n ? lap : r.s, -slope * r.dir.x / len, 1 / len,
                        -slope * r.dir.z / len, r.kerb, {r.wall[0], r.wall[1]}});
    }
    auto at = [&](const Row& r, double offset, double dy, double s, double t) {
        V2 p = r.c + r.left * offset;
        return Corner{p.x, r.y + dy, p.z, r.nx, r.ny, r.nz, s, t};
    };
    for (size_t i = 0; i < n; ++i) {
        const Row& a = rows[i];
        const Row& b = rows[i + 1];
        double ta = a.s / tile, tb = b.s / tile;
        mesh.quad(asphalt, at(a, hw, 0, 0, ta), at(b, hw, 0, 0, tb), at(b, -hw, 0, 1, tb),
                  at(a, -hw, 0, 1, ta));
        bool kerbed = a.kerb || b.kerb;
        for (int side = 0; side < 2; ++side) {
            double sign = side == 0 ? 1.0 : -1.0;
            double ka = a.s / (kerbed ? 6.0 : 8.0), kb = b.s / (kerbed ? 6.0 : 8.0);
            mesh.quad(kerbed ? kerb : verge, at(a, sign * hw, 0, 0, ka), at(b, sign * hw, 0, 0, kb),
                      at(b, sign * (hw + 2.5), 0, 1, kb), at(a, sign * (hw + 2.5), 0, 1, ka));
            // The bank down into the ground shows the ground's own picture, laid as the ground
            // lays it, so the two meet without a seam where the bank sinks into it.
            auto bank = [&](const Row& r, double offset, double dy) {
                Corner c = at(r, offset, dy, 0, 0);
                c.s = c.x / Cell, c.t = c.z / Cell;
                return c;
            };
            mesh.quad(roadside, bank(a, sign * (hw + 2.5), 0), bank(b, sign * (hw + 2.5), 0),
                      bank(b, sign * (hw + 5.5), -1.5), bank(a, sign * (hw + 5.5), -1.5));
            if (!(a.wall[side] && b.wall[side])) continue;
            // A concrete barrier: inner face, top and outer face, each with its own normals.
            double inner = sign * (hw + 2.6), outer = sign * (hw + 3.6);
            double wa = a.s / 12, wb = b.s / 12;
            auto face = [&](const Row& r, double off, double dy, double nlat, double ny, double s, double t) {
                Corner c = at(r, off, dy, s, t);
                c.nx = r.left.x * nlat, c.ny = ny, c.nz = r.left.z * nlat;
                return c;
            };
            mesh.quad(barrier, face(a, inner, -0.5, -sign, 0, 1, wa), face(b, inner, -0.5, -sign, 0, 1, wb),
                      face(b, inner, 2.9, -sign, 0, 0.15, wb), face(a, inner, 2.9, -sign, 0, 0.15, wa));
            mesh.quad(barrier, face(a, inner, 2.9, 0, 1, 0.1, wa), face(b, inner, 2.9, 0, 1, 0.1, wb),
                      face(b, outer, 2.9, 0, 1, 0, wb), face(a, outer, 2.9, 0, 1, 0, wa));
            mesh.quad(barrier, face(a, outer, 2.9, sign, 0, 0.15, wa), face(b, outer, 2.9, sign, 0, 0.15, wb),
                      face(b, outer, -4, sign, 0, 1, wb), face(a, outer, -4, sign, 0, 1, wa));
        }
    }
}

// A chequered band across the road just ahead of the grid, where waypoint 0 counts laps.
void buildFinishLine(const BakedTrack& track, MeshBuilder& mesh, int finish) {
    const double hw = track.layout.halfWidth, y = GridRoadY + 0.03;
    const double x0 = FinishLineX - 3.25, x1 = FinishLineX + 3.25;
    auto c = [&](double x, double z, double s, double t) { return Corner{x, y, z, 0, 1, 0, s, t}; };
    mesh.quad(finish, c(x0, GridZ - hw, 0, 1), c(x1, GridZ - hw, 0, 0), c(x1, GridZ + hw, 1, 0),
              c(x0, GridZ + hw, 1, 1));
}

void buildWater(BakedTrack& track, MeshBuilder& mesh, int water) {
    if (track.waterLevel < -1e8) return;
    const int cells = 4;
    const double size = 2 * WorldHalf / cells;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            double x0 = -WorldHalf + i * size, z0 = -WorldHalf + j * size;
            auto c = [&](double x, double z) {
                return Corner{x, track.waterLevel, z, 0, 1, 0, x / 60, z / 60};
            };
            mesh.quad(water, c(x0, z0), c(x0 + size, z0), c(x0 + size, z0 + size), c(x0, z0 + size));
        }
}

struct Species {
    double minHeight, maxHeight, aspect;  // aspect = width / height
};

Species speciesOf(Theme theme, int species) {
    static const Species table[5][3] = {
        {{9, 14, 0.8}, {13, 19, 0.38}, {5, 8, 0.9}},       // oak, poplar, bush
        {{6, 10, 0.62}, {6, 9, 0.9}, {2.5, 4, 1.3}},       // cactus, joshua tree, dry bush
        {{12, 20, 0.45}, {10, 17, 0.48}, {15, 22, 0.36}},  // pine, snowy pine, spruce
        {{9, 13, 1.0}, {10, 15, 0.7}, {10, 15, 0.3}},      // stone pine, palm, cypress
        {{11, 17, 0.78}, {10, 15, 0.8}, {12, 18, 0.6}},     // maple, red maple, birch
    };
    return table[static_cast<int>(theme)][species];
}

// Every forest face is drawn twice with its own blend and texture state each frame, so the
// forests stay small: a tree is eight faces.
int treeCount(Theme theme) {
    switch (theme) {
        case Theme::GreenHills: return 150;
        case Theme::DesertCanyon: return 90;
        case Theme::AlpinePines: return 190;
        case Theme::CoastRoad: return 130;
        case Theme::AutumnForest: return 250;
    }
    return 150;
}

}  // namespace

void buildMap(BakedTrack& track) {
    markWalls(track);
    track.map = writers::Ms3dFile{};
    MeshBuilder mesh(track.map, trackFolder(track.number));
    int asphalt = mesh.material("road", "road.bmp", 96);
    int kerb = mesh.material("kerb", "kerb.bmp", 128);
    int verge = mesh.material("verge", "verge.bmp", 128);
    int barrier = mesh.material("barrier", "barrier.bmp", 128);
    int water = mesh.material("water", names::WaterPictureFile, 40);
    int finish = mesh.material("finish", "finish.bmp", 96);
    const int plain = tileIndex(roadsideLayer(track.layout.theme), roadsideLayer(track.layout.theme),
                                roadsideLayer(track.layout.theme), roadsideLayer(track.layout.theme));
    int roadside = mesh.material("bank", tilePicture(plain), 128);
    buildRoadMesh(track, mesh, asphalt, kerb, verge, roadside, barrier);
    buildFinishLine(track, mesh, finish);
    std::vector<V3> outline = buildGround(track, mesh);
    buildRing(track, mesh, outline);
    buildWater(track, mesh, water);
}

void placeTrees(BakedTrack& track) {
    const Theme theme = track.layout.theme;
    const double hw = track.layout.halfWidth;
    Random rng(track.layout.seed * 6151 + 11);
    ValueNoise clusters(track.layout.seed * 977 + 1);
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const RoadSample& r : track.road) {
        minX = std::min(minX, r.p.x), maxX = std::max(maxX, r.p.x);
        minZ = std::min(minZ, r.p.z), maxZ = std::max(maxZ, r.p.z);
    }
    // Trees stand on the lattice, not in the ring (whose picture has its own woods).
    const double reach = Inner - 12;
    minX = std::max(minX - 260, -reach), maxX = std::min(maxX + 260, reach);
    minZ = std::max(minZ - 260, -reach), maxZ = std::min(maxZ + 260, reach);
    const int wanted = treeCount(theme);
    track.trees.clear();
    for (int attempt = 0; attempt < 40000 && static_cast<int>(track.trees.size()) < wanted; ++attempt) {
        // Two thirds of the candidates line the road, the rest fill the land around it.
        double x, z;
        if (rng.unit() < 0.67) {
            const RoadSample& r = track.road[static_cast<size_t>(rng.below(static_cast<int>(track.road.size())))];
            double off = (hw + 10 + 90 * rng.unit() * rng.unit()) * (rng.unit() < 0.5 ? -1 : 1);
            x = r.p.x + r.left.x * off, z = r.p.z + r.left.z * off;
        } else {
            x = rng.range(minX, maxX), z = rng.range(minZ, maxZ);
        }
        double chance = rng.unit();
        double d = distanceToRoad(track.road, {x, z});
        if (d < hw + 10) continue;
        double cluster = smoothstep(-0.15, 0.2, clusters.fbm(x / 140, z / 140, 3));
        double p = d < 320 ? 0.15 + 0.85 * cluster : 0.1 * cluster;
        if (chance > p) continue;
        double y = track.terrain.heightAt(x, z);
        double sx = track.terrain.heightAt(x + 2, z) - track.terrain.heightAt(x - 2, z);
        double sz = track.terrain.heightAt(x, z + 2) - track.terrain.heightAt(x, z - 2);
        if (std::sqrt(sx * sx + sz * sz) / 4 > 0.7) continue;
        if (y < track.waterLevel + 0.8) continue;
        bool crowded = false;
        for (const Tree& t : track.trees)
            if ((t.x - x) * (t.x - x) + (t.z - z) * (t.z - z) < 49) crowded = true;
        if (crowded) continue;
        int species = rng.below(3);
        if (theme == Theme::AlpinePines && y > 55) species = 1;
        if (theme == Theme::DesertCanyon && rng.unit() < 0.3) species = 0;
        Species sp = speciesOf(theme, species);
        track.trees.push_back({x, y - 0.4, z, rng.range(sp.minHeight, sp.maxHeight), species});
    }
    // Each tree stands on the map's ground, which merges the lattice where it is even.
    for (Tree& t : track.trees)
        if (auto ground = surfaceBelow(track.map, t.x, t.z)) t.y = ground->y - 0.4;
}

void buildForest(BakedTrack& track) {
    track.forest = writers::Ms3dFile{};
    writers::Ms3dFile& f = track.forest;
    const std::string folder = trackFolder(track.number);
    for (int species = 0; species < 3; ++species) {
        for (int mask = 0; mask < 2; ++mask) {
            writers::Ms3dMaterial m;
            m.name = "tree" + std::to_string(species) + (mask ? "mask" : "");
            m.ambient = m.diffuse = {1, 1, 1, 1};
            m.texture = folder + "tree" + std::to_string(species) + (mask ? "m" : "") + ".bmp";
            f.materials.push_back(m);
        }
        writers::Ms3dGroup g;
        g.name = "trees" + std::to_string(species);
        g.materialIndex = static_cast<int8_t>(2 * species);
        f.groups.push_back(g);
    }
    Random rng(track.layout.seed * 389 + 2);
    for (const Tree& tree : track.trees) {
        Species sp = speciesOf(track.layout.theme, tree.species);
        double half = tree.height * sp.aspect / 2;
        double turn = rng.range(0, 3.14159265358979 / 2);
        // Four wings from the trunk outward, so that the far-to-near face sort can order the
        // halves of the crossed pictures against each other.
        for (int wing = 0; wing < 4; ++wing) {
            double a = turn + wing * 3.14159265358979 / 2;
            double ex = tree.x + std::cos(a) * half, ez = tree.z + std::sin(a) * half;
            // Wings 0 and 1 show the right half of the picture, 2 and 3 the left half.
            float sEdge = wing < 2 ? 1.0f : 0.0f;
            uint16_t base = static_cast<uint16_t>(f.vertices.size());
            f.vertices.push_back({float(tree.x), float(tree.y), float(tree.z)});
            f.vertices.push_back({float(ex), float(tree.y), float(ez)});
            f.vertices.push_back({float(ex), float(tree.y + tree.height), float(ez)});
            f.vertices.push_back({float(tree.x), float(tree.y + tree.height), float(tree.z)});
            const float s[4] = {0.5f, sEdge, sEdge, 0.5f};
            const float t[4] = {1, 1, 0, 0};
            const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& tri : tris) {
                writers::Ms3dTriangle w;
                for (int k = 0; k < 3; ++k) {
                    w.vertexIndices[k] = static_cast<uint16_t>(base + tri[k]);
                    w.normals[k] = {0, 1, 0};
                    w.s[k] = s[tri[k]];
                    w.t[k] = t[tri[k]];
                }
                w.groupIndex = static_cast<uint8_t>(tree.species);
                f.groups[static_cast<size_t>(tree.species)].triangles.push_back(
                    static_cast<uint16_t>(f.triangles.size()));
                f.triangles.push_back(w);
            }
        }
    }
}

}  // namespace trackgen
