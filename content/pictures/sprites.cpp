// Small pictures: smoke puff, menu pointer, glass environment map, rating bar, car
// not-available sign and track not-available stamp (each a picture and a mask), neutral track
// pictures and the slots the game never draws.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures.h"

namespace pictures {

namespace {

double smoothstep(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Added over the scene with the puff's life as alpha: light grey, soft and lumpy, black
// (nothing added) toward the edges of the square.
Picture smokePuff() {
    const Noise n(0x5309);
    return shadePicture(128, 128, [&](double u, double v) {
        double x = u * 2 - 1, y = v * 2 - 1;
        double r = std::sqrt(x * x + y * y);
        double lumps = n.fbm(u * 5, v * 5, 4) * 0.5 + 0.5;
        double density = (1 - smoothstep(0.25, 0.95, r + (lumps - 0.5) * 0.35)) * (0.7 + 0.3 * lumps);
        return scaled({0.88, 0.88, 0.9}, density);
    });
}

// Only the triangle with texture corners (0.5, 1) (the pointer's tip), (0, 0) and (1, 0) is
// drawn: an orange arrow with a white inner edge and a dark outline.
Picture pointer() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    setSource(cr, palette::NightBlue);
    cairo_paint(cr);
    auto triangle = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32, inset * 1.4);
        cairo_line_to(cr, 64 - inset, 64 - inset * 0.7);
        cairo_line_to(cr, inset, 64 - inset * 0.7);
        cairo_close_path(cr);
    };
    triangle(7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    triangle(12);
    setLinearSource(cr, 0, 0, 0, 64, {{0, {1.0, 0.85, 0.45}}, {1, {0.92, 0.5, 0.02}}});
    cairo_fill(cr);
    return canvas.picture();
}

// Sphere map added over the car glass: each texel is the light reflected toward the viewer by
// a mirror ball at that point. Bright sky with two soft studio lights above, a pale horizon,
// dark ground below; kept dim so that the added shine does not wash out the glass.
Picture environment() {
    return shadePicture(256, 256, [](double u, double v) {
        double x = u * 2 - 1, y = 1 - v * 2;
        double d2 = x * x + y * y;
        if (d2 >= 1) return Rgb{0, 0, 0};
        double nz = std::sqrt(1 - d2);
        double rx = 2 * nz * x, ry = 2 * nz * y;
        Rgb c;
        if (ry >= 0) c = mix({0.42, 0.46, 0.52}, {0.20, 0.30, 0.50}, std::pow(ry, 0.6));
        else c = mix({0.22, 0.20, 0.18}, {0.04, 0.04, 0.05}, std::pow(-ry, 0.4));
        // A bright, soft horizon line.
        c = mix(c, {0.62, 0.62, 0.60}, std::exp(-ry * ry * 220) * 0.8);
        // Soft lights: a broad one up left, a narrow strip up right.
        double a = std::exp(-((rx + 0.45) * (rx + 0.45) * 10 + (ry - 0.55) * (ry - 0.55) * 14));
        double b = std::exp(-((rx - 0.5) * (rx - 0.5) * 60 + (ry - 0.4) * (ry - 0.4) * 6));
        c = mix(c, {0.9, 0.92, 0.95}, std::min(1.0, a * 0.7 + b * 0.5));
        return c;
    });
}

// One full rating bar per texture width (315.8 units of screen): lit segments running from
// lime through yellow to orange; the bar is cut wherever the rating ends.
Picture ratingBar() {
    Canvas canvas(512, 32, 316, 20);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.02, 0.03, 0.07);
    cairo_paint(cr);
    const int segments = 25;
    const double step = 316.0 / segments;
    for (int k = 0; k < segments; ++k) {
        double t = (k + 0.5) / segments;
        Rgb c = t < 0.5 ? mix(palette::Lime, {1.0, 0.86, 0.2}, t * 2) : mix({1.0, 0.86, 0.2}, palette::Orange, t * 2 - 1);
        double x = k * step + 1;
        cairo_rectangle(cr, x, 2, step - 3, 16);
        setLinearSource(
            cr, 0, 2, 0, 18,
            {{0, {std::min(1.0, c.r + 0.25), std::min(1.0, c.g + 0.25), std::min(1.0, c.b + 0.25)}},
             {0.5, c},
             {1, {c.r * 0.65, c.g * 0.65, c.b * 0.65}}});
        cairo_fill(cr);
    }
    return canvas.picture();
}

void padlock(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y - s * 0.35, s * 0.33, M_PI, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.12);
    setSource(cr, palette::Mist);
    cairo_stroke(cr);
    roundedRect(cr, x - s * 0.5, y - s * 0.36, s, s * 0.8, s * 0.1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke_preserve(cr);
    setLinearSource(cr, 0, y - s * 0.36, 0, y + s * 0.44,
                    {{0, {1, 0.85, 0.45}}, {1, {0.88, 0.5, 0.02}}});
    cairo_fill(cr);
    cairo_arc(cr, x, y, s * 0.09, 0, 2 * M_PI);
    cairo_rectangle(cr, x - s * 0.035, y, s * 0.07, s * 0.22);
    cairo_set_source_rgb(cr, 0.15, 0.08, 0.02);
    cairo_fill(cr);
}

