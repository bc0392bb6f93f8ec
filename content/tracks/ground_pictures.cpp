// The ground's pictures: for every mix of a lattice cell's corner layers one picture that
// blends the layers along a ragged line, and the cliff picture of bare rock walls. Every
// picture tiles with its neighbours: the layers repeat once per cell and the blend along an
// edge depends only on that edge's two corners.
#include <array>
#include <cmath>

#include "ground.h"
#include "paint.h"

namespace trackgen {

namespace {

constexpr int TileSize = 128;
constexpr int CliffPixels = 256;

// Noise over the tile that repeats once per tile: `cells` lattice cells across it.
double tiled(const ValueNoise& n, double u, double v, int cells, int octaves = 1) {
    return octaves == 1 ? n.at(u * cells, v * cells, cells) : n.fbm(u * cells, v * cells, octaves, cells);
}

// Tones of bare rock, light to dark, for the cliff's strata and the rock layer.
std::array<Rgb, 4> rockTones(Theme theme) {
    switch (theme) {
        case Theme::GreenHills: return {{{0.66, 0.64, 0.57}, {0.58, 0.56, 0.50}, {0.50, 0.48, 0.43}, {0.40, 0.39, 0.35}}};
        case Theme::DesertCanyon: return {{{0.90, 0.64, 0.43}, {0.80, 0.46, 0.28}, {0.68, 0.35, 0.21}, {0.56, 0.28, 0.18}}};
        case Theme::AlpinePines: return {{{0.64, 0.65, 0.68}, {0.55, 0.56, 0.60}, {0.45, 0.47, 0.51}, {0.35, 0.37, 0.41}}};
        case Theme::CoastRoad: return {{{0.90, 0.86, 0.74}, {0.82, 0.77, 0.65}, {0.72, 0.67, 0.56}, {0.60, 0.55, 0.46}}};
        case Theme::AutumnForest: return {{{0.63, 0.58, 0.50}, {0.55, 0.50, 0.44}, {0.46, 0.42, 0.37}, {0.36, 0.33, 0.29}}};
    }
    return {};
}

enum class Material { Grass, Meadow, Sand, Hardpan, Rock, Snow, Leaves };

Material materialOf(Theme theme, int layer) {
    static const Material table[5][3] = {
        {Material::Grass, Material::Meadow, Material::Rock},     // green hills
        {Material::Sand, Material::Hardpan, Material::Rock},     // desert canyon
        {Material::Grass, Material::Rock, Material::Snow},       // alpine pines
        {Material::Sand, Material::Rock, Material::Grass},       // coast road
        {Material::Grass, Material::Leaves, Material::Rock},     // autumn forest
    };
    return table[static_cast<int>(theme)][layer];
}

// One layer's colour at (u, v) of a cell; repeats once per cell.
class Layers {
public:
    explicit Layers(Theme theme) : theme_(theme), n_(static_cast<uint64_t>(theme) * 7919 + 101) {}

