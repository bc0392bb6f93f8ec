// The pictures of each landscape: the ground's (ground_pictures.cpp), tiling road, kerb, verge,
// barrier and water pictures computed per pixel, and three tree pictures with their masks
// drawn with Cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/content_names.h"
#include "ground.h"
#include "paint.h"

namespace trackgen {

namespace {

// Per-theme colours for the computed pictures. Only water has a default, so a Palette built from
// an empty brace list gets black asphalt and verge.
struct Palette {
    Rgb asphalt, verge;
    Rgb water = {0.12, 0.36, 0.52};
};

// Picks the asphalt and verge colours by theme. A value outside the five listed themes falls
// through the switch and gets the all-default palette.
Palette paletteOf(Theme theme) {
    switch (theme) {
        case Theme::GreenHills: return {{0.3, 0.3, 0.32}, {0.55, 0.5, 0.38}};
        case Theme::DesertCanyon: return {{0.36, 0.33, 0.32}, {0.78, 0.62, 0.42}};
        case Theme::AlpinePines: return {{0.27, 0.28, 0.3}, {0.5, 0.5, 0.48}};
        case Theme::CoastRoad: return {{0.32, 0.32, 0.34}, {0.72, 0.68, 0.56}};
        case Theme::AutumnForest: return {{0.26, 0.25, 0.25}, {0.5, 0.4, 0.26}};
    }
    return {};
}

// Each noise call maps u and v in [0, 1) onto a whole number of lattice cells with a matching
// period (u * 128 with period 128, u * 4 with period 4). So the left edge meets the right and the
// top meets the bottom, and the picture tiles along the road.
Picture roadPicture(const Palette& pal, uint64_t seed) {
    ValueNoise n(seed);
    return paint("road.bmp", 256, 256, [&](double u, double v) {
        double grain = n.at(u * 128, v * 128, 128) * 0.5 + 0.5;
        double patch = n.fbm(u * 4, v * 4, 3, 4) * 0.5 + 0.5;
        // grain and patch each lie about in [0, 1], so the asphalt brightness factor runs from
        // 0.85 to 1.17. A pixel with grain 0.5 and patch 0.5 gets 0.85 + 0.1 + 0.06 = 1.01.
        Rgb c = scale(pal.asphalt, 0.85 + 0.2 * grain + 0.12 * patch);
        // Darker tyre tracks, a white line near each edge and a dashed centre line.
        double lane = std::min(std::fabs(u - 0.27), std::fabs(u - 0.73));
        // lane is the distance to the nearer of u = 0.27 and u = 0.73, so each tyre track is a
        // band 0.12 wide, darkened by 10 %.
        if (lane < 0.06) c = scale(c, 0.9);
        bool edgeLine = (u > 0.035 && u < 0.06) || (u > 0.94 && u < 0.965);
        // The dash covers only v below 0.4, so as the picture repeats down the road the centre
        // line is 40 % paint and 60 % gap.
        bool dash = std::fabs(u - 0.5) < 0.012 && v < 0.4;
        // Line pixels are mostly off-white: the mix keeps up to 15 % of the asphalt where grain is
        // high, so the paint looks worn.
        if (edgeLine || dash) c = mix({0.93, 0.93, 0.9}, c, 0.15 * grain);
        return c;
    });
}

// The top half (v < 0.5) is red and the bottom half white, so repeating the picture along the kerb
// gives alternating stripes. The strip with u above 0.85 is darkened to 70 %.
Picture kerbPicture() {
    return paint("kerb.bmp", 64, 128, [](double u, double v) {
        Rgb c = v < 0.5 ? Rgb{0.85, 0.12, 0.12} : Rgb{0.95, 0.95, 0.95};
        return scale(c, u > 0.85 ? 0.7 : 1.0);
    });
}

// Two rows of eight squares: the road's width across, 6.5 units along.
Picture finishPicture() {
    // The column index u * 8 plus the row index v * 2 picks the colour by parity. For example, u =
    // 0.3, v = 0.7 gives 2 + 1 = 3, which is odd, so black.
    return paint("finish.bmp", 128, 32, [](double u, double v) {
        bool white = (static_cast<int>(u * 8) + static_cast<int>(v * 2)) % 2 == 0;
        return white ? Rgb{0.95, 0.95, 0.95} : Rgb{0.08, 0.08, 0.08};
    });
}

// The shoulder beside the road: gravel at the road's edge (u = 0) growing over into the
// roadside ground's colour at its outer edge (u = 1), where the ground's own picture goes on.
Picture vergePicture(Theme theme, const Palette& pal, uint64_t seed) {
    ValueNoise n(seed);
    // The grown-over colour is the mean colour of the roadside ground layer, so the verge's outer
    // edge blends into that layer's picture.
    const Rgb ground = layerColour(theme, roadsideLayer(theme));
    return paint("verge.bmp", 128, 128, [&](double u, double v) {
        double grain = n.at(u * 64, v * 64, 64) * 0.5 + 0.5;
        double clumps = n.fbm(u * 8, v * 8, 2, 8) * 0.5 + 0.5;
        Rgb gravel = scale(pal.verge, 0.8 + 0.35 * grain);
        Rgb grown = scale(ground, 0.88 + 0.24 * grain);
        // Cover is zero up to u = 0.25, and the clumps make it patchy. At u = 0.5 the smoothstep
        // gives 0.33, and with clumps 0.5 (factor 1.0) the cover is 0.33.
        double cover = std::clamp(smoothstep(0.25, 0.9, u) * (0.6 + 0.8 * clumps), 0.0, 1.0);
        // Taking the larger of the cover and the late ramp forces the blend to 1 at u = 1 whatever
        // the clumps, so the outer edge is exactly the ground colour.
        return mix(gravel, grown, std::max(cover, smoothstep(0.85, 1.0, u)));
    });
}

Picture barrierPicture() {
    // The seed is fixed, so the barrier picture is the same for every theme.
    ValueNoise n(77);
    return paint("barrier.bmp", 64, 64, [&](double u, double v) {
        double grain = n.at(u * 32, v * 32, 32) * 0.5 + 0.5;
        Rgb c = scale({0.78, 0.78, 0.76}, 0.85 + 0.2 * grain);
        // v runs from the top of the barrier (0) to its foot (1): a red and white band on top.
        if (v > 0.12 && v < 0.3) c = (u < 0.5) ? Rgb{0.85, 0.15, 0.12} : Rgb{0.95, 0.95, 0.95};
        // The bottom 15 % of the barrier is darkened to 75 % to mark its foot.
        if (v > 0.85) c = scale(c, 0.75);
        return c;
    });
}

Picture waterPicture(const Palette& pal) {
    ValueNoise n(91);
    return paint(names::WaterPictureFile, 128, 128, [&](double u, double v) {
        // The lattice runs twice as fast along v (v * 16) as along u, with period 8 on both axes.
        // So the waves are stretched across u and repeat twice down the picture, and the picture
        // still tiles.
        double waves = n.fbm(u * 8, v * 16, 3, 8) * 0.5 + 0.5;
        Rgb c = scale(pal.water, 0.8 + 0.35 * waves);
        // Crests above 0.72 blend toward foam. At the very top, waves = 1, the blend weight is (1
        // − 0.72) × 2 = 0.56.
        if (waves > 0.72) c = mix(c, {0.85, 0.92, 0.95}, (waves - 0.72) * 2);
        return c;
    });
}

// ---- Trees, drawn with Cairo on a transparent 128 x 256 canvas ----

constexpr int TreeW = 128, TreeH = 256;

void setColour(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Fills a full circle. cairo_fill consumes the path, so each blob starts a fresh one.
void blob(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * 3.14159265);
    setColour(cr, c);
    cairo_fill(cr);
}

// A tapered trunk from the bottom of the canvas up to `top`. It is `width` to each side of the
// middle at the foot and 0.45 of that at the top.
void trunk(cairo_t* cr, double top, double width, Rgb c) {
    cairo_move_to(cr, TreeW / 2.0 - width, TreeH);
    cairo_line_to(cr, TreeW / 2.0 - width * 0.45, top);
    cairo_line_to(cr, TreeW / 2.0 + width * 0.45, top);
    cairo_line_to(cr, TreeW / 2.0 + width, TreeH);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

// A crown of overlapping blobs lit from the upper left.
void crown(cairo_t* cr, Random& rng, double cx, double cy, double rx, double ry, Rgb dark, Rgb light, int blobs) {
    // Three layers of `blobs` each. Later layers are drawn over earlier ones with smaller blobs
    // (0.32, 0.25, then 0.18 of rx) and a lit bias 0.15 higher, so the crown's outer surface comes
    // out lighter.
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < blobs; ++i) {
            // The square root of a uniform draw spreads positions evenly over the ellipse's area
            // instead of bunching them at the centre. Positions stay within 0.8 of the radii.
            double a = rng.range(0, 2 * 3.14159265), d = std::sqrt(rng.unit());
            double x = cx + std::cos(a) * d * rx * 0.8, y = cy + std::sin(a) * d * ry * 0.8;
            // lit falls to the right and downward. A layer-0 blob at the centre gets 0.5; one at
            // the far upper left gets 0.5 + 0.24 + 0.32, which clamps to 1.
            double lit = std::clamp(0.5 - (x - cx) / rx * 0.3 - (y - cy) / ry * 0.4 + layer * 0.15, 0.0, 1.0);
            blob(cr, x, y, rx * (0.32 - layer * 0.07), mix(dark, light, lit));
        }
    }
}

// Tiers of a conifer from the top down; `snow` whitens the upper edge of every tier.
void conifer(cairo_t* cr, double width, double top, Rgb dark, Rgb light, bool snow) {
    const int tiers = 6;
    for (int i = 0; i < tiers; ++i) {
        // Each tier starts 0.92 / 6 of the span below the previous one but is 1.6 / 6 of it tall,
        // so tiers overlap. With top 8 the span is 218: tier 0 runs from 8 to about 66, and tier 5
        // from about 175 to 233.
        double y0 = top + (TreeH - 30 - top) * i / tiers * 0.92;
        double y1 = y0 + (TreeH - 30 - top) / tiers * 1.6;
        // The half-width grows from about 0.42 of width / 2 at the top tier to the full width / 2
        // at the bottom tier.
        double half = width / 2 * (0.3 + 0.7 * (i + 1.0) / tiers);
        cairo_move_to(cr, TreeW / 2.0, y0);
        cairo_line_to(cr, TreeW / 2.0 + half, y1);
        cairo_line_to(cr, TreeW / 2.0 - half, y1);
        cairo_close_path(cr);
        // A horizontal gradient across the tier, light on the left and dark on the right. The
        // pattern is made and released once per tier.
        cairo_pattern_t* g = cairo_pattern_create_linear(TreeW / 2.0 - half, 0, TreeW / 2.0 + half, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The snow shape is filled after the tier so it sits over the tier's upper part. The
        // uneven points give it a ragged lower edge.
        if (snow) {
            cairo_move_to(cr, TreeW / 2.0, y0);
            cairo_line_to(cr, TreeW / 2.0 + half * 0.7, y0 + (y1 - y0) * 0.55);
            cairo_line_to(cr, TreeW / 2.0 + half * 0.2, y0 + (y1 - y0) * 0.45);
            cairo_line_to(cr, TreeW / 2.0 - half * 0.4, y0 + (y1 - y0) * 0.6);
            cairo_line_to(cr, TreeW / 2.0 - half * 0.75, y0 + (y1 - y0) * 0.55);
            cairo_close_path(cr);
            setColour(cr, {0.95, 0.97, 1.0});
            cairo_fill(cr);
        }
    }
}

void cactus(cairo_t* cr) {
    Rgb body{0.3, 0.55, 0.28}, shade{0.18, 0.38, 0.18};
    // Each limb is a dark round-capped stroke with a narrower body-coloured stroke over it,
    // shifted left by 0.12 of the width. This leaves a shaded rim on the right.
    auto limb = [&](double x0, double y0, double x1, double y1, double w) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, w);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        setColour(cr, shade);
        cairo_stroke(cr);
        cairo_set_line_width(cr, w * 0.55);
        cairo_move_to(cr, x0 - w * 0.12, y0);
        cairo_line_to(cr, x1 - w * 0.12, y1);
        setColour(cr, body);
        cairo_stroke(cr);
    };
    // The main stem is 30 wide from the foot up to y = 30. Then come two arms, each an upright
    // piece plus a short elbow joining it to the stem.
    limb(64, 250, 64, 30, 30);
    limb(40, 150, 40, 80, 18);
    limb(64, 158, 40, 150, 16);
    limb(88, 120, 88, 60, 18);
    limb(64, 128, 88, 122, 16);
}

