/*
 * Turns a CarDesign's numbers into the body lines the builders sample at any station x. sectionAt
 * passes the design's top-line control points through a monotone cubic, takes the highest of the
 * sill or end line and the two wheel arches as its bottom line, and narrows the half width at the
 * rounded ends of the plan view. cabRise, wheelFlare and headlampsOf add the cab height, the wheel
 * flare and the lamp placement on top of the same section.
 */
#include "design.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace carbake {
namespace {

constexpr float Pi = 3.14159265358979f;

// Monotone cubic through points sorted by x (Fritsch-Carlson); flat beyond the ends.
float monotone(const std::vector<std::pair<float, float>>& pts, float x) {
    // Needs at least two points, sorted by strictly increasing x.
    const size_t n = pts.size();
    if (x <= pts.front().first) return pts.front().second;
    if (x >= pts.back().first) return pts.back().second;
    std::vector<float> secant(n - 1), slope(n);
    for (size_t k = 0; k + 1 < n; ++k)
        secant[k] = (pts[k + 1].second - pts[k].second) / (pts[k + 1].first - pts[k].first);
    slope[0] = secant[0];
    slope[n - 1] = secant[n - 2];
    for (size_t k = 1; k + 1 < n; ++k)
        slope[k] = secant[k - 1] * secant[k] <= 0 ? 0 : (secant[k - 1] + secant[k]) * 0.5f;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (secant[k] == 0) {
            slope[k] = slope[k + 1] = 0;
            continue;
        }
        float a = slope[k] / secant[k], b = slope[k + 1] / secant[k];
        float h = a * a + b * b;
        // Keeps (a, b) within a circle of radius 3, which keeps the segment monotone.
        if (h > 9) {
            float t = 3 / std::sqrt(h);
            slope[k] = t * a * secant[k];
            slope[k + 1] = t * b * secant[k];
        }
    }
    size_t k = 0;
    while (x > pts[k + 1].first) ++k;
    float h = pts[k + 1].first - pts[k].first;
    float t = (x - pts[k].first) / h;
    float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite blend. For points (0,0), (1,1) and (2,1), the slopes at the first two points
    // are 1 and 0, and x = 0.5 gives 0.125 + 0.5 = 0.625.
    return (2 * t3 - 3 * t2 + 1) * pts[k].second + (t3 - 2 * t2 + t) * h * slope[k] +
           (-2 * t3 + 3 * t2) * pts[k + 1].second + (t3 - t2) * h * slope[k + 1];
}

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep on the clamped value: 0.25 maps to 0.15625 and 0.5 maps to 0.5.
    return t * t * (3 - 2 * t);
}

}  // namespace

float archTop(float x, float axleX) {
    float dx = x - axleX;
    // Outside the arch this returns a point far below the centre (-1.98), so sectionAt's max picks
    // the sill instead.
    if (std::fabs(dx) >= ArchRadius) return WheelCentreY - ArchRadius;
    // Upper half circle. Directly over the axle it gives -1.08 + 0.9 = -0.18.
    return WheelCentreY + std::sqrt(ArchRadius * ArchRadius - dx * dx);
}

float baseBottom(const CarDesign& d, float x) {
    // Ahead of the front axle plus 0.3, the bottom eases from the sill to noseBottom and reaches
    // it at `front`; the tail is treated the same way. `front` and `rear` must lie beyond these
    // points so the divisors stay positive.
    if (x > FrontAxleX + 0.3f)
        return d.sill + (d.noseBottom - d.sill) * smooth01((x - FrontAxleX - 0.3f) /
                                                           (d.front - FrontAxleX - 0.3f));
    if (x < RearAxleX - 0.3f)
        return d.sill + (d.tailBottom - d.sill) * smooth01((RearAxleX - 0.3f - x) /
                                                           (RearAxleX - 0.3f - d.rear));
    return d.sill;
}

Section sectionAt(const CarDesign& d, float x) {
    std::vector<std::pair<float, float>> top;
    auto add = [&top](float px, float py) {
        // Points closer than 0.08 in x to the previous one are dropped, which keeps x strictly
        // increasing for the cubic. The order assumes that rear, rearBase, screenBase and the nose
        // rounding increase in x.
        if (!top.empty() && px - top.back().first < 0.08f) return;
        top.push_back({px, py});
    };
    add(d.rear, d.tailTop - 0.08f);
    add(d.rear + d.tailRound, d.tailTop);
    add(d.rearBase, d.deck);
    add(d.screenBase, d.cowl);
    add(d.front - d.noseRound, d.bonnetFront);
    // The front point is always kept. If the point before it is too close, that point is removed
    // instead.
    if (d.front - top.back().first < 0.08f) top.pop_back();
    top.push_back({d.front, d.noseTop});

    Section s;
    s.top = monotone(top, x);
    s.bottom = std::max({baseBottom(d, x), archTop(x, FrontAxleX), archTop(x, RearAxleX)});

    float half = d.halfWidth;
    float r = d.plan;
    float ahead = x - (d.front - r), behind = (d.rear + r) - x;
    // Within `plan` of either end the half width shrinks along a circular corner. At the very
    // front it loses all of r, so the defaults give 1.62 - 0.55 = 1.07.
    if (ahead > 0) half -= r - std::sqrt(std::max(0.0f, r * r - ahead * ahead));
    if (behind > 0) half -= r - std::sqrt(std::max(0.0f, r * r - behind * behind));
    s.half = half;
    // With the defaults at mid-car this is 1.62 - 0.1 - 0.16 = 1.36.
    s.shoulder = half - d.tumble - d.shoulderRadius;
    return s;
}

float cabRise(const CarDesign& d, float x) {
    // Lifts the straight ramp by up to 0.075 at u = 0.5 (giving 0.575), so the windscreen and rear
    // window bow outward.
    auto bulge = [](float u) { return u + 0.3f * u * (1 - u); };
    if (x >= d.screenBase || x <= d.rearBase) return 0;
    if (x > d.roofFront) return bulge((d.screenBase - x) / (d.screenBase - d.roofFront));
    if (x < d.roofRear) return bulge((x - d.rearBase) / (d.roofRear - d.rearBase));
    return 1;
}

bool sportyNose(const CarDesign& d) {
    return d.livery.popUpLamps || d.sideIntakes || d.roof == Roof::Canopy;
}

Headlamps headlampsOf(const CarDesign& d) {
    Section s = sectionAt(d, d.front);
    Headlamps h;
    h.visible = !d.livery.popUpLamps;
    h.round = d.livery.roundLamps;
    // z is at least 0.5 so the lamps stay apart on a narrow nose. The defaults give 1.07 - 0.42 =
    // 0.65.
    h.z = std::max(0.5f, s.half - 0.42f);
    h.y = s.top - 0.25f;
    bool sporty = sportyNose(d);
    h.halfWidth = h.round ? 0.2f : (sporty ? 0.36f : 0.3f);
    h.halfHeight = h.round ? 0.2f : (sporty ? 0.09f : 0.13f);
    return h;
}

float wheelFlare(const CarDesign& d, float x) {
    float best = 0;
    for (float axle : {FrontAxleX, RearAxleX}) {
        float dx = std::fabs(x - axle);
        // A raised-cosine bump: 1 over the axle, 0.5 at 0.65 away, and 0 at 1.3. The axles are 4.6
        // apart, so the two bumps never overlap.
        if (dx < 1.3f) best = std::max(best, 0.5f * (1 + std::cos(Pi * dx / 1.3f)));
    }
    return d.flare * best;
}

}  // namespace carbake
