// Colours and per-pixel painting for the track pictures.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "noise.h"
#include "track_gen.h"

namespace trackgen {

struct Rgb {
    double r, g, b;
};
inline Rgb mix(Rgb a, Rgb b, double t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
inline Rgb scale(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb tint(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

inline uint8_t byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// A picture whose pixel colour is shade(u, v), u across and v down, both in [0, 1).
inline Picture paint(const std::string& file, int w, int h, const std::function<Rgb(double, double)>& shade) {
    Picture p{file, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = shade((x + 0.5) / w, (y + 0.5) / h);
            uint8_t* px = &p.rgb[static_cast<size_t>((y * w + x) * 3)];
            px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b);
        }
    return p;
}

// The colour of ground layer 0..2 of a theme seen from afar (its picture's mean).
Rgb layerColour(Theme theme, int layer);

// The sky pictures' haze over distant land seen in the horizontal direction (hx, hz) from the
// middle of the world: pale blue, warm toward the sun's quarter (+x, -z).
inline Rgb distantHaze(double hx, double hz) {
    const double len = std::max(1e-9, std::hypot(hx, hz));
    hx /= len, hz /= len;
    const Rgb horizon{0.66, 0.79, 0.92}, warm{1.0, 0.80, 0.55};
    const double quarter = std::max(0.0, (hx - hz) / std::sqrt(2.0));
    const Rgb low = mix(horizon, warm, quarter * quarter * 0.85);
    const Rgb haze = mix(low, {0.62, 0.70, 0.80}, 0.5);
    const Rgb farLand = mix(haze, {0.42, 0.52, 0.64}, 0.45);
    return mix(haze, farLand, 0.5);
}

}  // namespace trackgen