void joshua(cairo_t* cr, Random& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.42, 0.32, 0.22});
    cairo_set_line_width(cr, 12);
    cairo_move_to(cr, 64, 256);
    cairo_line_to(cr, 62, 150);
    cairo_stroke(cr);
    // Four branches curve from a shared fork at (62, 160) to these tips. Each tip then gets 12
    // leaves of length 16 in random directions, using 24 random draws per tip.
    const double tips[4][2] = {{30, 90}, {50, 70}, {84, 80}, {104, 110}};
    for (const auto& t : tips) {
        cairo_set_line_width(cr, 7);
        setColour(cr, {0.42, 0.32, 0.22});
        cairo_move_to(cr, 62, 160);
        cairo_curve_to(cr, 62, 130, t[0], t[1] + 30, t[0], t[1]);
        cairo_stroke(cr);
        for (int k = 0; k < 12; ++k) {
            double a = rng.range(0, 2 * 3.14159265);
            cairo_set_line_width(cr, 2.5);
            setColour(cr, {0.35 + rng.range(0, 0.15), 0.5, 0.25});
            cairo_move_to(cr, t[0], t[1]);
            cairo_line_to(cr, t[0] + std::cos(a) * 16, t[1] + std::sin(a) * 16);
            cairo_stroke(cr);
        }
    }
}

