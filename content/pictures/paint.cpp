/*
 * Shared drawing helpers for the picture bakers: colour arithmetic, gradient sources, text and
 * panel shapes, a Canvas that owns a cairo ARGB32 surface, and value noise. A Canvas is built with
 * a pixel size and a design size, drawn on in design units through cr(), then read back with
 * picture() or masked(), which turn its premultiplied pixels into RGB byte pictures. Noise gives
 * seeded, smoothly interpolated lattice values and sums octaves of them in fbm.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace pictures {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scaled(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }

void setSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {

// Takes over `gradient`: cairo_set_source holds its own reference, so destroying ours here leaves
// the pattern alive as the current source.
void setGradientSource(cairo_t* cr, cairo_pattern_t* gradient,
                       std::initializer_list<ColourStop> stops) {
    for (const ColourStop& s : stops)
        cairo_pattern_add_color_stop_rgba(gradient, s.offset, s.colour.r, s.colour.g, s.colour.b,
                                          s.alpha);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

}  // namespace

void setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                     std::initializer_list<ColourStop> stops) {
    setGradientSource(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void setRadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1,
                     double r1, std::initializer_list<ColourStop> stops) {
    setGradientSource(cr, cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5, truncated to 128.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

Canvas::Canvas(int width, int height, double designWidth, double designHeight, bool transparent)
    : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // An opaque canvas starts black with full alpha; a transparent one keeps the surface's initial
    // all-zero pixels.
    if (!transparent) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    // Maps design units to pixels, e.g. 256 pixels for a 200 unit design scales by 1.28.
    cairo_scale(cr_, width / designWidth, height / designHeight);
    // Unhinted outlines: the same text looks the same at every size and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

// The context goes before the surface it draws on.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

// Calls f(x, y, r, g, b, a) with premultiplied channels in 0..255 for every pixel.
template <typename F>
void eachPixel(cairo_surface_t* surface, int width, int height, F f) {
    // Flushing first makes pending drawing land in the bytes read below; rows are `stride` bytes
    // apart, which may exceed width x 4.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t v = row[x];
            f(x, y, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, v >> 24);
        }
    }
}

}  // namespace

// Alpha is dropped and the channels stay premultiplied, so a half-covered white pixel comes out
// about 128 grey, as if drawn over black.
Picture Canvas::picture() const {
    Picture p{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 3)};
    eachPixel(surface_, width_, height_, [&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t) {
        uint8_t* o = &p.rgb[(static_cast<size_t>(y) * width_ + x) * 3];
        o[0] = static_cast<uint8_t>(r), o[1] = static_cast<uint8_t>(g), o[2] = static_cast<uint8_t>(b);
    });
    return p;
}

// The mask is 255 - alpha: opaque pixels give 0, untouched ones 255. `added` is read with this
// canvas's width and height, so it must be at least as large; its colour is summed into the
// picture, saturating at 255.
MaskedPair Canvas::masked(const Canvas* added) const {
    MaskedPair pair{{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 3)}, picture()};
    eachPixel(surface_, width_, height_, [&](int x, int y, uint32_t, uint32_t, uint32_t, uint32_t a) {
        uint8_t* o = &pair.mask.rgb[(static_cast<size_t>(y) * width_ + x) * 3];
        o[0] = o[1] = o[2] = static_cast<uint8_t>(255 - a);
    });
    if (added) {
        eachPixel(added->surface_, width_, height_, [&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t) {
            uint8_t* o = &pair.picture.rgb[(static_cast<size_t>(y) * width_ + x) * 3];
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, o[0] + r));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, o[1] + g));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, o[2] + b));
        });
    }
    return pair;
}

// Always bold DejaVu Sans; only BoldOblique slants it.
void setFont(cairo_t* cr, Face face, double size) {
    cairo_select_font_face(cr, "DejaVu Sans",
                           face == Face::BoldOblique ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Width is the advance, not the ink, and only a positive maxWidth squeezes, horizontally alone.
// E.g. advance 400 with maxWidth 360 gives squeeze 0.9, width 360, and Centre at x 256 starts at
// 76. y is the baseline.
double textPath(cairo_t* cr, const std::string& text, double x, double y, Align align, double maxWidth) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double width = ext.x_advance;
    double squeeze = maxWidth > 0 && width > maxWidth ? maxWidth / width : 1.0;
    width *= squeeze;
    double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    cairo_save(cr);
    cairo_translate(cr, left, y);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text.c_str());
    // Restoring undoes the translate and scale but keeps the path, which cairo stores in device
    // space.
    cairo_restore(cr);
    return width;
}

void outlinedText(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb fill,
                  double outline, double maxWidth, Rgb outlineColour) {
    // Clears any earlier path so only this text is stroked and filled.
    cairo_new_path(cr);
    textPath(cr, text, x, y, align, maxWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half of the stroke falls inside the glyph and the fill then covers it, so `outline` units
    // show outside the edge.
    cairo_set_line_width(cr, 2 * outline);
    setSource(cr, outlineColour);
    cairo_stroke_preserve(cr);
    setSource(cr, fill);
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A new sub-path avoids a line from the current point to the first arc; the corners run
    // clockwise from the top right, so radius should not exceed half of w or h.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A soft shadow, then the flat panel colour with a lighter band along the top edge.
    for (int i = 4; i >= 1; --i) {
        // Four rings grow by i and sit 3 right and 5 down; where all overlap, 1 - 0.91^4 gives
        // about 31 % black, fading outward.
        roundedRect(cr, x - i + 3, y - i + 5, w + 2 * i, h + 2 * i, radius + i);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.09);
        cairo_fill(cr);
    }
    roundedRect(cr, x, y, w, h, radius);
    setSource(cr, palette::Panel, 0.92);
    cairo_fill_preserve(cr);
    setLinearSource(cr, 0, y, 0, y + 28, {{0, palette::Steel, 0.35}, {1, palette::Steel, 0}});
    cairo_fill_preserve(cr);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

namespace {

// Integer mixing with wrapping unsigned arithmetic; the result is used only as a pseudo-random
// value.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// 6t^5 - 15t^4 + 10t^3: maps 0, 0.5, 1 to themselves with flat slope at both ends, so cells join
// smoothly.
double smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise::lattice(int x, int y, int z) const {
    uint32_t h = hash(seed_ ^ hash(static_cast<uint32_t>(x) + hash(static_cast<uint32_t>(y) + hash(static_cast<uint32_t>(z)))));
    // Maps the full 32-bit range onto about -1..1: 0 gives -1.
    return h / 2147483647.5 - 1.0;
}

double Noise::at(double x, double y, double z) const {
    // floor keeps negatives in the right cell: x = -0.25 gives cell -1 and fraction 0.75.
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const double tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    double c[2];
    for (int k = 0; k < 2; ++k) {
        double a = lerp(lattice(ix, iy, iz + k), lattice(ix + 1, iy, iz + k), tx);
        double b = lerp(lattice(ix, iy + 1, iz + k), lattice(ix + 1, iy + 1, iz + k), tx);
        c[k] = lerp(a, b, ty);
    }
    return lerp(c[0], c[1], tz);
}

// A slice halfway between lattice planes.
double Noise::at(double x, double y) const { return at(x, y, 0.5); }

// octaves must be at least 1, or total stays 0. Each octave halves the weight and roughly doubles
// frequency, offset to avoid aligned lattices; dividing by total (0.875 for three) keeps the
// result in at's range.
double Noise::fbm(double x, double y, double z, int octaves) const {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += at(x, y, z) * amplitude;
        total += amplitude;
        x = x * 2.03 + 17.1, y = y * 2.03 + 5.3, z = z * 2.03 + 9.7;
        amplitude *= 0.5;
    }
    return sum / total;
}

double Noise::fbm(double x, double y, int octaves) const { return fbm(x, y, 0.5, octaves); }

}  // namespace pictures
