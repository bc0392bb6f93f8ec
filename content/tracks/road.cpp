// Centre line, road heights, waypoints and crates.
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "track_gen.h"

namespace trackgen {

double length(V2 a) { return std::sqrt(a.x * a.x + a.z * a.z); }

namespace {

constexpr double Pi = 3.14159265358979323846;

// Centripetal Catmull-Rom between p1 and p2 (no cusps or loops within a segment).
V2 catmullRom(V2 p0, V2 p1, V2 p2, V2 p3, double t) {
    // The centripetal knot spacing adds the square root of each chord's length; the 1e-6 floor
    // keeps coincident controls from giving a zero interval, which would divide by zero in the
    // blends below.
    auto knot = [](double ti, V2 a, V2 b) { return ti + std::sqrt(std::max(length(b - a), 1e-6)); };
    double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    // Maps t from 0..1 onto the knot interval [t1, t2], so the segment runs from p1 at t = 0 to p2
    // at t = 1.
    double u = lerp(t1, t2, t);
    V2 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    V2 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    V2 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    V2 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    V2 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

double heading(V2 d) { return std::atan2(d.z, d.x); }

// Brings any angle into the range -pi..pi by whole turns, e.g. 3pi/2 becomes -pi/2; the loops
// handle angles several turns out.
double wrapAngle(double a) {
    while (a > Pi) a -= 2 * Pi;
    while (a < -Pi) a += 2 * Pi;
    return a;
}

// The closed spline resampled every `step` units, starting at the point nearest the grid
// and running in the grid's direction (+x).
std::vector<V2> evenCentreLine(const std::vector<V2>& controls, double step) {
    // Each control starts one segment, with its neighbours taken round the ends so the spline
    // closes on itself.
    const size_t n = controls.size();
    std::vector<V2> dense;
    for (size_t i = 0; i < n; ++i) {
        V2 p0 = controls[(i + n - 1) % n], p1 = controls[i], p2 = controls[(i + 1) % n],
           p3 = controls[(i + 2) % n];
        // t = 1 is left out because the next segment starts at that point.
        for (int k = 0; k < 64; ++k) dense.push_back(catmullRom(p0, p1, p2, p3, k / 64.0));
    }
    std::vector<V2> even{dense[0]};
    // carry is how far past the last emitted point the previous dense segment ended. With step 1
    // and carry 0.3, the next point falls 0.7 into this segment; on a segment of length 2, points
    // go at 0.7 and 1.7, and carry becomes 0.3 again.
    double carry = 0;
    for (size_t i = 0; i < dense.size(); ++i) {
        V2 a = dense[i], b = dense[(i + 1) % dense.size()];
        double len = length(b - a);
        double at = step - carry;
        while (at <= len) {
            even.push_back(a + (b - a) * (at / len));
            at += step;
        }
        carry = len - (at - step);
    }
    // Drops the last point when it almost repeats the first across the wrap.
    if (length(even.back() - even.front()) < step * 0.5) even.pop_back();

    size_t start = 0;
    double best = 1e18;
    for (size_t i = 0; i < even.size(); ++i) {
        double d = length(even[i] - V2{0, GridZ});
        if (d < best) best = d, start = i;
    }
    std::rotate(even.begin(), even.begin() + static_cast<long>(start), even.end());
    // Only the points after the first are reversed, so the start stays nearest the grid while the
    // direction flips.
    if (even[1].x < even[0].x) std::reverse(even.begin() + 1, even.end());
    return even;
}

}  // namespace

std::vector<RoadSample> buildRoad(const Layout& layout, double& lapLength) {
    const double step = 1.0;
    std::vector<V2> line = evenCentreLine(layout.controls, step);
    const size_t n = line.size();
    // The lap length is taken as the sample count times the step, since the samples are one step
    // apart.
    lapLength = static_cast<double>(n) * step;

    // Turning per unit length, smoothed over 9 units.
    std::vector<double> turn(n), curvature(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        V2 a = line[(i + n - 1) % n], b = line[i], c = line[(i + 1) % n];
        // Signed heading change per unit length at sample i; wrapAngle stops a false jump of 2pi
        // where atan2 crosses from +pi to -pi.
        turn[i] = wrapAngle(heading(c - b) - heading(b - a)) / step;
    }
    for (size_t i = 0; i < n; ++i) {
        // A nine-sample moving average whose indices wrap round the lap, so the grid's
        // neighbourhood is smoothed like any other.
        for (int k = -4; k <= 4; ++k) curvature[i] += turn[(i + n + k) % n];
        curvature[i] /= 9.0;
    }

    // Road height: flat around the grid, rolling elsewhere, grades kept below 8 %.
    Random rng(layout.seed * 7919 + 17);
    const int freq[3] = {2, 3, 5};
    double weight[3] = {0.55, 0.3, 0.15}, phase[3];
    for (double& p : phase) p = rng.range(0, 2 * Pi);
    std::vector<double> shape(n);
    for (size_t i = 0; i < n; ++i) {
        double s = static_cast<double>(i) * step;
        // Distance to the grid going either way round the lap; the window is 0 within 90 units of
        // the grid and 1 beyond 320.
        double fromGrid = std::min(s, lapLength - s);
        double window = smoothstep(90, 320, fromGrid);
        double v = 0;
        // The frequencies are whole numbers, so each sine completes whole cycles in a lap and the
        // height joins itself at the wrap.
        for (int k = 0; k < 3; ++k) v += weight[k] * std::sin(2 * Pi * freq[k] * s / lapLength + phase[k]);
        shape[i] = window * (v + layout.hillBias);
    }
    double maxSlope = 0;
    for (size_t i = 0; i < n; ++i)
        maxSlope = std::max(maxSlope, std::fabs(shape[(i + 1) % n] - shape[i]) / step);
    double amplitude = layout.hillAmplitude;
    // Caps the steepest grade, e.g. maxSlope 0.002 with hillAmplitude 50 gives 0.1, so the
    // amplitude drops to 40.
    if (maxSlope * amplitude > 0.08) amplitude = 0.08 / maxSlope;

    // Keep a sample every 10 units on straights and every 0.05 rad of turning in bends.
    std::vector<RoadSample> road;
    double turned = 0, since = 0;
    for (size_t i = 0; i < n; ++i) {
        turned += std::fabs(turn[i]) * step;
        since += step;
        // A sample is kept once 0.05 rad of turning or 10 units have built up since the last kept
        // one; sample 0 is always kept.
        if (i != 0 && turned < 0.05 && since < 10) continue;
        // Stops within 4 units of the lap's end so the last sample does not nearly repeat the
        // first.
        if (i != 0 && lapLength - static_cast<double>(i) * step < 4) break;
        RoadSample r;
        r.p = line[i];
        V2 d = line[(i + 1) % n] - line[(i + n - 1) % n];
        r.dir = d * (1.0 / length(d));
        r.left = {r.dir.z, -r.dir.x};
        r.s = static_cast<double>(i) * step;
        r.y = GridRoadY + amplitude * shape[i];
        r.curvature = curvature[i];
        // A kerb goes where the bend's radius is below 110 units.
        r.kerb = std::fabs(curvature[i]) > 1.0 / 110.0;
        road.push_back(r);
        turned = 0;
        since = 0;
    }
    return road;
}

// Checks every segment, including the closing one from the last sample back to the first; when
// nearest is given it receives the start index of the closest segment.
double distanceToRoad(const std::vector<RoadSample>& road, V2 p, size_t* nearest) {
    double best = 1e18;
    for (size_t i = 0; i < road.size(); ++i) {
        V2 a = road[i].p, b = road[(i + 1) % road.size()].p;
        V2 ab = b - a, ap = p - a;
        double len2 = ab.x * ab.x + ab.z * ab.z;
        // A zero-length segment is measured from its start point.
        double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.0, 1.0) : 0.0;
        double d = length(p - (a + ab * t));
        if (d < best) {
            best = d;
            if (nearest) *nearest = i;
        }
    }
    return best;
}

namespace {

// Road point at lap distance s (wrapping), interpolated between samples.
RoadSample roadAt(const std::vector<RoadSample>& road, double lap, double s) {
    // The inner fmod can be negative for negative s; adding lap and taking fmod again puts s in
    // [0, lap).
    s = std::fmod(std::fmod(s, lap) + lap, lap);
    size_t i = 0;
    while (i + 1 < road.size() && road[i + 1].s <= s) ++i;
    const RoadSample& a = road[i];
    const RoadSample& b = road[(i + 1) % road.size()];
    // Past the last sample, the interpolation runs to the lap's end, where the first sample's
    // point lies again.
    double bs = (i + 1 < road.size()) ? b.s : lap;
    double t = (s - a.s) / (bs - a.s);
    RoadSample r = a;
    r.p = a.p + (b.p - a.p) * t;
    r.y = lerp(a.y, b.y, t);
    r.s = s;
    return r;
}

// Heading change of the road between lap distances s0 and s1.
double turning(const std::vector<RoadSample>& road, double lap, double s0, double s1) {
    double total = 0;
    const int steps = 16;
    V2 prev = roadAt(road, lap, s0).p;
    double prevHeading = 0;
    for (int k = 1; k <= steps; ++k) {
        V2 p = roadAt(road, lap, s0 + (s1 - s0) * k / steps).p;
        double h = heading(p - prev);
        // The first chord only sets the starting heading. The net change is summed and then made
        // absolute, so an S-bend's turns can cancel.
        if (k > 1) total += wrapAngle(h - prevHeading);
        prevHeading = h;
        prev = p;
    }
    return std::fabs(total);
}

}  // namespace

void placeWaypoints(BakedTrack& track) {
    const double lap = track.lapLength;
    const double first = FinishLineX;  // waypoint 0: the finish line, just ahead of the grid
    std::vector<double> at{first};
    // The checkpoints (5 and 10) come from the first waypoints: space those widely so the
    // checkpoints reach as far round the lap as the spacing rules allow.
    while (true) {
        double s = at.back();
        // Waypoints 1 to 10 are placed with the longer step and looser turn limit.
        bool early = at.size() <= 10;
        double maxStep = early ? 86 : 82, maxTurn = early ? 0.55 : 0.5;
        // Distance left to the finish line one lap on.
        double remaining = lap + first - s;
        if (remaining <= maxStep) break;
        double step = maxStep;
        while (step > 36 && turning(track.road, lap, s, s + step) > maxTurn) step -= 2;
        at.push_back(s + step);
    }
    double lastGap = lap + first - at.back();
    // A closing gap under 36 drops the last waypoint; if the gap it leaves is over 86, one
    // waypoint goes at its midpoint instead.
    if (lastGap < 36) {
        at.pop_back();
        double total = lap + first - at.back();
        if (total > 86) at.push_back(at.back() + total / 2);
    }
    track.waypoints.clear();
    for (double s : at) {
        RoadSample r = roadAt(track.road, lap, s);
        track.waypoints.push_back({static_cast<int32_t>(std::lround(r.p.x)),
                                   static_cast<int32_t>(std::lround(r.y + 1.8)),
                                   static_cast<int32_t>(std::lround(r.p.z)), 0});
    }
}

void placeCrates(BakedTrack& track) {
    const auto& road = track.road;
    const double lap = track.lapLength;
    // Corners: the sharpest bends, at least 250 apart and away from the grid.
    std::vector<size_t> order(road.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Samples in order of decreasing sharpness, so the break below ends the search once bends are
    // too gentle.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::fabs(road[a].curvature) > std::fabs(road[b].curvature);
    });
    std::vector<size_t> corners;
    for (size_t i : order) {
        if (corners.size() == 4) break;
        if (road[i].s < 250 || road[i].s > lap - 150) continue;
        if (std::fabs(road[i].curvature) < 1.0 / 200) break;
        bool apart = true;
        for (size_t c : corners) {
            double d = std::fabs(road[c].s - road[i].s);
            // Distance along the lap taken the shorter way round.
            if (std::min(d, lap - d) < 250) apart = false;
        }
        if (apart) corners.push_back(i);
    }
    // Index order is lap order, since s rises with the sample index.
    std::sort(corners.begin(), corners.end());
    track.objects.clear();
    int type = 0;
    for (size_t c : corners) {
        // Three crates on the outside of the corner exit, where cars run wide.
        double side = road[c].curvature > 0 ? 1.0 : -1.0;
        for (int k = 0; k < 3 && track.objects.size() < 12; ++k) {
            // Crates at 22, 26 and 30 units past the corner's sample.
            RoadSample r = roadAt(road, lap, road[c].s + 22 + 4 * k);
            V2 left = road[c].left;
            for (size_t i = 0; i < road.size(); ++i)
                if (road[i].s <= r.s) left = road[i].left;
            // Two near the outer edge, the third just outside the middle of the road.
            double offset = k == 2 ? side * 2.5 : side * (track.layout.halfWidth - 3.5 - 3.0 * k);
            V2 p = r.p + left * offset;
            track.objects.push_back({type, static_cast<int32_t>(std::lround(p.x)),
                                     static_cast<int32_t>(std::lround(r.y + 1.25 + 0.6)),
                                     static_cast<int32_t>(std::lround(p.z))});
            // The type cycles 0, 1, 2 across all crates, not per corner; four corners of three
            // crates reach the cap of 12.
            type = (type + 1) % 3;
        }
    }
}

// A record count followed by four 32-bit values per record, each written low byte first; negative
// values go through the modular conversion to unsigned.
std::vector<uint8_t> encodeRecords(const std::vector<std::array<int32_t, 4>>& records) {
    std::vector<uint8_t> bytes;
    auto put = [&](int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    };
    put(static_cast<int32_t>(records.size()));
    for (const auto& r : records)
        for (int32_t v : r) put(v);
    return bytes;
}

}  // namespace trackgen
