/*
 * Paints the interior atlas and the wheel picture with Cairo, each into its own Canvas whose RGB
 * pixels are returned. Every region is drawn between an enterRect call and a matching
 * cairo_restore, with coordinates running 0 to 1 across that region. The interior rectangles come
 * from interior_atlas.h and the wheel ones from WheelRects, which buildWheel maps onto the tyre,
 * cap and cover. Colours come from the design's livery, rim colour and rim type.
 */
#include <cmath>
#include <string>

#include "canvas.h"
#include "interior_atlas.h"
#include "paint.h"

namespace carbake {
namespace {

constexpr double Pi = 3.14159265358979;

// Draws a dial with nine ticks and a needle at fraction `needle` (0 to 1) of a 270-degree sweep.
// Every vertical extent is twice the horizontal one (r * 2, 1.5 against 0.75, 1.84 against 0.92),
// so the dial comes out round only where the region is twice as wide as tall.
void gauge(cairo_t* cr, double cx, double cy, double r, double needle) {
    ellipse(cr, cx, cy, r * 1.12, r * 1.12 * 2);
    colour(cr, {0.35f, 0.36f, 0.38f});
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r * 2);
    colour(cr, {0.05f, 0.05f, 0.06f});
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.004);
    colour(cr, {0.9f, 0.9f, 0.9f});
    // Tick k sits at 0.75π + k·1.5π/8. With y pointing down, the sweep starts lower left, passes
    // the top at k = 4 and ends lower right. All nine ticks share one path and one stroke.
    for (int k = 0; k <= 8; ++k) {
        double a = Pi * 0.75 + k * Pi * 1.5 / 8;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 1.5);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 1.84);
    }
    cairo_stroke(cr);
    // Same mapping as the ticks: needle 0.5 gives 1.5π, straight up, and 0.3 gives 1.2π, pointing
    // upper left.
    double a = Pi * 0.75 + needle * Pi * 1.5;
    cairo_set_line_width(cr, 0.008);
    colour(cr, {0.99f, 0.64f, 0.07f});
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 1.7);
    cairo_stroke(cr);
}

}  // namespace

std::vector<uint8_t> paintInterior(const CarDesign& d) {
    const Livery& l = d.livery;
    Canvas canvas(InteriorSize, InteriorSize);
    cairo_t* cr = canvas.cr();
    const Rgb dark{0.10f, 0.10f, 0.11f};

    // Seat fabric: bolsters in the trim colour, a patterned centre panel.
    enterRect(cr, SeatFabric, InteriorSize);
    colour(cr, l.interior, 0.8f);
    cairo_paint(cr);
    // Centre panel from s 0.22 to 0.78; the bolsters on either side keep the base coat.
    cairo_rectangle(cr, 0.22, 0.0, 0.56, 1.0);
    colour(cr, l.interior, 1.1f);
    cairo_fill(cr);
    Rgb insert = mix(l.interior, l.paint, 0.35f);
    // Eight stripes 0.03 wide at a 0.065 pitch; the last runs from 0.715 to 0.745, still inside
    // the panel. All of them collect into one path that is filled once.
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
    // Two large dials with needles at 0.3 and 0.55 of their sweep, and a smaller one at the far
    // left.
    gauge(cr, 0.22, 0.5, 0.08, 0.3);
    gauge(cr, 0.36, 0.5, 0.08, 0.55);
    gauge(cr, 0.085, 0.5, 0.045, 0.6);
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
    // Trim band from 0.08 to 0.46 over the dark base. The armrest strip from 0.44 to 0.50 is drawn
    // after it, so it overlaps the band's lower edge.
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
    // The headliner is the trim colour mixed with a pale grey, not the trim colour itself.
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
    // Only the badge's first character is used; if that character is zero, the letter B is drawn
    // instead.
    text(cr, std::string(1, l.badge[0] ? l.badge[0] : 'B'), 0.5, 0.5, 0.2, {1, 0, 0, 1});
    cairo_restore(cr);

    enterRect(cr, Leather, InteriorSize);
    colour(cr, {0.12f, 0.11f, 0.11f});
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.02);
    colour(cr, l.interior, 1.2f);
    // Stitch line across the middle, with dashes 0.04 long and 0.03 gaps. The dash is cleared
    // after the stroke so later strokes are solid.
    cairo_set_dash(cr, std::array<double, 2>{0.04, 0.03}.data(), 2, 0);
    cairo_move_to(cr, 0, 0.5);
    cairo_line_to(cr, 1, 0.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);

    enterRect(cr, Console, InteriorSize);
    colour(cr, {0.12f, 0.12f, 0.13f});
    cairo_paint(cr);
    // Six buttons in three columns (k % 3) and two rows (k / 3), all in one path. For example, k =
    // 4 is column 1, row 1, spanning 0.40–0.55 by 0.40–0.52.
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

