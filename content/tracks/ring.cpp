// The ring round the world: from the lattice's edge out to the world's edge the theme's land
// rises into hills, mesas, mountains or sea cliffs whose crest stays about 13 degrees above
// the nearest road, so that from the road it stands as a far skyline rather than a wall.
//
// The ring is drawn with one picture of its own, unwrapped round the square (s) and from the
// lattice's edge outward (t), painted by rasterising the ring's triangles into it. The picture
// carries the light (the low sun of the sky, light and shade of the finer relief than the
// triangles show) and the haze of distance; the ring's normals all face the game's lamp so
// that the game shows the picture as painted.
#include <algorithm>
#include <array>
#include <cmath>

#include "ground.h"
#include "paint.h"

namespace trackgen {

double aroundSquare(double x, double z) {
    const double ax = std::fabs(x), az = std::fabs(z);
    if (ax < 1e-12 && az < 1e-12) return 0;
    int side;
    double q;  // -1..1 along the side
    if (ax >= az) {
        side = x > 0 ? 0 : 2;
        q = x > 0 ? z / ax : -z / ax;
    } else {
        side = z > 0 ? 1 : 3;
        q = z > 0 ? -x / az : x / az;
    }
    double around = (side + (q + 1) / 2) / 4;
    return around >= 1 ? around - 1 : around;
}

V2 onSquare(double a, double around) {
    around -= std::floor(around);
    const double f = around * 4;
    const int side = std::min(3, static_cast<int>(f));
    const double q = (f - side) * 2 - 1;
    switch (side) {
        case 0: return {a, q * a};
        case 1: return {-q * a, a};
        case 2: return {-a, -q * a};
        default: return {q * a, -a};
    }
}

namespace {

constexpr double Depth = WorldHalf - Inner;  // from the lattice's edge to the world's edge
constexpr int PictureWidth = 4096, PictureHeight = 512;

// A smooth maximum: max(a, b) with the crease rounded over about k.
double smax(double a, double b, double k) { return 0.5 * (a + b + std::sqrt((a - b) * (a - b) + k * k)); }

// Beds of rock: heights pulled into level steps with short steep risers.
double terraced(double h, double step) {
    double f = h / step, whole = std::floor(f);
    return step * (whole + smoothstep(0.65, 1.0, f - whole));
}

class RingShape {
public:
    RingShape(const BakedTrack& track, const Landscape& land)
        : theme_(track.layout.theme), land_(land), n_(track.layout.seed * 2654435761u + 977) {
        // The rim must stand well above the road everywhere (track_check's rule), and the
        // crest no higher than about 13 degrees seen from the nearest road.
        minRim_ = track.highestRoad + 50;
        const double highest[5] = {165, 150, 225, 135, 160};
        const double top = highest[static_cast<int>(theme_)];
        for (size_t i = 0; i < crest_.size(); ++i) {
            V2 p = onSquare(WorldHalf - 40, (i + 0.5) / crest_.size());
            double d = distanceToRoad(track.road, p);
            crest_[i] = std::clamp(0.23 * d, minRim_ + 12, std::max(top, minRim_ + 12));
        }
        // Smoothed round the ring, so the skyline has no kinks where the nearest road changes.
        for (int pass = 0; pass < 6; ++pass) {
            std::array<double, 1024> next;
            for (size_t i = 0; i < crest_.size(); ++i)
                next[i] = (crest_[(i + crest_.size() - 1) % crest_.size()] + 2 * crest_[i] +
                           crest_[(i + 1) % crest_.size()]) / 4;
            crest_ = next;
        }
    }

    double minRim() const { return minRim_; }

