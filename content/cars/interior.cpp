/*
 * Builds a car's cabin on top of its roof lining, and builds the separate steering wheel.
 * InteriorBuilder copies the lining mesh and then appends the floor, door cards, dashboard,
 * console, seats, the rear bench or a bulkhead, and the load space. Every part uses the lining's
 * surface 0 and picks its own rectangle of the interior picture through `at`. Each part samples
 * sectionAt or cabRise so the trim stays inside the body's shoulder line and below the glass.
 * buildSteeringWheel makes a mesh of its own with its own surfaces, in model units rather than
 * body space.
 */
#include "interior.h"

#include <algorithm>
#include <cmath>

#include "interior_atlas.h"

namespace carbake {
namespace {

constexpr float Pi = 3.14159265358979f;

// Group numbers passed to the mesh. The builder itself never uses LiningGroup (0).
enum Group { LiningGroup, FloorGroup, DoorGroup, DashGroup, SeatGroup, ConsoleGroup, RearGroup };

TexCoord at(PictureRect r, float u, float v) {
    // Maps local (u, v) in 0..1 into the atlas rectangle r. For example, with s from 0.5 to 1, u =
    // 0.5 gives s = 0.75.
    return {r.s0 + (r.s1 - r.s0) * u, r.t0 + (r.t1 - r.t0) * v};
}

// A face on the +z side and its mirror on the -z side (winding kept outward-consistent).
void mirrored(Mesh& m, int surface, int group, neV3 a, neV3 b, neV3 c, neV3 e, TexCoord ta,
              TexCoord tb, TexCoord tc, TexCoord te) {
    m.quad(surface, group, a, b, c, e, ta, tb, tc, te);
    auto flip = [](neV3 p) { return neV3(p[0], p[1], -p[2]); };
    // A reflection reverses a face's orientation, so the mirrored vertices and their texture
    // coordinates are listed in reverse order to keep the face turned outward.
    m.quad(surface, group, flip(e), flip(c), flip(b), flip(a), te, tc, tb, ta);
}

class InteriorBuilder {
public:
    InteriorBuilder(const CarDesign& d, const Mesh& lining) : d_(d), m_(lining) {
        trim_ = 0;  // the lining's surface: textured with the interior picture
        // The floor sits 0.32 above the sill.
        floorY_ = d.sill + 0.32f;
        front_ = d.screenBase - 0.03f;
        back_ = d.rearBase + 0.03f;
        if (d.roof == Roof::Open) back_ = d.rearBase + 0.02f;
        // The front seats are placed no further back than -0.62, and at least 0.34 ahead of the
        // rear window base. The defaults give max(-0.62, -2.46) = -0.62.
        seatBack_ = std::max(-0.62f, d.rearBase + 0.34f);
    }

    Mesh build() {
        floor();
        doorCards();
        dashboard();
        console();
        frontSeats();
        if (d_.rearSeats)
            rearSeats();
        else
            bulkhead();
        loadSpace();
        // The mesh is moved out, so a builder is good for one build only. Each step only appends
        // faces.
        return std::move(m_);
    }

private:
    float shoulderAt(float x) const { return sectionAt(d_, x).shoulder; }

    // Floor and the bulkhead ahead of the footwells, so that nothing shows through below
    // the dashboard.
    void floor() {
        // The floor's width comes from the shoulder at the middle of the cabin.
        float z = shoulderAt((front_ + back_) * 0.5f);
        m_.quad(trim_, FloorGroup, {back_, floorY_, -z}, {back_, floorY_, z}, {front_, floorY_, z},
                {front_, floorY_, -z}, at(Carpet, 0, 0), at(Carpet, 1, 0), at(Carpet, 1, 1),
                at(Carpet, 0, 1));
        float top = sectionAt(d_, front_).top;
        float zf = shoulderAt(front_);
        m_.quad(trim_, FloorGroup, {front_, floorY_, -zf}, {front_, floorY_, zf},
                {front_, top, zf}, {front_, top, -zf}, at(Carpet, 0, 1), at(Carpet, 1, 1),
                at(Carpet, 1, 0), at(Carpet, 0, 0));
    }