// Car selection, over the turning car: a 384 x 384 quad at (350, 100), so the car (centred
// near sign point (174, 227), reaching about 130 above and 90 below it) stays visible inside
// a red ring, between a padlock at the top and a banner at the bottom.
MaskedPair notAvailableSign() {
    Canvas canvas(512, 512, 384, 384, true);
    cairo_t* cr = canvas.cr();
    const double c = 192;
    cairo_arc(cr, c, c, 174, 0, 2 * M_PI);
    cairo_set_line_width(cr, 10);
    setSource(cr, palette::Red, 0.8);
    cairo_stroke(cr);
    padlock(cr, c, 52, 50);
    roundedRect(cr, 20, 300, 344, 66, 10);
    setSource(cr, scaled(palette::Red, 0.85), 0.92);
    cairo_fill_preserve(cr);
    setSource(cr, palette::White);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    setFont(cr, Face::BoldOblique, 30);
    outlinedText(cr, "NOT AVAILABLE", c, 332, Align::Centre, palette::White, 2, 310, {0.3, 0.02, 0.05});
    setFont(cr, Face::Bold, 14);
    outlinedText(cr, "UNLOCK IT IN THE CHAMPIONSHIP", c, 355, Align::Centre, palette::Mist, 1.5, 310, {0.3, 0.02, 0.05});
    return canvas.masked();
}

// Track selection: a rubber stamp drawn as a 256 x 128 quad turned 45 degrees over the track
// picture; worn ink lets the picture show through.
MaskedPair notAvailableStamp() {
    Canvas canvas(512, 256, 256, 128, true);
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 8, 10, 240, 108, 12);
    cairo_set_line_width(cr, 7);
    setSource(cr, palette::Red);
    cairo_stroke(cr);
    roundedRect(cr, 17, 19, 222, 90, 7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    setFont(cr, Face::Bold, 50);
    cairo_new_path(cr);
    textPath(cr, "LOCKED", 128, 74, Align::Centre, 200);
    cairo_fill(cr);
    setFont(cr, Face::Bold, 15);
    textPath(cr, "NOT AVAILABLE", 128, 99, Align::Centre, 200);
    cairo_fill(cr);
    // Worn ink: the stamp's coverage varies with noise.
    const Noise n(0x57a);
    cairo_surface_t* grain = cairo_image_surface_create(CAIRO_FORMAT_A8, 512, 256);
    unsigned char* data = cairo_image_surface_get_data(grain);
    const int stride = cairo_image_surface_get_stride(grain);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            double g = n.fbm(x / 40.0, y / 40.0, 4) * 0.5 + 0.5;
            double speck = n.at(x / 3.0, y / 3.0) > 0.55 ? 0.45 : 1.0;
            data[y * stride + x] = toByte(std::clamp(0.55 + g * 0.7, 0.0, 0.95) * speck);
        }
    cairo_surface_mark_dirty(grain);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask_surface(cr, grain, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(grain);
    return canvas.masked();
}

// Stand-ins for the track pictures while no track baker draws them: a plain loop of road.
Picture neutralTrack(int track) {
    Canvas canvas(512, 256, 564, 380);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.22, 0.36, 0.2);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, 282, 200);
    cairo_scale(cr, 1.6, 1.0);
    cairo_arc(cr, 0, 0, 130, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 28);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.27);
    cairo_stroke(cr);
    setFont(cr, Face::BoldOblique, 30);
    outlinedText(cr, "TRACK " + std::to_string(track), 282, 210, Align::Centre, palette::White, 2, 0, palette::NightBlue);
    return canvas.picture();
}

// A small picture for the slots the game loads but never draws.
Picture unused() {
    Canvas canvas(8, 8);
    setSource(canvas.cr(), palette::NightBlue);
    cairo_paint(canvas.cr());
    return canvas.picture();
}

}  // namespace

void bakeSprites(Slots& out, bool withTrackPictures) {
    out[names::SmokeSprite] = smokePuff();
    out[names::Pointer] = pointer();
    out[names::ShinePicture] = environment();
    out[names::RatingBarPicture] = ratingBar();
    MaskedPair sign = notAvailableSign();
    out[names::NotAvailableSignPicture] = std::move(sign.picture);
    out[names::NotAvailableSignMask] = std::move(sign.mask);
    MaskedPair stamp = notAvailableStamp();
    out[names::NotAvailableStampPicture] = std::move(stamp.picture);
    out[names::NotAvailableStampMask] = std::move(stamp.mask);
    if (withTrackPictures)
        for (int track = 1; track <= names::TracksWithPictures; ++track)
            out[names::trackPictureSlot(track)] = neutralTrack(track);
    for (int slot : names::UnusedTextureSlots) out[slot] = unused();
}

}  // namespace pictures
