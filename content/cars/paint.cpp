/*
 * Renders a car's texture pictures with cairo and returns each as packed RGB bytes: the body
 * livery atlas, an interior trim picture and a wheel picture. Each picture is drawn on a Canvas,
 * and its pixels are read back row by row at the end. The livery entry point first floods the
 * whole atlas with paint. It then draws each view through enterView, which clips to that view's
 * atlas region and maps body coordinates onto it; every paint function must end with the matching
 * cairo_restore. Interior and wheel pictures work the same way through enterRect, which maps a
 * unit square onto a fractional rectangle of the picture, while shared helpers build paths (band,
 * roundedRect, ellipse) and place oriented text.
 */
#include "paint.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "atlas.h"
#include "interior_atlas.h"

namespace carbake {
namespace {

constexpr double Pi = 3.14159265358979;

// Owns one RGB24 image surface and its drawing context. Copying is deleted because the destructor
// destroys both handles, so two copies would free them twice.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cr_ = cairo_create(surface_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }

    // Flushes pending drawing, then repacks the surface into tightly packed R,G,B bytes, w*h*3
    // long, top row first. Rows are addressed through the stride because cairo may pad each row
    // beyond w*4 bytes. Each RGB24 pixel is a native 32-bit word with red in bits 16–23, green in
    // 8–15 and blue in 0–7, so reading whole words gives the right channels on either byte order;
    // the top byte is ignored.
    std::vector<uint8_t> rgb() {
        cairo_surface_flush(surface_);
        const uint8_t* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 3);
        for (int y = 0; y < h_; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < w_; ++x) {
                uint32_t p = row[x];
                size_t o = (static_cast<size_t>(y) * w_ + x) * 3;
                out[o] = static_cast<uint8_t>(p >> 16);
                out[o + 1] = static_cast<uint8_t>(p >> 8);
                out[o + 2] = static_cast<uint8_t>(p);
            }
        }
        return out;
    }

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Multiplies each channel by k and caps it at 1 but not below 0; e.g. 0.9 scaled by 1.2 gives 1.0,
// and by 0.5 gives 0.45.
Rgb scaled(Rgb c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k)};
}
// Linear blend: t = 0 yields a, t = 1 yields b, and t = 0.35 moves 35% of the way toward b.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Sets the source colour, optionally brightened or darkened by k through scaled, so the clamp at 1
// applies here too.
void colour(cairo_t* cr, Rgb c, float k = 1.0f) {
    Rgb s = scaled(c, k);
    cairo_set_source_rgb(cr, s.r, s.g, s.b);
}
// Treats colours as equal when the summed absolute channel difference is below 0.02. Callers use
// it to swap in a fallback where one colour would vanish on top of another.
bool same(Rgb a, Rgb b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}
// A colour that reads on top of `c`.
Rgb contrast(Rgb c) {
    // Weighted luma decides the result: above 0.55 gives near black, otherwise near white.
    // Example: yellow (1,1,0) scores 0.89, so it gets dark text; navy (0,0,0.4) scores 0.044, so
    // it gets light text.
    float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return lum > 0.55f ? Rgb{0.06f, 0.06f, 0.07f} : Rgb{0.97f, 0.97f, 0.96f};
}

const Rgb Ink{0.05f, 0.05f, 0.06f};
const Rgb PanelGap{0.0f, 0.0f, 0.0f};
const Rgb ChromeLight{0.92f, 0.93f, 0.95f};
const Rgb ChromeDark{0.45f, 0.47f, 0.52f};
const Rgb LampRed{0.86f, 0.06f, 0.05f};
const Rgb Amber{1.0f, 0.58f, 0.08f};
const Rgb PlasticGrey{0.20f, 0.20f, 0.22f};

// Orientation of upright text in a view, so that it reads correctly on the car.
struct TextFrame {
    // rx,ry is the view-space direction of the text baseline, and dx,dy is the direction that
    // glyph space's downward y axis takes; text() scales both by the text height.
    double rx, ry, dx, dy;
};
TextFrame textFrame(View v) {
    switch (v) {
    case View::Right: return {1, 0, 0, -1};
    case View::Left: return {-1, 0, 0, -1};
    case View::Top: return {0, 1, -1, 0};
    case View::Front: return {-1, 0, 0, -1};
    case View::Rear: return {1, 0, 0, -1};
    }
    // Reached only for a View value outside the cases above, and gives an unrotated frame.
    return {1, 0, 0, 1};
}

// Clips to a view's rectangle and maps body coordinates onto it.
void enterView(cairo_t* cr, View v) {
    // Example for the mapping below: a region with u0 = -4, u1 = 4, px = 0 and w = 512 gives sx =
    // 64, so body x = -4 lands on pixel 0 and x = 4 on pixel 512. If v1 < v0, sy is negative and
    // the vertical axis flips.
    AtlasRegion r = regionOf(v);
    // This save is undone only by the cairo_restore at the end of each paint function, which drops
    // both the clip and the matrix. Without that restore, later views would stay clipped to this
    // one.
    cairo_save(cr);
    // The clip is set in pixel space, so any matrix left from earlier drawing is reset first.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.px, r.py, r.w, r.h);
    cairo_clip(cr);
    double sx = r.w / static_cast<double>(r.u1 - r.u0);
    double sy = r.h / static_cast<double>(r.v1 - r.v0);
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, r.px - r.u0 * sx, r.py - r.v0 * sy);
    cairo_set_matrix(cr, &m);
}