    // Door cards from floor to belt, following the body's shoulder line, with a cap on top.
    void doorCards() {
        std::vector<float> xs;
        // Stations are 0.2 apart from back_, and front_ is added at the end, so the last strip may
        // be shorter.
        for (float x = back_; x < front_; x += 0.2f) xs.push_back(x);
        xs.push_back(front_);
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            float xa = xs[i], xb = xs[i + 1];
            Section a = sectionAt(d_, xa), b = sectionAt(d_, xb);
            float za = a.shoulder - 0.03f, zb = b.shoulder - 0.03f;
            float ya = a.top - 0.02f, yb = b.top - 0.02f;
            float ua = (xa - back_) / (front_ - back_), ub = (xb - back_) / (front_ - back_);
            mirrored(m_, trim_, DoorGroup, {xa, floorY_, za}, {xa, ya, za}, {xb, yb, zb},
                     {xb, floorY_, zb}, at(DoorCard, ua, 1), at(DoorCard, ua, 0),
                     at(DoorCard, ub, 0), at(DoorCard, ub, 1));
            // The cap runs 0.1 outward from the top of the card toward the body side. All its
            // texture coordinates sit on one thin line of the door-card area.
            mirrored(m_, trim_, DoorGroup, {xa, ya, za}, {xa, ya, za + 0.1f}, {xb, yb, zb + 0.1f},
                     {xb, yb, zb}, at(DoorCard, ua, 0.02f), at(DoorCard, ua, 0.02f),
                     at(DoorCard, ub, 0.02f), at(DoorCard, ub, 0.02f));
        }
    }

    // Height of the windscreen's inner line at x (the dash has to stay below it).
    float screenAt(float x) const {
        Section s = sectionAt(d_, x);
        // Rises linearly from the body's top line to roofY in step with cabRise.
        return s.top + (d_.roofY - s.top) * cabRise(d_, x);
    }

    void dashboard() {
        const float xr = 1.14f;
        float xf = front_;
        float zd = std::min(shoulderAt(xr), shoulderAt(xf)) - 0.05f;
        float yb = -0.3f;
        // The dash top is held at least 0.08 below the windscreen at its rear edge. The two points
        // in front of it are limited in the same way, so the dash never pokes through the glass.
        float ye = std::min(sectionAt(d_, xf).top + 0.08f, screenAt(xr) - 0.08f);
        float yd = std::min(ye + 0.04f, screenAt(1.4f) - 0.06f);
        float yc = std::min(sectionAt(d_, xf).top - 0.02f, screenAt(xf - 0.02f) - 0.03f);
        std::vector<std::pair<float, float>> profile = {
            {xr, yb}, {xf, yb}, {xf, yc}, {std::min(1.4f, xf - 0.05f), yd}, {xr, ye}};
        // The profile is a polygon in x-y, closed from the rear bottom corner, extruded across the
        // cabin between -zd and zd.
        prismZ(m_, trim_, DashGroup, profile, -zd, zd, 0.04f, {0.75f, 0.39f});
        // Instrument face toward the seats.
        float x = xr - 0.005f;
        m_.quad(trim_, DashGroup, {x, yb, -zd}, {x, yb, zd}, {x, ye, zd}, {x, ye, -zd},
                at(DashFace, 0, 1), at(DashFace, 1, 1), at(DashFace, 1, 0), at(DashFace, 0, 0));
    }

    void console() {
        roundedBox(m_, trim_, ConsoleGroup, {0.1f, floorY_, -0.2f}, {1.16f, -0.32f, 0.2f}, 0.06f,
                   Console.s0, Console.t0, Console.s1, Console.t1);
        std::vector<neV3> lever = {{0.62f, -0.33f, 0}, {0.58f, -0.15f, 0}, {0.55f, -0.05f, 0}};
        sweepTube(m_, trim_, ConsoleGroup, lever, 0.025f, 6, false, Leather.s0, Leather.t0,
                  Leather.s1, Leather.t1);
        roundedBox(m_, trim_, ConsoleGroup, {0.49f, -0.08f, -0.06f}, {0.61f, 0.04f, 0.06f},
                   0.05f, Leather.s0, Leather.t0, Leather.s1, Leather.t1);
    }