void dryBush(cairo_t* cr, Random& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 40; ++k) {
        // Cairo's y grows downward, so angles between 1.05π and 1.95π have negative sines. All 40
        // stems therefore fan upward from the base, and none lies flat.
        double a = rng.range(3.14159265 * 1.05, 3.14159265 * 1.95);
        double len = rng.range(50, 110);
        cairo_set_line_width(cr, rng.range(2, 4));
        setColour(cr, mix({0.45, 0.35, 0.22}, {0.7, 0.6, 0.38}, rng.unit()));
        cairo_move_to(cr, 64, 252);
        cairo_curve_to(cr, 64 + std::cos(a) * len * 0.3, 252 + std::sin(a) * len * 0.6,
                       64 + std::cos(a) * len, 252 + std::sin(a) * len * 0.9,
                       64 + std::cos(a) * len * 1.1, 252 + std::sin(a) * len);
        cairo_stroke(cr);
    }
}

void palm(cairo_t* cr, Random& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 10);
    setColour(cr, {0.5, 0.38, 0.24});
    cairo_move_to(cr, 60, 256);
    cairo_curve_to(cr, 56, 180, 74, 120, 66, 70);
    cairo_stroke(cr);
    for (int k = 0; k < 9; ++k) {
        // Nine fronds spread from −π to 0 in steps of π/8, with ±0.1 jitter. Their ends reach up
        // to 62 px sideways and 30 px up, lowered by 28 so they droop. The middle one, k = 4, ends
        // near (66, 68).
        double a = -3.14159265 + k * 3.14159265 / 8 + rng.range(-0.1, 0.1);
        double ex = 66 + std::cos(a) * 62, ey = 70 + std::sin(a) * 30 + 28;
        cairo_set_line_width(cr, 9);
        setColour(cr, mix({0.16, 0.4, 0.14}, {0.36, 0.6, 0.22}, rng.unit()));
        cairo_move_to(cr, 66, 70);
        cairo_curve_to(cr, 66 + std::cos(a) * 30, 50, ex, ey - 30, ex, ey);
        cairo_stroke(cr);
    }
}