std::vector<uint8_t> paintWheel(const CarDesign& d) {
    Canvas canvas(WheelSize, WheelSize);
    cairo_t* cr = canvas.cr();
    const Rgb rubber{0.11f, 0.11f, 0.12f};
    // The whole picture starts as rubber. Areas outside the four rectangles, such as s 0.375–0.5
    // and 0.875–1 of the bottom band, keep that colour.
    colour(cr, rubber);
    cairo_paint(cr);

    // Tread: two circumferential grooves and angled blocks (the band repeats around the tyre).
    enterRect(cr, {0, WheelRects::TreadT0, 1, WheelRects::TreadT1}, WheelSize);
    colour(cr, rubber, 1.15f);
    cairo_paint(cr);
    colour(cr, {0.03f, 0.03f, 0.03f});
    // Grooves at t 0.30–0.35 and 0.66–0.71 split the band into three ribs.
    for (double t : {0.3, 0.66}) cairo_rectangle(cr, 0, t, 1, 0.05);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.025);
    // Eight repeats at s = k/8, each with one slanted stroke per rib; the middle rib leans the
    // other way. Every stroke joins one path that is stroked after the loop.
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
    // Lighter strip along the edge that meets the tread, from t 0 to 0.08 of the band.
    cairo_rectangle(cr, 0, 0.0, 1, 0.08);
    colour(cr, rubber, 1.4f);
    cairo_fill(cr);
    colour(cr, {0.62f, 0.62f, 0.63f});
    // The band is 0.25 of the picture tall and full width. After scaling y by 4, a text y of 0.125
    // lands at 0.5 of the band, its middle.
    cairo_save(cr);
    cairo_scale(cr, 1, 4);  // the band is four times wider than tall in picture units
    text(cr, "HILLCREST", 0.22, 0.125, 0.05, {1, 0, 0, 1}, false, 0.32);
    text(cr, "RACING", 0.68, 0.125, 0.05, {1, 0, 0, 1}, true, 0.22);
    cairo_restore(cr);
    // The first restore undoes the scale; the second closes the sidewall region.
    cairo_restore(cr);

    // Centre cap with the car's accent colour.
    enterRect(cr, {WheelRects::CapS0, WheelRects::CapT0, WheelRects::CapS1, WheelRects::CapT1},
              WheelSize);
    colour(cr, d.rimColour, 0.75f);
    cairo_paint(cr);
    // Dark ring, then the accent disc inside it, then the badge letter in a colour that contrasts
    // with the accent. The same first-character rule as the steering wheel applies.
    ellipse(cr, 0.5, 0.5, 0.46, 0.46);
    colour(cr, {0.1f, 0.1f, 0.11f});
    cairo_fill(cr);
    ellipse(cr, 0.5, 0.5, 0.36, 0.36);
    colour(cr, d.livery.accent);
    cairo_fill(cr);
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
    // Radial gradient from a small circle up and left of centre out to the disc's edge, giving an
    // off-centre highlight. The pattern can be destroyed after the fill because cairo_set_source
    // keeps its own reference.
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
        // Fourteen curved vanes, each starting at radius 0.16 and sweeping 0.6 radians forward as
        // it reaches 0.47.
        for (int k = 0; k < 14; ++k) {
            double ang = k * 2 * Pi / 14;
            cairo_move_to(cr, 0.5 + 0.16 * std::cos(ang), 0.5 + 0.16 * std::sin(ang));
            cairo_curve_to(cr, 0.5 + 0.3 * std::cos(ang + 0.2), 0.5 + 0.3 * std::sin(ang + 0.2),
                           0.5 + 0.4 * std::cos(ang + 0.5), 0.5 + 0.4 * std::sin(ang + 0.5),
                           0.5 + 0.47 * std::cos(ang + 0.6), 0.5 + 0.47 * std::sin(ang + 0.6));
        }
        cairo_stroke(cr);
    } else {
        // Every rim type other than Turbine, spoked ones included, gets this hub cap: eight dark
        // holes on radius 0.33 and a raised ring at 0.22.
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
    ellipse(cr, 0.5, 0.5, 0.1, 0.1);
    colour(cr, d.livery.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.rgb();
}

}  // namespace carbake
