/*
 * Paints the square crate pictures and builds the crate meshes that sample them. Each picture
 * keeps its top FrameStrip band for frame wood or metal, and the area below holds the panel art.
 * buildCrate maps its panel faces onto the area below the band and its frame bars onto the band
 * only, so the painter and the mesh must agree on FrameStrip. Every picture is drawn from fixed
 * seeds and coordinates, so a bake always repeats.
 */
#include "crates.h"

#include <cmath>

#include "canvas.h"

namespace carbake {
namespace {

constexpr double Pi = 3.14159265358979;

// The picture's top strip (t below FrameStrip) holds the frame; the rest is the panel.
constexpr float FrameStrip = 0.08f;

// Sets an opaque source colour from plain channel values.
void rgb(cairo_t* cr, double r, double g, double b) { cairo_set_source_rgb(cr, r, g, b); }

// Draws five horizontal planks. Each has a random tone, seven wavy grain lines and a dark
// two-pixel seam at its bottom edge. The pixel positions assume a 256-pixel picture.
void planks(cairo_t* cr, unsigned seed) {
    unsigned state = seed;
    auto next = [&state]() {
        // This generator is separate from canvas noise. It takes bits 8-23 divided by 65535,
        // giving a value in [0, 1], and the sequence is fixed by the seed.
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xffff) / 65535.0;
    };
    for (int k = 0; k < 5; ++k) {
        // Planks start at y = 20 with a pitch of 47.2. The fifth ends at 20 + 4 * 47.2 + 46 =
        // 254.8, and the frame strip is painted over the top later.
        double y = 20 + k * 47.2;
        double tone = 0.85 + 0.2 * next();
        rgb(cr, 0.62 * tone, 0.43 * tone, 0.24 * tone);
        cairo_rectangle(cr, 0, y, 256, 46);
        cairo_fill(cr);
        // Grain.
        cairo_set_line_width(cr, 1);
        for (int g = 0; g < 7; ++g) {
            double gy = y + 4 + next() * 38;
            rgb(cr, 0.45 * tone, 0.30 * tone, 0.16 * tone);
            cairo_move_to(cr, 0, gy);
            // Each grain line is a polyline with points every 32 pixels. Adding g to the phase
            // keeps the seven lines of a plank from waving in step.
            for (int x = 0; x <= 256; x += 32) cairo_line_to(cr, x, gy + 2 * std::sin(x * 0.05 + g));
            cairo_stroke(cr);
        }
        rgb(cr, 0.2, 0.13, 0.07);
        cairo_rectangle(cr, 0, y + 45, 256, 2);
        cairo_fill(cr);
    }
}

}  // namespace