// Text of the given cap height, centred on (cx, cy), oriented by `f`.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double height, TextFrame f,
          bool oblique = false, double maxWidth = 0) {
    if (s.empty()) return;
    cairo_save(cr);
    cairo_matrix_t m;
    // Makes one text unit equal to height along the frame's axes, with the origin at (cx, cy), so
    // the glyph extents measured below are in units of height.
    cairo_matrix_init(&m, f.rx * height, f.ry * height, f.dx * height, f.dy * height, cx, cy);
    cairo_transform(cr, &m);
    cairo_select_font_face(cr, "DejaVu Sans",
                           oblique ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 1.35);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // maxWidth is in view units, so it is divided by height before comparing with the measured
    // width. Example: maxWidth 1.9 and height 0.12 give a limit of about 15.8 text units, and a
    // 20-unit string is squeezed horizontally by about 0.79.
    if (maxWidth > 0 && e.width > maxWidth / height) {
        double k = maxWidth / height / e.width;
        cairo_scale(cr, k, 1);
    }
    // The extents were measured before the squeeze, but this move_to happens in the squeezed
    // space. The offset therefore shrinks with the text, and the string stays centred on (cx, cy).
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, s.c_str());
    cairo_fill(cr);
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    // Accepts corners in either order. The radius is capped at half the shorter side so opposite
    // arcs meet rather than overlap; e.g. a 0.72 by 0.04 box asked for r 0.05 gets r 0.02.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    // Starting a new sub-path lets several rectangles pile into one path, which a single fill then
    // paints.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -Pi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, Pi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, Pi / 2, Pi);
    cairo_arc(cr, x0 + r, y0 + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is built in a translated and scaled space. cairo keeps the finished path in
    // device space, so after the restore the ellipse remains while later strokes use an unscaled
    // line width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
}

// Race number in a white roundel with a coloured ring.
void roundel(cairo_t* cr, const Livery& l, double cx, double cy, double r, TextFrame frame) {
    // The ring falls back to the second colour when the accent matches the body paint, so it stays
    // visible.
    ellipse(cr, cx, cy, r, r);
    colour(cr, same(l.accent, l.paint) ? l.second : l.accent);
    cairo_fill(cr);
    ellipse(cr, cx, cy, r * 0.84, r * 0.84);
    colour(cr, {0.97f, 0.97f, 0.95f});
    cairo_fill(cr);
    colour(cr, Ink);
    // The number is 78% of the ring radius tall and is squeezed to at most 1.35 r wide, so longer
    // numbers still fit the white disc.
    text(cr, std::to_string(l.number), cx, cy, r * 0.78, frame, false, r * 1.35);
}

// Number plate: white with dark characters.
void plate(cairo_t* cr, const CarDesign& d, double cx, double cy, View v) {
    // A dark border 0.72 by 0.18 surrounds a pale face 0.68 by 0.15, both centred on (cx, cy).
    roundedRect(cr, cx - 0.36, cy - 0.09, cx + 0.36, cy + 0.09, 0.02);
    colour(cr, Ink);
    cairo_fill(cr);
    roundedRect(cr, cx - 0.34, cy - 0.075, cx + 0.34, cy + 0.075, 0.02);
    colour(cr, {0.96f, 0.95f, 0.88f});
    cairo_fill(cr);
    char s[16];
    // Only the last two digits are shown, zero-padded: 7 prints as 07 and 123 as 23.
    std::snprintf(s, sizeof s, "BRM %02d", d.livery.number % 100);
    colour(cr, Ink);
    text(cr, s, cx, cy, 0.085, textFrame(v), false, 0.6);
}

// x is clamped into [rear, front], so positions past either end read the end section. std::clamp
// requires rear <= front.
float topAt(const CarDesign& d, float x) {
    return sectionAt(d, std::clamp(x, d.rear, d.front)).top;
}
float bottomAt(const CarDesign& d, float x) {
    return sectionAt(d, std::clamp(x, d.rear, d.front)).bottom;
}