    void seat(float x, float z, float width, float backHeight, bool headrest) {
        const PictureRect& f = SeatFabric;
        float hw = width * 0.5f;
        roundedBox(m_, trim_, SeatGroup, {x, floorY_ + 0.1f, z - hw}, {x + 0.82f, -0.3f, z + hw},
                   0.1f, f.s0, f.t0, f.s1, f.t1);
        // The backrest and headrest are built in their own local frame (pivot at the origin), then
        // merged into the seat and positioned through place at x - 0.04, y -0.36.
        Mesh part = m_.sameSurfaces();
        roundedBox(part, trim_, SeatGroup, {-0.12f, 0, -hw}, {0.12f, backHeight, hw}, 0.1f, f.s0,
                   f.t0, f.s1, f.t1);
        if (headrest)
            roundedBox(part, trim_, SeatGroup, {-0.08f, backHeight + 0.04f, -hw * 0.55f},
                       {0.08f, backHeight + 0.3f, hw * 0.55f}, 0.07f, f.s0, f.t0, f.s1, f.t1);
        m_.merge(part, place(2, 14, {x - 0.04f, -0.36f, z}));
    }

    void frontSeats() {
        // The seats sit at plus and minus SteeringHubZ (0.69), so one of them lines up with the
        // steering wheel.
        for (float z : {SteeringHubZ, -SteeringHubZ}) seat(seatBack_, z, 0.68f, 0.9f, true);
    }

    void rearSeats() {
        float x = -1.82f;
        float z = shoulderAt(x) - 0.12f;
        // One bench centred across the car, with a width of twice (shoulder - 0.12) and no
        // headrests.
        seat(x, 0.0f, 2 * z, 0.75f, false);
    }

    // Panel behind the seats of a two-seater.
    void bulkhead() {
        // The panel stands at x = -1.05, or at back_ if that is further forward.
        float x = std::max(-1.05f, back_);
        float z = shoulderAt(x);
        float y = sectionAt(d_, x).top + 0.05f;
        m_.quad(trim_, RearGroup, {x, floorY_, z}, {x, floorY_, -z}, {x, y, -z}, {x, y, z},
                at(DoorCard, 0, 1), at(DoorCard, 1, 1), at(DoorCard, 1, 0.1f),
                at(DoorCard, 0, 0.1f));
        // Cover from the bulkhead back to the rear window base.
        if (x - back_ > 0.05f) {
            float yb = sectionAt(d_, back_).top - 0.03f;
            float zb = shoulderAt(back_);
            m_.quad(trim_, RearGroup, {back_, yb, -zb}, {back_, yb, zb}, {x, y, z}, {x, y, -z},
                    at(Carpet, 0, 0), at(Carpet, 1, 0), at(Carpet, 1, 1), at(Carpet, 0, 1));
        }
    }

    // Parcel shelf of a saloon, or the load floor and back of a hatch or estate.
    void loadSpace() {
        if (!d_.rearSeats) return;
        // A rear window base within 0.6 of the tail marks a hatch or estate. Otherwise the car is
        // treated as a saloon and gets only a shelf from back_ to x0.
        bool tailgate = d_.rearBase < d_.rear + 0.6f;
        float x0 = -2.02f;
        if (!tailgate) {
            float y = sectionAt(d_, back_).top - 0.04f;
            float z = shoulderAt(back_);
            m_.quad(trim_, RearGroup, {back_, y, -z}, {back_, y, z}, {x0, y, z}, {x0, y, -z},
                    at(Carpet, 0, 0), at(Carpet, 1, 0), at(Carpet, 1, 1), at(Carpet, 0, 1));
            return;
        }
        // Hatch or estate: a load floor at y = -0.38 from back_ to x0, then a vertical back at
        // back_ up to the body's top line.
        float y = -0.38f;
        float z = shoulderAt(back_) - 0.02f;
        float xe = back_;
        m_.quad(trim_, RearGroup, {xe, y, -z}, {xe, y, z}, {x0, y, z}, {x0, y, -z},
                at(Carpet, 0, 0), at(Carpet, 1, 0), at(Carpet, 1, 1), at(Carpet, 0, 1));
        float yt = sectionAt(d_, xe).top - 0.02f;
        m_.quad(trim_, RearGroup, {xe, y, z}, {xe, y, -z}, {xe, yt, -z}, {xe, yt, z},
                at(DoorCard, 0, 1), at(DoorCard, 1, 1), at(DoorCard, 1, 0), at(DoorCard, 0, 0));
    }

