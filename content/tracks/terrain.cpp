// The ground inside the ring: a height field on the lattice, flattened under the road, blended
// into the theme's landscape, with walls along the canyon stretch; and the layer (grass, rock,
// snow...) each lattice point shows.
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "track_gen.h"

namespace trackgen {

double Terrain::heightAt(double x, double z) const {
    x = std::clamp(x, xs.front(), xs.back());
    z = std::clamp(z, zs.front(), zs.back());
    size_t ix = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    size_t iz = static_cast<size_t>(std::upper_bound(zs.begin(), zs.end(), z) - zs.begin());
    ix = std::clamp<size_t>(ix, 1, xs.size() - 1) - 1;
    iz = std::clamp<size_t>(iz, 1, zs.size() - 1) - 1;
    double u = (x - xs[ix]) / (xs[ix + 1] - xs[ix]);
    double v = (z - zs[iz]) / (zs[iz + 1] - zs[iz]);
    double h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
    if (mainDiagonal[iz * (xs.size() - 1) + ix]) {
        if (u >= v) return h00 + u * (h10 - h00) + v * (h11 - h10);
        return h00 + v * (h01 - h00) + u * (h11 - h01);
    }
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

namespace {

struct Style {
    double blend;   // width over which the ground leaves the road's height for the landscape
    double water;   // water surface height, or -1e9
};

Style themeStyle(Theme theme) {
    switch (theme) {
        case Theme::GreenHills: return {70, -9};
        case Theme::DesertCanyon: return {26, -1e9};
        case Theme::AlpinePines: return {62, -1e9};
        case Theme::CoastRoad: return {45, -5};
        case Theme::AutumnForest: return {45, -8};
    }
    return {50, -1e9};
}

}  // namespace

Landscape::Landscape(const Layout& layout, const std::vector<RoadSample>& road)
    : theme_(layout.theme), scale_(layout.landscapeScale), seed_(layout.seed * 104729 + 3) {
    // The coast's sea begins on a wavy line just beyond the road's far +z side.
    double maxZ = -1e9;
    for (const RoadSample& r : road) maxZ = std::max(maxZ, r.p.z);
    coastZ_ = maxZ + 20;
}

double Landscape::height(double x, double z) const {
    const ValueNoise n(seed_);
    double h = 0;
    switch (theme_) {
        case Theme::GreenHills:
            h = 48 * n.fbm(x / 460, z / 460, 4) + 6;
            break;
        case Theme::DesertCanyon: {
            double dunes = 5 * n.fbm(x / 130, z / 130, 3);
            double m = n.fbm(x / 360 + 11, z / 360 + 7, 3);
            double mesa = smoothstep(-0.16, -0.08, m) * (34 + 8 * n.fbm(x / 90, z / 90, 2)) +
                          smoothstep(0.1, 0.16, m) * 26;
            h = dunes + mesa - 2;
            break;
        }
        case Theme::AlpinePines: {
            double base = 70 * n.fbm(x / 520, z / 520, 5);
            double ridge = 1 - std::fabs(n.fbm(x / 300 + 3, z / 300 + 5, 3)) * 2;
            h = 25 + base + 45 * std::max(0.0, ridge);
            break;
        }
        case Theme::CoastRoad: {
            double shore = coastZ_ + 50 * n.fbm(x / 500 + 9, 0.5, 3);
            double land = 26 * n.fbm(x / 380, z / 380, 4) + 24;
            double seaward = smoothstep(shore - 20, shore + 50, z);
            h = lerp(land, -28, seaward);
            break;
        }
        case Theme::AutumnForest:
            h = 34 * n.fbm(x / 360, z / 360, 4) + 7;
            break;
    }
    return scale_ * h;
}

namespace {

// Height of the road surface at the point of the centre line nearest p, its distance and
// its lap distance.
double roadHeightNear(const std::vector<RoadSample>& road, double lap, V2 p, double& distance, double& along,
                      double& curvature) {
    double best = 1e18, y = 0;
    for (size_t i = 0; i < road.size(); ++i) {
        const RoadSample& a = road[i];
        const RoadSample& b = road[(i + 1) % road.size()];
        V2 ab = b.p - a.p, ap = p - a.p;
        double len2 = ab.x * ab.x + ab.z * ab.z;
        double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.0, 1.0) : 0.0;
        double d = length(p - (a.p + ab * t));
        if (d < best) {
            best = d, y = lerp(a.y, b.y, t);
            along = lerp(a.s, i + 1 < road.size() ? b.s : lap, t);
            curvature = std::max(std::fabs(a.curvature), std::fabs(b.curvature));
        }
    }
    distance = best;
    return y;
}

}  // namespace

Terrain buildTerrain(const Layout& layout, const std::vector<RoadSample>& road, double lap, double& waterLevel) {
    const Style style = themeStyle(layout.theme);
    const ValueNoise noise(layout.seed * 104729 + 3);
    const Landscape landscape(layout, road);

    Terrain t;
    const int cells = static_cast<int>(std::lround(2 * Inner / Cell));
    for (int i = 0; i <= cells; ++i) t.xs.push_back(-Inner + i * Cell);
    t.zs = t.xs;
    t.h.assign(t.xs.size() * t.zs.size(), 0);
    t.fromRoad.assign(t.h.size(), 0);
    std::vector<double>& fromRoad = t.fromRoad;
    const double hw = layout.halfWidth;
    for (size_t iz = 0; iz < t.zs.size(); ++iz) {
        for (size_t ix = 0; ix < t.xs.size(); ++ix) {
            double x = t.xs[ix], z = t.zs[iz];
            double d, along = 0, curvature = 0;
            double roadY = roadHeightNear(road, lap, {x, z}, d, along, curvature) - 0.3;
            // Ground just below the road this far from the centre. A car put back on its
            // wheels faces +x wherever it is, and a computer driver crawling round to its
            // waypoint needs about 16 units to turn in: no slope rises within that of the
            // road's edge, and more in bends, where cars run wide.
            double flat = hw + 20 + 10 * smoothstep(1.0 / 220, 1.0 / 70, curvature);
            double land = landscape.height(x, z);
            // Open, gently sloping ground around the grid.
            double fromGrid = length(V2{x, z} - V2{0, GridZ});
            land = lerp(roadY, land, 0.3 + 0.7 * smoothstep(110, 330, fromGrid));
            // Walls on both sides of the road through the layout's canyon stretch, their foot
            // wandering in and out along the road.
            double fromStart = along - layout.canyonFrom * lap, toEnd = layout.canyonTo * lap - along;
            double walls = smoothstep(0, 90, std::min(fromStart, toEnd));
            if (walls > 0 && layout.canyonHeight > 0) {
                double rise = walls * layout.canyonHeight * (0.8 + 0.3 * noise.fbm(x / 60, z / 60, 2));
                double foot = flat + 12 * (noise.fbm(x / 50 + 31, z / 50 + 17, 2) + 0.3);
                land = std::max(land, roadY + rise * smoothstep(foot, foot + style.blend, d));
            }
            double h = lerp(roadY, land, smoothstep(flat, flat + style.blend, d));
            // Away from the sea the ground never falls away steeply from the road, so a car
            // that leaves it can always drive back.
            if (layout.theme != Theme::CoastRoad) h = std::max(h, roadY - 0.3 * std::max(0.0, d - flat));
            t.at(ix, iz) = std::clamp(h, -60.0, 210.0);
            fromRoad[iz * t.xs.size() + ix] = d;
        }
    }

    const size_t cellsX = t.xs.size() - 1;
    auto chooseDiagonals = [&] {
        t.mainDiagonal.assign(cellsX * (t.zs.size() - 1), 1);
        for (size_t iz = 0; iz + 1 < t.zs.size(); ++iz)
            for (size_t ix = 0; ix < cellsX; ++ix) {
                double a = std::fabs(t.at(ix, iz) - t.at(ix + 1, iz + 1));
                double b = std::fabs(t.at(ix + 1, iz) - t.at(ix, iz + 1));
                t.mainDiagonal[iz * cellsX + ix] = a <= b;
            }
    };
    // The split of each cell stays fixed from here on: lowering heights below keeps the
    // ground under the road for exactly this triangulation.
    chooseDiagonals();

    // Wherever the ground would show through the road or its edge strips, lower that cell.
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (size_t i = 0; i < road.size(); ++i) {
            const RoadSample& a = road[i];
            const RoadSample& b = road[(i + 1) % road.size()];
            double segment = length(b.p - a.p);
            int along = std::max(1, static_cast<int>(segment / 3));
            for (int k = 0; k <= along; ++k) {
                double f = static_cast<double>(k) / along;
                V2 c = a.p + (b.p - a.p) * f;
                V2 left = a.left + (b.left - a.left) * f;
                double y = lerp(a.y, b.y, f);
                for (double off = -hw - 3; off <= hw + 3 + 1e-9; off += 2) {
                    V2 p = c + left * off;
                    if (t.heightAt(p.x, p.z) <= y - 0.1) continue;
                    size_t ix = static_cast<size_t>(std::upper_bound(t.xs.begin(), t.xs.end(), p.x) - t.xs.begin()) - 1;
                    size_t iz = static_cast<size_t>(std::upper_bound(t.zs.begin(), t.zs.end(), p.z) - t.zs.begin()) - 1;
                    for (size_t dz = 0; dz < 2; ++dz)
                        for (size_t dx = 0; dx < 2; ++dx) {
                            double& h = t.at(ix + dx, iz + dz);
                            if (h > y - 0.3) h = y - 0.3, changed = true;
                        }
                }
            }
        }
        if (!changed) break;
    }