    Rgb colour(int layer, double u, double v) const {
        const double big = tiled(n_, u, v, 3, 4) * 0.5 + 0.5;      // patches of about 8 units
        const double fine = tiled(n_, u + 0.37, v + 0.61, 48) * 0.5 + 0.5;  // half-unit grain
        const double blades = tiled(n_, u + 0.11, v + 0.29, 96) * 0.5 + 0.5;
        switch (materialOf(theme_, layer)) {
            case Material::Grass: {
                Rgb light{0.40, 0.62, 0.22}, dark{0.28, 0.49, 0.15};
                if (theme_ == Theme::AlpinePines) light = {0.35, 0.52, 0.27}, dark = {0.24, 0.39, 0.19};
                if (theme_ == Theme::CoastRoad) light = {0.55, 0.62, 0.31}, dark = {0.42, 0.51, 0.23};
                if (theme_ == Theme::AutumnForest) light = {0.49, 0.47, 0.22}, dark = {0.36, 0.35, 0.16};
                // Little variation at the scale of the cell, which would show as its repeat;
                // the grain of tufts and blades carries the texture.
                Rgb c = mix(dark, light, 0.5 + 0.6 * (big - 0.5));
                c = scale(c, 0.8 + 0.22 * fine + 0.2 * blades);
                if (theme_ == Theme::GreenHills && tiled(n_, u + 0.5, v + 0.5, 64) > 0.8) c = mix(c, {0.97, 0.93, 0.6}, 0.55);
                return c;
            }
            case Material::Meadow: {
                Rgb grass = mix({0.44, 0.52, 0.22}, {0.56, 0.58, 0.29}, 0.5 + 0.6 * (big - 0.5));
                Rgb earth{0.54, 0.44, 0.30};
                double bare = smoothstep(0.68, 0.85, tiled(n_, u + 0.2, v + 0.7, 12, 2) * 0.5 + 0.5);
                return scale(mix(grass, earth, bare * 0.5), 0.82 + 0.2 * fine + 0.14 * blades);
            }
            case Material::Sand: {
                Rgb light{0.92, 0.77, 0.53}, dark{0.80, 0.63, 0.41};
                if (theme_ == Theme::CoastRoad) light = {0.95, 0.89, 0.72}, dark = {0.84, 0.78, 0.60};
                // Wind ripples: whole waves across the cell, bent by the patches.
                double ripple = std::sin(2 * 3.14159265 * (5 * u + 3 * v) + 2.5 * big) * 0.5 + 0.5;
                Rgb c = mix(dark, light, 0.35 + 0.45 * big + 0.2 * ripple);
                return scale(c, 0.92 + 0.1 * fine);
            }
            case Material::Hardpan: {
                Rgb c = mix({0.70, 0.44, 0.28}, {0.82, 0.54, 0.34}, big);
                if (tiled(n_, u + 0.7, v + 0.1, 40) > 0.7) c = mix(c, {0.45, 0.3, 0.22}, 0.5);  // pebbles
                return scale(c, 0.9 + 0.14 * fine);
            }
            case Material::Rock: {
                // Weathered rock seen from above: blotches of the theme's tones, grit, and a
                // scatter of dark pits and pale chips.
                const auto tones = rockTones(theme_);
                Rgb c = mix(tones[2], tones[1], std::clamp(0.5 + 1.2 * (big - 0.5), 0.0, 1.0));
                double grit = tiled(n_, u + 0.8, v + 0.4, 24, 2);
                c = scale(c, 0.84 + 0.18 * fine + 0.1 * grit);
                if (blades > 0.82) c = mix(c, tones[3], 0.6);
                else if (blades < 0.16) c = mix(c, tones[0], 0.5);
                return c;
            }
            case Material::Snow: {
                Rgb c = mix({0.78, 0.84, 0.94}, {0.97, 0.98, 1.0}, std::clamp(big * 1.4 - 0.1, 0.0, 1.0));
                if (blades > 0.85) c = mix(c, {1, 1, 1}, 0.6);
                return scale(c, 0.96 + 0.05 * fine);
            }
            case Material::Leaves: {
                Rgb c = mix({0.46, 0.28, 0.12}, {0.72, 0.46, 0.18}, big);
                double leaf = tiled(n_, u + 0.4, v + 0.2, 32);
                if (leaf > 0.55) c = mix(c, {0.86, 0.30, 0.10}, 0.6);
                else if (leaf < -0.6) c = mix(c, {0.95, 0.78, 0.25}, 0.6);
                return scale(c, 0.86 + 0.2 * fine);
            }
        }
        return {1, 0, 1};
    }

    // How much of layers 1 and 2 a cell shows at (u, v): the corner layers interpolated,
    // roughened by noise that repeats per cell, then cut at the half-way levels with a soft
    // edge. Outside the cell (u or v beyond 0..1) it goes on as the edge does.
    std::array<double, 2> cover(const int corners[4], double u, double v) const {
        const double cu = std::clamp(u, 0.0, 1.0), cv = std::clamp(v, 0.0, 1.0);
        double level = lerp(lerp(corners[0], corners[1], cu), lerp(corners[2], corners[3], cu), cv);
        level += 0.42 * tiled(n_, u + 0.13, v + 0.71, 4, 3);
        return {smoothstep(0.43, 0.57, level), smoothstep(1.43, 1.57, level)};
    }

