/*
 * Builds a car's outer shell from its design as three meshes: painted body, glass and cabin
 * lining. Cross-section rings are lofted between sorted x stations: closed rings for the lower
 * body and open rings for the cab, whose segment labels decide which faces are skipped, glazed or
 * painted. The builder then caps the ends and adds wheel-well plates, an optional bed, mirrors, a
 * wing and extras. ShellBuilder registers its surfaces in the constructor. build() must compute
 * the stations first, because lowerBody, cab and bed only place faces between those stations.
 * paintQuad gives each painted face texture coordinates from the paint-picture view chosen by the
 * face's normal.
 */
#include "body.h"

#include <algorithm>
#include <cmath>

#include "atlas.h"
#include "interior_atlas.h"

namespace carbake {
namespace {

constexpr float Pi = 3.14159265358979f;

// What a ring segment is, for deciding what a face between two stations becomes.
enum Seg { Deck, Shoulder, Side, Lower, Bottom, CabSide, CabRail, CabTop };

// z and y are cross-section coordinates at one station; x comes from the station itself.
struct RingPoint {
    float z, y;
    Seg seg;  // of the segment from this point to the next
};

// Smoothing groups.
enum Group { ShellGroup, CapGroup, PartGroup, LinerGroup, GlassGroup, BedGroup, LensGroup };

// Surface indices returned by addSurface. bed is assigned only for pickup designs and otherwise
// stays 0.
struct Surfaces {
    int paint, chassis, trim, chrome, colour, second, lamp, liner, bed;
};

// Priorities used: 0 for the regular 0.24 spacing, 1 for rounding and window offsets, 2 for
// arches, 3 for cab breaks and window edges, and 9 for the two ends.
struct Station {
    float x;
    int priority;  // when two stations nearly meet, the higher priority stays
};

// Collects candidate stations, sorts them by x, drops any outside the body, and merges any that
// lie within 0.05 of the last kept one. Example: a kept station at 1.00 with priority 0 followed
// by one at 1.03 with priority 3 is replaced by 1.03. An equal or lower priority is dropped
// instead. The next candidate is compared with whichever station is now last.
std::vector<float> stationsOf(const CarDesign& d) {
    std::vector<Station> s;
    // Accumulating 0.24 steps can stop short of d.front, which is why both ends are added again
    // below with priority 9.
    for (float x = d.rear; x <= d.front; x += 0.24f) s.push_back({x, 0});
    // Plan-view rounding of both ends.
    for (int k = 0; k <= 6; ++k) {
        // a runs from 0 to pi/2 in seven steps. Because sin flattens near pi/2, these stations
        // crowd towards each tip, where the plan rounding bends most.
        float a = static_cast<float>(k) / 6 * Pi / 2;
        s.push_back({d.front - d.plan + d.plan * std::sin(a), 1});
        s.push_back({d.rear + d.plan - d.plan * std::sin(a), 1});
    }
    for (int k = 1; k <= 3; ++k) {
        s.push_back({d.front - d.noseRound * static_cast<float>(k) / 3, 1});
        s.push_back({d.rear + d.tailRound * static_cast<float>(k) / 3, 1});
    }
    // Wheel arches, every 15 degrees.
    for (float axle : {FrontAxleX, RearAxleX})
        for (int k = 0; k <= 12; ++k)
            s.push_back({axle + ArchRadius * std::cos(Pi * static_cast<float>(k) / 12), 2});
    // Cab breaks and window edges.
    for (float x : {d.screenBase, d.roofFront, d.roofRear, d.rearBase}) s.push_back({x, 3});
    for (float x : {d.screenBase - 0.25f, d.roofFront + 0.1f, d.rearBase + 0.15f})
        s.push_back({x, 1});
    if (d.roof == Roof::Open) s.push_back({d.roofFront + 0.08f, 3});
    for (auto [a, b] : d.sideGlass) {
        s.push_back({a, 3});
        s.push_back({b, 3});
    }
    if (d.pickupBed) {
        s.push_back({d.rearBase - 0.15f, 3});
        s.push_back({d.rear + 0.15f, 3});
    }
    // Priority 9 beats every other priority, so no nearby station can ever replace an end.
    s.push_back({d.front, 9});
    s.push_back({d.rear, 9});

    std::vector<Station> kept;
    std::sort(s.begin(), s.end(), [](const Station& a, const Station& b) { return a.x < b.x; });
    for (const Station& st : s) {
        // The 1e-4 slack keeps the ends even when rounding puts them a hair outside.
        if (st.x < d.rear - 1e-4f || st.x > d.front + 1e-4f) continue;
        if (!kept.empty() && st.x - kept.back().x < 0.05f) {
            if (st.priority > kept.back().priority) kept.back() = st;
            continue;
        }
        kept.push_back(st);
    }
    std::vector<float> xs;
    for (const Station& st : kept) xs.push_back(st.x);
    return xs;
}

// Closed ring around the lower body, counter-clockwise seen from the front (+x): from the
// top centre over the +z shoulder, down the +z flank, along the bottom and back up the -z side.
std::vector<RingPoint> lowerRing(const CarDesign& d, float x) {
    Section s = sectionAt(d, x);
    float t = s.top, b = s.bottom, h = t - b;
    // Both radii are capped by the section height; for example, h = 0.5 with a shoulderRadius of
    // 0.2 gives rs = min(0.2, 0.15) = 0.15.
    float rs = std::min(d.shoulderRadius, h * 0.3f);
    float rb = std::min(d.sillRadius, h * 0.22f);
    float zb = s.shoulder;
    // The flank bulges by the local wheel flare, while the lower points sit 0.03 inside it.
    float w = s.half + wheelFlare(d, x);
    float c = d.crown;
    const float c45 = 0.7071f;
    float low = w - 0.03f;
    std::vector<RingPoint> half = {
        {0, t + c, Deck},
        {zb * 0.5f, t + 0.75f * c, Deck},
        {zb, t, Shoulder},
        {zb + rs * c45, t - rs + rs * c45, Shoulder},
        {zb + rs, t - rs, Side},
        {w, b + rb + (t - rs - b - rb) * 0.45f, Side},
        {low, b + rb, Lower},
        {low - rb + rb * c45, b + rb - rb * c45, Lower},
        {low - rb, b, Bottom},
        {0, b, Bottom},
    };
    // Mirrors half[8] down to half[1], giving 18 points. The centre points half[0] and half[9] lie
    // on z = 0 and are not duplicated. Walking backwards, the segment leaving mirrored point k
    // retraces forward segment k - 1, so it takes half[k - 1].seg; the last one, back to ring[0],
    // is Deck.
    std::vector<RingPoint> ring = half;
    for (size_t k = half.size() - 2; k >= 1; --k)
        ring.push_back({-half[k].z, half[k].y, half[k - 1].seg});
    return ring;
}

// Open ring over the cab from the -z base to the +z base, rising with cabRise().
std::vector<RingPoint> cabRing(const CarDesign& d, float x) {
    Section s = sectionAt(d, x);
    // f = 0 keeps each point on the deck and f = 1 puts it on the roof. At f = 0.5, for example,
    // the crown sits halfway between t + c and roofY + roofCrown.
    float f = cabRise(d, x);
    float t = s.top, zb = s.shoulder, c = d.crown;
    float rail = d.roof == Roof::Canopy ? 0.22f : 0.1f;
    float zr = d.roofHalf, top = d.roofY;
    // Each point moves from its place on the deck (f = 0) to its place on the roof (f = 1).
    struct Pair {
        float z0, y0, z1, y1;
    };
    const Pair half[] = {
        {0, t + c, 0, top + d.roofCrown},
        {zb * 0.5f, t + 0.75f * c, (zr - rail) * 0.55f, top + 0.75f * d.roofCrown},
        {zb, t, zr - rail, top},
        {zb, t, zr, top - rail},
        {zb, t, zb, t},
    };
    auto at = [&](const Pair& p) {
        return RingPoint{p.z0 + (p.z1 - p.z0) * f, p.y0 + (p.y1 - p.y0) * f, CabTop};
    };
    // -z base up to the crown, then down to the +z base.
    std::vector<RingPoint> ring;
    // Starting at the -z base means the crown, half[0], appears only once, at index 4 of the nine
    // points.
    for (int k = 4; k >= 1; --k) {
        RingPoint p = at(half[k]);
        ring.push_back({-p.z, p.y, CabTop});
    }
    for (int k = 0; k <= 4; ++k) ring.push_back(at(half[k]));
    // Label k belongs to the segment from ring[k] to ring[k + 1]: the base-to-rail segments are
    // CabSide, the next ones CabRail, and the middle four CabTop.
    const Seg labels[8] = {CabSide, CabRail, CabTop, CabTop, CabTop, CabTop, CabRail, CabSide};
    for (int k = 0; k < 8; ++k) ring[k].seg = labels[k];
    return ring;
}

// Bounds are strict, so an x lying exactly on a span edge counts as outside.
bool inside(float x, const std::vector<std::pair<float, float>>& spans) {
    for (auto [a, b] : spans)
        if (x > a && x < b) return true;
    return false;
}

// Owns the output shell and the station list while one design is built; the design is held by
// reference and must outlive the builder.
class ShellBuilder {
public:
    // Paint is white and takes the paint picture, so the livery's colours come entirely from the
    // picture; the lining surface takes the interior picture.
    ShellBuilder(const CarDesign& d, const std::string& folder) : d_(d) {
        Rgb white{1, 1, 1};
        s_.paint = out_.body.addSurface(Surface("paint", white, 0.66f, 0.80f, d.glossiness,
                                                 folder + PaintPictureFile));
        s_.chassis = out_.body.addSurface(Surface("chassis", {0.07f, 0.07f, 0.08f}, 0.8f, 0.6f, 128));
        s_.trim = out_.body.addSurface(Surface("trim", {0.11f, 0.11f, 0.12f}, 0.8f, 0.7f, 90));
        s_.chrome = out_.body.addSurface(Surface("chrome", {0.86f, 0.88f, 0.92f}, 0.55f, 0.9f, 8));
        s_.colour = out_.body.addSurface(Surface("body colour", d.livery.paint, 0.66f, 0.80f,
                                                  d.glossiness));
        s_.second = out_.body.addSurface(Surface("second colour", d.livery.second, 0.66f, 0.80f,
                                                  d.glossiness));
        s_.lamp = out_.body.addSurface(Surface("lamp", {1.0f, 0.97f, 0.85f}, 0.7f, 0.6f, 10, "", 1,
                                                {0.55f, 0.53f, 0.45f}));
        s_.liner = out_.body.addSurface(Surface("wheel well", {0.05f, 0.05f, 0.05f}, 0.8f, 0.5f, 128));
        if (d.pickupBed)
            s_.bed = out_.body.addSurface(Surface("bed walls", {0.2f, 0.2f, 0.21f}, 0.8f, 0.7f, 100));
        glass_ = out_.glass.addSurface(Surface("glass", {0.03f, 0.04f, 0.05f}, 0.5f, 0.5f, 128, "", 0.45f));
        lining_ = out_.lining.addSurface(Surface("interior", {1, 1, 1}, 0.7f, 0.7f, 128,
                                          folder + InteriorPictureFile));
    }

