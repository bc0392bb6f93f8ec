// The race HUD: speedometer dial and needle (each a mask and a picture), the top band
// (multiplied over the scene) and the steering-wheel rim (added).
#include <cmath>
#include <string>

#include "pictures.h"

namespace pictures {

namespace {

// The dial is drawn as a 200 x 200 quad whose centre is the needle's pivot. The needle quad
// points along its +y axis and is turned counter-clockwise by 150 - 8 x speed degrees, so the
// needle points at 240 - 8 x speed degrees from the +x axis: 0 at the lower left, 18.75
// straight up, 24 at the upper right.
constexpr double DialSize = 200, DialCentre = 100;
constexpr double TopSpeed = 24;
double speedAngle(double speed) { return (240.0 - 8.0 * speed) * M_PI / 180.0; }

// A point on the dial at `radius` units along the direction of `speed` (y down).
void dialPoint(double speed, double radius, double& x, double& y) {
    x = DialCentre + radius * std::cos(speedAngle(speed));
    y = DialCentre - radius * std::sin(speedAngle(speed));
}

MaskedPair dial() {
    Canvas canvas(256, 256, DialSize, DialSize, true);
    cairo_t* cr = canvas.cr();
    const double c = DialCentre;

    // Dark glass: the scene shows through dimmed.
    cairo_arc(cr, c, c, 93, 0, 2 * M_PI);
    setRadialSource(cr, c, c - 30, 10, c, c, 93,
                    {{0, {0.10, 0.15, 0.28}, 0.55}, {1, {0.02, 0.04, 0.09}, 0.78}});
    cairo_fill(cr);

    // Steel rim with a light upper edge.
    cairo_set_line_width(cr, 5);
    cairo_arc(cr, c, c, 95, 0, 2 * M_PI);
    setLinearSource(cr, 0, c - 95, 0, c + 95,
                    {{0, {0.78, 0.82, 0.9}}, {0.5, palette::Steel}, {1, {0.16, 0.2, 0.28}}});
    cairo_stroke(cr);

    // The orange band from 20 up.
    cairo_set_line_width(cr, 5);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 84, -speedAngle(20), -speedAngle(TopSpeed));
    setSource(cr, palette::Orange, 0.9);
    cairo_stroke(cr);

    // Ticks: every unit, longer every 2, orange from 20 up.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int v = 0; v <= TopSpeed; ++v) {
        const bool major = v % 2 == 0;
        double x0, y0, x1, y1;
        dialPoint(v, major ? 70 : 76, x0, y0);
        dialPoint(v, 87, x1, y1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, major ? 2.6 : 1.4);
        setSource(cr, v >= 20 ? palette::Orange : palette::White);
        cairo_stroke(cr);
    }

    // Numbers every 4 units, shown as tens of km/h.
    setFont(cr, Face::Bold, 12.5);
    for (int v = 0; v <= TopSpeed; v += 4) {
        double x, y;
        dialPoint(v, 55, x, y);
        outlinedText(cr, std::to_string(v * 10), x, y + 4.5, Align::Centre, v >= 20 ? palette::Orange : palette::White, 1.2);
    }
    setFont(cr, Face::BoldOblique, 10);
    outlinedText(cr, "km/h", c + 2, c + 32, Align::Centre, palette::Mist, 1.0);
    return canvas.masked();
}

// The needle quad spans x -10..10 and y -5..70 around the pivot; y points along the needle.
MaskedPair needle() {
    Canvas canvas(32, 128, 20, 75, true);
    cairo_t* cr = canvas.cr();
    auto at = [](double x, double y, double& px, double& py) { px = x + 10, py = 70 - y; };
    double x, y;
    cairo_new_path(cr);
    at(-3.2, -2, x, y), cairo_move_to(cr, x, y);
    at(-1.0, 66, x, y), cairo_line_to(cr, x, y);
    at(0, 69, x, y), cairo_line_to(cr, x, y);
    at(1.0, 66, x, y), cairo_line_to(cr, x, y);
    at(3.2, -2, x, y), cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setLinearSource(cr, 7, 0, 13, 0,
                    {{0, {0.86, 0.45, 0.02}}, {0.5, {1.0, 0.82, 0.4}}, {1, {0.86, 0.45, 0.02}}});
    cairo_fill(cr);
    // Hub.
    at(0, 0, x, y);
    cairo_arc(cr, x, y, 4.6, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.18);
    cairo_fill_preserve(cr);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
    setSource(cr, palette::Orange);
    cairo_fill(cr);
    return canvas.masked();
}

// Multiplied over the top 64 units of the screen: a night-blue tint, darkest at the top and
// behind the texts at both ends, clear at its lower edge.
Picture topBand() {
    return shadePicture(512, 64, [](double u, double v) {
        const double y = v * 64;
        double depth = y < 54 ? 0.62 - 0.18 * (y / 54) : 0.44 * (1 - (y - 54) / 10);
        double sides = 0.75 + 0.25 * std::max(std::cos(u * M_PI * 2) * 0.5 + 0.5, 0.0);
        double dark = depth * sides;
        const Rgb tint{0.62, 0.70, 0.92};
        return Rgb{1 - dark * (1 - tint.r * 0.6), 1 - dark * (1 - tint.g * 0.6), 1 - dark * (1 - tint.b * 0.6)};
    });
}

// Added over the scene: the rim of a steering wheel centred 130 units below the screen, so
// only its upper arc shows; an orange mark at the top shows how far it is turned.
Picture steeringWheel() {
    Canvas canvas(512, 512, 400, 400);
    cairo_t* cr = canvas.cr();
    const double c = 200;
    // Rim body: dim (it is added, so it reads as translucent), lighter along the outer edge.
    cairo_set_line_width(cr, 17);
    cairo_arc(cr, c, c, 185, 0, 2 * M_PI);
    setRadialSource(cr, c, c, 176, c, c, 194,
                    {{0, {0.05, 0.07, 0.12}},
                     {0.55, {0.13, 0.16, 0.24}},
                     {0.85, {0.30, 0.34, 0.44}},
                     {1, {0.08, 0.10, 0.15}}});
    cairo_stroke(cr);
    // Finger grips on the upper quarters.
    cairo_set_line_width(cr, 2.2);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 9; ++k) {
            double a = -M_PI / 2 + side * (0.42 + k * 0.06);
            cairo_move_to(cr, c + 178 * std::cos(a), c + 178 * std::sin(a));
            cairo_line_to(cr, c + 192 * std::cos(a), c + 192 * std::sin(a));
            cairo_set_source_rgb(cr, 0.03, 0.04, 0.06);
            cairo_stroke(cr);
        }
    // Centre mark.
    cairo_set_line_width(cr, 18);
    cairo_arc(cr, c, c, 185, -M_PI / 2 - 0.05, -M_PI / 2 + 0.05);
    setSource(cr, scaled(palette::Orange, 0.75));
    cairo_stroke(cr);
    return canvas.picture();
}

}  // namespace

void bakeHud(Slots& out) {
    MaskedPair d = dial();
    out[names::DialMask] = std::move(d.mask);
    out[names::DialPicture] = std::move(d.picture);
    MaskedPair n = needle();
    out[names::NeedleMask] = std::move(n.mask);
    out[names::NeedlePicture] = std::move(n.picture);
    out[names::TopBand] = topBand();
    out[names::SteeringPicture] = steeringWheel();
}

}  // namespace pictures