    double height(double x, double z) const {
        const double o = std::max(0.0, std::max(std::fabs(x), std::fabs(z)) - Inner);
        const double f = std::min(1.0, o / Depth);
        const double crest = crestAt(aroundSquare(x, z));
        // The theme's land goes on into the ring, but no higher than the crest near the edge.
        double base = land_.height(x, z);
        base = lerp(base, std::min(base, crest), smoothstep(0.4, 0.85, f));
        // Hills in front of the crest, and the range along the edge; both keep below the crest.
        double h = base;
        switch (theme_) {
            case Theme::GreenHills: {
                double front = 0.55 * crest * smoothstep(0.0, 0.45, f) * smoothstep(0.35, 0.75, hump(x, z, 170));
                double back = crest * (0.72 + 0.55 * (hump(x, z, 260) - 0.5)) * smoothstep(0.48, 0.88, f);
                h = smax(base, smax(front, back, 20), 25);
                break;
            }
            case Theme::DesertCanyon: {
                double butte = smoothstep(0.6, 0.66, hump(x, z, 120)) * std::min(36 + 28 * hump(x + 500, z, 200), 0.8 * crest) *
                               smoothstep(0.05, 0.3, f);
                double back = crest * (0.82 + 0.4 * (hump(x, z, 300) - 0.5)) * smoothstep(0.55, 0.78, f);
                h = std::max(base, terraced(std::max(butte, back), 15));
                break;
            }
            case Theme::AlpinePines: {
                double ridge = 1 - std::fabs(n_.fbm(x / 230, z / 230, 5));
                double back = crest * (0.5 + 0.6 * std::pow(ridge, 1.5)) * smoothstep(0.35, 0.85, f);
                double front = 0.5 * crest * smoothstep(0.0, 0.4, f) * hump(x, z, 150);
                h = smax(base, smax(front, back, 15), 20);
                break;
            }
            case Theme::CoastRoad: {
                // Headlands reach in from the sea cliffs at the world's edge.
                double from = 0.64 - 0.34 * smoothstep(0.5, 0.68, hump(x, z, 150));
                double top = crest * (0.55 + 0.9 * (hump(x, z, 190) - 0.3)) + 14 * n_.fbm(x / 40, z / 40, 2);
                double cliffs = top * smoothstep(from - 0.03, from + 0.07, f);
                double sea = smoothstep(0.0, -20.0, base);
                double front = 0.4 * crest * smoothstep(0.0, 0.45, f) * hump(x, z, 160) * (1 - sea);
                h = std::max({base, front, cliffs});
                break;
            }
            case Theme::AutumnForest: {
                double back = crest * (0.75 + 0.45 * (hump(x, z, 240) - 0.5)) * smoothstep(0.45, 0.88, f);
                double front = 0.55 * crest * smoothstep(0.0, 0.45, f) * hump(x, z, 150);
                h = smax(base, smax(front, back, 20), 25);
                break;
            }
        }
        h = std::max(h, minRim_ * smoothstep(0.72, 0.9, f));
        return std::clamp(h, -60.0, 232.0);
    }

private:
    double hump(double x, double z, double size) const { return n_.fbm(x / size + 17, z / size + 5, 4) * 0.5 + 0.5; }

    double crestAt(double around) const {
        double f = around * crest_.size() - 0.5;
        double i = std::floor(f);
        size_t a = static_cast<size_t>((static_cast<long>(i) % 1024 + 1024) % 1024);
        return lerp(crest_[a], crest_[(a + 1) % crest_.size()], f - i);
    }

    Theme theme_;
    const Landscape& land_;
    ValueNoise n_;
    double minRim_ = 0;
    std::array<double, 1024> crest_{};
};

// Heights and normals of the ring's surface on a fine grid, for the picture's light and
// shade of relief finer than the triangles.
class FineSurface {
public:
    explicit FineSurface(const RingShape& shape) {
        for (int j = 0; j < Size; ++j)
            for (int i = 0; i < Size; ++i) {
                double x = -WorldHalf + i * Step, z = -WorldHalf + j * Step;
                bool inRing = std::max(std::fabs(x), std::fabs(z)) > Inner - 3 * Step;
                h_[static_cast<size_t>(j * Size + i)] = inRing ? shape.height(x, z) : 0;
            }
    }

    double height(double x, double z) const { return sample(x, z, [&](int i, int j) { return at(i, j); }); }
    V3 normal(double x, double z) const {
        double dx = sample(x, z, [&](int i, int j) { return at(i + 1, j) - at(i - 1, j); }) / (2 * Step);
        double dz = sample(x, z, [&](int i, int j) { return at(i, j + 1) - at(i, j - 1); }) / (2 * Step);
        return normalised({-dx, 1, -dz});
    }

private:
    static constexpr double Step = 4;
    static constexpr int Size = static_cast<int>(2 * WorldHalf / Step) + 1;