    // Stations must exist before any lofting step uses them. out_ is moved out, so build is meant
    // to run once.
    CarShell build() {
        xs_ = stationsOf(d_);
        lowerBody();
        ends();
        cab();
        wheelWells();
        if (d_.pickupBed) bed();
        mirrors();
        wing();
        extras();
        return std::move(out_);
    }

private:
    // A painted face: the texture view follows the face normal.
    void paintQuad(const neV3& a, const neV3& b, const neV3& c, const neV3& e, int group,
                   bool twoSided = false) {
        // The cross product of the two diagonals gives the normal. For a triangle passed with c
        // repeated it becomes (c - a) x (c - b); the fallback covers quads that collapse to zero
        // area.
        neV3 n = (c - a).Cross(e - b);
        if (n.Dot(n) < 1e-12f) n = (b - a).Cross(c - a);
        n.Normalize();
        float maxY = std::max({a[1], b[1], c[1], e[1]});
        int surface = s_.paint;
        View view = View::Top;
        neV3 mid = (a + b + c + e) * 0.25f;
        // The arch test measures only x and y from each wheel centre, ignoring z, with 0.03 of
        // slack beyond ArchRadius.
        bool inArch = false;
        for (float axle : {FrontAxleX, RearAxleX}) {
            float dx = mid[0] - axle, dy = mid[1] - WheelCentreY;
            if (dx * dx + dy * dy < (ArchRadius + 0.03f) * (ArchRadius + 0.03f)) inArch = true;
        }
        // Faces pointing mostly down, and faces inside an arch, get plain chassis or wheel-well
        // surfaces, though they still receive Top-view coordinates.
        if (n[1] < -0.5f || inArch) {
            surface = inArch ? s_.liner : s_.chassis;
        } else {
            // ay keeps its sign, so a face tilted slightly downward never wins the Top choice
            // through ay.
            float ax = std::fabs(n[0]), ay = n[1], az = std::fabs(n[2]);
            if (az >= ax && az >= ay)
                view = n[2] > 0 ? View::Right : View::Left;
            else if (ay >= ax)
                view = View::Top;
            else if (maxY > EndViewTop - 0.02f)
                view = az > ay ? (n[2] > 0 ? View::Right : View::Left) : View::Top;
            else
                view = n[0] > 0 ? View::Front : View::Rear;
        }
        out_.body.quad(surface, group, a, b, c, e, atlasUv(view, a), atlasUv(view, b),
                       atlasUv(view, c), atlasUv(view, e));
        // Adds a copy with reversed winding and the same texture coordinates, so the face also
        // shows from behind; used for open-roof cab faces.
        if (twoSided)
            out_.body.quad(surface, group, e, c, b, a, atlasUv(view, e), atlasUv(view, c),
                           atlasUv(view, b), atlasUv(view, a));
    }
    void paintTri(const neV3& a, const neV3& b, const neV3& c, int group) {
        paintQuad(a, b, c, c, group);
    }

