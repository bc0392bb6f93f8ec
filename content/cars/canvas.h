// Cairo drawing helpers shared by the car and crate picture painters.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mesh.h"

namespace carbake {

// An RGB picture being painted; rgb() gives its pixels top row first.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }
    std::vector<uint8_t> rgb();

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

Rgb scaled(Rgb c, float k);          // brighter or darker, clamped to 1
Rgb mix(Rgb a, Rgb b, float t);
void colour(cairo_t* cr, Rgb c, float k = 1.0f);
bool same(Rgb a, Rgb b);
Rgb contrast(Rgb c);                 // near black or near white, whichever reads on `c`

// Direction of a line of text (right) and of its downward side, in user space.
struct TextFrame {
    double rx, ry, dx, dy;
};
// Bold text of the given cap height centred on (cx, cy); squeezed to `maxWidth` if given.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double height, TextFrame f,
          bool oblique = false, double maxWidth = 0);
void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Scattered specks of colour c (deterministic for a seed) over the unit square.
void noise(cairo_t* cr, unsigned seed, int count, double size, Rgb c, double alpha);
// Clips to a rectangle of a size x size picture and maps the unit square onto it; undo with
// cairo_restore.
void enterRect(cairo_t* cr, PictureRect r, int size);

}  // namespace carbake