// Closed path between two lines y = lo(x) and y = hi(x) over [x0, x1].
template <typename Lo, typename Hi>
void band(cairo_t* cr, double x0, double x1, Lo lo, Hi hi) {
    // Samples n + 1 = 65 points along lo from x0 to x1, then along hi back to x0; over -4.2..4.2
    // the step is 0.13125. Whether lo lies above or below hi does not matter for filling.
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

struct Doors {
    float front, back;      // first door
    float rearFront, rearBack;  // second door of a four-door car (else equal to back)
};
Doors doorsOf(const CarDesign& d) {
    Doors r;
    // The front edge sits 0.1 behind the front arch or 0.05 behind the screen base, whichever is
    // further back.
    r.front = std::min(FrontAxleX - ArchRadius - 0.1f, d.screenBase - 0.05f);
    // Without side glass, the first glass edge defaults to x = -0.9.
    float firstGlass = d.sideGlass.empty() ? -0.9f : d.sideGlass.front().first;
    // The four-door split needs at least two side windows. With fewer, a four-door car is drawn
    // with one door.
    if (d.doors == 4 && d.sideGlass.size() >= 2) {
        r.back = firstGlass - 0.06f;
        r.rearFront = r.back - 0.02f;
        r.rearBack = std::max(d.sideGlass[1].first - 0.04f, RearAxleX + ArchRadius + 0.06f);
    } else {
        // The back edge follows the first window but never comes closer than 0.12 to the rear
        // arch. A pickup instead ends its door 0.08 ahead of the bed's base.
        r.back = std::max(firstGlass - 0.04f, RearAxleX + ArchRadius + 0.12f);
        if (d.pickupBed) r.back = d.rearBase + 0.08f;
        // Putting the second door's edges on back means callers draw no separate rear door and no
        // second handle.
        r.rearFront = r.rearBack = r.back;
    }
    return r;
}

void paintSide(cairo_t* cr, const CarDesign& d, View v) {
    const Livery& l = d.livery;
    enterView(cr, v);
    // top, bot and base wrap the float section helpers as double functions so they can be passed
    // to band.
    auto top = [&](double x) { return static_cast<double>(topAt(d, static_cast<float>(x))); };
    auto bot = [&](double x) { return static_cast<double>(bottomAt(d, static_cast<float>(x))); };
    auto base = [&](double x) {
        return static_cast<double>(baseBottom(d, std::clamp(static_cast<float>(x), d.rear,
                                                            d.front)));
    };
    // Horizontal extent for full-length bands; anything beyond the view region is clipped.
    const double x0 = -4.2, x1 = 4.2;

    colour(cr, l.paint);
    cairo_paint(cr);
    // Soft shading: a touch darker toward the sills, a touch lighter at the shoulder.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 1.0, 0, -1.45);
    // The gradient runs from 1.06 times the paint at y = 1.0 to 0.82 times at y = -1.45, so the
    // shoulder is lighter and the sills darker.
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
        // When the accent equals the stripe colour, the pin-line uses the contrasting near-black
        // or near-white instead.
        colour(cr, same(l.accent, l.second) ? contrast(l.second) : l.accent);
        cairo_fill(cr);
    }
    if (l.stripes == Stripes::Rally) {
        // Two sweeps rising from behind the front wheel to the tail.
        double a = FrontAxleX - ArchRadius - 0.05, b = d.rear + 0.2;
        auto lift = [&](double x, double off) {
            // u is 0 at a and 1 at b. Each sweep therefore starts 0.18 + off above the base behind
            // the front wheel and climbs by top - base - 0.55 toward the tail.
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
    // Open roofs always get dark frames. The first band covers everything above the belt in body
    // colour; the span between frame1 and frame0 is then overpainted in the pillar colour.
    band(cr, x0, x1, [&](double x) { return top(x) + 0.035; }, [](double) { return 1.9; });
    colour(cr, l.paint);
    cairo_fill(cr);
    double frame0 = d.screenBase + 0.1, frame1 = d.rearBase - 0.1;
    // On a closed roof the frame ends 0.14 behind the last side window. If that leaves less than
    // 0.5 to the rear base, the default end is kept.
    if (!d.sideGlass.empty() && d.roof == Roof::Closed) {
        frame1 = d.sideGlass.back().first - 0.14;
        if (d.rearBase > frame1 - 0.5) frame1 = d.rearBase - 0.1;
    }
    band(cr, frame1, frame0, [&](double x) { return top(x) + 0.035; },
         [](double) { return 1.9; });
    colour(cr, pillar);
    cairo_fill(cr);
    if (d.roof == Roof::Closed) {
        // The roof panel spans from 0.2 behind the rear base to 0.2 ahead of the screen base,
        // starting 0.12 below roofY.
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
        // The intake starts 0.08 ahead of the rear arch's edge and is 1.0 long. Its top and bottom
        // edges are offset from the body lines, so it follows the shape.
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
        // Four slats divide the intake height at its rear edge into fifths, and each rises 0.12
        // toward the front.
        for (int k = 1; k <= 4; ++k) {
            double y = base(ia) + 0.25 + k * (top(ia) - 0.3 - base(ia) - 0.25) / 5;
            cairo_move_to(cr, ia + 0.05, y);
            cairo_line_to(cr, ib - 0.2, y + 0.12);
        }
        cairo_stroke(cr);
    }

    // Sill: darker skirt between the wheels.
    band(cr, x0, x1, [](double) { return -1.6; }, [&](double x) { return base(x) + 0.13; });
    // Drawn after the stripes so the skirt covers their lowest part. It uses the lower-body colour
    // at 45% brightness.
    colour(cr, l.stripes == Stripes::Split ? l.second : l.paint, 0.45f);
    cairo_fill(cr);

    // Bumper corners.
    Rgb bumper = l.chromeTrim ? ChromeLight : (l.plasticBumpers ? PlasticGrey : Rgb{});
    // Corners appear only with chrome or plastic bumpers.
    if (l.chromeTrim || l.plasticBumpers) {
        for (bool front : {true, false}) {
            double xe = front ? d.front : d.rear;
            double xs = front ? d.front - 0.55 : d.rear + 0.55;
            double yb = front ? d.noseBottom : d.tailBottom;
            // Each corner block is 0.75 long and 0.3 tall, starting 0.05 below that end's bottom.
            // At the front it spans front - 0.75 to front; at the rear it spans rear - 0.2 to rear
            // + 0.55.
            cairo_rectangle(cr, std::min(xe, xs) - 0.2, yb - 0.05, 0.75, 0.3);
            colour(cr, bumper);
            cairo_fill(cr);
        }
    }

    // Door gaps, sill line and handles.
    Doors dr = doorsOf(d);
    // All gaps and the sill line share one stroke in the panel-gap colour.
    cairo_set_line_width(cr, 0.022);
    colour(cr, PanelGap, 1);
    // Vertical gaps run from 0.12 above the bottom to just above the belt. On a two-door car
    // rearBack equals back, so only two distinct gaps appear.
    for (double x : {dr.front, dr.back, dr.rearBack}) {
        cairo_move_to(cr, x, bot(x) + 0.12);
        cairo_line_to(cr, x, top(x) + 0.02);
    }
    cairo_move_to(cr, dr.front, base(dr.front) + 0.13);
    cairo_line_to(cr, dr.rearBack, base(dr.rearBack) + 0.13);
    cairo_stroke(cr);
    // One handle goes behind the first door's rear edge. A second is added only when a separate
    // rear door exists, i.e. rearBack lies more than 0.1 behind back.
    std::vector<double> handles = {dr.back};
    if (dr.rearBack < dr.back - 0.1f) handles.push_back(dr.rearBack);
    for (double xb : handles) {
        double hy = top(xb) - 0.2;
        // The handle spans 0.12 to 0.38 ahead of the door's rear edge, 0.2 below the belt.
        roundedRect(cr, xb + 0.12, hy - 0.035, xb + 0.38, hy + 0.035, 0.03);
        colour(cr, l.chromeTrim ? ChromeDark : Ink);
        cairo_fill(cr);
    }

    // Wheel arch lips.
    for (double axle : {FrontAxleX, RearAxleX}) {
        // The translate is wrapped in save/restore so only the path survives. A dark lip is drawn
        // at ArchRadius + 0.05, then a brighter body-colour ring at ArchRadius + 0.13; each is the
        // half circle from angle 0 to π.
        cairo_save(cr);
        cairo_translate(cr, axle, WheelCentreY);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, ArchRadius + 0.05, 0, Pi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 0.07);
        colour(cr, Ink);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, axle, WheelCentreY);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, ArchRadius + 0.13, 0, Pi);
        cairo_restore(cr);
        cairo_set_line_width(cr, 0.06);
        colour(cr, l.stripes == Stripes::Split ? l.second : l.paint, 1.12f);
        cairo_stroke(cr);
    }

    // Side markers.
    {
        // An amber marker sits near the nose, 0.55 above the bottom, and a red marker near the
        // tail, 0.28 below the belt.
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
        // The filler is only an outline, centred 0.05 ahead of the rear axle, 0.22 below the belt.
        double fx = RearAxleX + 0.05, fy = top(fx) - 0.22;
        ellipse(cr, fx, fy, 0.13, 0.13);
        colour(cr, l.chromeTrim ? ChromeLight : scaled(l.paint, 0.7f));
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
    }

    // Sponsor low along the doors, number on the (front) door.
    if (*l.sponsor) {
        // sponsor is a C string, and a leading zero byte means none. The arch radii cancel in this
        // sum, so the name is centred midway between the axles, 0.27 above the base, in a colour
        // that contrasts with whatever it sits on.
        double sx = (FrontAxleX - ArchRadius + RearAxleX + ArchRadius) * 0.5;
        double sy = base(sx) + 0.27;
        colour(cr, contrast(l.stripes == Stripes::Split ? l.second : l.paint));
        text(cr, l.sponsor, sx, sy, 0.12, textFrame(v), true, 1.9);
    }
    if (l.number > 0) {
        double cx = (dr.front + dr.back) * 0.5;
        double h = top(cx) - base(cx);
        // Example: a 1.2-long door on a section 1.0 tall gives min(0.43, 0.27, 0.36) = 0.27,
        // centred 52% of the height up.
        double r = std::min({0.43, h * 0.27, (dr.front - dr.back) * 0.3});
        double cy = base(cx) + h * 0.52;
        roundel(cr, l, cx, cy, r, textFrame(v));
    }
    // Ends the save made by enterView.
    cairo_restore(cr);
}