std::vector<uint8_t> paintCrate(CrateKind kind) {
    // Only `strip` and the uses of n follow CratePictureSize; most other coordinates are written
    // for 256 pixels.
    const int n = CratePictureSize;
    Canvas canvas(n, n);
    cairo_t* cr = canvas.cr();
    // 0.08 * 256 = 20.48 pixels.
    const double strip = FrameStrip * n;
    switch (kind) {
    case CrateKind::Wooden:
        rgb(cr, 0.5, 0.34, 0.18);
        cairo_paint(cr);
        planks(cr, 7);
        // Frame strip: darker, rougher wood.
        rgb(cr, 0.42, 0.28, 0.14);
        cairo_rectangle(cr, 0, 0, n, strip);
        cairo_fill(cr);
        rgb(cr, 0.3, 0.2, 0.1);
        cairo_set_line_width(cr, 1.5);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 0, 4 + k * 6);
            // The end point is one pixel lower than the start, so the rough strip lines are
            // slightly slanted.
            cairo_line_to(cr, n, 5 + k * 6);
        }
        cairo_stroke(cr);
        // Diagonal brace and a stencil.
        cairo_save(cr);
        cairo_translate(cr, 128, 138);
        cairo_rotate(cr, -Pi / 4);
        rgb(cr, 0.55, 0.38, 0.2);
        // The brace is drawn about (128, 138) and rotated 45 degrees. Its ends reach about 120
        // pixels along each axis, so it spans the panel diagonally.
        cairo_rectangle(cr, -170, -18, 340, 36);
        cairo_fill(cr);
        rgb(cr, 0.3, 0.2, 0.1);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, -170, -18, 340, 36);
        cairo_stroke(cr);
        cairo_restore(cr);
        rgb(cr, 0.18, 0.1, 0.05);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        cairo_move_to(cr, 150, 232);
        cairo_show_text(cr, "BRM");
        // Four nail heads near the panel corners, placed just below the frame strip.
        for (double x : {16.0, 240.0})
            for (double y : {34.0, 240.0}) {
                cairo_arc(cr, x, y, 4, 0, 2 * Pi);
                cairo_fill(cr);
            }
        break;
    case CrateKind::Metal: {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, n, n);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.65, 0.68);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.45, 0.5);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Ribs.
        for (int k = 0; k < 8; ++k) {
            double x = 22 + k * 30;
            rgb(cr, 0.72, 0.75, 0.78);
            // Each rib runs from 6 pixels below the strip to 6 pixels above the bottom edge: an
            // 8-pixel lit face and then a 3-pixel shadow to its right. Rib starts run from 22 to
            // 232.
            cairo_rectangle(cr, x, strip + 6, 8, n - strip - 12);
            cairo_fill(cr);
            rgb(cr, 0.3, 0.32, 0.36);
            cairo_rectangle(cr, x + 8, strip + 6, 3, n - strip - 12);
            cairo_fill(cr);
        }
        rgb(cr, 0.28, 0.3, 0.34);
        cairo_rectangle(cr, 0, 0, n, strip);
        cairo_fill(cr);
        for (int k = 0; k < 16; ++k) {
            rgb(cr, 0.6, 0.62, 0.66);
            // Sixteen rivets, 16 pixels apart, centred in the height of the strip.
            cairo_arc(cr, 8 + k * 16, strip * 0.5, 3, 0, 2 * Pi);
            cairo_fill(cr);
        }
        // Label.
        rgb(cr, 0.99, 0.64, 0.07);
        cairo_rectangle(cr, 78, 112, 100, 50);
        cairo_fill(cr);
        rgb(cr, 0.08, 0.13, 0.24);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 88, 134);
        cairo_show_text(cr, "PARTS");
        cairo_set_font_size(cr, 14);
        cairo_move_to(cr, 94, 154);
        cairo_show_text(cr, "No. 204");
        break;
    }
    case CrateKind::Hazard: {
        rgb(cr, 0.98, 0.78, 0.08);
        cairo_paint(cr);
        // Diagonal stripes around a centre panel.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, n, n);
        // The negative width gives the same square as x 56..200. With the even-odd rule this inner
        // square is cut out of the clip, so the stripes stay off the centre panel.
        cairo_rectangle(cr, 200, 56, -144, 144);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        rgb(cr, 0.06, 0.06, 0.07);
        // Each stripe is a parallelogram 18 pixels wide at a 36-pixel pitch, sheared by n so it
        // runs at 45 degrees. Starting at k = -8 (x = -288) lets stripes that begin left of the
        // picture still cover its lower-left corner.
        for (int k = -8; k < 16; ++k) {
            double x = k * 36.0;
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + 18, 0);
            cairo_line_to(cr, x + 18 + n, n);
            cairo_line_to(cr, x + n, n);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        // Restoring also undoes the even-odd fill rule and the clip.
        cairo_restore(cr);
        rgb(cr, 0.96, 0.96, 0.94);
        // The white panel exactly fills the square left unstriped.
        cairo_rectangle(cr, 56, 56, 144, 144);
        cairo_fill(cr);
        // Warning triangle.
        rgb(cr, 0.9, 0.22, 0.27);
        cairo_move_to(cr, 128, 72);
        cairo_line_to(cr, 188, 180);
        cairo_line_to(cr, 68, 180);
        cairo_close_path(cr);
        cairo_fill(cr);
        rgb(cr, 0.96, 0.96, 0.94);
        // A smaller white triangle inside the red one leaves a red border. The bar and dot drawn
        // next form the mark inside it.
        cairo_move_to(cr, 128, 96);
        cairo_line_to(cr, 170, 170);
        cairo_line_to(cr, 86, 170);
        cairo_close_path(cr);
        cairo_fill(cr);
        rgb(cr, 0.06, 0.06, 0.07);
        cairo_rectangle(cr, 122, 114, 12, 34);
        cairo_fill(cr);
        cairo_arc(cr, 128, 158, 6, 0, 2 * Pi);
        cairo_fill(cr);
        rgb(cr, 0.06, 0.06, 0.07);
        cairo_rectangle(cr, 0, 0, n, strip);
        cairo_fill(cr);
        break;
    }
    }
    return canvas.rgb();
}

Mesh buildCrate(CrateKind kind, const std::string& picture) {
    Mesh m;
    // The metal crate uses 24 for this Surface argument, and the other kinds use 110.
    float shine = kind == CrateKind::Metal ? 24.0f : 110.0f;
    int surface = m.addSurface(Surface("crate", {1, 1, 1}, 0.65f, 0.8f, shine, picture));
    // Half the crate size: 1.25, so every face lies at plus or minus 1.25.
    const float h = CrateSize * 0.5f;
    const float inset = 0.07f, bar = 0.22f;
    // Panels, set back from the frame.
    roundedBox(m, surface, 0, {-h + inset, -h + inset, -h + inset}, {h - inset, h - inset, h - inset},
               0.03f, 0.02f, FrameStrip + 0.02f, 0.98f, 0.98f);
    // Twelve frame bars along the edges.
    int group = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // u and v are the two axes other than `axis`, taken in cyclic order. su and sv choose
        // which edge, giving 3 x 4 = 12 bars.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                neV3 lo, hi;
                lo[axis] = -h, hi[axis] = h;
                // For example, axis 0 with su = +1 and sv = -1 gives a bar along x from -1.25 to
                // 1.25, with y from 1.03 to 1.25 and z from -1.25 to -1.03.
                lo[u] = su > 0 ? h - bar : -h, hi[u] = su > 0 ? h : -h + bar;
                lo[v] = sv > 0 ? h - bar : -h, hi[v] = sv > 0 ? h : -h + bar;
                // Groups 1 to 12 go to the bars and 0 to the panels. Each bar maps only the frame
                // strip (t from 0 to FrameStrip) of the picture. The bars run the full length of
                // their edge, so they overlap at the corners.
                roundedBox(m, surface, group++, lo, hi, 0.04f, 0.0f, 0.0f, 1.0f, FrameStrip);
            }
        }
    }
    return m;
}

}  // namespace carbake