    // Held by reference, so the design must outlive the builder.
    const CarDesign& d_;
    Mesh m_;
    int trim_;
    // floorY_ is the floor height. front_ and back_ are the cabin's x limits, just inside the
    // windscreen and rear window bases. seatBack_ is the x where the front seats start.
    float floorY_, front_, back_, seatBack_;
};

}  // namespace

Mesh buildInterior(const CarDesign& d, const Mesh& lining) {
    return InteriorBuilder(d, lining).build();
}

Mesh buildSteeringWheel(const CarDesign& d, const std::string& folder) {
    Mesh m;
    int leather = m.addSurface(Surface("steering wheel", {1, 1, 1}, 0.7f, 0.7f, 40,
                                folder + InteriorPictureFile));
    int dark = m.addSurface(Surface("column", {0.09f, 0.09f, 0.1f}, 0.8f, 0.7f, 30));
    // Model units; 0.55 is a rim of 0.33 in body space.
    const float rim = 0.55f;
    std::vector<neV3> ring;
    for (int k = 0; k < 28; ++k) {
        float a = 2 * Pi * static_cast<float>(k) / 28;
        // A ring of 28 points in the y-z plane with radius 0.55. The tube around it is closed,
        // with radius 0.065 and 8 sides.
        ring.push_back({-0.04f, rim * std::cos(a), rim * std::sin(a)});
    }
    sweepTube(m, leather, 0, ring, 0.065f, 8, true, Leather.s0, Leather.t0, Leather.s1,
              Leather.t1);
    // Spokes to the right, left and bottom as the driver sees them (+z, -z, -y).
    int spokes = d.roof == Roof::Canopy || d.wing == Wing::Big ? 2 : 3;
    // With (cos, sin) as (y, z): pi/2 gives +z, -pi/2 gives -z, and pi gives -y.
    const float angles[3] = {Pi / 2, -Pi / 2, Pi};
    for (int k = 0; k < spokes; ++k) {
        float a = angles[k];
        // Each spoke runs from radius 0.12 at the hub to 0.03 inside the rim's centre line.
        std::vector<neV3> spoke = {{0.02f, 0.12f * std::cos(a), 0.12f * std::sin(a)},
                                   {-0.04f, (rim - 0.03f) * std::cos(a),
                                    (rim - 0.03f) * std::sin(a)}};
        sweepTube(m, dark, 1, spoke, 0.045f, 6, false);
    }
    // The hub spans x from -0.08 to 0.08 with radius 0.17. The column continues from 0.08 to 0.95
    // with radius 0.06.
    cylinderX(m, dark, 2, -0.08f, 0.08f, 0, 0, 0.17f, 16);
    cylinderX(m, dark, 3, 0.08f, 0.95f, 0, 0, 0.06f, 10);
    // Badge on the hub, facing the driver (-x); the driver's right is +z.
    const float x = -0.085f, r = 0.15f;
    for (int k = 0; k < 16; ++k) {
        float a0 = 2 * Pi * static_cast<float>(k) / 16, a1 = 2 * Pi * static_cast<float>(k + 1) / 16;
        neV3 p0(x, r * std::cos(a0), r * std::sin(a0)), p1(x, r * std::cos(a1), r * std::sin(a1));
        auto uv = [](const neV3& p) {
            // A square 0.36 wide, centred on the hub, fills the WheelHub area, so the disc of
            // radius 0.15 covers 0.3/0.36 of it. y is negated because picture rows run downward.
            return at(WheelHub, 0.5f + p[2] / 0.36f, 0.5f - p[1] / 0.36f);
        };
        // Sixteen triangles share the centre. Listing p1 before p0 turns them toward -x, the
        // driver.
        m.triangle(leather, 4, {x, 0, 0}, p1, p0, uv({x, 0, 0}), uv(p1), uv(p0));
    }
    return m;
}

}  // namespace carbake