void paintTop(cairo_t* cr, const CarDesign& d) {
    const Livery& l = d.livery;
    enterView(cr, View::Top);
    // The top view is painted 4% brighter than the flat body colour.
    colour(cr, l.paint, 1.04f);
    cairo_paint(cr);
    // The roof panel runs 0.25 past the roof at both ends, across the full width. It is skipped
    // when it would match the paint.
    if (d.roof == Roof::Closed && !same(l.roof, l.paint)) {
        cairo_rectangle(cr, d.roofRear - 0.25, -2, d.roofFront - d.roofRear + 0.5, 4);
        colour(cr, l.roof);
        cairo_fill(cr);
    }
    if (d.targa) {
        // A 0.55-wide band starts 0.25 behind the roof's rear edge and is labelled near its
        // middle.
        cairo_rectangle(cr, d.roofRear - 0.25, -2, 0.55, 4);
        colour(cr, ChromeLight, 0.9f);
        cairo_fill(cr);
        colour(cr, Ink);
        text(cr, "TARGA", d.roofRear + 0.02, 0.0, 0.14, textFrame(View::Top));
    }
    // Stripes run the whole length; z0 and z1 are lateral positions and may come in either order.
    auto stripe = [&](double z0, double z1, Rgb c) {
        cairo_rectangle(cr, -4.2, z0, 8.4, z1 - z0);
        colour(cr, c);
        cairo_fill(cr);
    };
    // Split and Side liveries add nothing on top.
    switch (l.stripes) {
    case Stripes::Twin:
        for (double s : {1.0, -1.0}) {
            // s mirrors each stripe to both sides of the centre line: 0.16–0.46, plus a pin-line
            // at 0.50–0.54.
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
        // Rally has its accent line on one side only.
        stripe(0.26, 0.32, l.accent);
        break;
    default: break;
    }

    // Panel gaps: bonnet and boot lid.
    cairo_set_line_width(cr, 0.02);
    colour(cr, PanelGap);
    // The bonnet outline runs from 0.08 ahead of the screen base to 55% of the nose rounding
    // behind the front. Its width is the shoulder at the bonnet's rear edge less 0.05.
    float bonnetBack = d.screenBase + 0.08f, bonnetFront = d.front - d.noseRound * 0.55f;
    float bw = sectionAt(d, bonnetBack).shoulder - 0.05f;
    cairo_rectangle(cr, bonnetFront, -bw, bonnetBack - bonnetFront, 2 * bw);
    cairo_stroke(cr);
    // The boot lid is drawn only when there is no bed and the tail behind the rear base is longer
    // than 0.6.
    if (d.rearBase > d.rear + 0.6f && !d.pickupBed) {
        float bootFront = d.rearBase - 0.1f, bootBack = d.rear + 0.12f;
        float kw = sectionAt(d, bootFront).shoulder - 0.05f;
        cairo_rectangle(cr, bootBack, -kw, bootFront - bootBack, 2 * kw);
        cairo_stroke(cr);
    }
    // Wipers at rest on the scuttle.
    cairo_set_line_width(cr, 0.03);
    colour(cr, Ink);
    // Two wiper blades start just ahead of the screen base, and each reaches 0.85 across.
    for (double z0 : {-1.0, 0.05}) {
        cairo_move_to(cr, d.screenBase + 0.05, z0);
        cairo_line_to(cr, d.screenBase + 0.12, z0 + 0.85);
    }
    cairo_stroke(cr);
    if (d.bonnetScoop) {
        // Four slots per side at z = ±0.8, each 0.07 wide and spaced 0.15, all filled in one call.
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
            // Each lid outline is 0.5 long and covers z 0.55 to 1.15 on its side.
            double zi = 0.55 * s, zo = 1.15 * s;
            cairo_rectangle(cr, d.front - 0.85, std::min(zi, zo), 0.5, 0.6);
        }
        cairo_stroke(cr);
    }
    if (d.pickupBed) {
        // Bed rails.
        for (double s : {1.0, -1.0}) {
            // Rails sit 0.1 inside the half width less tumble, running from 0.1 ahead of the rear
            // to 0.1 behind the rear base.
            double z = (d.halfWidth - d.tumble - 0.1) * s;
            cairo_rectangle(cr, d.rear + 0.1, z - 0.06, d.rearBase - d.rear - 0.2, 0.12);
        }
        colour(cr, Ink);
        cairo_fill(cr);
    }

    // Race number where the camera sees it: on the roof, else on the bonnet.
    if (l.number > 0) {
        // The roof is used only when it is closed and longer than 1.0; otherwise the number goes
        // mid-bonnet.
        bool roof = d.roof == Roof::Closed && d.roofFront - d.roofRear > 1.0f;
        double cx = roof ? (d.roofFront + d.roofRear) * 0.5 : (bonnetFront + bonnetBack) * 0.5;
        double r = roof ? 0.5 : 0.42;
        // A targa puts the number 0.15 ahead of the roof centre, clear of the band, at the smaller
        // radius. The bonnet frame is the top frame turned half a turn.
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
    // The section at the very end gives the face's top and half width. The bottom comes from the
    // nose or tail height.
    Section s = sectionAt(d, front ? d.front : d.rear);
    double topY = s.top, botY = front ? d.noseBottom : d.tailBottom;
    double half = s.half;
    colour(cr, l.paint);
    cairo_paint(cr);
    if (l.stripes == Stripes::Split) {
        // Uses the same 46% split height as the sides, so the two-tone line meets at the corners.
        cairo_rectangle(cr, -2, -1.6, 4, 1.6 + botY + 0.46 * (topY - botY));
        colour(cr, l.second);
        cairo_fill(cr);
    }
    auto stripe = [&](double z0, double z1, Rgb c) {
        // End stripes are vertical, rising 2.0 from the bottom, and carry no pin-lines.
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
    // The bumper spans 0.2 below to 0.3 above the bottom. A painted bumper is 10% darker than the
    // body.
    cairo_rectangle(cr, -2, botY - 0.2, 4, bumperTop - botY + 0.2);
    colour(cr, bumper, l.chromeTrim || l.plasticBumpers ? 1.0f : 0.9f);
    cairo_fill(cr);
    if (l.chromeTrim) {
        cairo_rectangle(cr, -2, botY + 0.02, 4, 0.05);
        colour(cr, ChromeDark);
        cairo_fill(cr);
    }
    // A dark lower lip covers the bumper's bottom 0.28. It is drawn after the bumper so it stays
    // on top.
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
        // The grille half width is nearly the whole face with a scoop, else 0.5. It reaches from
        // just above the bumper to 0.12 below the face top.
        double gTop = faceTop - 0.12, gBot = bumperTop + 0.03;
        if (sporty) {
            // A sporty nose gets a low, wide intake in the bumper zone instead.
            gTop = botY + 0.32, gBot = botY + 0.1, gw = half - 0.3;
        }
        // Skipped when the face is too short to leave room between the bumper and the top.
        if (gTop > gBot) {
            roundedRect(cr, -gw, gBot, gw, gTop, 0.06);
            // Without chrome, the frame is Ink brightened 1.6 times, a dark grey against the black
            // opening.
            colour(cr, l.chromeTrim ? ChromeLight : Ink, l.chromeTrim ? 1.0f : 1.6f);
            cairo_fill(cr);
            roundedRect(cr, -gw + 0.04, gBot + 0.03, gw - 0.04, gTop - 0.03, 0.05);
            colour(cr, Ink);
            cairo_fill(cr);
            cairo_set_line_width(cr, 0.018);
            colour(cr, {0.30f, 0.31f, 0.33f});
            // Horizontal slats every 0.06 across the opening.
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
        // Hidden lamps leave a dark slot with an amber strip near the face top on each side.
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
                // A round lamp is a rim, a lens of radius 0.16 and a highlight offset by 0.04.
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
                    // The highlight is shifted 0.1 outboard.
                    ellipse(cr, z + sg * 0.1, ly, 0.07, 0.06);
                    colour(cr, {1, 1, 1});
                    cairo_fill(cr);
                }
                // The indicator sits 0.3 to 0.45 outboard of the lamp centre, just below it.
                roundedRect(cr, z + sg * 0.3, ly - 0.2, z + sg * 0.45, ly - 0.12, 0.02);
                colour(cr, Amber);
                cairo_fill(cr);
            }
        }
        // The plate is centred 0.17 above the bottom, inside the bumper band.
        plate(cr, d, 0, botY + 0.17, v);
    } else {
        // Tail lamps.
        double ly0 = std::max(bumperTop + 0.06, faceTop - 0.4), ly1 = faceTop - 0.08;
        // Lamps fill the face from 0.4 below its top but never reach into the bumper. Example:
        // topY 0.6 and botY -0.5 give faceTop 0.55, so ly0 = max(-0.14, 0.15) = 0.15 and ly1 =
        // 0.47. Sporty tails add a dim full-width bar and shorten the lamps to 0.2.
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
                    // dz * sg < 0 picks the inboard lamp of each pair, which is pale; the outboard
                    // one is red.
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
                // zi is the lamp's inboard edge; the pale 0.14-wide strip extends outboard from it
                // on either side.
                double zi = z - sg * 0.33;
                cairo_rectangle(cr, std::min(zi, zi + sg * 0.14), ly0 + 0.03, 0.14,
                                ly1 - ly0 - 0.06);
                colour(cr, {0.94f, 0.92f, 0.88f});
                cairo_fill(cr);
            }
        }
        double plateY = bumperTop + 0.14;
        // If the plate's top would reach the lamps, it drops into the bumper, except on sporty
        // tails.
        if (plateY + 0.1 > ly0 && !sporty) plateY = botY + 0.17;
        plate(cr, d, 0, plateY, v);
        colour(cr, l.chromeTrim ? ChromeLight : contrast(l.paint));
        // The badge sits 0.22 above the plate but is kept below the lamp tops.
        text(cr, l.badge, 0, std::min(ly1 - 0.02, plateY + 0.22), 0.09, textFrame(v), true,
             1.2);
        if (d.sideIntakes || d.roof == Roof::Canopy) {
            cairo_set_line_width(cr, 0.04);
            colour(cr, {0.25f, 0.25f, 0.27f});
            // Nine bars from z = -1 to 1; the 1.01 bound keeps z = 1.0 despite rounding.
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

// Floods the whole atlas with paint so areas outside the five views are body-coloured, then paints
// each view. Each call clips to its own region, so later views win only where regions overlap.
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

namespace {

// Maps the unit square onto a rectangle of the interior picture.
void enterRect(cairo_t* cr, TrimRect r, int size) {
    // The clip and mapping are in pixel space, and callers must cairo_restore after drawing.
    // Example: s0 0.5 and s1 0.75 on a 1024 picture give x from 512, 256 wide, so unit coordinate
    // 0.5 lands at pixel 640.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.s0 * size, r.t0 * size, (r.s1 - r.s0) * size, (r.t1 - r.t0) * size);
    cairo_clip(cr);
    cairo_translate(cr, r.s0 * size, r.t0 * size);
    cairo_scale(cr, (r.s1 - r.s0) * size, (r.t1 - r.t0) * size);
}

void noise(cairo_t* cr, unsigned seed, int count, double size, Rgb c, double alpha) {
    // A linear congruential generator seeded per call, so every bake repeats the same speckle. The
    // top 24 bits of state divided by 2^24 give values in [0, 1).
    unsigned state = seed;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    for (int k = 0; k < count; ++k) {
        // Three draws per speck: x, y and a random fraction of alpha. Specks near 1 run past the
        // edge and are clipped.
        double x = next(), y = next();
        cairo_rectangle(cr, x, y, size, size);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha * next());
        cairo_fill(cr);
    }
}

// The vertical radius is twice the horizontal, so a dial is round on the picture only when its
// rectangle is twice as wide as tall.
void gauge(cairo_t* cr, double cx, double cy, double r, double needle) {
    ellipse(cr, cx, cy, r * 1.12, r * 1.12 * 2);
    colour(cr, {0.35f, 0.36f, 0.38f});
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r * 2);
    colour(cr, {0.05f, 0.05f, 0.06f});
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.004);
    colour(cr, {0.9f, 0.9f, 0.9f});
    for (int k = 0; k <= 8; ++k) {
        // Nine ticks over 270 degrees, from 0.75π to 2.25π. With y pointing down, this runs from
        // lower left through the top to lower right.
        double a = Pi * 0.75 + k * Pi * 1.5 / 8;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 1.5);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 1.84);
    }
    cairo_stroke(cr);
    // needle 0..1 maps onto the same sweep: 0.3 gives 1.2π, and 0.5 points straight up.
    double a = Pi * 0.75 + needle * Pi * 1.5;
    cairo_set_line_width(cr, 0.008);
    colour(cr, {0.99f, 0.64f, 0.07f});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 1.7);
    cairo_stroke(cr);
}

}  // namespace

