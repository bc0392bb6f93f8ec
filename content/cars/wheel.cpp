/*
 * Builds the wheel mesh from four surfaces; two of them sample the picture that paintWheel paints.
 * The tyre is three lathed profiles whose third values pick picture rows inside the tread and
 * sidewall bands. The rim is a lip, a barrel and a dark brake dish set back from the face. Spoked
 * rim types add rotated boxes and a small centre cap, while SteelCap and Turbine get a full cover;
 * both domes come from flatDome using the matching WheelRects square.
 */
#include "wheel.h"

#include <cmath>

#include "paint.h"

namespace carbake {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int Segments = 24;

enum Group { TyreGroup, RimGroup, SpokeGroup, CapGroup };

// Dome or disc facing +z with its picture laid flat over it: rows of (radius, z) from the
// rim inward, the picture rectangle covering radius `outer`.
void flatDome(Mesh& m, int surface, int group, const std::vector<std::pair<float, float>>& rows,
              float outer, float s0, float t0, float s1, float t1) {
    // x from -outer to outer maps to s0..s1, and y from outer down to -outer maps to t0..t1. The
    // picture therefore stands upright seen from +z, with its edge at radius `outer`.
    auto uv = [&](float y, float x) {
        return TexCoord{s0 + (s1 - s0) * (0.5f + x / (2 * outer)),
                        t0 + (t1 - t0) * (0.5f - y / (2 * outer))};
    };
    // For each of the 24 segments, a quad joins each row to the next. Fewer than two rows give no
    // quads, and a last row of radius 0 closes the centre with quads whose inner corners meet.
    for (int i = 0; i < Segments; ++i) {
        float a0 = 2 * Pi * static_cast<float>(i) / Segments;
        float a1 = 2 * Pi * static_cast<float>(i + 1) / Segments;
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            auto [r0, z0] = rows[k];
            auto [r1, z1] = rows[k + 1];
            neV3 a(r0 * std::cos(a0), r0 * std::sin(a0), z0);
            neV3 b(r0 * std::cos(a1), r0 * std::sin(a1), z0);
            neV3 c(r1 * std::cos(a1), r1 * std::sin(a1), z1);
            neV3 e(r1 * std::cos(a0), r1 * std::sin(a0), z1);
            m.quad(surface, group, a, b, c, e, uv(a[1], a[0]), uv(b[1], b[0]), uv(c[1], c[0]),
                   uv(e[1], e[0]));
        }
    }
}

}  // namespace

