/*
 * Wraps a Cairo RGB image surface and adds the small drawing helpers that the car and crate
 * painters share. A painter creates a Canvas, draws through cr() with the colour, shape, text and
 * noise helpers, and then calls rgb() to get tightly packed 8-bit RGB bytes. Helpers that change
 * the transform use save/restore themselves, except enterRect, whose caller must restore.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace carbake {
namespace {
constexpr double Pi = 3.14159265358979;
}  // namespace

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The surface must be flushed before its memory is read directly. Cairo rows may be padded, so
// each row is addressed through the stride rather than w*4.
std::vector<uint8_t> Canvas::rgb() {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 3);
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x) {
            // RGB24 keeps each pixel as a native 32-bit word: red in bits 16-23, green in bits
            // 8-15, blue in bits 0-7, and the top byte unused.
            uint32_t p = row[x];
            size_t o = (static_cast<size_t>(y) * w_ + x) * 3;
            out[o] = static_cast<uint8_t>(p >> 16);
            out[o + 1] = static_cast<uint8_t>(p >> 8);
            out[o + 2] = static_cast<uint8_t>(p);
        }
    }
    return out;
}

Rgb scaled(Rgb c, float k) {
    // Only the upper end is clamped, so a negative k gives negative channels.
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k)};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
void colour(cairo_t* cr, Rgb c, float k) {
    Rgb s = scaled(c, k);
    cairo_set_source_rgb(cr, s.r, s.g, s.b);
}
bool same(Rgb a, Rgb b) {
    // Uses the sum of the absolute channel differences, so two colours count as the same only when
    // the three channels together differ by less than 0.02.
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}
// A colour that reads on top of `c`.
Rgb contrast(Rgb c) {
    // Weighted luminance: colours lighter than 0.55 get near-black text, and all others get
    // near-white.
    float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return lum > 0.55f ? Rgb{0.06f, 0.06f, 0.07f} : Rgb{0.97f, 0.97f, 0.96f};
}

// Text of the given cap height, centred on (cx, cy), oriented by `f`.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double height, TextFrame f,
          bool oblique, double maxWidth) {
    if (s.empty()) return;
    cairo_save(cr);
    cairo_matrix_t m;
    // Maps font space so that one unit along x is `height` along (rx, ry), one unit along y is
    // `height` along (dx, dy), and the origin is (cx, cy).
    cairo_matrix_init(&m, f.rx * height, f.ry * height, f.dx * height, f.dy * height, cx, cy);
    cairo_transform(cr, &m);
    cairo_select_font_face(cr, "DejaVu Sans",
                           oblique ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 1.35);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The width limit is converted into font units. For example, with height 0.1 and maxWidth 0.5
    // the limit is 5 units, so text 8 units wide is squeezed horizontally by 0.625.
    if (maxWidth > 0 && e.width > maxWidth / height) {
        double k = maxWidth / height / e.width;
        cairo_scale(cr, k, 1);
    }
    // Centres the ink box, not the advance width, on the origin. The move happens after any
    // squeeze, so centring still holds.
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, s.c_str());
    cairo_fill(cr);
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The radius is clamped to half the shorter side so the corner arcs never overlap. A 10 x 4
    // box with r = 5 becomes a stadium with r = 2.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    // Starting a new sub-path avoids a line joining the previous current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -Pi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, Pi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, Pi / 2, Pi);
    cairo_arc(cr, x0 + r, y0 + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    // Restoring drops the scale but keeps the path already built, so a later stroke is not
    // distorted by rx and ry.
    cairo_restore(cr);
}

void noise(cairo_t* cr, unsigned seed, int count, double size, Rgb c, double alpha) {
    unsigned state = seed;
    auto next = [&state]() {
        // Unsigned arithmetic wraps, giving a step modulo 2^32. The top 24 bits divided by 2^24
        // give a value in [0, 1).
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    for (int k = 0; k < count; ++k) {
        // Each speck takes three draws in a fixed order (x, y, alpha), so one seed always gives
        // the same pattern. Specks can spill past 1 by up to `size`.
        double x = next(), y = next();
        cairo_rectangle(cr, x, y, size, size);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha * next());
        cairo_fill(cr);
    }
}

void enterRect(cairo_t* cr, PictureRect r, int size) {
    cairo_save(cr);
    // Resets to the identity so the clip rectangle is in pixels whatever transform was active. For
    // example, s0 = 0.25 and s1 = 0.5 with size 256 clip x to 64..128, and unit x = 1 lands at
    // pixel 128.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.s0 * size, r.t0 * size, (r.s1 - r.s0) * size, (r.t1 - r.t0) * size);
    cairo_clip(cr);
    cairo_translate(cr, r.s0 * size, r.t0 * size);
    cairo_scale(cr, (r.s1 - r.s0) * size, (r.t1 - r.t0) * size);
}

}  // namespace carbake