    double at(int i, int j) const {
        i = std::clamp(i, 0, Size - 1), j = std::clamp(j, 0, Size - 1);
        return h_[static_cast<size_t>(j * Size + i)];
    }
    template <typename F>
    double sample(double x, double z, F value) const {
        double fx = (x + WorldHalf) / Step, fz = (z + WorldHalf) / Step;
        int i = std::clamp(static_cast<int>(std::floor(fx)), 0, Size - 2);
        int j = std::clamp(static_cast<int>(std::floor(fz)), 0, Size - 2);
        double u = std::clamp(fx - i, 0.0, 1.0), v = std::clamp(fz - j, 0.0, 1.0);
        return lerp(lerp(value(i, j), value(i + 1, j), u), lerp(value(i, j + 1), value(i + 1, j + 1), u), v);
    }

    std::vector<double> h_ = std::vector<double>(static_cast<size_t>(Size) * Size);
};

// The colour of the ring at a point: the theme's rock, soil, plants and snow in the sun of
// the sky pictures, blended from the lattice's look at its edge, hazed with distance.
class RingPainter {
public:
    RingPainter(const BakedTrack& track, const FineSurface& surface)
        : track_(track), surface_(surface), theme_(track.layout.theme),
          n_(track.layout.seed * 40503 + 7), sun_(sunDirection()) {
        for (int l = 0; l < GroundLayers; ++l) layers_[static_cast<size_t>(l)] = layerColour(theme_, l);
    }

    Rgb colour(double x, double y, double z) const {
        const V3 n = surface_.normal(x, z);
        const double o = std::max(0.0, std::max(std::fabs(x), std::fabs(z)) - Inner);
        const double f = std::min(1.0, o / Depth);
        // The lattice's look: its layer colours, lit as the game lights the lattice.
        int layer = groundLayer(track_.layout, track_.waterLevel, x, y, z, n.y, 1e9);
        Rgb inner = scale(layers_[static_cast<size_t>(layer)], groundBrightness(n));
        // The ring's own look, in the low sun and the sky's light.
        Rgb albedo = material(x, y, z, n);
        double sunLight = std::max(0.0, (dot(n, sun_) + 0.2) / 1.2);
        Rgb light = {0.5 + 0.14 * n.y, 0.54 + 0.14 * n.y, 0.6 + 0.14 * n.y};
        light = {light.r + 0.74 * sunLight, light.g + 0.68 * sunLight, light.b + 0.56 * sunLight};
        Rgb ring = tint(albedo, light);
        const double w = smoothstep(0.03, 0.3, f);
        Rgb c = mix(inner, ring, w);
        // Haze: deeper into the ring and higher up, the more of the sky's distant haze.
        double haze = w * std::clamp(0.06 + 0.38 * f + 0.18 * std::clamp(y / 220, 0.0, 1.0), 0.0, 0.62);
        return mix(c, distantHaze(x, z), haze);
    }

private:
    double noise(double x, double z, double size, int octaves) const { return n_.fbm(x / size, z / size, octaves); }
    // Noise that does not stretch down steep faces: height shifts the sample.
    double draped(double x, double y, double z, double size, int octaves) const {
        return n_.fbm((x + 0.7 * y) / size + 3.1, (z - 0.6 * y) / size + 1.7, octaves);
    }

    // Bands of rock by height, from the theme's rock tones.
    Rgb strata(double x, double y, double z, const std::array<Rgb, 4>& tones, double bed) const {
        double b = y / bed + 0.6 * noise(x, z, 90, 2);
        double k = std::floor(b), within = b - k;
        static const int order[7] = {1, 2, 1, 3, 2, 0, 2};
        int i = order[((static_cast<int>(k) % 7) + 7) % 7];
        Rgb c = tones[static_cast<size_t>(i)];
        c = scale(c, 1.0 + 0.14 * (1 - smoothstep(0.0, 0.2, within)) - 0.22 * smoothstep(0.75, 1.0, within));
        return scale(c, 0.9 + 0.15 * draped(x, y, z, 6, 2));
    }

    // Treetops seen from afar: clumps lit on their sun side.
    Rgb canopy(double x, double y, double z, Rgb dark, Rgb light, double size = 9) const {
        double clump = draped(x, y, z, size, 2);
        double lit = draped(x + size * 0.3, y, z - size * 0.3, size, 2) - clump;  // sun side of each clump
        return mix(dark, light, std::clamp(0.5 + 1.1 * clump - 2.2 * lit, 0.0, 1.0));
    }