void stonePine(cairo_t* cr, Random& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.45, 0.32, 0.22});
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, 64, 256);
    cairo_curve_to(cr, 60, 200, 72, 150, 64, 110);
    cairo_stroke(cr);
    for (int k = 0; k < 60; ++k) {
        // The second term adds 0.016 × (x − 64)², so blobs toward the sides sit lower and the
        // canopy forms a dome. At x = 10 it adds about 47; the min below keeps every blob centre
        // at or above y = 118.
        double x = rng.range(10, 118), y = rng.range(70, 112) - 0.002 * (x - 64) * (x - 64) * -8;
        double lit = std::clamp(0.9 - (y - 60) / 60 - (x - 20) / 300, 0.0, 1.0);
        blob(cr, x, std::min(y, 118.0), rng.range(9, 15), mix({0.12, 0.3, 0.12}, {0.35, 0.55, 0.25}, lit));
    }
}

void cypress(cairo_t* cr, Random& rng) {
    for (int k = 0; k < 120; ++k) {
        double v = rng.unit();
        double y = 20 + v * 225;
        // The half-width follows a sine over height. It is about 3.4 px at the top (v = 0), widest
        // at 22 px near v = 0.39, and zero from v ≈ 0.83 down, where blobs line up on the middle
        // as a narrow base.
        double half = 22 * std::sin(3.14159265 * std::min(1.0, v * 1.15 + 0.05));
        double x = 64 + rng.range(-half, half);
        double lit = std::clamp(0.7 - (x - 64) / 40, 0.0, 1.0);
        blob(cr, x, y, rng.range(6, 10), mix({0.08, 0.22, 0.1}, {0.25, 0.42, 0.2}, lit));
    }
}

