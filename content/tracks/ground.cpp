// The ground inside the ring as triangles: the lattice, merged into larger squares where the
// ground is even, of one layer and away from the road. Each lattice cell shows the picture of
// its four corners' layers (blended inside the picture), a steep bare-rock square shows the
// cliff picture, hung on the wall so that its strata run level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ground.h"
#include "noise.h"

namespace trackgen {

namespace {

// Squares are 2^k lattice cells wide, k = 0..MaxLevel; the lattice is a whole number of the
// largest.
constexpr int MaxLevel = 3;
static_assert(static_cast<int>(2 * Inner / Cell) % (1 << MaxLevel) == 0, "lattice not made of whole squares");
// A merged square may leave the lattice's ground by at most this much, more far from the road
// where the difference is a fraction of a degree (trees stand on the map's ground, not the
// lattice's).
double heightTolerance(double fromRoad) { return 1.5 + std::max(0.0, fromRoad - 60) / 80; }

class Quadtree {
public:
    explicit Quadtree(const BakedTrack& track) : track_(track), t_(track.terrain) {
        cells_ = static_cast<int>(t_.xs.size()) - 1;
        level_.assign(static_cast<size_t>(cells_ * cells_), MaxLevel);
        markNearRoad();
        for (int j = 0; j < cells_; j += 1 << MaxLevel)
            for (int i = 0; i < cells_; i += 1 << MaxLevel) refine(i, j, MaxLevel);
        balance();
    }

    int cells() const { return cells_; }
    int levelOf(int i, int j) const { return level_[static_cast<size_t>(j * cells_ + i)]; }
    // Whether cell (i, j) is the low corner of its square.
    bool isOrigin(int i, int j) const {
        int size = 1 << levelOf(i, j);
        return i % size == 0 && j % size == 0;
    }
    // Whether the square across the edge from cell (i, j) is smaller than `level`; false
    // outside the lattice.
    bool finerAt(int i, int j, int level) const {
        if (i < 0 || j < 0 || i >= cells_ || j >= cells_) return false;
        return levelOf(i, j) < level;
    }
    // Whether lattice point (i, j) is a corner of one of the squares around it.
    bool isCorner(int i, int j) const {
        for (int cj = j - 1; cj <= j; ++cj)
            for (int ci = i - 1; ci <= i; ++ci) {
                if (ci < 0 || cj < 0 || ci >= cells_ || cj >= cells_) continue;
                const int size = 1 << levelOf(ci, cj);
                const int oi = ci - ci % size, oj = cj - cj % size;
                if ((i == oi || i == oi + size) && (j == oj || j == oj + size)) return true;
            }
        return false;
    }

private:
    void markNearRoad() {
        near_.assign(static_cast<size_t>(cells_ * cells_), 0);
        const double reach = track_.layout.halfWidth + 40;
        for (const RoadSample& r : track_.road) {
            int i0 = static_cast<int>(std::floor((r.p.x - reach + Inner) / Cell));
            int i1 = static_cast<int>(std::floor((r.p.x + reach + Inner) / Cell));
            int j0 = static_cast<int>(std::floor((r.p.z - reach + Inner) / Cell));
            int j1 = static_cast<int>(std::floor((r.p.z + reach + Inner) / Cell));
            for (int j = std::max(j0, 0); j <= std::min(j1, cells_ - 1); ++j)
                for (int i = std::max(i0, 0); i <= std::min(i1, cells_ - 1); ++i)
                    near_[static_cast<size_t>(j * cells_ + i)] = 1;
        }
    }

    bool mustSplit(int i0, int j0, int level) const {
        const int size = 1 << level;
        const double h00 = t_.at(i0, j0), h10 = t_.at(i0 + size, j0), h01 = t_.at(i0, j0 + size),
                     h11 = t_.at(i0 + size, j0 + size);
        const int layer = t_.layerAt(i0, j0);
        for (int j = j0; j <= j0 + size; ++j)
            for (int i = i0; i <= i0 + size; ++i) {
                if (i < i0 + size && j < j0 + size && near_[static_cast<size_t>(j * cells_ + i)]) return true;
                if (t_.layerAt(i, j) != layer) return true;
                // Ground under the water may be coarse: it is not drawn.
                if (t_.at(i, j) < track_.waterLevel - 1.5) continue;
                double u = double(i - i0) / size, v = double(j - j0) / size;
                double plane = lerp(lerp(h00, h10, u), lerp(h01, h11, u), v);
                if (std::fabs(t_.at(i, j) - plane) > heightTolerance(t_.fromRoad[static_cast<size_t>(j) * t_.xs.size() + static_cast<size_t>(i)]))
                    return true;
            }
        return false;
    }