    Rgb material(double x, double y, double z, V3 n) const {
        const double up = n.y;
        const double fine = draped(x, y, z, 3, 2);
        switch (theme_) {
            case Theme::GreenHills: {
                // The lattice's grass and meadow in fields, going on into the ring.
                Rgb grass = mix(layers_[0], layers_[1], smoothstep(-0.2, 0.3, noise(x, z, 110, 3)));
                grass = scale(grass, 0.9 + 0.12 * fine);
                double wood = smoothstep(0.1, 0.2, noise(x + 300, z, 95, 3)) * smoothstep(0.55, 0.7, up);
                Rgb c = mix(grass, canopy(x, y, z, {0.10, 0.25, 0.08}, {0.30, 0.48, 0.16}), wood);
                Rgb rock = strata(x, y, z, {{{0.66, 0.64, 0.57}, {0.58, 0.56, 0.50}, {0.50, 0.48, 0.43}, {0.40, 0.39, 0.35}}}, 5);
                return mix(rock, c, smoothstep(0.56, 0.72, up + 0.08 * fine));
            }
            case Theme::DesertCanyon: {
                Rgb sand = mix({0.80, 0.62, 0.40}, {0.93, 0.76, 0.52}, noise(x, z, 60, 3) * 0.5 + 0.5);
                sand = scale(sand, 0.95 + 0.08 * fine);
                Rgb rock = strata(x, y, z, {{{0.90, 0.64, 0.43}, {0.80, 0.46, 0.28}, {0.68, 0.35, 0.21}, {0.56, 0.28, 0.18}}}, 6);
                // Mesa tops: a pale cap rock; scree where the walls meet the sand.
                Rgb cap = mix({0.78, 0.56, 0.38}, {0.88, 0.70, 0.50}, fine * 0.5 + 0.5);
                Rgb flatTop = y > 30 ? cap : sand;
                Rgb c = mix(rock, flatTop, smoothstep(0.72, 0.86, up + 0.06 * fine));
                if (n_.at(x / 9 + 0.3, z / 9 + 0.7) > 0.72 && up > 0.8 && y < 20) c = mix(c, {0.40, 0.48, 0.24}, 0.5);  // brush
                return c;
            }
            case Theme::AlpinePines: {
                double treeLine = 95 + 22 * noise(x, z, 140, 2);
                double snowLine = 140 + 30 * noise(x + 90, z, 120, 3);
                Rgb meadow = mix({0.30, 0.44, 0.24}, {0.42, 0.54, 0.30}, noise(x, z, 70, 2) * 0.5 + 0.5);
                Rgb forest = canopy(x, y, z, {0.05, 0.17, 0.10}, {0.18, 0.34, 0.19});
                Rgb c = mix(forest, meadow, smoothstep(treeLine - 10, treeLine + 10, y));
                Rgb rock = strata(x, y, z, {{{0.62, 0.63, 0.67}, {0.54, 0.55, 0.59}, {0.45, 0.47, 0.51}, {0.36, 0.38, 0.42}}}, 7);
                c = mix(rock, c, smoothstep(0.6, 0.74, up + 0.1 * fine) * (1 - smoothstep(snowLine - 40, snowLine - 10, y)));
                // Snow on whatever is not too steep above the snow line, and down the gullies.
                double gully = smoothstep(0.35, 0.7, -noise(x + 40, z - 70, 25, 3));
                double snow = smoothstep(snowLine - 8, snowLine + 8, y + 30 * gully) * smoothstep(0.42, 0.6, up + 0.1 * fine);
                Rgb white = mix({0.80, 0.86, 0.96}, {0.98, 0.99, 1.0}, fine * 0.5 + 0.5);
                return mix(c, white, snow);
            }
            case Theme::CoastRoad: {
                Rgb scrub = canopy(x, y, z, {0.24, 0.34, 0.14}, {0.52, 0.58, 0.28});
                Rgb grass = mix({0.48, 0.56, 0.26}, {0.60, 0.64, 0.34}, noise(x, z, 80, 2) * 0.5 + 0.5);
                Rgb c = mix(grass, scrub, smoothstep(-0.1, 0.25, noise(x - 200, z, 70, 3)));
                Rgb rock = strata(x, y, z, {{{0.84, 0.78, 0.64}, {0.74, 0.68, 0.55}, {0.63, 0.57, 0.46}, {0.50, 0.45, 0.37}}}, 4);
                c = mix(rock, c, smoothstep(0.62, 0.76, up + 0.08 * fine));
                Rgb beach = mix({0.84, 0.78, 0.60}, {0.95, 0.90, 0.74}, fine * 0.5 + 0.5);
                return mix(beach, c, smoothstep(track_.waterLevel + 1.5, track_.waterLevel + 5, y));
            }
            case Theme::AutumnForest: {
                // Woods in autumn: mostly orange, with stands of red, yellow and dark firs.
                Rgb dark{0.52, 0.25, 0.07}, light{0.92, 0.55, 0.16};
                double red = smoothstep(0.15, 0.4, noise(x + 50, z - 80, 90, 2));
                double yellow = smoothstep(0.2, 0.45, noise(x - 310, z + 20, 80, 2));
                double firs = smoothstep(0.3, 0.5, noise(x - 130, z + 60, 70, 2));
                dark = mix(mix(mix(dark, {0.46, 0.10, 0.06}, red), {0.58, 0.46, 0.08}, yellow), {0.07, 0.18, 0.09}, firs);
                light = mix(mix(mix(light, {0.84, 0.24, 0.12}, red), {0.95, 0.80, 0.30}, yellow), {0.18, 0.32, 0.16}, firs);
                Rgb c = canopy(x, y, z, dark, light, 14);
                Rgb rock = strata(x, y, z, {{{0.63, 0.58, 0.50}, {0.55, 0.50, 0.44}, {0.46, 0.42, 0.37}, {0.36, 0.33, 0.29}}}, 5);
                return mix(rock, c, smoothstep(0.55, 0.7, up + 0.08 * fine));
            }
        }
        return {1, 0, 1};
    }

