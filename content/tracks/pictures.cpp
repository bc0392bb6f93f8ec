// The pictures of each landscape: tiling ground, rock, road, kerb, verge, barrier and water
// pictures computed per pixel, and three tree pictures with their masks drawn with Cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "noise.h"
#include "track_gen.h"

namespace trackgen {

namespace {

struct Rgb {
    double r, g, b;
};
Rgb mix(Rgb a, Rgb b, double t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
Rgb scale(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }

uint8_t byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// A picture whose pixel colour is shade(u, v) with u, v in [0, 1) across and down.
Picture paint(const std::string& file, int w, int h, const std::function<Rgb(double, double)>& shade) {
    Picture p{file, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = shade((x + 0.5) / w, (y + 0.5) / h);
            uint8_t* px = &p.rgb[static_cast<size_t>((y * w + x) * 3)];
            px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b);
        }
    return p;
}

struct Palette {
    Rgb ground, groundDark, ground2, ground2Dark, rock, rockDark, asphalt, verge;
    Rgb water = {0.12, 0.36, 0.52};
};

Palette paletteOf(Theme theme) {
    switch (theme) {
        case Theme::GreenHills:
            return {{0.36, 0.6, 0.2}, {0.22, 0.42, 0.12}, {0.5, 0.66, 0.25}, {0.38, 0.55, 0.18},
                    {0.56, 0.55, 0.5}, {0.38, 0.37, 0.34}, {0.3, 0.3, 0.32}, {0.55, 0.5, 0.38}};
        case Theme::DesertCanyon:
            return {{0.88, 0.7, 0.46}, {0.74, 0.55, 0.34}, {0.78, 0.46, 0.3}, {0.62, 0.34, 0.22},
                    {0.76, 0.42, 0.26}, {0.55, 0.28, 0.18}, {0.36, 0.33, 0.32}, {0.78, 0.62, 0.42}};
        case Theme::AlpinePines:
            return {{0.3, 0.46, 0.26}, {0.18, 0.3, 0.17}, {0.94, 0.96, 1.0}, {0.78, 0.84, 0.92},
                    {0.5, 0.52, 0.56}, {0.32, 0.34, 0.38}, {0.27, 0.28, 0.3}, {0.5, 0.5, 0.48}};
        case Theme::CoastRoad:
            return {{0.55, 0.62, 0.3}, {0.4, 0.48, 0.22}, {0.92, 0.86, 0.68}, {0.8, 0.74, 0.56},
                    {0.8, 0.76, 0.66}, {0.6, 0.56, 0.48}, {0.32, 0.32, 0.34}, {0.72, 0.68, 0.56}};
        case Theme::AutumnForest:
            return {{0.46, 0.44, 0.2}, {0.32, 0.3, 0.13}, {0.62, 0.44, 0.2}, {0.46, 0.3, 0.13},
                    {0.5, 0.45, 0.4}, {0.33, 0.29, 0.26}, {0.26, 0.25, 0.25}, {0.5, 0.4, 0.26}};
    }
    return {};
}

Picture groundPicture(const std::string& file, Rgb light, Rgb dark, uint64_t seed, bool speckles) {
    ValueNoise n(seed);
    return paint(file, 256, 256, [&](double u, double v) {
        double big = n.fbm(u * 4, v * 4, 4, 4) * 0.5 + 0.5;
        double fine = n.at(u * 64, v * 64, 64) * 0.5 + 0.5;
        Rgb c = mix(dark, light, std::clamp(big * 1.2 - 0.1, 0.0, 1.0));
        c = scale(c, 0.88 + 0.22 * fine);
        if (speckles && n.at(u * 96 + 50, v * 96 + 50, 96) > 0.82) c = mix(c, {0.95, 0.9, 0.55}, 0.6);
        return c;
    });
}

Picture rockPicture(const Palette& pal, uint64_t seed) {
    ValueNoise n(seed);
    return paint("rock.bmp", 256, 256, [&](double u, double v) {
        double strata = std::sin((v + 0.08 * n.fbm(u * 4, v * 4, 3, 4)) * 2 * 3.14159265 * 8) * 0.5 + 0.5;
        double grain = n.fbm(u * 16, v * 16, 3, 16) * 0.5 + 0.5;
        Rgb c = mix(pal.rockDark, pal.rock, 0.35 + 0.4 * strata * grain + 0.25 * grain);
        if (n.at(u * 32, v * 8, 32) > 0.7) c = scale(c, 0.7);  // cracks
        return c;
    });
}

Picture roadPicture(const Palette& pal, uint64_t seed) {
    ValueNoise n(seed);
    return paint("road.bmp", 256, 256, [&](double u, double v) {
        double grain = n.at(u * 128, v * 128, 128) * 0.5 + 0.5;
        double patch = n.fbm(u * 4, v * 4, 3, 4) * 0.5 + 0.5;
        Rgb c = scale(pal.asphalt, 0.85 + 0.2 * grain + 0.12 * patch);
        // Darker tyre tracks, a white line near each edge and a dashed centre line.
        double lane = std::min(std::fabs(u - 0.27), std::fabs(u - 0.73));
        if (lane < 0.06) c = scale(c, 0.9);
        bool edgeLine = (u > 0.035 && u < 0.06) || (u > 0.94 && u < 0.965);
        bool dash = std::fabs(u - 0.5) < 0.012 && v < 0.4;
        if (edgeLine || dash) c = mix({0.93, 0.93, 0.9}, c, 0.15 * grain);
        return c;
    });
}

Picture kerbPicture() {
    return paint("kerb.bmp", 64, 128, [](double u, double v) {
        Rgb c = v < 0.5 ? Rgb{0.85, 0.12, 0.12} : Rgb{0.95, 0.95, 0.95};
        return scale(c, u > 0.85 ? 0.7 : 1.0);
    });
}

// Two rows of eight squares: the road's width across, 6.5 units along.
Picture finishPicture() {
    return paint("finish.bmp", 128, 32, [](double u, double v) {
        bool white = (static_cast<int>(u * 8) + static_cast<int>(v * 2)) % 2 == 0;
        return white ? Rgb{0.95, 0.95, 0.95} : Rgb{0.08, 0.08, 0.08};
    });
}

Picture vergePicture(const Palette& pal, uint64_t seed) {
    ValueNoise n(seed);
    return paint("verge.bmp", 128, 128, [&](double u, double v) {
        double grain = n.at(u * 64, v * 64, 64) * 0.5 + 0.5;
        double clumps = n.fbm(u * 8, v * 8, 2, 8) * 0.5 + 0.5;
        Rgb gravel = scale(pal.verge, 0.8 + 0.35 * grain);
        return mix(gravel, pal.groundDark, smoothstep(0.35, 1.0, u) * (0.4 + 0.6 * clumps));
    });
}

Picture barrierPicture() {
    ValueNoise n(77);
    return paint("barrier.bmp", 64, 64, [&](double u, double v) {
        double grain = n.at(u * 32, v * 32, 32) * 0.5 + 0.5;
        Rgb c = scale({0.78, 0.78, 0.76}, 0.85 + 0.2 * grain);
        // v runs from the top of the barrier (0) to its foot (1): a red and white band on top.
        if (v > 0.12 && v < 0.3) c = (u < 0.5) ? Rgb{0.85, 0.15, 0.12} : Rgb{0.95, 0.95, 0.95};
        if (v > 0.85) c = scale(c, 0.75);
        return c;
    });
}

Picture waterPicture(const Palette& pal) {
    ValueNoise n(91);
    return paint("water.bmp", 128, 128, [&](double u, double v) {
        double waves = n.fbm(u * 8, v * 16, 3, 8) * 0.5 + 0.5;
        Rgb c = scale(pal.water, 0.8 + 0.35 * waves);
        if (waves > 0.72) c = mix(c, {0.85, 0.92, 0.95}, (waves - 0.72) * 2);
        return c;
    });
}

// ---- Trees, drawn with Cairo on a transparent 128 x 256 canvas ----

constexpr int TreeW = 128, TreeH = 256;

void setColour(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void blob(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * 3.14159265);
    setColour(cr, c);
    cairo_fill(cr);
}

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
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < blobs; ++i) {
            double a = rng.range(0, 2 * 3.14159265), d = std::sqrt(rng.unit());
            double x = cx + std::cos(a) * d * rx * 0.8, y = cy + std::sin(a) * d * ry * 0.8;
            double lit = std::clamp(0.5 - (x - cx) / rx * 0.3 - (y - cy) / ry * 0.4 + layer * 0.15, 0.0, 1.0);
            blob(cr, x, y, rx * (0.32 - layer * 0.07), mix(dark, light, lit));
        }
    }
}

