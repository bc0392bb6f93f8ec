// The ground: a height field over the world square, flattened under the road, blended into
// the theme's landscape, and raised into a rim of cliffs at the edge of the world.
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

// Where the sea begins on the coast: a wavy line just beyond the road's far +z side.
struct Coast {
    double z = 0;
};

double landscape(Theme theme, const ValueNoise& n, const Coast& coast, double x, double z) {
    switch (theme) {
        case Theme::GreenHills:
            return 48 * n.fbm(x / 460, z / 460, 4) + 6;
        case Theme::DesertCanyon: {
            double dunes = 5 * n.fbm(x / 130, z / 130, 3);
            double m = n.fbm(x / 360 + 11, z / 360 + 7, 3);
            double mesa = smoothstep(-0.16, -0.08, m) * (34 + 8 * n.fbm(x / 90, z / 90, 2)) +
                          smoothstep(0.1, 0.16, m) * 26;
            return dunes + mesa - 2;
        }
        case Theme::AlpinePines: {
            double base = 70 * n.fbm(x / 520, z / 520, 5);
            double ridge = 1 - std::fabs(n.fbm(x / 300 + 3, z / 300 + 5, 3)) * 2;
            return 25 + base + 45 * std::max(0.0, ridge);
        }
        case Theme::CoastRoad: {
            double shore = coast.z + 50 * n.fbm(x / 500 + 9, 0.5, 3);
            double land = 26 * n.fbm(x / 380, z / 380, 4) + 24;
            double seaward = smoothstep(shore - 20, shore + 50, z);
            return lerp(land, -28, seaward);
        }
        case Theme::AutumnForest:
            return 34 * n.fbm(x / 360, z / 360, 4) + 7;
    }
    return 0;
}

// Grid lines from -WorldHalf to WorldHalf: `cell` apart over [lo, hi], widening beyond.
std::vector<double> gridLines(double lo, double hi, double cell) {
    lo = std::max(lo, -WorldHalf + cell);
    hi = std::min(hi, WorldHalf - cell);
    int count = static_cast<int>(std::ceil((hi - lo) / cell));
    hi = lo + count * cell;
    std::vector<double> lines;
    for (int i = 0; i <= count; ++i) lines.push_back(lo + i * cell);
    double step = cell;
    while (lines.back() < WorldHalf) {
        step = std::min(step * 1.4, 150.0);
        lines.push_back(std::min(lines.back() + step, WorldHalf));
        if (WorldHalf - lines.back() < step * 0.5) lines.back() = WorldHalf;
    }
    step = cell;
    std::vector<double> low;
    double at = lines.front();
    while (at > -WorldHalf) {
        step = std::min(step * 1.4, 150.0);
        at = std::max(at - step, -WorldHalf);
        if (at + WorldHalf < step * 0.5) at = -WorldHalf;
        low.push_back(at);
    }
    std::reverse(low.begin(), low.end());
    low.insert(low.end(), lines.begin(), lines.end());
    return low;
}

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
    Coast coast;
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const RoadSample& r : road) {
        minX = std::min(minX, r.p.x), maxX = std::max(maxX, r.p.x);
        minZ = std::min(minZ, r.p.z), maxZ = std::max(maxZ, r.p.z);
    }
    coast.z = maxZ + 20;

    Terrain t;
    const double cell = 24;
    t.xs = gridLines(minX - 240, maxX + 240, cell);
    t.zs = gridLines(minZ - 240, maxZ + 240, cell);
    t.h.assign(t.xs.size() * t.zs.size(), 0);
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
            double land = layout.landscapeScale * landscape(layout.theme, noise, coast, x, z);
            // Open, gently sloping ground around the grid.
            double fromGrid = length(V2{x, z} - V2{0, GridZ});
            land = lerp(roadY, land, 0.3 + 0.7 * smoothstep(110, 330, fromGrid));
            // Walls on both sides of the road through the layout's canyon stretch.
            double fromStart = along - layout.canyonFrom * lap, toEnd = layout.canyonTo * lap - along;
            double walls = smoothstep(0, 90, std::min(fromStart, toEnd));
            if (walls > 0 && layout.canyonHeight > 0)
                land = std::max(land, roadY + walls * layout.canyonHeight * (0.8 + 0.3 * noise.fbm(x / 60, z / 60, 2)));
            double h = lerp(roadY, land, smoothstep(flat, flat + style.blend, d));
            // Away from the sea the ground never falls away steeply from the road, so a car
            // that leaves it can always drive back.
            if (layout.theme != Theme::CoastRoad) h = std::max(h, roadY - 0.3 * std::max(0.0, d - flat));
            // The rim: cliffs that keep everything inside the world.
            double edge = WorldHalf - std::max(std::fabs(x), std::fabs(z));
            double rimTop = 150 + 40 * noise.fbm(x / 200 + 40, z / 200 + 40, 3);
            h = lerp(h, std::max(h, rimTop), smoothstep(150, 50, edge));
            t.at(ix, iz) = std::clamp(h, -60.0, 210.0);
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
    return t;
}

}  // namespace trackgen