Picture treePicture(int index, const std::function<void(cairo_t*)>& draw, bool mask) {
    // A new Cairo image surface starts fully transparent, so pixels the drawing leaves untouched
    // have alpha 0.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, TreeW, TreeH);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // The surface is flushed before its pixel memory is read directly. Rows are addressed by
    // stride, which may be wider than 4 × TreeW.
    cairo_surface_flush(surface);
    // Names come out as, for example, tree1.bmp for species 1's colour picture and tree1m.bmp for
    // its mask.
    Picture p{"tree" + std::to_string(index) + (mask ? "m" : "") + ".bmp", TreeW, TreeH,
              std::vector<uint8_t>(TreeW * TreeH * 3)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < TreeH; ++y)
        for (int x = 0; x < TreeW; ++x) {
            // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, then red,
            // green and blue. An edge pixel with alpha 128 becomes 127 in the mask.
            uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            uint8_t a = argb >> 24;
            uint8_t* px = &p.rgb[static_cast<size_t>((y * TreeW + x) * 3)];
            if (mask) {
                // White where the background shows through, black under the tree.
                px[0] = px[1] = px[2] = static_cast<uint8_t>(255 - a);
            } else {
                // Premultiplied colour: black where the background shows.
                px[0] = static_cast<uint8_t>(argb >> 16), px[1] = static_cast<uint8_t>(argb >> 8),
                px[2] = static_cast<uint8_t>(argb);
            }
        }
    cairo_surface_destroy(surface);
    return p;
}