    // Lakes and sea stay well below the lowest stretch of road.
    waterLevel = -1e9;
    double lowestRoad = 1e9;
    for (const RoadSample& r : road) lowestRoad = std::min(lowestRoad, r.y);
    double level = std::min(style.water, lowestRoad - 3);
    if (style.water > -1e8)
        for (double h : t.h)
            if (h < level) waterLevel = level;

    t.layer.assign(t.h.size(), 0);
    for (size_t iz = 0; iz < t.zs.size(); ++iz)
        for (size_t ix = 0; ix < t.xs.size(); ++ix) {
            V3 n = latticeNormal(t, ix, iz);
            size_t i = iz * t.xs.size() + ix;
            t.layer[i] = static_cast<uint8_t>(
                groundLayer(layout, waterLevel, t.xs[ix], t.h[i], t.zs[iz], n.y, fromRoad[i]));
        }
    // Both ends of a steep cell are bare rock: a wall is rock from foot to top, and its
    // edges blend into the ground on the level cells beside it.
    const int rock = rockLayer(layout.theme);
    for (size_t iz = 0; iz + 1 < t.zs.size(); ++iz)
        for (size_t ix = 0; ix + 1 < t.xs.size(); ++ix) {
            double dx = (t.at(ix + 1, iz) + t.at(ix + 1, iz + 1) - t.at(ix, iz) - t.at(ix, iz + 1)) / (2 * Cell);
            double dz = (t.at(ix, iz + 1) + t.at(ix + 1, iz + 1) - t.at(ix, iz) - t.at(ix + 1, iz)) / (2 * Cell);
            if (1 / std::sqrt(1 + dx * dx + dz * dz) >= 0.78) continue;
            for (size_t k = 0; k < 4; ++k) {
                size_t i = (iz + k / 2) * t.xs.size() + ix + k % 2;
                if (fromRoad[i] >= layout.halfWidth + 14) t.layer[i] = static_cast<uint8_t>(rock);
            }
        }
    // A lone point of another layer than all eight around it takes theirs: a speck one cell
    // across shows as a blot, and costs four blended cells.
    std::vector<uint8_t> cleaned = t.layer;
    for (size_t iz = 1; iz + 1 < t.zs.size(); ++iz)
        for (size_t ix = 1; ix + 1 < t.xs.size(); ++ix) {
            int first = t.layerAt(ix - 1, iz - 1);
            bool same = true;
            for (size_t dz = 0; dz < 3; ++dz)
                for (size_t dx = 0; dx < 3; ++dx)
                    if (!(dx == 1 && dz == 1)) same = same && t.layerAt(ix + dx - 1, iz + dz - 1) == first;
            if (same && fromRoad[iz * t.xs.size() + ix] >= layout.halfWidth + 14) cleaned[iz * t.xs.size() + ix] = static_cast<uint8_t>(first);
        }
    t.layer = cleaned;
    return t;
}