    void lowerBody() {
        std::vector<std::vector<RingPoint>> rings;
        for (float x : xs_) rings.push_back(lowerRing(d_, x));
        for (size_t i = 0; i + 1 < xs_.size(); ++i) {
            float x0 = xs_[i], x1 = xs_[i + 1], xm = (x0 + x1) * 0.5f;
            // Deck faces are left out over the cabin, where the cab loft replaces them, and over
            // the open bed.
            bool cabin = xm > d_.rearBase && xm < d_.screenBase;
            bool bedOpen = d_.pickupBed && xm > d_.rear + 0.15f && xm < d_.rearBase - 0.15f;
            const auto& r0 = rings[i];
            const auto& r1 = rings[i + 1];
            for (size_t j = 0; j < r0.size(); ++j) {
                // The modulo joins the last ring point back to the first, closing the loft around
                // the section.
                size_t k = (j + 1) % r0.size();
                if (r0[j].seg == Deck && (cabin || bedOpen)) continue;
                paintQuad({x0, r0[j].y, r0[j].z}, {x0, r0[k].y, r0[k].z}, {x1, r1[k].y, r1[k].z},
                          {x1, r1[j].y, r1[j].z}, ShellGroup);
            }
        }
    }

    // Flat front and rear faces closing the loft.
    void ends() {
        for (bool front : {true, false}) {
            float x = front ? d_.front : d_.rear;
            auto ring = lowerRing(d_, x);
            Section s = sectionAt(d_, x);
            // Each end is a triangle fan from its mid-height centre; the rear fan winds the other
            // way, so its normal points along -x.
            neV3 centre(x, (s.top + s.bottom) * 0.5f, 0);
            for (size_t j = 0; j < ring.size(); ++j) {
                const RingPoint& p = ring[j];
                const RingPoint& q = ring[(j + 1) % ring.size()];
                neV3 a(x, p.y, p.z), b(x, q.y, q.z);
                if (front)
                    paintTri(centre, a, b, CapGroup);
                else
                    paintTri(centre, b, a, CapGroup);
            }
        }
    }

