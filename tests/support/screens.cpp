/*
 * Compares screenshots of the game window with the game's own texture pictures. Pictures are
 * sampled in 0..1 fractions with v from the top, screenshots in 800 x 600 menu space scaled to the
 * window, and MenuRect links the two. showsMasked and showsAdded both sample a 96 x 96 grid
 * through mostPointsMatch: they keep only points where the picture is flat enough to survive
 * filtering on screen, then require 85 % of those to match the screenshot.
 */
#include "screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "bmp_writer.h"
#include "render/textures.h"

namespace testsupport {

double difference(const Colour& a, const Colour& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

double brightness(const Colour& c) {
    // Plain mean of the three channels, 0..255.
    return (c.r + c.g + c.b) / 3;
}

Picture::Picture(int slot) {
    char path[64];
    // Slot 7 gives base/textures/tex07.bmp; if loading fails image_ stays empty and ok() is false,
    // so at() returns black.
    std::snprintf(path, sizeof path, "base/textures/tex%02d.bmp", slot);
    if (auto loaded = loadBmp(path)) image_ = std::move(*loaded);
}

Colour Picture::at(double u, double v) const {
    if (!ok()) return {};
    // Truncating then clamping maps u = 1.0 to the last column instead of one past it.
    const int x = std::clamp(static_cast<int>(u * image_.width), 0, image_.width - 1);
    const int yDown = std::clamp(static_cast<int>(v * image_.height), 0, image_.height - 1);
    // For a height of 256, v = 0 gives yDown 0 and stored row 255.
    const int row = image_.height - 1 - yDown;  // rows are stored bottom-up
    const uint8_t* p = &image_.pixels[(static_cast<size_t>(row) * image_.width + x) * 3];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

Colour Picture::mean(double u0, double v0, double u1, double v1) const {
    Colour sum;
    int n = 0;
    // About 64 steps on each axis; an empty or reversed range runs no step and returns black.
    for (double v = v0; v < v1; v += (v1 - v0) / 64) {
        for (double u = u0; u < u1; u += (u1 - u0) / 64) {
            const Colour c = at(u, v);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++n;
        }
    }
    return n > 0 ? Colour{sum.r / n, sum.g / n, sum.b / n} : sum;
}

Colour Picture::meanUnder(const MenuRect& r) const {
    // Picture fractions and menu space are both y down, so TopOfScreen {0, 0, 800, 90} maps to v
    // 0..0.15 with no flip.
    return mean(r.x0 / 800, r.y0 / 600, r.x1 / 800, r.y1 / 600);
}

Colour Screenshot::at(double menuX, double menuY) const {
    // For a 320 x 240 window, menu point (400, 300) reads pixel (160, 120); screenshot rows are
    // top first, so there is no flip.
    const int x = std::clamp(static_cast<int>(menuX * width / 800), 0, width - 1);
    const int y = std::clamp(static_cast<int>(menuY * height / 600), 0, height - 1);
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

Colour Screenshot::mean(const MenuRect& r) const {
    Colour sum;
    int n = 0;
    // Steps one window pixel in menu units, 2.5 for a 320-wide window, so each covered pixel is
    // sampled about once; an empty rectangle returns black.
    for (double y = r.y0; y < r.y1; y += 600.0 / height) {
        for (double x = r.x0; x < r.x1; x += 800.0 / width) {
            const Colour c = at(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++n;
        }
    }
    return n > 0 ? Colour{sum.r / n, sum.g / n, sum.b / n} : sum;
}

void Screenshot::save(const std::string& path) const {
    // An empty screenshot (width 0) writes nothing.
    if (width > 0) writers::writeBmp24(path, width, height, rgb.data());
}

double change(const Screenshot& a, const Screenshot& b, const MenuRect& r) {
    double sum = 0;
    int n = 0;
    // The step uses a's size; each at() scales with its own screenshot's size. An empty rectangle
    // gives 0.
    for (double y = r.y0; y < r.y1; y += 600.0 / a.height) {
        for (double x = r.x0; x < r.x1; x += 800.0 / a.width) {
            sum += difference(a.at(x, y), b.at(x, y));
            ++n;
        }
    }
    return n > 0 ? sum / n : 0;
}

namespace {

// Whether the picture is of one colour around (u, v): filtering on screen blurs its details,
// so only such points can be compared exactly.
bool flatAround(const Picture& p, double u, double v) {
    // One cell of the 96-point grid mostPointsMatch samples, so the neighbours checked are the
    // adjacent sample points.
    const double d = 1.0 / 96;
    const Colour c = p.at(u, v);
    for (const auto& [du, dv] : {std::pair{-d, 0.0}, std::pair{d, 0.0}, std::pair{0.0, -d}, std::pair{0.0, d}}) {
        if (difference(p.at(u + du, v + dv), c) > 24) return false;
    }
    return true;
}

// Samples a 96 x 96 grid over `r` and the picture; `counts` decides whether a point counts
// and `matches` whether it matches. True when 85 % of the counted points match.
template <typename Counts, typename Matches>
bool mostPointsMatch(const Screenshot& s, const MenuRect& r, Counts counts, Matches matches) {
    int counted = 0, matched = 0;
    for (int j = 0; j < 96; ++j) {
        for (int i = 0; i < 96; ++i) {
            const double u = (i + 0.5) / 96, v = (j + 0.5) / 96;
            if (!counts(u, v)) continue;
            ++counted;
            matched += matches(u, v, s.at(r.x0 + u * (r.x1 - r.x0), r.y0 + v * (r.y1 - r.y0)));
        }
    }
    // More than 20 counted points are needed, so a region where the filters leave almost nothing
    // never passes; with 1000 counted, 850 must match.
    return counted > 20 && matched >= 0.85 * counted;
}

}  // namespace

bool showsMasked(const Screenshot& s, const Picture& mask, const Picture& picture, const MenuRect& r) {
    return mostPointsMatch(
        s, r,
        [&](double u, double v) {
            // Only points inside the mask's dark part and away from edges of either picture are
            // counted.
            return brightness(mask.at(u, v)) < 20 && flatAround(mask, u, v) && flatAround(picture, u, v);
        },
        [&](double u, double v, const Colour& c) { return difference(c, picture.at(u, v)) < 48; });
}

bool showsAdded(const Screenshot& s, const Picture& picture, const MenuRect& r) {
    return mostPointsMatch(
        s, r, [&](double u, double v) { return brightness(picture.at(u, v)) > 200 && flatAround(picture, u, v); },
        [&](double, double, const Colour& c) { return brightness(c) > 170; });
}

}  // namespace testsupport
