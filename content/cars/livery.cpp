/*
 * Paints a car's livery picture with cairo and returns it as RGB bytes. paintLivery fills the
 * whole canvas with the body paint, then paints the right side, left side, top, front and rear,
 * each into its own region. enterView saves the cairo state, clips to the view's region and maps
 * body coordinates onto it. Every painter ends with cairo_restore to undo that save, so the calls
 * stay balanced. Stripes, frames, gaps and lamps are placed from the design's sections, sill base
 * and door lines, so the paint follows the shape the mesh takes from the same design.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "atlas.h"
#include "canvas.h"
#include "paint.h"

namespace carbake {
namespace {

// Used as the end angle of the half-circle arch lips.
constexpr double Pi = 3.14159265358979;

// Trim colours that stay the same whatever the livery.
const Rgb Ink{0.05f, 0.05f, 0.06f};
const Rgb PanelGap{0.0f, 0.0f, 0.0f};
const Rgb ChromeLight{0.92f, 0.93f, 0.95f};
const Rgb ChromeDark{0.45f, 0.47f, 0.52f};
const Rgb LampRed{0.86f, 0.06f, 0.05f};
const Rgb Amber{1.0f, 0.58f, 0.08f};
const Rgb PlasticGrey{0.20f, 0.20f, 0.22f};

// Orientation of upright text in a view, so that it reads correctly on the car.
TextFrame textFrame(View v) {
    // Right and Rear share one frame, and Left and Front share another that differs only in the
    // sign of the first entry. Top uses a quarter-turned frame.
    switch (v) {
    case View::Right: return {1, 0, 0, -1};
    case View::Left: return {-1, 0, 0, -1};
    case View::Top: return {0, 1, -1, 0};
    case View::Front: return {-1, 0, 0, -1};
    case View::Rear: return {1, 0, 0, -1};
    }
    // Reached only for a View value outside the five handled cases.
    return {1, 0, 0, 1};
}


// Clips to a view's rectangle and maps body coordinates onto it.
void enterView(cairo_t* cr, View v) {
    // The region's u span maps onto its px width and its v span onto its py height. For instance,
    // u0 = -4 and u1 = 4 over 512 pixels give sx = 64, so body x = 0 lands 256 pixels into the
    // region. If v1 < v0, sy turns negative and the picture flips. A region with equal u0 and u1
    // would divide by zero.
    AtlasRegion r = regionOf(v);
    cairo_save(cr);
    // Resetting to identity first puts the clip rectangle in pixels, whatever matrix an earlier
    // view left behind.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.px, r.py, r.w, r.h);
    cairo_clip(cr);
    double sx = r.w / static_cast<double>(r.u1 - r.u0);
    double sy = r.h / static_cast<double>(r.v1 - r.v0);
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, r.px - r.u0 * sx, r.py - r.v0 * sy);
    cairo_set_matrix(cr, &m);
}


// Race number in a white roundel with a coloured ring.
void roundel(cairo_t* cr, const Livery& l, double cx, double cy, double r, TextFrame frame) {
    // The ring uses the second colour when the accent equals the body paint, so it still stands
    // out from the car. The white disc at 0.84 r leaves a ring 16% of the radius wide.
    ellipse(cr, cx, cy, r, r);
    colour(cr, same(l.accent, l.paint) ? l.second : l.accent);
    cairo_fill(cr);
    ellipse(cr, cx, cy, r * 0.84, r * 0.84);
    colour(cr, {0.97f, 0.97f, 0.95f});
    cairo_fill(cr);
    colour(cr, Ink);
    text(cr, std::to_string(l.number), cx, cy, r * 0.78, frame, false, r * 1.35);
}

// Number plate: white with dark characters.
void plate(cairo_t* cr, const CarDesign& d, double cx, double cy, View v) {
    // A dark border 0.72 by 0.18 with a cream face 0.68 by 0.15 inside it, both centred on (cx,
    // cy).
    roundedRect(cr, cx - 0.36, cy - 0.09, cx + 0.36, cy + 0.09, 0.02);
    colour(cr, Ink);
    cairo_fill(cr);
    roundedRect(cr, cx - 0.34, cy - 0.075, cx + 0.34, cy + 0.075, 0.02);
    colour(cr, {0.96f, 0.95f, 0.88f});
    cairo_fill(cr);
    char s[16];
    // Only the last two digits are shown, zero-padded: 7 gives "BRM 07" and 123 gives "BRM 23". A
    // negative number keeps its minus sign. snprintf truncates anything past the 16-byte buffer.
    std::snprintf(s, sizeof s, "BRM %02d", d.livery.number % 100);
    colour(cr, Ink);
    text(cr, s, cx, cy, 0.085, textFrame(v), false, 0.6);
}

// Clamping to the body's length makes positions past either end read the end section. This lets
// band sample from -4.2 to 4.2, which lies beyond every design in lineup.cpp.
float topAt(const CarDesign& d, float x) {
    return sectionAt(d, std::clamp(x, d.rear, d.front)).top;
}
float bottomAt(const CarDesign& d, float x) {
    return sectionAt(d, std::clamp(x, d.rear, d.front)).bottom;
}

// Closed path between two lines y = lo(x) and y = hi(x) over [x0, x1].
template <typename Lo, typename Hi>
void band(cairo_t* cr, double x0, double x1, Lo lo, Hi hi) {
    // Each edge is sampled at 65 points. lo is traced forwards and hi backwards, so the two lines
    // join into one closed outline. x0 may be larger than x1, as the frame band passes them.
    const int n = 64;
    for (int k = 0; k <= n; ++k) {
        double x = x0 + (x1 - x0) * k / n;
        if (k == 0)
            cairo_move_to(cr, x, lo(x));
        else
            cairo_line_to(cr, x, lo(x));
    }
    for (int k = n; k >= 0; --k) {
        double x = x0 + (x1 - x0) * k / n;
        cairo_line_to(cr, x, hi(x));
    }
    cairo_close_path(cr);
}

// Door lines along x. For a two-door car, rearFront and rearBack equal back, so the loops over
// them simply repeat back.
struct Doors {
    float front, back;      // first door
    float rearFront, rearBack;  // second door of a four-door car (else equal to back)
};
Doors doorsOf(const CarDesign& d) {
    Doors r;
    // The front door line is the further back of two limits: 0.1 behind the front arch and 0.05
    // behind the screen base. The four-door path needs at least two windows; with fewer it uses
    // the single-door rule. A car without side windows uses -0.9 as the window edge.
    r.front = std::min(FrontAxleX - ArchRadius - 0.1f, d.screenBase - 0.05f);
    float firstGlass = d.sideGlass.empty() ? -0.9f : d.sideGlass.front().first;
    if (d.doors == 4 && d.sideGlass.size() >= 2) {
        r.back = firstGlass - 0.06f;
        r.rearFront = r.back - 0.02f;
        r.rearBack = std::max(d.sideGlass[1].first - 0.04f, RearAxleX + ArchRadius + 0.06f);
    } else {
        // The single door ends 0.04 ahead of the first window's rear edge, but never further back
        // than 0.12 ahead of the rear arch. A pickup bed overrides this with rearBase + 0.08.
        r.back = std::max(firstGlass - 0.04f, RearAxleX + ArchRadius + 0.12f);
        if (d.pickupBed) r.back = d.rearBase + 0.08f;
        r.rearFront = r.rearBack = r.back;
    }
    return r;
}

// Each fill covers what came before, so the order of steps sets what shows. Base paint and shading
// come first, then stripes. The cab paint above the belt covers the stripes there, and the frames,
// trim, sill, bumpers, gaps, arches, markers and text go on top.
void paintSide(cairo_t* cr, const CarDesign& d, View v) {
    const Livery& l = d.livery;
    enterView(cr, v);
    auto top = [&](double x) { return static_cast<double>(topAt(d, static_cast<float>(x))); };
    auto bot = [&](double x) { return static_cast<double>(bottomAt(d, static_cast<float>(x))); };
    auto base = [&](double x) {
        return static_cast<double>(baseBottom(d, std::clamp(static_cast<float>(x), d.rear,
                                                            d.front)));
    };
    // Wider than any body, so full-length bands reach past both ends.
    const double x0 = -4.2, x1 = 4.2;

    colour(cr, l.paint);
    cairo_paint(cr);
    // Soft shading: a touch darker toward the sills, a touch lighter at the shoulder.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 1.0, 0, -1.45);
    Rgb hi = scaled(l.paint, 1.06f), lo = scaled(l.paint, 0.82f);
    cairo_pattern_add_color_stop_rgb(shade, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);

    // Two-tone: lower body in the second colour.
    auto split = [&](double x) { return base(x) + 0.46 * (top(x) - base(x)); };
    if (l.stripes == Stripes::Split) {
        band(cr, x0, x1, [](double) { return -1.6; }, split);
        colour(cr, l.second);
        cairo_fill(cr);
        // The accent line sits over the colour edge, from 0.015 below it to 0.035 above it.
        band(cr, x0, x1, [&](double x) { return split(x) - 0.015; },
             [&](double x) { return split(x) + 0.035; });
        colour(cr, l.accent);
        cairo_fill(cr);
    }
    if (l.stripes == Stripes::Side) {
        band(cr, x0, x1, [&](double x) { return top(x) - 0.40; },
             [&](double x) { return top(x) - 0.25; });
        colour(cr, l.second);
        cairo_fill(cr);
        band(cr, x0, x1, [&](double x) { return top(x) - 0.47; },
             [&](double x) { return top(x) - 0.43; });
        colour(cr, same(l.accent, l.second) ? contrast(l.second) : l.accent);
        cairo_fill(cr);
    }
    if (l.stripes == Stripes::Rally) {
        // Two sweeps rising from behind the front wheel to the tail.
        double a = FrontAxleX - ArchRadius - 0.05, b = d.rear + 0.2;
        // u goes from 0 at a, behind the front wheel, to 1 at b, near the tail. At a the sweep
        // starts 0.18 + off above the sill base. At b it reaches top - 0.37 + off, because base +
        // 0.18 + (top - base - 0.55) = top - 0.37.
        auto lift = [&](double x, double off) {
            double u = (a - x) / (a - b);
            return base(x) + 0.18 + off + u * (top(x) - base(x) - 0.55);
        };
        band(cr, b, a, [&](double x) { return lift(x, 0.0); },
             [&](double x) { return lift(x, 0.34); });
        colour(cr, l.second);
        cairo_fill(cr);
        band(cr, b, a, [&](double x) { return lift(x, 0.40); },
             [&](double x) { return lift(x, 0.50); });
        colour(cr, l.accent);
        cairo_fill(cr);
    }

    // Greenhouse: blacked-out frames around the side windows (A and B pillars), the rest of
    // the cab side (sail panels) and the roof edge in the body and roof colours.
    Rgb pillar = (l.darkPillars || d.roof != Roof::Closed) ? Ink : l.paint;
    // Repaints everything above the belt in body colour first, so stripes do not run up the cab.
    // The frame band and roof rectangle then go over it.
    band(cr, x0, x1, [&](double x) { return top(x) + 0.035; }, [](double) { return 1.9; });
    colour(cr, l.paint);
    cairo_fill(cr);
    // The frame band runs from 0.1 behind the screen base back to 0.14 behind the rearmost
    // window's rear edge. If rearBase lies within 0.5 of that edge, the band ends at rearBase -
    // 0.1 instead. The estate shows this: -3.24 is replaced by -3.72.
    double frame0 = d.screenBase + 0.1, frame1 = d.rearBase - 0.1;
    if (!d.sideGlass.empty() && d.roof == Roof::Closed) {
        frame1 = d.sideGlass.back().first - 0.14;
        if (d.rearBase > frame1 - 0.5) frame1 = d.rearBase - 0.1;
    }
    band(cr, frame1, frame0, [&](double x) { return top(x) + 0.035; },
         [](double) { return 1.9; });
    colour(cr, pillar);
    cairo_fill(cr);
    if (d.roof == Roof::Closed) {
        // Spans 0.2 beyond both rearBase and screenBase, and rises from 0.12 below roofY to 1.0
        // above that.
        cairo_rectangle(cr, d.rearBase - 0.2, d.roofY - 0.12, d.screenBase - d.rearBase + 0.4,
                        1.0);
        colour(cr, l.roof);
        cairo_fill(cr);
    }
    // Belt trim.
    band(cr, x0, x1, [&](double x) { return top(x) - 0.005; },
         [&](double x) { return top(x) + 0.035; });
    colour(cr, l.chromeTrim ? ChromeLight : Ink);
    cairo_fill(cr);

    // Side intakes ahead of the rear wheels.
    if (d.sideIntakes) {
        // A quadrilateral starting just behind the rear arch and 1.0 long. It has dark fill and an
        // accent outline, with four slanted slats spaced evenly between its lower and upper
        // corners on the front edge.
        double ia = RearAxleX + ArchRadius + 0.08, ib = ia + 1.0;
        cairo_move_to(cr, ia, base(ia) + 0.25);
        cairo_line_to(cr, ib, base(ib) + 0.42);
        cairo_line_to(cr, ib - 0.3, top(ib - 0.3) - 0.22);
        cairo_line_to(cr, ia, top(ia) - 0.3);
        cairo_close_path(cr);
        colour(cr, Ink);
        cairo_fill_preserve(cr);
        colour(cr, l.accent);
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
        colour(cr, {0.25f, 0.25f, 0.27f});
        cairo_set_line_width(cr, 0.025);
        for (int k = 1; k <= 4; ++k) {
            double y = base(ia) + 0.25 + k * (top(ia) - 0.3 - base(ia) - 0.25) / 5;
            cairo_move_to(cr, ia + 0.05, y);
            cairo_line_to(cr, ib - 0.2, y + 0.12);
        }
        cairo_stroke(cr);
    }

    // Sill: darker skirt between the wheels.
    band(cr, x0, x1, [](double) { return -1.6; }, [&](double x) { return base(x) + 0.13; });
    colour(cr, l.stripes == Stripes::Split ? l.second : l.paint, 0.45f);
    cairo_fill(cr);

    // Bumper corners.
    Rgb bumper = l.chromeTrim ? ChromeLight : (l.plasticBumpers ? PlasticGrey : Rgb{});
    if (l.chromeTrim || l.plasticBumpers) {
        for (bool front : {true, false}) {
            double xe = front ? d.front : d.rear;
            double xs = front ? d.front - 0.55 : d.rear + 0.55;
            double yb = front ? d.noseBottom : d.tailBottom;
            // The front corner spans front - 0.75 to front. The rear corner spans rear - 0.2 to
            // rear + 0.55. Both run from 0.05 below the end's bottom, 0.3 high.
            cairo_rectangle(cr, std::min(xe, xs) - 0.2, yb - 0.05, 0.75, 0.3);
            colour(cr, bumper);
            cairo_fill(cr);
        }
    }

    // Door gaps, sill line and handles.
    Doors dr = doorsOf(d);
    cairo_set_line_width(cr, 0.022);
    colour(cr, PanelGap, 1);
    // Vertical gaps run from 0.12 above the bottom line to 0.02 above the shoulder. The sill line
    // at base + 0.13 matches the top of the sill band.
    for (double x : {dr.front, dr.back, dr.rearBack}) {
        cairo_move_to(cr, x, bot(x) + 0.12);
        cairo_line_to(cr, x, top(x) + 0.02);
    }
    cairo_move_to(cr, dr.front, base(dr.front) + 0.13);
    cairo_line_to(cr, dr.rearBack, base(dr.rearBack) + 0.13);
    cairo_stroke(cr);
    std::vector<double> handles = {dr.back};
    // A second handle is added only when the rear door ends at least 0.1 behind the front door's
    // rear line, which in practice means four-door cars.
    if (dr.rearBack < dr.back - 0.1f) handles.push_back(dr.rearBack);
    for (double xb : handles) {
        double hy = top(xb) - 0.2;
        // The handle sits 0.12 to 0.38 ahead of the door line, on the door in front of the gap,
        // 0.2 below the shoulder.
        roundedRect(cr, xb + 0.12, hy - 0.035, xb + 0.38, hy + 0.035, 0.03);
        colour(cr, l.chromeTrim ? ChromeDark : Ink);
        cairo_fill(cr);
    }

    // Wheel arch lips.
    for (double axle : {FrontAxleX, RearAxleX}) {
        // A half circle over the wheel, stroked `width` wide.
        auto lip = [&](double radius, double width) {
            // The arc is built in translated space, and the state is restored before the line
            // width is set. That keeps the stroke width in body units. new_sub_path stops a stray
            // line from the previous point.
            cairo_save(cr);
            cairo_translate(cr, axle, WheelCentreY);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, radius, 0, Pi);
            cairo_restore(cr);
            cairo_set_line_width(cr, width);
        };
        // A dark lip hugs the arch, with a ring 0.08 further out in the lower body colour at a
        // 1.12 factor.
        lip(ArchRadius + 0.05, 0.07);
        colour(cr, Ink);
        cairo_stroke(cr);
        lip(ArchRadius + 0.13, 0.06);
        colour(cr, l.stripes == Stripes::Split ? l.second : l.paint, 1.12f);
        cairo_stroke(cr);
    }

    // Side markers.
    {
        // The amber marker sits 0.32 behind the nose and 0.55 above the bottom line. The red one
        // sits 0.28 ahead of the tail and 0.28 below the shoulder.
        double xf = d.front - 0.32, yf = bot(d.front - 0.32) + 0.55;
        roundedRect(cr, xf - 0.12, yf - 0.045, xf + 0.12, yf + 0.045, 0.03);
        colour(cr, Amber);
        cairo_fill(cr);
        double xr = d.rear + 0.28, yr = top(d.rear + 0.28) - 0.28;
        roundedRect(cr, xr - 0.14, yr - 0.05, xr + 0.14, yr + 0.05, 0.03);
        colour(cr, LampRed);
        cairo_fill(cr);
    }
    // Fuel filler on the right rear quarter.
    if (v == View::Right && !d.pickupBed) {
        double fx = RearAxleX + 0.05, fy = top(fx) - 0.22;
        ellipse(cr, fx, fy, 0.13, 0.13);
        colour(cr, l.chromeTrim ? ChromeLight : scaled(l.paint, 0.7f));
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
    }

    // Sponsor low along the doors, number on the (front) door.
    if (*l.sponsor) {
        double sx = (FrontAxleX - ArchRadius + RearAxleX + ArchRadius) * 0.5;
        double sy = base(sx) + 0.27;
        colour(cr, contrast(l.stripes == Stripes::Split ? l.second : l.paint));
        text(cr, l.sponsor, sx, sy, 0.12, textFrame(v), true, 1.9);
    }
    if (l.number > 0) {
        // The roundel is centred on the first door at 52% of its height. Its radius is the
        // smallest of 0.43, 27% of that height and 30% of the door length, so it fits short doors
        // and low flanks.
        double cx = (dr.front + dr.back) * 0.5;
        double h = top(cx) - base(cx);
        double r = std::min({0.43, h * 0.27, (dr.front - dr.back) * 0.3});
        double cy = base(cx) + h * 0.52;
        roundel(cr, l, cx, cy, r, textFrame(v));
    }
    cairo_restore(cr);
}

void paintTop(cairo_t* cr, const CarDesign& d) {
    const Livery& l = d.livery;
    enterView(cr, View::Top);
    // The top is painted at a 1.04 factor. The roof rectangle is drawn only when its colour
    // differs, and its z range of ±2 spans the car's width.
    colour(cr, l.paint, 1.04f);
    cairo_paint(cr);
    if (d.roof == Roof::Closed && !same(l.roof, l.paint)) {
        cairo_rectangle(cr, d.roofRear - 0.25, -2, d.roofFront - d.roofRear + 0.5, 4);
        colour(cr, l.roof);
        cairo_fill(cr);
    }
    if (d.targa) {
        cairo_rectangle(cr, d.roofRear - 0.25, -2, 0.55, 4);
        colour(cr, ChromeLight, 0.9f);
        cairo_fill(cr);
        colour(cr, Ink);
        text(cr, "TARGA", d.roofRear + 0.02, 0.0, 0.14, textFrame(View::Top));
    }
    // Top stripes run the full body length across z. paintEnd reuses the same z widths, so the
    // stripes continue onto the ends.
    auto stripe = [&](double z0, double z1, Rgb c) {
        cairo_rectangle(cr, -4.2, z0, 8.4, z1 - z0);
        colour(cr, c);
        cairo_fill(cr);
    };
    switch (l.stripes) {
    case Stripes::Twin:
        for (double s : {1.0, -1.0}) {
            stripe(0.16 * s, 0.46 * s, l.second);
            stripe(0.50 * s, 0.54 * s, l.second);
        }
        break;
    case Stripes::Centre:
        stripe(-0.36, 0.36, l.second);
        stripe(-0.44, -0.40, l.accent);
        stripe(0.40, 0.44, l.accent);
        break;
    case Stripes::Rally:
        stripe(-0.22, 0.22, l.second);
        stripe(0.26, 0.32, l.accent);
        break;
    default: break;
    }

    // Panel gaps: bonnet and boot lid.
    cairo_set_line_width(cr, 0.02);
    colour(cr, PanelGap);
    // The bonnet runs from 0.08 behind the screen base to noseRound·0.55 short of the nose. Its
    // width is 0.05 inside the shoulder at the bonnet's rear edge.
    float bonnetBack = d.screenBase + 0.08f, bonnetFront = d.front - d.noseRound * 0.55f;
    float bw = sectionAt(d, bonnetBack).shoulder - 0.05f;
    cairo_rectangle(cr, bonnetFront, -bw, bonnetBack - bonnetFront, 2 * bw);
    cairo_stroke(cr);
    // There is a boot lid only when more than 0.6 of tail lies behind rearBase and the car has no
    // bed.
    if (d.rearBase > d.rear + 0.6f && !d.pickupBed) {
        float bootFront = d.rearBase - 0.1f, bootBack = d.rear + 0.12f;
        float kw = sectionAt(d, bootFront).shoulder - 0.05f;
        cairo_rectangle(cr, bootBack, -kw, bootFront - bootBack, 2 * kw);
        cairo_stroke(cr);
    }
    // Wipers at rest on the scuttle.
    cairo_set_line_width(cr, 0.03);
    colour(cr, Ink);
    // Two wipers start at z = -1.0 and z = 0.05. Each runs 0.85 across and 0.07 forwards, and both
    // are stroked together.
    for (double z0 : {-1.0, 0.05}) {
        cairo_move_to(cr, d.screenBase + 0.05, z0);
        cairo_line_to(cr, d.screenBase + 0.12, z0 + 0.85);
    }
    cairo_stroke(cr);
    if (d.bonnetScoop) {
        for (double z : {-0.8, 0.8}) {
            for (int k = 0; k < 4; ++k) {
                double x = d.screenBase + 0.5 + k * 0.15;
                roundedRect(cr, x, z - 0.18, x + 0.07, z + 0.18, 0.03);
            }
        }
        colour(cr, Ink);
        cairo_fill(cr);
    }
    if (l.popUpLamps) {
        cairo_set_line_width(cr, 0.02);
        colour(cr, PanelGap);
        for (double s : {1.0, -1.0}) {
            double zi = 0.55 * s, zo = 1.15 * s;
            // min keeps the width positive on the negative side. The outlines span z 0.55 to 1.15
            // and -1.15 to -0.55, from 0.85 to 0.35 behind the nose.
            cairo_rectangle(cr, d.front - 0.85, std::min(zi, zo), 0.5, 0.6);
        }
        cairo_stroke(cr);
    }
    if (d.pickupBed) {
        // Ribbed liner on the bed floor (it only shows inside the bed).
        float bedBack = d.rear + 0.15f, bedFront = d.rearBase - 0.15f;
        float bw = sectionAt(d, (bedBack + bedFront) * 0.5f).shoulder;
        cairo_rectangle(cr, bedBack, -bw, bedFront - bedBack, 2 * bw);
        colour(cr, {0.24f, 0.24f, 0.25f});
        cairo_fill(cr);
        // Lighter ribs 0.07 wide, every 0.22, starting 0.15 in from one side and stopping within
        // 0.1 of the other.
        for (double z = -bw + 0.15; z < bw - 0.1; z += 0.22) {
            cairo_rectangle(cr, bedBack, z, bedFront - bedBack, 0.07);
            colour(cr, {0.36f, 0.36f, 0.37f});
            cairo_fill(cr);
        }
        // Bed rails.
        for (double s : {1.0, -1.0}) {
            double z = (d.halfWidth - d.tumble - 0.1) * s;
            cairo_rectangle(cr, d.rear + 0.1, z - 0.06, d.rearBase - d.rear - 0.2, 0.12);
        }
        colour(cr, Ink);
        cairo_fill(cr);
    }

    // Race number where the camera sees it: on the roof, else on the bonnet.
    if (l.number > 0) {
        // A roof number needs a closed roof more than 1.0 long; otherwise the number goes
        // mid-bonnet with radius 0.42.
        bool roof = d.roof == Roof::Closed && d.roofFront - d.roofRear > 1.0f;
        double cx = roof ? (d.roofFront + d.roofRear) * 0.5 : (bonnetFront + bonnetBack) * 0.5;
        double r = roof ? 0.5 : 0.42;
        if (d.targa) cx = (d.roofFront + d.roofRear + 0.3) * 0.5, r = 0.42;
        // A roof number reads from behind (the chase camera), a bonnet number from ahead.
        roundel(cr, l, cx, 0, r, roof || d.targa ? textFrame(View::Top) : TextFrame{0, -1, 1, 0});
    }
    cairo_restore(cr);
}

void paintEnd(cairo_t* cr, const CarDesign& d, bool front) {
    const Livery& l = d.livery;
    View v = front ? View::Front : View::Rear;
    enterView(cr, v);
    // In end views, x runs across the car (z) and y is height. The section at the very nose or
    // tail gives the top and half-width.
    Section s = sectionAt(d, front ? d.front : d.rear);
    double topY = s.top, botY = front ? d.noseBottom : d.tailBottom;
    double half = s.half;
    colour(cr, l.paint);
    cairo_paint(cr);
    if (l.stripes == Stripes::Split) {
        // Fills from -1.6 up to 46% of the way from the end's bottom to its top, matching the side
        // split fraction.
        cairo_rectangle(cr, -2, -1.6, 4, 1.6 + botY + 0.46 * (topY - botY));
        colour(cr, l.second);
        cairo_fill(cr);
    }
    auto stripe = [&](double z0, double z1, Rgb c) {
        cairo_rectangle(cr, z0, botY, z1 - z0, 2.0);
        colour(cr, c);
        cairo_fill(cr);
    };
    if (l.stripes == Stripes::Twin) {
        for (double sg : {1.0, -1.0}) stripe(0.16 * sg, 0.46 * sg, l.second);
    } else if (l.stripes == Stripes::Centre) {
        stripe(-0.36, 0.36, l.second);
    } else if (l.stripes == Stripes::Rally) {
        stripe(-0.22, 0.22, l.second);
    }

    // Bumper.
    double bumperTop = botY + 0.3;
    Rgb bumper = l.chromeTrim ? ChromeLight : (l.plasticBumpers ? PlasticGrey : l.paint);
    cairo_rectangle(cr, -2, botY - 0.2, 4, bumperTop - botY + 0.2);
    colour(cr, bumper, l.chromeTrim || l.plasticBumpers ? 1.0f : 0.9f);
    cairo_fill(cr);
    if (l.chromeTrim) {
        cairo_rectangle(cr, -2, botY + 0.02, 4, 0.05);
        colour(cr, ChromeDark);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -2, botY - 0.2, 4, 0.28);
    colour(cr, Ink);
    cairo_fill(cr);
    // A flank stripe wraps round the ends as a thin line above the bumper.
    if (l.stripes == Stripes::Side) {
        cairo_rectangle(cr, -2, bumperTop + 0.02, 4, 0.05);
        colour(cr, l.second);
        cairo_fill(cr);
    }

    double faceTop = topY - 0.05;
    const Headlamps lamps = headlampsOf(d);
    double lampZ = lamps.z;
    bool sporty = sportyNose(d);
    if (front) {
        // Grille or a low intake.
        double gw = d.bonnetScoop ? half - 0.15 : 0.5;
        double gTop = faceTop - 0.12, gBot = bumperTop + 0.03;
        if (sporty) {
            gTop = botY + 0.32, gBot = botY + 0.1, gw = half - 0.3;
        }
        if (gTop > gBot) {
            roundedRect(cr, -gw, gBot, gw, gTop, 0.06);
            colour(cr, l.chromeTrim ? ChromeLight : Ink, l.chromeTrim ? 1.0f : 1.6f);
            cairo_fill(cr);
            roundedRect(cr, -gw + 0.04, gBot + 0.03, gw - 0.04, gTop - 0.03, 0.05);
            colour(cr, Ink);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.018);
            colour(cr, {0.30f, 0.31f, 0.33f});
            for (double y = gBot + 0.06; y < gTop - 0.04; y += 0.06) {
                cairo_move_to(cr, -gw + 0.05, y);
                cairo_line_to(cr, gw - 0.05, y);
            }
            cairo_stroke(cr);
            if (!sporty) {
                ellipse(cr, 0, (gTop + gBot) * 0.5, 0.1, 0.08);
                colour(cr, l.accent);
                cairo_fill(cr);
            }
        }
        // Headlamps.
        double ly = lamps.y;
        // With no visible headlamps, a dark slot holding an amber strip is drawn near the top of
        // the face on each side.
        if (!lamps.visible) {
            for (double sg : {1.0, -1.0}) {
                roundedRect(cr, sg * (lampZ - 0.3), faceTop - 0.14, sg * (lampZ + 0.25),
                            faceTop - 0.06, 0.03);
                colour(cr, Ink);
                cairo_fill(cr);
                roundedRect(cr, sg * (lampZ - 0.1), faceTop - 0.12, sg * (lampZ + 0.2),
                            faceTop - 0.08, 0.02);
                colour(cr, Amber);
                cairo_fill(cr);
            }
        } else {
            for (double sg : {1.0, -1.0}) {
                double z = sg * lampZ;
                if (lamps.round) {
                    ellipse(cr, z, ly, lamps.halfWidth, lamps.halfWidth);
                    colour(cr, l.chromeTrim ? ChromeLight : Ink);
                    cairo_fill(cr);
                    ellipse(cr, z, ly, 0.16, 0.16);
                    colour(cr, {0.90f, 0.93f, 0.97f});
                    cairo_fill(cr);
                    ellipse(cr, z - 0.04, ly + 0.04, 0.06, 0.06);
                    colour(cr, {1, 1, 1});
                    cairo_fill(cr);
                } else {
                    double w = lamps.halfWidth, h = lamps.halfHeight;
                    roundedRect(cr, z - w, ly - h, z + w, ly + h, 0.06);
                    colour(cr, Ink);
                    cairo_fill(cr);
                    roundedRect(cr, z - w + 0.03, ly - h + 0.03, z + w - 0.03, ly + h - 0.03, 0.05);
                    colour(cr, {0.86f, 0.90f, 0.96f});
                    cairo_fill(cr);
                    ellipse(cr, z + sg * 0.1, ly, 0.07, 0.06);
                    colour(cr, {1, 1, 1});
                    cairo_fill(cr);
                }
                // The indicator sits 0.3 to 0.45 outboard of each lamp centre, just below it.
                roundedRect(cr, z + sg * 0.3, ly - 0.2, z + sg * 0.45, ly - 0.12, 0.02);
                colour(cr, Amber);
                cairo_fill(cr);
            }
        }
        plate(cr, d, 0, botY + 0.17, v);
    } else {
        // Tail lamps.
        double ly0 = std::max(bumperTop + 0.06, faceTop - 0.4), ly1 = faceTop - 0.08;
        if (sporty) {
            roundedRect(cr, -half + 0.25, ly1 - 0.12, half - 0.25, ly1 - 0.02, 0.03);
            colour(cr, scaled(LampRed, 0.6f));
            cairo_fill(cr);
            ly0 = ly1 - 0.2;
        }
        for (double sg : {1.0, -1.0}) {
            double z = sg * lampZ;
            if (l.roundLamps) {
                for (double dz : {-0.2, 0.2}) {
                    ellipse(cr, z + dz, (ly0 + ly1) * 0.5, 0.15, 0.15);
                    colour(cr, Ink);
                    cairo_fill(cr);
                    ellipse(cr, z + dz, (ly0 + ly1) * 0.5, 0.12, 0.12);
                    // With sg = 1 and dz = -0.2, the lamp nearer the centre gives dz·sg < 0, so
                    // the inner lamp of each pair is white and the outer one red.
                    colour(cr, dz * sg < 0 ? Rgb{0.95f, 0.93f, 0.9f} : LampRed);
                    cairo_fill(cr);
                }
            } else {
                roundedRect(cr, z - 0.36, ly0, z + 0.36, ly1, 0.05);
                colour(cr, Ink);
                cairo_fill(cr);
                roundedRect(cr, z - 0.33, ly0 + 0.03, z + 0.33, ly1 - 0.03, 0.04);
                colour(cr, LampRed);
                cairo_fill(cr);
                roundedRect(cr, z - 0.25, (ly0 + ly1) * 0.5 - 0.03, z + 0.25,
                            (ly0 + ly1) * 0.5 + 0.03, 0.02);
                colour(cr, {1.0f, 0.35f, 0.3f});
                cairo_fill(cr);
                // zi is each lamp's inboard edge, and min keeps the width positive on the negative
                // side. This gives a pale strip 0.14 wide at the inner end of both lamps.
                double zi = z - sg * 0.33;
                cairo_rectangle(cr, std::min(zi, zi + sg * 0.14), ly0 + 0.03, 0.14,
                                ly1 - ly0 - 0.06);
                colour(cr, {0.94f, 0.92f, 0.88f});
                cairo_fill(cr);
            }
        }
        double plateY = bumperTop + 0.14;
        // The plate goes 0.14 above the bumper. Unless the tail is sporty, it moves down to botY +
        // 0.17, inside the bumper, when its top would pass ly0. With ly0 = bumperTop + 0.06, its
        // top at bumperTop + 0.24 passes that, so it moves.
        if (plateY + 0.1 > ly0 && !sporty) plateY = botY + 0.17;
        plate(cr, d, 0, plateY, v);
        colour(cr, l.chromeTrim ? ChromeLight : contrast(l.paint));
        text(cr, l.badge, 0, std::min(ly1 - 0.02, plateY + 0.22), 0.09, textFrame(v), true,
             1.2);
        if (d.sideIntakes || d.roof == Roof::Canopy) {
            cairo_set_line_width(cr, 0.04);
            colour(cr, {0.25f, 0.25f, 0.27f});
            // Nine slats, from z = -1.0 to 1.0 in steps of 0.25, run from the bumper's foot to
            // 0.06 above the bottom line. The 1.01 bound keeps the last one at 1.0.
            for (double z = -1.0; z <= 1.01; z += 0.25) {
                cairo_move_to(cr, z, botY - 0.2);
                cairo_line_to(cr, z, botY + 0.06);
            }
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// The first fill gives body colour to any canvas pixels that no view region covers. Each painter
// then clips to its own region and restores the state before the next one runs.
std::vector<uint8_t> paintLivery(const CarDesign& d) {
    Canvas canvas(PaintSize, PaintSize);
    cairo_t* cr = canvas.cr();
    colour(cr, d.livery.paint);
    cairo_paint(cr);
    paintSide(cr, d, View::Right);
    paintSide(cr, d, View::Left);
    paintTop(cr, d);
    paintEnd(cr, d, true);
    paintEnd(cr, d, false);
    return canvas.rgb();
}

}  // namespace carbake