    void cab() {
        float lo = d_.rearBase, hi = d_.screenBase;
        // An open car's cab loft starts at roofFront, so nothing is built over the seats behind
        // the windscreen.
        if (d_.roof == Roof::Open) lo = d_.roofFront;
        std::vector<float> xs;
        for (float x : xs_)
            if (x >= lo - 1e-4f && x <= hi + 1e-4f) xs.push_back(x);
        std::vector<std::vector<RingPoint>> rings;
        for (float x : xs) rings.push_back(cabRing(d_, x));
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            float x0 = xs[i], x1 = xs[i + 1], xm = (x0 + x1) * 0.5f;
            for (size_t j = 0; j + 1 < rings[i].size(); ++j) {
                const RingPoint& p0 = rings[i][j];
                const RingPoint& q0 = rings[i][j + 1];
                const RingPoint& p1 = rings[i + 1][j];
                const RingPoint& q1 = rings[i + 1][j + 1];
                neV3 a(x0, p0.y, p0.z), b(x0, q0.y, q0.z), c(x1, q1.y, q1.z), e(x1, p1.y, p1.z);
                Seg seg = p0.seg;
                bool isGlass = false;
                bool twoSided = d_.roof == Roof::Open;
                if (d_.roof == Roof::Canopy) {
                    isGlass = true;
                } else if (seg == CabSide) {
                    isGlass = inside(xm, d_.sideGlass);
                } else if (seg == CabTop) {
                    // Over CabTop, windscreen glass lies ahead of roofFront and the back window
                    // behind roofRear; for example, xm between roofRear and roofFront is solid
                    // roof.
                    bool screen = xm > d_.roofFront, back = xm < d_.roofRear;
                    isGlass = screen || back;
                    // The open cab starts at roofFront, so this keeps only its first strip, up to
                    // the station at roofFront + 0.08, painted as a screen header.
                    if (d_.roof == Roof::Open && x0 <= d_.roofFront + 1e-4f) isGlass = false;
                }
                if (isGlass) {
                    out_.glass.quad(glass_, GlassGroup, a, b, c, e, {}, {}, {}, {});
                    continue;
                }
                paintQuad(a, b, c, e, ShellGroup, twoSided);
                // Only closed roofs get a lining, and glazed faces never get one, since they
                // continue above.
                if (d_.roof == Roof::Closed) lining(a, b, c, e);
            }
        }
    }