    void setLevel(int i0, int j0, int level) {
        const int size = 1 << level;
        for (int j = j0; j < j0 + size; ++j)
            for (int i = i0; i < i0 + size; ++i) level_[static_cast<size_t>(j * cells_ + i)] = static_cast<uint8_t>(level);
    }

    void refine(int i0, int j0, int level) {
        if (level > 0 && mustSplit(i0, j0, level)) {
            const int half = 1 << (level - 1);
            for (int dj = 0; dj < 2; ++dj)
                for (int di = 0; di < 2; ++di) refine(i0 + di * half, j0 + dj * half, level - 1);
            return;
        }
        setLevel(i0, j0, level);
    }

    // Neighbouring squares differ by at most one level, so an edge meets at most one finer
    // edge midpoint and the ground has no cracks.
    void balance() {
        bool changed = true;
        while (changed) {
            changed = false;
            for (int j = 0; j < cells_; ++j)
                for (int i = 0; i < cells_; ++i) {
                    if (!isOrigin(i, j)) continue;
                    const int level = levelOf(i, j), size = 1 << level;
                    if (level < 2) continue;
                    bool split = false;
                    for (int k = 0; k < size && !split; ++k)
                        split = finerAt(i - 1, j + k, level - 1) || finerAt(i + size, j + k, level - 1) ||
                                finerAt(i + k, j - 1, level - 1) || finerAt(i + k, j + size, level - 1);
                    if (!split) continue;
                    for (int dj = 0; dj < 2; ++dj)
                        for (int di = 0; di < 2; ++di)
                            setLevel(i + di * size / 2, j + dj * size / 2, level - 1);
                    changed = true;
                }
        }
    }

    const BakedTrack& track_;
    const Terrain& t_;
    int cells_ = 0;
    std::vector<uint8_t> level_;
    std::vector<uint8_t> near_;
};

}  // namespace

int tileIndex(int l00, int l10, int l01, int l11) { return l00 + 3 * l10 + 9 * l01 + 27 * l11; }

std::string tilePicture(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "ground%02d.bmp", index);
    return name;
}