std::function<void(cairo_t*)> treeDrawing(Theme theme, int species) {
    return [theme, species](cairo_t* cr) {
        // The seed depends only on theme and species, and the generator is created inside the
        // drawing. So running the same drawing twice, for colour and mask, repeats every random
        // draw, and the mask matches the picture's shape.
        Random rng(static_cast<uint64_t>(static_cast<int>(theme) * 10 + species + 1));
        switch (theme) {
            case Theme::GreenHills:
                if (species == 0) {
                    trunk(cr, 150, 9, {0.36, 0.25, 0.16});
                    crown(cr, rng, 64, 105, 58, 75, {0.12, 0.32, 0.1}, {0.42, 0.65, 0.22}, 26);
                } else if (species == 1) {
                    trunk(cr, 200, 6, {0.4, 0.3, 0.2});
                    crown(cr, rng, 64, 120, 24, 112, {0.15, 0.36, 0.12}, {0.45, 0.68, 0.25}, 30);
                } else {
                    // There is no trunk here: a low, wide crown centred at y = 200 reads as a
                    // bush.
                    crown(cr, rng, 64, 200, 58, 52, {0.15, 0.35, 0.1}, {0.45, 0.62, 0.2}, 22);
                }
                break;
            case Theme::DesertCanyon:
                if (species == 0) cactus(cr);
                else if (species == 1) joshua(cr, rng);
                else dryBush(cr, rng);
                break;
            case Theme::AlpinePines:
                // The trunk is drawn first, so the tiers cover all of it except the foot.
                trunk(cr, 200, 6, {0.3, 0.2, 0.14});
                if (species == 0) conifer(cr, 118, 8, {0.05, 0.2, 0.1}, {0.2, 0.42, 0.22}, false);
                else if (species == 1) conifer(cr, 118, 8, {0.05, 0.2, 0.12}, {0.22, 0.4, 0.25}, true);
                else conifer(cr, 96, 4, {0.06, 0.24, 0.14}, {0.26, 0.46, 0.26}, false);
                break;
            case Theme::CoastRoad:
                if (species == 0) stonePine(cr, rng);
                else if (species == 1) palm(cr, rng);
                else cypress(cr, rng);
                break;
            case Theme::AutumnForest:
                if (species == 0) {
                    trunk(cr, 150, 9, {0.32, 0.22, 0.15});
                    crown(cr, rng, 64, 105, 58, 78, {0.6, 0.22, 0.04}, {0.98, 0.62, 0.12}, 26);
                } else if (species == 1) {
                    trunk(cr, 150, 8, {0.3, 0.2, 0.14});
                    crown(cr, rng, 64, 110, 56, 76, {0.45, 0.07, 0.05}, {0.9, 0.25, 0.12}, 26);
                } else {
                    trunk(cr, 120, 6, {0.9, 0.88, 0.84});
                    crown(cr, rng, 64, 95, 44, 85, {0.6, 0.48, 0.05}, {1.0, 0.88, 0.3}, 26);
                }
                break;
        }
    };
}

}  // namespace

std::vector<Picture> themePictures(Theme theme) {
    const Palette pal = paletteOf(theme);
    // Road and verge noise seeds come from the theme (theme × 100 + 7, plus 3 or 4). The two
    // differ within a theme, and each theme's pictures are reproducible.
    const uint64_t seed = static_cast<uint64_t>(theme) * 100 + 7;
    // The ground pictures come first, then road, kerb, finish, verge, barrier and water, then each
    // species' colour picture followed by its mask.
    std::vector<Picture> pictures = groundPictures(theme);
    pictures.push_back(roadPicture(pal, seed + 3));
    pictures.push_back(kerbPicture());
    pictures.push_back(finishPicture());
    pictures.push_back(vergePicture(theme, pal, seed + 4));
    pictures.push_back(barrierPicture());
    pictures.push_back(waterPicture(pal));
    for (int species = 0; species < 3; ++species) {
        pictures.push_back(treePicture(species, treeDrawing(theme, species), false));
        pictures.push_back(treePicture(species, treeDrawing(theme, species), true));
    }
    return pictures;
}

}  // namespace trackgen