    // Inside of a roof or pillar face, a little further in and facing the cabin.
    void lining(neV3 a, neV3 b, neV3 c, neV3 e) {
        // Moves the face 0.03 inward against its normal and reverses its winding. It maps x from
        // -4..4 and z from -2..2 onto the Headliner rectangle, so x = 0, z = 0 lands in its
        // middle.
        neV3 n = (c - a).Cross(e - b);
        n.Normalize();
        neV3 in = n * -0.03f;
        auto uv = [](const neV3& p) {
            return TexCoord{Headliner.s0 + (Headliner.s1 - Headliner.s0) * (p[0] + 4) / 8,
                            Headliner.t0 + (Headliner.t1 - Headliner.t0) * (p[2] + 2) / 4};
        };
        a += in, b += in, c += in, e += in;
        out_.lining.quad(lining_, LinerGroup, e, c, b, a, uv(e), uv(c), uv(b), uv(a));
    }

    // Dark plates inside the arches so the far side never shows through; they end at the
    // body's bottom line so that nothing hangs below the body.
    void wheelWells() {
        for (float axle : {FrontAxleX, RearAxleX}) {
            for (int side : {1, -1}) {
                // Plates sit at a fixed z of +-1.06 on each side, not at the body's local width.
                float z = 1.06f * static_cast<float>(side);
                const int n = 12;
                for (int k = 0; k < n; ++k) {
                    float xa = axle - ArchRadius + 2 * ArchRadius * static_cast<float>(k) / n;
                    float xb = axle - ArchRadius + 2 * ArchRadius * static_cast<float>(k + 1) / n;
                    // Each slice spans from 0.04 above the body bottom up to 0.02 above the arch.
                    // Slices where the arch never rises above the bottom are skipped, and the max
                    // keeps partly covered slices from turning inside out.
                    float ba = baseBottom(d_, xa) + 0.04f, bb = baseBottom(d_, xb) + 0.04f;
                    float ta = archTop(xa, axle) + 0.02f, tb = archTop(xb, axle) + 0.02f;
                    if (ta <= ba && tb <= bb) continue;
                    neV3 a(xa, ba, z), b(xb, bb, z);
                    neV3 c(xb, std::max(bb, tb), z), e(xa, std::max(ba, ta), z);
                    // The -z plates are wound the other way, so the two sides face opposite
                    // directions.
                    if (side > 0)
                        out_.body.quad(s_.liner, PartGroup, a, b, c, e, {}, {}, {}, {});
                    else
                        out_.body.quad(s_.liner, PartGroup, e, c, b, a, {}, {}, {}, {});
                }
            }
        }
    }