// Tiers of a conifer from the top down; `snow` whitens the upper edge of every tier.
void conifer(cairo_t* cr, double width, double top, Rgb dark, Rgb light, bool snow) {
    const int tiers = 6;
    for (int i = 0; i < tiers; ++i) {
        double y0 = top + (TreeH - 30 - top) * i / tiers * 0.92;
        double y1 = y0 + (TreeH - 30 - top) / tiers * 1.6;
        double half = width / 2 * (0.3 + 0.7 * (i + 1.0) / tiers);
        cairo_move_to(cr, TreeW / 2.0, y0);
        cairo_line_to(cr, TreeW / 2.0 + half, y1);
        cairo_line_to(cr, TreeW / 2.0 - half, y1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(TreeW / 2.0 - half, 0, TreeW / 2.0 + half, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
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
        double x = rng.range(10, 118), y = rng.range(70, 112) - 0.002 * (x - 64) * (x - 64) * -8;
        double lit = std::clamp(0.9 - (y - 60) / 60 - (x - 20) / 300, 0.0, 1.0);
        blob(cr, x, std::min(y, 118.0), rng.range(9, 15), mix({0.12, 0.3, 0.12}, {0.35, 0.55, 0.25}, lit));
    }
}

void cypress(cairo_t* cr, Random& rng) {
    for (int k = 0; k < 120; ++k) {
        double v = rng.unit();
        double y = 20 + v * 225;
        double half = 22 * std::sin(3.14159265 * std::min(1.0, v * 1.15 + 0.05));
        double x = 64 + rng.range(-half, half);
        double lit = std::clamp(0.7 - (x - 64) / 40, 0.0, 1.0);
        blob(cr, x, y, rng.range(6, 10), mix({0.08, 0.22, 0.1}, {0.25, 0.42, 0.2}, lit));
    }
}

Picture treePicture(int index, const std::function<void(cairo_t*)>& draw, bool mask) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, TreeW, TreeH);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Picture p{"tree" + std::to_string(index) + (mask ? "m" : "") + ".bmp", TreeW, TreeH,
              std::vector<uint8_t>(TreeW * TreeH * 3)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < TreeH; ++y)
        for (int x = 0; x < TreeW; ++x) {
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
                    crown(cr, rng, 64, 200, 58, 52, {0.15, 0.35, 0.1}, {0.45, 0.62, 0.2}, 22);
                }
                break;
            case Theme::DesertCanyon:
                if (species == 0) cactus(cr);
                else if (species == 1) joshua(cr, rng);
                else dryBush(cr, rng);
                break;
            case Theme::AlpinePines:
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
    const uint64_t seed = static_cast<uint64_t>(theme) * 100 + 7;
    bool flowers = theme == Theme::GreenHills;
    std::vector<Picture> pictures;
    pictures.push_back(groundPicture("ground.bmp", pal.ground, pal.groundDark, seed, false));
    pictures.push_back(groundPicture("ground2.bmp", pal.ground2, pal.ground2Dark, seed + 1, flowers));
    pictures.push_back(rockPicture(pal, seed + 2));
    pictures.push_back(roadPicture(pal, seed + 3));
    pictures.push_back(kerbPicture());
    pictures.push_back(finishPicture());
    pictures.push_back(vergePicture(pal, seed + 4));
    pictures.push_back(barrierPicture());
    pictures.push_back(waterPicture(pal));
    for (int species = 0; species < 3; ++species) {
        pictures.push_back(treePicture(species, treeDrawing(theme, species), false));
        pictures.push_back(treePicture(species, treeDrawing(theme, species), true));
    }
    return pictures;
}

}  // namespace trackgen