    Rgb tile(const int corners[4], double u, double v) const {
        const auto [w1, w2] = cover(corners, u, v);
        Rgb c = colour(0, u, v);
        if (w1 > 0) c = mix(c, colour(1, u, v), w1);
        if (w2 > 0) c = mix(c, colour(2, u, v), w2);
        return c;
    }

private:
    Theme theme_;
    ValueNoise n_;
};

// Bare rock in beds: bands of the theme's rock tones by height, lit ledges over shadowed
// undercuts, vertical streaks and cracks. u runs along the wall, v down it (CliffSize each).
// The wall meets the ground's rock layer along the lattice's edges, so the picture as a whole
// is brought to that layer's mean colour: only its texture tells the two apart.
Picture cliffPicture(Theme theme) {
    const ValueNoise n(static_cast<uint64_t>(theme) * 613 + 29);
    const auto tones = rockTones(theme);
    // How plainly the rock is bedded: sandstone in bold bands, granite hardly at all.
    const double bedding[5] = {0.6, 1.0, 0.35, 0.75, 0.6};
    const double b = bedding[static_cast<int>(theme)];
    const Rgb mean = scale({tones[0].r + tones[1].r + tones[2].r + tones[3].r, tones[0].g + tones[1].g + tones[2].g + tones[3].g,
                            tones[0].b + tones[1].b + tones[2].b + tones[3].b}, 0.25);
    auto rock = [&](double u, double v) {
        // Beds of uneven thickness: seven per picture, their boundaries wavy.
        double bed = (v + 0.025 * tiled(n, u, v, 4, 3)) * 7;
        double index = std::floor(bed), within = bed - index;
        int k = static_cast<int>(index);
        k = ((k % 7) + 7) % 7;
        static const int order[7] = {1, 0, 2, 1, 3, 2, 0};
        Rgb c = mix(mean, tones[order[k]], b);
        // Massive rock breaks along joints into irregular blocks. Each block is a shade of
        // its own that runs into the next one's rather than stepping, and only some joints,
        // up the face or along the beds, are open: thin, ragged and a little shadowed. A
        // joint at every block would read as a built wall.
        if (b < 0.9) {
            double across = u * 2 + 0.37 * k + 0.3 * tiled(n, u + 0.2, v + 0.4, 4, 3);
            double block = std::floor(across), side = across - block;
            double here = n.at(block * 1.7 + 0.5, k * 2.3 + 0.5), next = n.at((block + 1) * 1.7 + 0.5, k * 2.3 + 0.5);
            double shade = lerp(here, next, smoothstep(0.55, 1.0, side));
            c = scale(c, 1 + (1 - b) * 0.1 * shade);
            double rag = 0.5 + 0.5 * tiled(n, u + 0.6, v + 0.9, 16, 2);
            double upright = smoothstep(0.0, 0.4, n.at(block * 2.9 + 0.5, k * 1.3 + 0.5)) * smoothstep(0.965, 1.0, side);
            double level = smoothstep(0.2, 0.5, n.at(k * 3.1 + 0.5, block * 0.9 + 0.5)) * smoothstep(0.93, 1.0, within);
            c = scale(c, 1 - (1 - b) * 0.22 * rag * std::max(upright, level));
        }
        // Grain and horizontal streaks within the bed.
        c = scale(c, 0.9 + 0.12 * (tiled(n, u + 0.3, v + 0.1, 32, 2) * 0.5 + 0.5));
        c = scale(c, 0.95 + 0.08 * n.at(u * 6, v * 42, 6));
        // Each bed's top is a ledge in the light, its foot an undercut in shadow.
        c = scale(c, 1.0 + b * (0.18 * (1 - smoothstep(0.0, 0.18, within)) - 0.28 * smoothstep(0.72, 1.0, within)));
        // Streaks washed down the face, faint on massive rock, and cracks.
        double streak = n.at(u * 24, 0.5, 24);
        c = scale(c, 0.92 + (0.04 + 0.06 * b) * streak);
        // Massive rock shows the rock layer's scatter of dark pits and pale chips, at its
        // size on the ground, so that wall and ground read as the one stone.
        double chips = tiled(n, u + 0.11, v + 0.29, 128) * 0.5 + 0.5, massive = std::clamp((1 - b) / 0.65, 0.0, 1.0);
        if (chips > 0.82) c = mix(c, tones[3], 0.6 * massive);
        else if (chips < 0.16) c = mix(c, tones[0], 0.5 * massive);
        double crack = (1 - std::fabs(n.at(u * 12, 3.5, 12))) * (0.75 + 0.25 * std::sin(2 * 3.14159265 * (2 * v + 0.3)));
        if (crack > 0.92) c = mix(c, tones[3], std::min(1.0, (crack - 0.92) * 14) * 0.8);
        return c;
    };
    // The mean over the picture's own pixels.
    Rgb sum{0, 0, 0};
    for (int j = 0; j < CliffPixels; ++j)
        for (int i = 0; i < CliffPixels; ++i) {
            Rgb c = rock((i + 0.5) / CliffPixels, (j + 0.5) / CliffPixels);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
    sum = scale(sum, 1.0 / (CliffPixels * CliffPixels));
    const Rgb ground = layerColour(theme, rockLayer(theme));
    const Rgb gain{ground.r / sum.r, ground.g / sum.g, ground.b / sum.b};
    return paint("cliff.bmp", CliffPixels, CliffPixels, [&](double u, double v) { return tint(rock(u, v), gain); });
}

}  // namespace

Rgb groundColour(Theme theme, const int corners[4], double u, double v) { return Layers(theme).tile(corners, u, v); }

Rgb distantGroundColour(Theme theme, const std::array<Rgb, GroundLayers>& layerColours, const int corners[4], double u,
                        double v) {
    const auto [w1, w2] = Layers(theme).cover(corners, u, v);
    return mix(mix(layerColours[0], layerColours[1], w1), layerColours[2], w2);
}

Rgb layerColour(Theme theme, int layer) {
    const Layers layers(theme);
    Rgb sum{0, 0, 0};
    const int steps = 24;
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < steps; ++i) {
            Rgb c = layers.colour(layer, (i + 0.5) / steps, (j + 0.5) / steps);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
    return scale(sum, 1.0 / (steps * steps));
}

std::vector<Picture> groundPictures(Theme theme) {
    const Layers layers(theme);
    std::vector<Picture> pictures;
    for (int index = 0; index < TileCount; ++index) {
        const int corners[4] = {index % 3, index / 3 % 3, index / 9 % 3, index / 27 % 3};
        // A plain picture repeats across the cell; a blend fills the cell inside its border.
        const bool plain = corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3];
        const double inset = plain ? 0 : TileBorder, across = 1 - 2 * inset;
        pictures.push_back(paint(tilePicture(index), TileSize, TileSize, [&](double u, double v) {
            return layers.tile(corners, (u - inset) / across, (v - inset) / across);
        }));
    }
    pictures.push_back(cliffPicture(theme));
    return pictures;
}

}  // namespace trackgen