    // Open load bed behind the cab: floor, walls and both ends, all facing into the bed.
    void bed() {
        float x0 = d_.rear + 0.15f, x1 = d_.rearBase - 0.15f;
        // The floor sits 0.62 below the deck height taken at the middle of the bed.
        float floorY = sectionAt(d_, (x0 + x1) * 0.5f).top - 0.62f;
        TexCoord none{};
        std::vector<float> xs;
        for (float x : xs_)
            if (x >= x0 - 1e-4f && x <= x1 + 1e-4f) xs.push_back(x);
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            Section a = sectionAt(d_, xs[i]), b = sectionAt(d_, xs[i + 1]);
            float xa = xs[i], xb = xs[i + 1];
            // +z wall faces -z, -z wall faces +z, floor faces up.
            out_.body.quad(s_.bed, BedGroup, {xa, floorY, a.shoulder}, {xa, a.top, a.shoulder},
                           {xb, b.top, b.shoulder}, {xb, floorY, b.shoulder}, none, none, none,
                           none);
            out_.body.quad(s_.bed, BedGroup, {xb, floorY, -b.shoulder},
                           {xb, b.top, -b.shoulder}, {xa, a.top, -a.shoulder},
                           {xa, floorY, -a.shoulder}, none, none, none, none);
            // The floor takes its ribbed liner from the top view of the paint picture.
            neV3 f0(xa, floorY, -a.shoulder), f1(xa, floorY, a.shoulder);
            neV3 f2(xb, floorY, b.shoulder), f3(xb, floorY, -b.shoulder);
            out_.body.quad(s_.paint, BedGroup, f0, f1, f2, f3, atlasUv(View::Top, f0),
                           atlasUv(View::Top, f1), atlasUv(View::Top, f2),
                           atlasUv(View::Top, f3));
        }
        // The front wall stands at x1 and the tailgate at x0. Each wall is closed up to the deck
        // profile, from -shoulder through the ring's top-centre points to +shoulder.
        for (bool frontWall : {true, false}) {
            float x = frontWall ? x1 : x0;
            auto ring = lowerRing(d_, x);
            Section s = sectionAt(d_, x);
            // Deck points of the ring: indices 0..2 (+z) and the last two (-z).
            std::vector<std::pair<float, float>> top = {
                {-s.shoulder, s.top}, {ring[ring.size() - 1].z, ring[ring.size() - 1].y},
                {ring[0].z, ring[0].y}, {ring[1].z, ring[1].y}, {s.shoulder, s.top}};
            for (size_t k = 0; k + 1 < top.size(); ++k) {
                neV3 a(x, floorY, top[k].first), b(x, floorY, top[k + 1].first);
                neV3 c(x, top[k + 1].second, top[k + 1].first), e(x, top[k].second, top[k].first);
                // The front wall faces the rear (-x), the tailgate faces forward.
                if (frontWall)
                    out_.body.quad(s_.bed, BedGroup, a, b, c, e, none, none, none, none);
                else
                    out_.body.quad(s_.bed, BedGroup, a, e, c, b, none, none, none, none);
            }
        }
    }

    // Door mirrors just behind the windscreen base, on short stalks from the door tops.
    void mirrors() {
        // Canopy cars get no mirrors.
        if (d_.roof == Roof::Canopy) return;
        float x = d_.screenBase - 0.5f;
        Section s = sectionAt(d_, x);
        // The mirror box reaches from 0.06 to 0.36 outside the tumbled-in side. On -z, lo and hi
        // swap which offset they take, so lo's z always stays below hi's.
        float side = s.half - d_.tumble;
        int surface = d_.livery.darkPillars ? s_.trim : s_.colour;
        for (float zs : {1.0f, -1.0f}) {
            float zIn = side + 0.06f, zOut = side + 0.36f;
            neV3 lo(x - 0.08f, s.top + 0.1f, zs > 0 ? zIn : -zOut);
            neV3 hi(x + 0.1f, s.top + 0.3f, zs > 0 ? zOut : -zIn);
            roundedBox(out_.body, surface, PartGroup, lo, hi, 0.07f, 0, 0, 0, 0);
            std::vector<neV3> stalk = {{x + 0.02f, s.top - 0.02f, (s.shoulder + 0.04f) * zs},
                                       {x + 0.02f, s.top + 0.12f, (side + 0.1f) * zs}};
            sweepTube(out_.body, s_.trim, PartGroup, stalk, 0.035f, 6, false);
        }
    }