    const BakedTrack& track_;
    const FineSurface& surface_;
    Theme theme_;
    ValueNoise n_;
    V3 sun_;
    std::array<Rgb, GroundLayers> layers_{};
};

struct RingVertex {
    V3 p;
    double s, t;  // picture position: round the ring, outward
};

// The length up the ground from the lattice's edge out to offset o at `around`, by steps.
double pathLength(const RingShape& shape, double around, double o) {
    const int steps = 48;
    double length = 0, prevH = 0;
    V2 prev{};
    for (int k = 0; k <= steps; ++k) {
        V2 p = onSquare(Inner + o * k / steps, around);
        double h = shape.height(p.x, p.z);
        if (k > 0) length += std::sqrt((p.x - prev.x) * (p.x - prev.x) + (p.z - prev.z) * (p.z - prev.z) + (h - prevH) * (h - prevH));
        prev = p, prevH = h;
    }
    return length;
}

// Paints one triangle of the ring into the picture, wrapping round in s.
void paintTriangle(const RingVertex& a, const RingVertex& b, const RingVertex& c, const RingPainter& painter,
                   Picture& picture, std::vector<uint8_t>& done) {
    const double ax = a.s * PictureWidth, ay = a.t * PictureHeight, bx = b.s * PictureWidth, by = b.t * PictureHeight,
                 cx = c.s * PictureWidth, cy = c.t * PictureHeight;
    const double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (std::fabs(area) < 1e-12) return;
    const int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx}))), x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy})))),
              y1 = std::min(PictureHeight - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    const double slack = -0.02;
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            double wa = ((bx - x) * (cy - y) - (cx - x) * (by - y)) / area;
            double wb = ((cx - x) * (ay - y) - (ax - x) * (cy - y)) / area;
            double wc = 1 - wa - wb;
            if (wa < slack || wb < slack || wc < slack) continue;
            int col = ((px % PictureWidth) + PictureWidth) % PictureWidth;
            size_t i = static_cast<size_t>(py) * PictureWidth + static_cast<size_t>(col);
            if (done[i]) continue;
            done[i] = 1;
            V3 p = a.p * wa + b.p * wb + c.p * wc;
            Rgb colour = painter.colour(p.x, p.y, p.z);
            uint8_t* out = &picture.rgb[i * 3];
            out[0] = byte(colour.r), out[1] = byte(colour.g), out[2] = byte(colour.b);
        }
}

}  // namespace