V3 latticeNormal(const Terrain& t, size_t ix, size_t iz) {
    const size_t nx = t.xs.size(), nz = t.zs.size();
    size_t x0 = ix > 0 ? ix - 1 : ix, x1 = ix + 1 < nx ? ix + 1 : ix;
    size_t z0 = iz > 0 ? iz - 1 : iz, z1 = iz + 1 < nz ? iz + 1 : iz;
    double dx = (t.at(x1, iz) - t.at(x0, iz)) / (t.xs[x1] - t.xs[x0]);
    double dz = (t.at(ix, z1) - t.at(ix, z0)) / (t.zs[z1] - t.zs[z0]);
    return normalised({-dx, 1, -dz});
}

int rockLayer(Theme theme) {
    switch (theme) {
        case Theme::AlpinePines:
        case Theme::CoastRoad: return 1;
        default: return 2;
    }
}

int roadsideLayer(Theme theme) { return theme == Theme::CoastRoad ? 2 : 0; }

int groundLayer(const Layout& layout, double waterLevel, double x, double y, double z, double up, double road) {
    const ValueNoise patches(layout.seed * 31 + 5);
    const double patch = patches.fbm(x / 230, z / 230, 3);
    // Beside the road the ground is the theme's plain ground, whatever its slope.
    if (road < layout.halfWidth + 14) return roadsideLayer(layout.theme);
    const bool steep = up < 0.8;
    switch (layout.theme) {
        case Theme::GreenHills:  // grass, worn meadow, rock
            if (steep) return 2;
            return patch > 0.12 || up < 0.9 ? 1 : 0;
        case Theme::DesertCanyon:  // sand, red hardpan, red rock
            if (steep) return 2;
            return y > 24 || patch > 0.2 || up < 0.88 ? 1 : 0;
        case Theme::AlpinePines: {  // meadow, rock, snow
            double snowLine = 68 + 16 * patch;
            if (y > snowLine && up > 0.72) return 2;
            if (steep || (y > snowLine - 22 && patch > 0.05)) return 1;
            return 0;
        }
        case Theme::CoastRoad:  // sand, rock, grass
            if (steep) return 1;
            return y < waterLevel + 3.5 ? 0 : 2;
        case Theme::AutumnForest:  // grass, fallen leaves, rock
            if (steep) return 2;
            return patch > 0.05 || up < 0.9 ? 1 : 0;
    }
    return 0;
}

}  // namespace trackgen