    void wing() {
        if (d_.wing == Wing::None) return;
        // The section 0.35 in from the tail sets the span and, for pedestal and big wings, the
        // deck height that the uprights start from.
        float tailX = d_.rear + 0.35f;
        Section s = sectionAt(d_, tailX);
        float span = s.shoulder + 0.1f;
        int surf = d_.wing == Wing::Big ? s_.trim : s_.colour;
        switch (d_.wing) {
        case Wing::Lip: {
            float x = d_.rear + 0.06f;
            Section e = sectionAt(d_, x + 0.1f);
            roundedBox(out_.body, s_.colour, PartGroup, {x, e.top - 0.02f, -span},
                       {x + 0.32f, e.top + 0.1f, span}, 0.04f, 0, 0, 0, 0);
            break;
        }
        case Wing::Ducktail: {
            float x = d_.rear;
            Section e = sectionAt(d_, x + 0.3f);
            std::vector<std::pair<float, float>> prof = {
                {0, e.top - 0.12f}, {0.55f, e.top - 0.02f}, {0.5f, e.top + 0.05f}, {-0.04f,
                e.top + 0.2f}};
            // The ducktail profile is built at local x = 0 in its own mesh, which shares the
            // body's surfaces, and is then merged in at the tail.
            Mesh part = out_.body.sameSurfaces();
            prismZ(part, s_.colour, PartGroup, prof, -span, span);
            out_.body.merge(part, place(0, 0, {x, 0, 0}));
            break;
        }
        case Wing::Pedestal:
        case Wing::Big: {
            bool big = d_.wing == Wing::Big;
            float height = big ? 0.55f : 0.32f;
            float chord = big ? 0.62f : 0.5f;
            float y = s.top + height;
            float x = d_.rear + 0.12f;
            for (int side : {1, -1}) {
                // Big wings put thin end plates just inside the span, while pedestal wings put
                // small boxes at 60% of the span.
                float z = (big ? span - 0.05f : span * 0.6f) * static_cast<float>(side);
                if (big) {
                    // Tall end plates.
                    std::vector<std::pair<float, float>> plate = {
                        {x - 0.05f, s.top - 0.05f}, {x + 0.55f, s.top - 0.02f},
                        {x + chord + 0.05f, y + 0.1f}, {x - 0.08f, y + 0.14f}};
                    prismZ(out_.body, surf, PartGroup, plate, z - 0.03f, z + 0.03f);
                } else {
                    roundedBox(out_.body, surf, PartGroup, {x + 0.15f, s.top - 0.05f, z - 0.05f},
                               {x + 0.32f, y, z + 0.05f}, 0.03f, 0, 0, 0, 0);
                }
            }
            // The plane, tilted nose-down.
            std::vector<std::pair<float, float>> foil = {
                {0, 0.02f}, {chord * 0.15f, -0.04f}, {chord, 0.02f}, {chord, 0.06f},
                {chord * 0.3f, 0.07f}};
            // The foil is built at the origin and merged with a placement at (x, y, 0), which the
            // existing comment describes as nose-down.
            Mesh part = out_.body.sameSurfaces();
            prismZ(part, surf, PartGroup, foil, -span, span);
            out_.body.merge(part, place(2, -8, {x, y, 0}));
            break;
        }
        case Wing::None: break;
        }
    }