std::vector<V3> buildGround(BakedTrack& track, MeshBuilder& mesh) {
    const Terrain& t = track.terrain;
    const Quadtree tree(track);
    const int cells = tree.cells();
    const int rock = rockLayer(track.layout.theme);

    auto corner = [&](int i, int j) {
        V3 p{t.xs[static_cast<size_t>(i)], t.at(static_cast<size_t>(i), static_cast<size_t>(j)), t.zs[static_cast<size_t>(j)]};
        V3 n = lampNormal(latticeNormal(t, static_cast<size_t>(i), static_cast<size_t>(j)), p);
        return Corner{p.x, p.y, p.z, n.x, n.y, n.z, p.x / Cell, p.z / Cell};
    };
    // How a cell's picture is laid on: repeating, inside its border, or hung on the wall.
    enum class Laid { Plain, Blend, Cliff };
    double x0 = 0, z0 = 0;  // the low corner of the cell being laid
    auto emit = [&](int material, Laid laid, bool alongX, Corner a, Corner b, Corner c) {
        if (std::max({a.y, b.y, c.y}) < track.waterLevel - 1.5) return;  // hidden under the water
        for (Corner* k : {&a, &b, &c}) {
            if (laid == Laid::Cliff) {
                k->s = (alongX ? k->x : k->z) / CliffSize;
                k->t = -k->y / CliffSize;
            } else if (laid == Laid::Blend) {
                k->s = TileBorder + (1 - 2 * TileBorder) * (k->x - x0) / Cell;
                k->t = TileBorder + (1 - 2 * TileBorder) * (k->z - z0) / Cell;
            }
        }
        mesh.triangle(material, a, b, c);
    };

    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            if (!tree.isOrigin(i, j)) continue;
            const int level = tree.levelOf(i, j), size = 1 << level;
            const int l00 = t.layerAt(i, j), l10 = t.layerAt(i + size, j), l01 = t.layerAt(i, j + size),
                      l11 = t.layerAt(i + size, j + size);
            Corner c00 = corner(i, j), c10 = corner(i + size, j), c01 = corner(i, j + size),
                   c11 = corner(i + size, j + size);
            // The square's own slope: steep bare rock is a cliff.
            double dx = (c10.y + c11.y - c00.y - c01.y) / (2 * size * Cell);
            double dz = (c01.y + c11.y - c00.y - c10.y) / (2 * size * Cell);
            double up = 1 / std::sqrt(1 + dx * dx + dz * dz);
            bool cliff = l00 == rock && l10 == rock && l01 == rock && l11 == rock && up < 0.72;
            bool alongX = std::fabs(dz) > std::fabs(dx);  // the wall faces +-z: its strata run along x
            const bool plain = l00 == l10 && l00 == l01 && l00 == l11;
            const Laid laid = cliff ? Laid::Cliff : plain ? Laid::Plain : Laid::Blend;
            x0 = c00.x, z0 = c00.z;
            int material = cliff ? mesh.material("cliff", "cliff.bmp", 128)
                                 : mesh.material("ground" + std::to_string(tileIndex(l00, l10, l01, l11)),
                                                 tilePicture(tileIndex(l00, l10, l01, l11)), 128);
            // The square as two triangles, cut through c00-c11 or through c10-c01.
            const auto emitSquare = [&](bool cutThroughC00) {
                if (cutThroughC00) {
                    emit(material, laid, alongX, c00, c10, c11);
                    emit(material, laid, alongX, c00, c11, c01);
                } else {
                    emit(material, laid, alongX, c00, c10, c01);
                    emit(material, laid, alongX, c10, c11, c01);
                }
            };
            if (level == 0) {
                emitSquare(t.mainDiagonal[static_cast<size_t>(j * cells + i)]);
                continue;
            }
            const int half = size / 2;
            const bool mid[4] = {tree.finerAt(i + half, j - 1, level), tree.finerAt(i + size, j + half, level),
                                 tree.finerAt(i + half, j + size, level), tree.finerAt(i - 1, j + half, level)};
            if (!mid[0] && !mid[1] && !mid[2] && !mid[3]) {
                emitSquare(std::fabs(c00.y - c11.y) <= std::fabs(c10.y - c01.y));
                continue;
            }
            // A fan round the centre through the corners and the midpoints finer squares share.
            std::vector<Corner> ring{c00};
            if (mid[0]) ring.push_back(corner(i + half, j));
            ring.push_back(c10);
            if (mid[1]) ring.push_back(corner(i + size, j + half));
            ring.push_back(c11);
            if (mid[2]) ring.push_back(corner(i + half, j + size));
            ring.push_back(c01);
            if (mid[3]) ring.push_back(corner(i, j + half));
            Corner centre = corner(i + half, j + half);
            for (size_t k = 0; k < ring.size(); ++k) emit(material, laid, alongX, centre, ring[k], ring[(k + 1) % ring.size()]);
        }

    // The lattice's outline where the ring joins it: every square corner on the edge.
    std::vector<V3> outline;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            if (i != 0 && j != 0 && i != cells && j != cells) continue;
            if (!tree.isCorner(i, j)) continue;
            outline.push_back({t.xs[static_cast<size_t>(i)], t.at(static_cast<size_t>(i), static_cast<size_t>(j)),
                               t.zs[static_cast<size_t>(j)]});
        }
    std::sort(outline.begin(), outline.end(),
              [](const V3& a, const V3& b) { return aroundSquare(a.x, a.z) < aroundSquare(b.x, b.z); });
    return outline;
}

}  // namespace trackgen