Mesh buildWheel(const CarDesign& d, const std::string& folder) {
    Mesh m;
    std::string picture = folder + WheelPictureFile;
    int tyre = m.addSurface(Surface("tyre", {1, 1, 1}, 0.7f, 0.7f, 100, picture));
    int rim = m.addSurface(Surface("rim", d.rimColour, 0.62f, 0.75f, 14));
    int dish = m.addSurface(Surface("brake", {0.06f, 0.06f, 0.07f}, 0.8f, 0.6f, 60));
    int cap = m.addSurface(Surface("cap", {1, 1, 1}, 0.7f, 0.75f, 20, picture));

    // Model units: the drawing code scales the wheel by 0.6.
    const float r = WheelRadius / ModelScale;
    const float hw = 0.26f / ModelScale;
    // Tyre aspect sets the rim radius: an aspect of 0.3 puts the rim at 70% of the tyre radius.
    const float rimR = r * (1 - d.tyreAspect);
    using W = WheelRects;

    // Tyre: inner wall, tread, outer wall (the wheel's outside is +z).
    lathe(m, tyre, TyreGroup,
          {{rimR, -hw + 0.04f, W::WallT1}, {(rimR + r) * 0.5f, -hw - 0.02f, 0.55f},
           {r - 0.1f, -hw, W::WallT0 + 0.02f}, {r - 0.025f, -hw + 0.07f, W::WallT0}},
          Segments, 2);
    // The tread spans TreadT0 to TreadT1 across its width. Its first and last rows repeat the
    // walls' end points so the three pieces meet.
    lathe(m, tyre, TyreGroup,
          {{r - 0.025f, -hw + 0.07f, W::TreadT0}, {r, -hw + 0.16f, W::TreadT0 + 0.04f},
           {r, hw - 0.16f, W::TreadT1 - 0.04f}, {r - 0.025f, hw - 0.07f, W::TreadT1}},
          Segments, 3);
    // The outer wall runs from the tread edge back to the rim, the reverse order of the inner
    // wall, with the same t values.
    lathe(m, tyre, TyreGroup,
          {{r - 0.025f, hw - 0.07f, W::WallT0}, {r - 0.1f, hw, W::WallT0 + 0.02f},
           {(rimR + r) * 0.5f, hw + 0.02f, 0.55f}, {rimR, hw - 0.04f, W::WallT1}},
          Segments, 2, 1.0f, 0.0f);  // s runs clockwise seen from outside: letters read right

    // Rim lip, barrel and the dark brake side behind the spokes.
    const float face = hw - 0.03f, deep = hw - 0.34f;
    // The face sits 0.03 inside the tyre's half-width, and the barrel runs 0.31 back to `deep`.
    lathe(m, rim, RimGroup,
          {{rimR, face - 0.02f, 0}, {rimR - 0.04f, face + 0.015f, 0}, {rimR - 0.1f, face, 0}},
          Segments, 1);
    lathe(m, rim, RimGroup, {{rimR - 0.1f, face, 0}, {rimR - 0.1f, deep, 0}}, Segments, 1);
    // Closes the back of the barrel with a disc that reaches the axle.
    lathe(m, dish, RimGroup, {{rimR - 0.1f, deep, 0}, {0.0f, deep, 0}}, Segments, 1);

    int spokes = 0;
    float width = 0.2f;
    switch (d.rim) {
    case Rim::FiveSpoke: spokes = 5, width = 0.26f; break;
    case Rim::SixSpoke: spokes = 6, width = 0.2f; break;
    case Rim::ThreeSpoke: spokes = 3, width = 0.3f; break;
    case Rim::MultiSpoke: spokes = 10, width = 0.1f; break;
    case Rim::Mesh: spokes = 18, width = 0.045f; break;
    case Rim::SteelCap:
    case Rim::Turbine: break;
    }
    // SteelCap and Turbine leave spokes at 0 and take the full cover below.
    if (spokes > 0) {
        for (int k = 0; k < spokes; ++k) {
            // Each spoke is built in its own mesh with the same surfaces, so the index `rim` still
            // refers to the rim surface, then merged with its transform. Angles step by 360/spokes
            // degrees (72 for five spokes), and Mesh rims alternate tilts of -8 and 8.
            Mesh part = m.sameSurfaces();
            float tilt = d.rim == Rim::Mesh ? (k % 2 ? 8.0f : -8.0f) : 0.0f;
            // Plain boxes: a zero radius leaves only the six sides.
            roundedBox(part, rim, SpokeGroup + k, {-width * 0.5f, 0.18f, deep + 0.06f},
                       {width * 0.5f, rimR - 0.08f, face - 0.01f}, 0.0f, 0, 0, 0, 0);
            neT3 spin = place(2, 360.0f * static_cast<float>(k) / static_cast<float>(spokes), {});
            neT3 lean = place(2, tilt, {});
            m.merge(part, spin * lean);
        }
        // Centre cap.
        flatDome(m, cap, CapGroup, {{0.3f, face - 0.02f}, {0.26f, face + 0.04f},
                                    {0.14f, face + 0.07f}, {0.0f, face + 0.08f}},
                 0.3f, W::CapS0, W::CapT0, W::CapS1, W::CapT1);
    } else {
        // Full cover over the face.
        float out = rimR - 0.09f;
        // The cover's edge radius, rimR - 0.09, lies 0.01 beyond the barrel's radius of rimR -
        // 0.1.
        flatDome(m, cap, CapGroup, {{out, face - 0.01f}, {out * 0.8f, face + 0.04f},
                                    {out * 0.45f, face + 0.08f}, {0.0f, face + 0.1f}},
                 out, W::CoverS0, W::CoverT0, W::CoverS1, W::CoverT1);
    }
    return m;
}

}  // namespace carbake