    void extras() {
        const Livery& l = d_.livery;
        // Exhausts.
        Section tail = sectionAt(d_, d_.rear + 0.2f);
        // Pipes sit 0.12 above whichever is higher: the section bottom near the tail or the base
        // bottom at the tail.
        float ey = std::max(tail.bottom, baseBottom(d_, d_.rear)) + 0.12f;
        for (float z : {0.75f, -0.75f}) {
            // Cars with d.front below 3.7 keep only the +z pipe.
            if (z < 0 && d_.front < 3.7f) continue;  // small cars have one pipe
            cylinderX(out_.body, l.chromeTrim ? s_.chrome : s_.trim, PartGroup, d_.rear - 0.12f,
                      d_.rear + 0.3f, ey, z, 0.08f, 10);
        }
        if (d_.bonnetScoop) {
            float x0 = d_.screenBase + 0.25f, x1 = d_.screenBase + 1.05f;
            Section a = sectionAt(d_, x1);
            std::vector<std::pair<float, float>> prof = {
                {x0, sectionAt(d_, x0).top}, {x1, a.top - 0.02f}, {x1 - 0.05f, a.top + 0.2f},
                {x0 + 0.1f, sectionAt(d_, x0).top + 0.14f}};
            prismZ(out_.body, s_.trim, PartGroup, prof, -0.35f, 0.35f);
        }
        headlampLenses();
        if (d_.spotLamps) {
            Section n = sectionAt(d_, d_.front);
            for (float z : {-0.95f, -0.35f, 0.35f, 0.95f}) {
                float y = n.top - 0.18f;
                cylinderX(out_.body, s_.trim, PartGroup, d_.front - 0.1f, d_.front + 0.12f, y, z,
                          0.17f, 12);
                cylinderX(out_.body, s_.lamp, PartGroup, d_.front + 0.12f, d_.front + 0.14f, y,
                          z, 0.14f, 12);
            }
        }
        if (d_.roofRails) {
            for (int side : {1, -1}) {
                // Rails sit 0.18 inside the roof edge, with both ends bent down 0.1 towards the
                // roof.
                float z = (d_.roofHalf - 0.18f) * static_cast<float>(side);
                float y = d_.roofY + d_.roofCrown * 0.3f + 0.1f;
                std::vector<neV3> path = {{d_.roofFront - 0.1f, y - 0.1f, z},
                                          {d_.roofFront - 0.3f, y, z},
                                          {d_.roofRear + 0.3f, y, z},
                                          {d_.roofRear + 0.1f, y - 0.1f, z}};
                sweepTube(out_.body, s_.chrome, PartGroup, path, 0.04f, 6, false);
            }
        }
        if (d_.fins) {
            // The fin profile runs from the rear window base back past the tail. It is a
            // 0.06-thick prism centred on z = 0, in the colour surface.
            float x0 = d_.rearBase + 0.1f, x1 = d_.rear + 0.25f;
            float y0 = sectionAt(d_, x0).top, y1 = sectionAt(d_, x1).top;
            std::vector<std::pair<float, float>> fin = {
                {x1, y1 - 0.02f}, {x0, y0 - 0.02f}, {x1 + 0.3f, y1 + 0.45f}, {x1, y1 + 0.5f}};
            prismZ(out_.body, s_.colour, PartGroup, fin, -0.03f, 0.03f);
        }
        if (d_.roof == Roof::Open) {
            // Roll hoops on the deck behind the seats.
            float x = d_.rearBase - 0.14f;
            Section s = sectionAt(d_, x);
            for (float zc : {-0.69f, 0.69f}) {
                std::vector<neV3> path;
                for (int k = 0; k <= 8; ++k) {
                    float a = Pi * static_cast<float>(k) / 8;
                    path.push_back({x, s.top - 0.05f + 0.55f * std::sin(a),
                                    zc + 0.3f * std::cos(a)});
                }
                sweepTube(out_.body, s_.chrome, PartGroup, path, 0.05f, 8, false);
            }
        }
    }

    // Clear covers over the painted headlamps, so that they catch the shine pass.
    void headlampLenses() {
        Headlamps h = headlampsOf(d_);
        if (!h.visible) return;
        // Lenses go 0.012 ahead of the nose, into the glass mesh, so they lie just in front of the
        // painted lamps.
        const float x = d_.front + 0.012f;
        for (float side : {1.0f, -1.0f}) {
            float zc = h.z * side;
            if (h.round) {
                const int n = 14;
                for (int k = 0; k < n; ++k) {
                    float a0 = 2 * Pi * static_cast<float>(k) / n;
                    float a1 = 2 * Pi * static_cast<float>(k + 1) / n;
                    // Round lenses are a 14-triangle fan at 85% of the lamp's half width;
                    // rectangular ones are inset 0.03 on each edge.
                    float r = h.halfWidth * 0.85f;
                    out_.glass.triangle(glass_, LensGroup, {x, h.y, zc},
                                        {x, h.y + r * std::sin(a0), zc - r * std::cos(a0)},
                                        {x, h.y + r * std::sin(a1), zc - r * std::cos(a1)}, {},
                                        {}, {});
                }
            } else {
                float w = h.halfWidth - 0.03f, t = h.halfHeight - 0.03f;
                out_.glass.quad(glass_, LensGroup, {x, h.y - t, zc + w}, {x, h.y - t, zc - w},
                                {x, h.y + t, zc - w}, {x, h.y + t, zc + w}, {}, {}, {}, {});
            }
        }
    }

    const CarDesign& d_;
    CarShell out_;
    Surfaces s_{};
    int glass_ = 0, lining_ = 0;
    std::vector<float> xs_;
};

}  // namespace

// The builder is a temporary, so d only has to live for the duration of this call.
CarShell buildShell(const CarDesign& d, const std::string& folder) {
    return ShellBuilder(d, folder).build();
}

}  // namespace carbake