// Each trim area is drawn between enterRect and cairo_restore, in unit coordinates of its
// rectangle; skipping a restore would leave the next area clipped inside this one.
std::vector<uint8_t> paintInterior(const CarDesign& d) {
    const Livery& l = d.livery;
    Canvas canvas(InteriorSize, InteriorSize);
    cairo_t* cr = canvas.cr();
    const Rgb dark{0.10f, 0.10f, 0.11f};

    // Seat fabric: bolsters in the trim colour, a patterned centre panel.
    enterRect(cr, SeatFabric, InteriorSize);
    colour(cr, l.interior, 0.8f);
    cairo_paint(cr);
    // The centre panel from 0.22 to 0.78 is 10% brighter than the trim colour, and the bolsters
    // either side are 20% darker.
    cairo_rectangle(cr, 0.22, 0.0, 0.56, 1.0);
    colour(cr, l.interior, 1.1f);
    cairo_fill(cr);
    Rgb insert = mix(l.interior, l.paint, 0.35f);
    // Eight insert strips, 0.03 wide and every 0.065 from 0.26, are filled in one call; the last
    // ends at 0.745, inside the panel.
    for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, 0.26 + k * 0.065, 0.0, 0.03, 1.0);
    }
    colour(cr, insert);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.01);
    colour(cr, l.interior, 0.5f);
    cairo_move_to(cr, 0.22, 0);
    cairo_line_to(cr, 0.22, 1);
    cairo_move_to(cr, 0.78, 0);
    cairo_line_to(cr, 0.78, 1);
    cairo_stroke(cr);
    noise(cr, 11, 600, 0.01, {0, 0, 0}, 0.25);
    cairo_restore(cr);

    // Dashboard face: instruments in front of the driver (left of the picture), vents.
    enterRect(cr, DashFace, InteriorSize);
    colour(cr, dark);
    cairo_paint(cr);
    // Two main dials and a smaller one at the far left, with needles at 30%, 55% and 60%.
    gauge(cr, 0.22, 0.5, 0.08, 0.3);
    gauge(cr, 0.36, 0.5, 0.08, 0.55);
    gauge(cr, 0.085, 0.5, 0.045, 0.6);
    // Two dark vents, then a lighter panel at the right.
    for (double x : {0.52, 0.66}) {
        roundedRect(cr, x, 0.3, x + 0.1, 0.7, 0.02);
        colour(cr, {0.04f, 0.04f, 0.05f});
        cairo_fill(cr);
    }
    roundedRect(cr, 0.80, 0.25, 0.96, 0.75, 0.02);
    colour(cr, {0.18f, 0.19f, 0.21f});
    cairo_fill(cr);
    cairo_restore(cr);

    enterRect(cr, DashTop, InteriorSize);
    colour(cr, {0.13f, 0.13f, 0.14f});
    cairo_paint(cr);
    noise(cr, 23, 500, 0.012, {0, 0, 0}, 0.35);
    cairo_restore(cr);

    // Door card: trim colour above, dark below, armrest and speaker.
    enterRect(cr, DoorCard, InteriorSize);
    colour(cr, dark);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0.08, 1, 0.38);
    colour(cr, l.interior);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0.44, 1, 0.06);
    colour(cr, l.interior, 0.6f);
    cairo_fill(cr);
    ellipse(cr, 0.7, 0.75, 0.07, 0.12);
    colour(cr, {0.05f, 0.05f, 0.05f});
    cairo_fill(cr);
    cairo_restore(cr);

    enterRect(cr, Carpet, InteriorSize);
    colour(cr, {0.09f, 0.09f, 0.10f});
    cairo_paint(cr);
    noise(cr, 37, 900, 0.01, {0.3f, 0.3f, 0.3f}, 0.3);
    cairo_restore(cr);

    enterRect(cr, Headliner, InteriorSize);
    colour(cr, mix(l.interior, {0.75f, 0.74f, 0.7f}, 0.7f));
    cairo_paint(cr);
    noise(cr, 41, 300, 0.02, {0, 0, 0}, 0.12);
    cairo_restore(cr);

    // Steering-wheel centre: a badge in the car's colours.
    enterRect(cr, WheelHub, InteriorSize);
    colour(cr, dark);
    cairo_paint(cr);
    ellipse(cr, 0.5, 0.5, 0.3, 0.3);
    colour(cr, l.paint);
    cairo_fill(cr);
    ellipse(cr, 0.5, 0.5, 0.22, 0.22);
    colour(cr, dark);
    cairo_fill(cr);
    colour(cr, l.paint);
    // Uses the first character of the badge, or 'B' when the badge is empty.
    text(cr, std::string(1, l.badge[0] ? l.badge[0] : 'B'), 0.5, 0.5, 0.2, {1, 0, 0, 1});
    cairo_restore(cr);

    enterRect(cr, Leather, InteriorSize);
    colour(cr, {0.12f, 0.11f, 0.11f});
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.02);
    colour(cr, l.interior, 1.2f);
    // A dashed stitch line, 0.04 on and 0.03 off, across the middle.
    cairo_set_dash(cr, std::array<double, 2>{0.04, 0.03}.data(), 2, 0);
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, 1, 0.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);

    enterRect(cr, Console, InteriorSize);
    colour(cr, {0.12f, 0.12f, 0.13f});
    cairo_paint(cr);
    // A 3 by 2 grid: k % 3 picks the column and k / 3 the row, so k = 4 spans 0.40–0.55 across and
    // 0.40–0.52 down.
    for (int k = 0; k < 6; ++k) {
        roundedRect(cr, 0.15 + (k % 3) * 0.25, 0.2 + (k / 3) * 0.2, 0.3 + (k % 3) * 0.25,
                    0.32 + (k / 3) * 0.2, 0.02);
    }
    colour(cr, {0.3f, 0.3f, 0.32f});
    cairo_fill(cr);
    roundedRect(cr, 0.3, 0.65, 0.7, 0.9, 0.04);
    colour(cr, {0.06f, 0.06f, 0.06f});
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.rgb();
}

