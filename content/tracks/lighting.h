// How the game lights the map, and the light the landscape is drawn in.
//
// The game draws map.ms3d with one positional lamp at LampPosition (the race light: ambient
// 0.45, diffuse 1) plus GL's default scene ambient of 0.2, on the map's materials (ambient
// MapAmbient, diffuse MapDiffuse), and modulates the picture by the result clamped to 1. A
// corner whose normal faces the lamp therefore shows its picture exactly, and one facing away
// shows it at LitAmbient.
//
// The sky and the sun glare put the sun low in the +x, -z quarter (the glare stands at world
// (200, 70, -200)). The ring's pictures carry that light themselves; the ground inside the
// ring is lit by the lamp, through normals turned so that it falls as GroundLight would.
#pragma once

#include <algorithm>
#include <cmath>

namespace trackgen {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline V3 normalised(V3 a) {
    double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1 / l) : V3{0, 1, 0};
}

constexpr V3 LampPosition{200, 600, 0};
constexpr double MapAmbient = 0.62, MapDiffuse = 0.78;
constexpr double LitAmbient = (0.45 + 0.2) * MapAmbient;

// The sun of the sky pictures: direction toward (200, 70, -200) from the origin.
inline V3 sunDirection() { return normalised({200, 70, -200}); }

// The ground inside the ring is lit from the sun's side but from high up (55 degrees), so that
// level ground stays fully lit and slopes turned away from the sun fall into shade.
inline V3 groundLight() {
    const double up = 55 * 3.14159265358979 / 180;
    return normalised({std::cos(up) * 0.70710678, std::sin(up), -std::cos(up) * 0.70710678});
}

// What the game's lighting makes of a picture on ground whose true normal is n, when the
// stored normal comes from lampNormal.
inline double groundBrightness(V3 n) {
    return std::min(1.0, LitAmbient + MapDiffuse * std::max(0.0, dot(normalised(n), groundLight())));
}

// The normal to store at p for ground whose true normal is n: n turned by the rotation that
// takes groundLight() onto the direction of the lamp from p, so that the lamp meets it at the
// angle groundLight() meets n.
inline V3 lampNormal(V3 n, V3 p) {
    const V3 from = groundLight(), to = normalised(LampPosition - p);
    n = normalised(n);
    const V3 axis = cross(from, to);
    const double s = std::sqrt(dot(axis, axis)), c = dot(from, to);
    if (s < 1e-9) return n;
    const V3 k = axis * (1 / s);
    return normalised(n * c + cross(k, n) * s + k * (dot(k, n) * (1 - c)));
}

// A normal the lamp meets head on: the picture shows exactly as painted.
inline V3 towardLamp(V3 p) { return normalised(LampPosition - p); }

}  // namespace trackgen