void buildRing(BakedTrack& track, MeshBuilder& mesh, const std::vector<V3>& outline) {
    const Landscape land(track.layout, track.road);
    const RingShape shape(track, land);

    // Rows of points round squares outside the lattice: far apart near the lattice, closer
    // where the skyline is.
    struct Row {
        double offset, spacing;
    };
    static const Row rows[] = {{30, 90}, {80, 80}, {135, 64}, {185, 52}, {225, 40},
                               {260, 36}, {290, 36}, {310, 36}, {Depth, 36}};
    std::vector<std::vector<RingVertex>> loops;
    std::vector<RingVertex> first;
    for (const V3& p : outline) first.push_back({p, aroundSquare(p.x, p.z), 0});
    loops.push_back(first);
    for (const Row& row : rows) {
        const double a = Inner + row.offset;
        const int count = 4 * static_cast<int>(std::ceil(8 * a / row.spacing / 4));
        std::vector<RingVertex> loop;
        for (int i = 0; i < count; ++i) {
            double around = static_cast<double>(i) / count;
            V2 q = onSquare(a, around);
            double t = pathLength(shape, around, row.offset) / pathLength(shape, around, Depth);
            loop.push_back({{q.x, shape.height(q.x, q.z), q.z}, around, t});
        }
        loops.push_back(loop);
    }

    // Triangles between neighbouring loops, zipped by position round the ring.
    std::vector<std::array<RingVertex, 3>> triangles;
    for (size_t k = 0; k + 1 < loops.size(); ++k) {
        std::vector<RingVertex> inner = loops[k], outer = loops[k + 1];
        RingVertex wrapInner = inner.front(), wrapOuter = outer.front();
        wrapInner.s += 1, wrapOuter.s += 1;
        inner.push_back(wrapInner), outer.push_back(wrapOuter);
        size_t i = 0, j = 0;
        while (i + 1 < inner.size() || j + 1 < outer.size()) {
            bool stepInner = j + 1 >= outer.size() || (i + 1 < inner.size() && inner[i + 1].s <= outer[j + 1].s);
            if (stepInner) {
                triangles.push_back({inner[i], inner[i + 1], outer[j]});
                ++i;
            } else {
                triangles.push_back({inner[i], outer[j + 1], outer[j]});
                ++j;
            }
        }
    }

    const int ring = mesh.material("ring", "ring.bmp", 128);
    for (const auto& tri : triangles) {
        Corner c[3];
        for (int k = 0; k < 3; ++k) {
            V3 n = towardLamp(tri[static_cast<size_t>(k)].p);
            const V3& p = tri[static_cast<size_t>(k)].p;
            c[k] = {p.x, p.y, p.z, n.x, n.y, n.z, tri[static_cast<size_t>(k)].s, tri[static_cast<size_t>(k)].t};
        }
        mesh.triangle(ring, c[0], c[1], c[2]);
    }

    const FineSurface surface(shape);
    const RingPainter painter(track, surface);
    Picture picture{"ring.bmp", PictureWidth, PictureHeight,
                    std::vector<uint8_t>(static_cast<size_t>(PictureWidth) * PictureHeight * 3)};
    std::vector<uint8_t> done(static_cast<size_t>(PictureWidth) * PictureHeight);
    for (const auto& tri : triangles) paintTriangle(tri[0], tri[1], tri[2], painter, picture, done);
    // Pixels no triangle's centre reached take their neighbour's colour.
    for (int py = 0; py < PictureHeight; ++py)
        for (int px = 0; px < PictureWidth; ++px) {
            size_t i = static_cast<size_t>(py) * PictureWidth + static_cast<size_t>(px);
            if (done[i]) continue;
            size_t from = py > 0 ? i - PictureWidth : i + PictureWidth;
            if (py == 0 && !done[from] && px > 0) from = i - 1;
            for (int c = 0; c < 3; ++c) picture.rgb[i * 3 + static_cast<size_t>(c)] = picture.rgb[from * 3 + static_cast<size_t>(c)];
        }
    track.pictures.push_back(std::move(picture));
}

}  // namespace trackgen
