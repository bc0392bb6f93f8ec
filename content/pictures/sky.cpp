// The five sky box faces. The game draws them unfiltered as the sides and top of
// a box spanning x and z -1250..1250 and y -250..250 around the world origin. Every texel is
// coloured from its direction seen from the origin, so the faces join without seams and the
// horizon lies at the sides' middle height. No sun disc is painted: the glare effect draws the
// sun at world (200, 70, -200); the sky only carries a warm haze around that direction.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace pictures {

namespace {

struct Dir {
    double x, y, z;
};

Dir normalised(Dir d) {
    double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / l, d.y / l, d.z / l};
}

constexpr double HalfWidth = 1250, HalfHeight = 250;
constexpr double CloudHeight = 600;
constexpr double MaxRidge = 4.0;  // degrees above the horizon that no hill reaches
const Dir Sun = normalised({200, 70, -200});

class Sky {
public:
    Rgb colour(Dir d) const {
        d = normalised(d);
        const double sunDot = std::max(0.0, d.x * Sun.x + d.y * Sun.y + d.z * Sun.z);
        // The horizontal direction on the unit circle: noise along it wraps around seamlessly.
        const double flat = std::max(1e-9, std::hypot(d.x, d.z));
        const double hx = d.x / flat, hz = d.z / flat;
        const double elevation = std::asin(std::clamp(d.y, -1.0, 1.0));

        // Air: deep blue overhead, pale toward the horizon. The sun is a point near the
        // track, so seen from the road it stands anywhere between +x and -z: the warm haze
        // is a broad lobe around that quarter, strongest low down.
        const double up = std::max(0.0, d.y);
        const Rgb zenith{0.17, 0.37, 0.74}, horizon{0.66, 0.79, 0.92}, warmHorizon{1.0, 0.80, 0.55};
        const double quarter = std::max(0.0, (hx - hz) / std::sqrt(2.0));
        const double toward = std::pow(quarter, 2.0) * (1 - std::min(1.0, up * 1.6));
        Rgb lowColour = mix(horizon, warmHorizon, toward * 0.85);
        const Rgb haze = mix(lowColour, {0.62, 0.70, 0.80}, 0.5);
        const Rgb nearLand = mix(haze, {0.30, 0.42, 0.44}, 0.65);
        const double deg = elevation * 180.0 / M_PI;
        // Below the horizon: hazy far land, darker further down.
        if (deg < 0) return mix(nearLand, {0.20, 0.28, 0.26}, std::min(1.0, -deg / 12.0));

        Rgb c = mix(lowColour, zenith, std::pow(up, 0.45));
        c = mix(c, {1.0, 0.94, 0.80}, 0.35 * std::pow(sunDot, 6.0));
        // Clouds on a flat layer, fading out toward the horizon where they would alias.
        if (d.y > 0.015) {
            const double t = CloudHeight / d.y;
            const double px = d.x * t / 900.0, pz = d.z * t / 900.0;
            double n = clouds_.fbm(px, pz, 6) * 0.5 + 0.5;
            double cover = std::clamp((n - 0.56) * 4.5, 0.0, 1.0);
            double fade = std::clamp((d.y - 0.015) / 0.18, 0.0, 1.0);
            cover *= fade * 0.85;
            if (cover > 0) {
                // Lit from the sun side, with grey undersides.
                double shade = clouds_.fbm(px * 2 + 3.1, pz * 2 + 7.7, 3) * 0.5 + 0.5;
                Rgb cloud = mix({0.74, 0.78, 0.86}, {1.0, 0.98, 0.95},
                                std::clamp(0.45 + shade * 0.5 + quarter * 0.3, 0.0, 1.0));
                c = mix(c, cloud, cover);
            }
        }

        // Distant hills around the horizon: two hazy ridges below 4 degrees.
        if (deg >= MaxRidge) return c;
        const double farRidge = 1.6 + 1.6 * (hills_.fbm(hx * 2.0, hz * 2.0, 0.3, 4) * 0.5 + 0.5) * 1.4;
        const double nearRidge = 0.4 + 2.2 * std::pow(hills_.fbm(hx * 3.5 + 11, hz * 3.5, 2.7, 4) * 0.5 + 0.5, 1.6);
        if (deg < farRidge) c = mix(haze, {0.42, 0.52, 0.64}, 0.45);
        if (deg < nearRidge) c = nearLand;
        return c;
    }

private:
    Noise clouds_{0x5c1a9e};
    Noise hills_{0x4111};
};

// One face: corner is the world position of texture (0, 0) (the picture's bottom left),
// across and up the world steps for s and t running from 0 to 1.
Picture face(const Sky& sky, int size, Dir corner, Dir across, Dir up) {
    return shadePicture(size, size, [&](double u, double v) {
        // v runs down the picture; t = 1 - v runs up it.
        double s = u, t = 1 - v;
        return sky.colour({corner.x + across.x * s + up.x * t, corner.y + across.y * s + up.y * t,
                           corner.z + across.z * s + up.z * t});
    });
}

}  // namespace

void bakeSky(Slots& out) {
    const Sky sky;
    const int size = 1024;
    const double w = HalfWidth, h = HalfHeight;
    // The corners and directions follow the texture coordinates of each face of the sky box.
    out[names::SkyLowZ] = face(sky, size, {-w, -h, -w}, {2 * w, 0, 0}, {0, 2 * h, 0});   // z = -1250
    out[names::SkyHighZ] = face(sky, size, {w, -h, w}, {-2 * w, 0, 0}, {0, 2 * h, 0});    // z = +1250
    out[names::SkyTop] = face(sky, size, {w, h, w}, {-2 * w, 0, 0}, {0, 0, -2 * w});    // top
    out[names::SkyLowX] = face(sky, size, {-w, -h, w}, {0, 0, -2 * w}, {0, 2 * h, 0});   // x = -1250
    out[names::SkyHighX] = face(sky, size, {w, -h, -w}, {0, 0, 2 * w}, {0, 2 * h, 0});    // x = +1250
}

}  // namespace pictures
