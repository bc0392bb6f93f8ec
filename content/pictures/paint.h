// Drawing helpers shared by every picture: the palette, canvases in design units, text in the
// game's two faces, masked layers and a small value noise.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pictures {

// A finished picture: width x height pixels of r, g, b bytes, rows from the top down.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// A picture drawn in two passes: the mask multiplies what lies beneath (white shows it, black
// hides it) and the picture is added on top (black adds nothing).
struct MaskedPair {
    Picture mask, picture;
};

struct Rgb {
    double r, g, b;
};
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb a, double s);

namespace palette {
constexpr Rgb NightBlue{0x14 / 255.0, 0x21 / 255.0, 0x3d / 255.0};
constexpr Rgb Steel{0x4a / 255.0, 0x5a / 255.0, 0x78 / 255.0};
constexpr Rgb Mist{0xe5 / 255.0, 0xe5 / 255.0, 0xe5 / 255.0};
constexpr Rgb White{1, 1, 1};
constexpr Rgb Orange{0xfc / 255.0, 0xa3 / 255.0, 0x11 / 255.0};
constexpr Rgb Red{0xe6 / 255.0, 0x39 / 255.0, 0x46 / 255.0};
constexpr Rgb Lime{0x8a / 255.0, 0xc9 / 255.0, 0x26 / 255.0};
// The flat panel colour behind every button; button corners are painted in it so that the
// opaque button quads blend into their panels.
constexpr Rgb Panel{0.060, 0.094, 0.176};
}  // namespace palette

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);

// A colour of a gradient at `offset` (0..1) along it.
struct ColourStop {
    double offset;
    Rgb colour;
    double alpha = 1.0;
};
// Sets as the source a gradient through `stops`: from (x0, y0) to (x1, y1), or from the circle
// (cx0, cy0, r0) to the circle (cx1, cy1, r1). The source keeps the gradient while it is set.
void setLinearSource(cairo_t* cr, double x0, double y0, double x1, double y1,
                     std::initializer_list<ColourStop> stops);
void setRadialSource(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                     std::initializer_list<ColourStop> stops);

// A Cairo surface of width x height pixels on which drawing uses design units: a design of
// designWidth x designHeight units is stretched over the whole surface (the full-screen
// pictures are 800 x 600 designs on power-of-two surfaces). With `transparent` the surface
// starts fully transparent and keeps coverage for `masked()`; otherwise it starts black.
class Canvas {
public:
    Canvas(int width, int height, double designWidth, double designHeight, bool transparent = false);
    Canvas(int width, int height, bool transparent = false) : Canvas(width, height, width, height, transparent) {}
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The colours composited over black.
    Picture picture() const;
    // Mask = 1 - coverage; picture = colours over black, plus `added` light (if given, a
    // canvas of the same size whose colours are added where the layer lets the beneath show).
    MaskedPair masked(const Canvas* added = nullptr) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Per-pixel picture: shade(u, v) with u, v in [0, 1) across and down, at pixel centres.
template <typename Shade>
Picture shadePicture(int width, int height, Shade shade);

uint8_t toByte(double v);

enum class Face { Bold, BoldOblique };
enum class Align { Left, Centre, Right };

// Selects one of the game's faces at `size` design units (em height).
void setFont(cairo_t* cr, Face face, double size);
// Adds the outline of `text` to the current path with its baseline at y; x is the left end,
// centre or right end by `align`. A text wider than maxWidth (when > 0) is narrowed to fit.
// Returns the width the text takes.
double textPath(cairo_t* cr, const std::string& text, double x, double y, Align align, double maxWidth = 0);
// Text with a dark outline behind it: the usual way labels are drawn on pictures.
void outlinedText(cairo_t* cr, const std::string& text, double x, double y, Align align, Rgb fill,
                  double outline, double maxWidth = 0, Rgb outlineColour = {0, 0, 0});

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// A panel: night blue with a soft inner gradient and a 2-unit steel edge.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius = 12);

// Smooth value noise in [-1, 1] with a fixed seed; fbm sums `octaves` octaves.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    double at(double x, double y) const;
    double at(double x, double y, double z) const;
    double fbm(double x, double y, int octaves) const;
    double fbm(double x, double y, double z, int octaves) const;

private:
    double lattice(int x, int y, int z) const;
    uint32_t seed_;
};

template <typename Shade>
Picture shadePicture(int width, int height, Shade shade) {
    Picture p{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = shade((x + 0.5) / width, (y + 0.5) / height);
            uint8_t* px = &p.rgb[(static_cast<size_t>(y) * width + x) * 3];
            px[0] = toByte(c.r), px[1] = toByte(c.g), px[2] = toByte(c.b);
        }
    return p;
}

}  // namespace pictures