// Paints the tyre band, sidewall, centre cap and full cover into their own rectangles over a
// rubber background. Each rectangle is wrapped in enterRect and cairo_restore.
std::vector<uint8_t> paintWheel(const CarDesign& d) {
    Canvas canvas(WheelSize, WheelSize);
    cairo_t* cr = canvas.cr();
    const Rgb rubber{0.11f, 0.11f, 0.12f};
    colour(cr, rubber);
    cairo_paint(cr);

    // Tread: two circumferential grooves and angled blocks (the band repeats around the tyre).
    enterRect(cr, {0, WheelRects::TreadT0, 1, WheelRects::TreadT1}, WheelSize);
    // The tread spans the full width, so the pattern tiles as the band wraps.
    colour(cr, rubber, 1.15f);
    cairo_paint(cr);
    colour(cr, {0.03f, 0.03f, 0.03f});
    // Two grooves, each 0.05 of the band height, filled together.
    for (double t : {0.3, 0.66}) cairo_rectangle(cr, 0, t, 1, 0.05);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.025);
    // Eight repeats of three angled block edges, one between each pair of grooves, stroked
    // together.
    for (int k = 0; k < 8; ++k) {
        double s = k / 8.0;
        cairo_move_to(cr, s, 0.05);
        cairo_line_to(cr, s + 0.05, 0.3);
        cairo_move_to(cr, s + 0.06, 0.35);
        cairo_line_to(cr, s + 0.02, 0.66);
        cairo_move_to(cr, s, 0.71);
        cairo_line_to(cr, s + 0.05, 0.95);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    // Sidewall: lettering runs along s (around the tyre), t across from the tread inward.
    enterRect(cr, {0, WheelRects::WallT0, 1, WheelRects::WallT1}, WheelSize);
    colour(cr, rubber);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0.0, 1, 0.08);
    colour(cr, rubber, 1.4f);
    cairo_fill(cr);
    colour(cr, {0.62f, 0.62f, 0.63f});
    cairo_save(cr);
    cairo_scale(cr, 1, 4);  // the band is four times wider than tall in picture units
    // In the stretched space, t = 0.125 is the middle of the band, and the height 0.05 is a fifth
    // of the band.
    text(cr, "HILLCREST", 0.22, 0.125, 0.05, {1, 0, 0, 1}, false, 0.32);
    text(cr, "RACING", 0.68, 0.125, 0.05, {1, 0, 0, 1}, true, 0.22);
    cairo_restore(cr);
    cairo_restore(cr);

    // Centre cap with the car's accent colour.
    enterRect(cr, {WheelRects::CapS0, WheelRects::CapT0, WheelRects::CapS1, WheelRects::CapT1},
              WheelSize);
    // The cap area outside the disc is 75% of the rim colour.
    colour(cr, d.rimColour, 0.75f);
    cairo_paint(cr);
    ellipse(cr, 0.5, 0.5, 0.46, 0.46);
    colour(cr, {0.1f, 0.1f, 0.11f});
    cairo_fill(cr);
    ellipse(cr, 0.5, 0.5, 0.36, 0.36);
    colour(cr, d.livery.accent);
    cairo_fill(cr);
    // The letter uses the colour that contrasts with the accent disc.
    colour(cr, contrast(d.livery.accent));
    text(cr, std::string(1, d.livery.badge[0] ? d.livery.badge[0] : 'B'), 0.5, 0.5, 0.28,
         {1, 0, 0, 1});
    cairo_restore(cr);

    // Full cover: a pressed-steel hub cap or a turbine disc.
    enterRect(cr, {WheelRects::CoverS0, WheelRects::CoverT0, WheelRects::CoverS1,
                   WheelRects::CoverT1},
              WheelSize);
    Rgb metal = d.rimColour;
    colour(cr, metal, 0.5f);
    cairo_paint(cr);
    // A radial gradient runs from a small bright spot at (0.42, 0.4) to 70% of the rim colour at
    // the disc edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(0.42, 0.4, 0.05, 0.5, 0.5, 0.5);
    Rgb a = scaled(metal, 1.15f), b = scaled(metal, 0.7f);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    ellipse(cr, 0.5, 0.5, 0.5, 0.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (d.rim == Rim::Turbine) {
        cairo_set_line_width(cr, 0.03);
        colour(cr, metal, 0.45f);
        // Fourteen curved vanes run from radius 0.16 to 0.47, each twisting 0.6 rad.
        for (int k = 0; k < 14; ++k) {
            double ang = k * 2 * Pi / 14;
            cairo_move_to(cr, 0.5 + 0.16 * std::cos(ang), 0.5 + 0.16 * std::sin(ang));
            cairo_curve_to(cr, 0.5 + 0.3 * std::cos(ang + 0.2), 0.5 + 0.3 * std::sin(ang + 0.2),
                           0.5 + 0.4 * std::cos(ang + 0.5), 0.5 + 0.4 * std::sin(ang + 0.5),
                           0.5 + 0.47 * std::cos(ang + 0.6), 0.5 + 0.47 * std::sin(ang + 0.6));
        }
        cairo_stroke(cr);
    } else {
        // Eight round holes at radius 0.33 are filled together, followed by a raised ring at 0.22.
        for (int k = 0; k < 8; ++k) {
            double ang = k * 2 * Pi / 8;
            ellipse(cr, 0.5 + 0.33 * std::cos(ang), 0.5 + 0.33 * std::sin(ang), 0.055, 0.055);
        }
        colour(cr, {0.05f, 0.05f, 0.05f});
        cairo_fill(cr);
        cairo_set_line_width(cr, 0.02);
        colour(cr, metal, 1.2f);
        ellipse(cr, 0.5, 0.5, 0.22, 0.22);
        cairo_stroke(cr);
    }
    // An accent dot in the middle is drawn for both cover styles.
    ellipse(cr, 0.5, 0.5, 0.1, 0.1);
    colour(cr, d.livery.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.rgb();
}

}  // namespace carbake
