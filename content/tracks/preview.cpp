// The track-select picture: the track's real ground and road seen from above, hill-shaded.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "common/content_names.h"
#include "ground.h"
#include "paint.h"

namespace trackgen {

namespace {

// The mean colour of one of the theme's pictures.
Rgb average(const std::vector<Picture>& pictures, const std::string& file) {
    // Sums the bytes of the picture named `file` and divides by 255 times the pixel count, giving
    // a mean per channel in [0, 1]. With no picture of that name, the result is black.
    Rgb c{0, 0, 0};
    for (const Picture& p : pictures) {
        if (p.file != file) continue;
        size_t n = p.rgb.size() / 3;
        for (size_t i = 0; i < n; ++i) c.r += p.rgb[3 * i], c.g += p.rgb[3 * i + 1], c.b += p.rgb[3 * i + 2];
        c = scale(c, 1.0 / (255.0 * n));
    }
    return c;
}

}  // namespace

Picture trackPreview(const BakedTrack& track, const std::vector<Picture>& themePictures) {
    const int w = 564, h = 380;
    // Frame the road with a margin, keeping the picture's aspect; x right, z down.
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const RoadSample& r : track.road) {
        minX = std::min(minX, r.p.x), maxX = std::max(maxX, r.p.x);
        minZ = std::min(minZ, r.p.z), maxZ = std::max(maxZ, r.p.z);
    }
    double cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
    // Pixels per world unit, fitting the road inside margins of 60 px across and 70 px down on
    // whichever axis is tighter. A road 1000 by 400 units gives min(504 / 1000, 310 / 400) =
    // 0.504.
    double scale = std::min((w - 60) / (maxX - minX), (h - 70) / (maxZ - minZ));
    // toWorld and toPicture are inverses. Both put the road's centre 10 px above the picture's
    // middle, leaving room at the bottom for the name plate.
    auto toWorld = [&](double px, double py) { return V2{cx + (px - w / 2.0) / scale, cz + (py - h / 2.0 + 10) / scale}; };
    auto toPicture = [&](V2 p) { return V2{(p.x - cx) * scale + w / 2.0, (p.z - cz) * scale + h / 2.0 - 10}; };

    const Theme theme = track.layout.theme;
    const std::array<Rgb, GroundLayers> layers = {layerColour(theme, 0), layerColour(theme, 1), layerColour(theme, 2)};
    const Rgb water = average(themePictures, names::WaterPictureFile);
    const Terrain& t = track.terrain;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double lx = -0.5, ly = 0.75, lz = -0.45;  // light from the upper left of the picture
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Cairo needs a flush before its pixel memory is written directly, and mark_dirty afterwards,
    // so its own drawing sees those writes.
    cairo_surface_flush(surface);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            V2 p = toWorld(px + 0.5, py + 0.5);
            // Slopes come from central differences over 1.5 pixels' worth of world distance, so
            // the shading follows detail at the picture's own scale.
            double e = 1.5 / scale;
            double y = track.terrain.heightAt(p.x, p.z);
            double dx = (track.terrain.heightAt(p.x + e, p.z) - track.terrain.heightAt(p.x - e, p.z)) / (2 * e);
            double dz = (track.terrain.heightAt(p.x, p.z + e) - track.terrain.heightAt(p.x, p.z - e)) / (2 * e);
            double nl = std::sqrt(dx * dx + 1 + dz * dz);
            // The cosine between the surface normal (−dx, 1, −dz) and the light. Flat ground gives
            // 0.75 / 1.0075 ≈ 0.74, so a light factor of about 1.01.
            double shade = std::clamp((-dx * lx + ly - dz * lz) / (nl * ll), 0.0, 1.0);
            // The layers of the cell's corners, blended across it as the cell's picture does.
            double fx = (p.x - t.xs.front()) / Cell, fz = (p.z - t.zs.front()) / Cell;
            // Clamping to size − 2 keeps ix + 1 and iz + 1 inside the layer grid. Points beyond
            // the terrain take the colour of its edge cells.
            size_t ix = static_cast<size_t>(std::clamp(fx, 0.0, double(t.xs.size() - 2)));
            size_t iz = static_cast<size_t>(std::clamp(fz, 0.0, double(t.zs.size() - 2)));
            double u = std::clamp(fx - ix, 0.0, 1.0), v = std::clamp(fz - iz, 0.0, 1.0);
            const int corners[4] = {t.layerAt(ix, iz), t.layerAt(ix + 1, iz), t.layerAt(ix, iz + 1), t.layerAt(ix + 1, iz + 1)};
            Rgb c = distantGroundColour(theme, layers, corners, u, v);
            double light = 0.45 + 0.75 * shade;
            // Under water the ground colour is replaced and depth darkens it. light is 1.0 at the
            // water level, 0.95 ten units down, and 0.9 from twenty units down.
            if (y < track.waterLevel) c = water, light = 0.9 + 0.1 * std::clamp((y - track.waterLevel) / 20 + 1, 0.0, 1.0);
            // RGB24 pixels are native-endian words 0x00RRGGBB. The channels are truncated, not
            // rounded.
            uint32_t rgb = static_cast<uint32_t>(std::clamp(c.r * light, 0.0, 1.0) * 255) << 16 |
                           static_cast<uint32_t>(std::clamp(c.g * light, 0.0, 1.0) * 255) << 8 |
                           static_cast<uint32_t>(std::clamp(c.b * light, 0.0, 1.0) * 255);
            *reinterpret_cast<uint32_t*>(data + py * stride + px * 4) = rgb;
        }
    cairo_surface_mark_dirty(surface);

    cairo_t* cr = cairo_create(surface);
    // Trees as small lit crowns with a shadow.
    for (const Tree& t : track.trees) {
        V2 q = toPicture({t.x, t.z});
        double r = std::max(1.5, t.height * 0.3 * scale);
        // The shadow disc is offset down and right, away from the upper-left light, and filled
        // first so the crown covers most of it. Every crown is at least 1.5 px in radius.
        cairo_arc(cr, q.x + r * 0.5, q.z + r * 0.4, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, q.x, q.z, r, 0, 2 * M_PI);
        Rgb leaf = theme == Theme::AutumnForest ? Rgb{0.85, 0.4, 0.1}
                   : theme == Theme::DesertCanyon ? Rgb{0.35, 0.5, 0.25}
                                                  : Rgb{0.15, 0.35, 0.14};
        cairo_set_source_rgb(cr, leaf.r, leaf.g, leaf.b);
        cairo_fill(cr);
    }
    // The road: a dark band with white edges, round joins.
    auto roadPath = [&] {
        // Builds a closed path through every road sample. Each stroke consumes the path, so it is
        // rebuilt before each of the three strokes.
        cairo_new_path(cr);
        for (const RoadSample& r : track.road) {
            V2 q = toPicture(r.p);
            cairo_line_to(cr, q.x, q.z);
        }
        cairo_close_path(cr);
    };
    double width = 2 * track.layout.halfWidth * scale;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    roadPath();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // Strokes go widest first: the shadow shows 1.5 px beyond each white edge, and the white 1 px
    // beyond the asphalt.
    cairo_set_line_width(cr, width + 5);
    cairo_stroke(cr);
    roadPath();
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke(cr);
    roadPath();
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.27);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Start line: a chequered bar across the road at the grid.
    V2 a = toPicture({0, GridZ - track.layout.halfWidth}), b = toPicture({0, GridZ + track.layout.halfWidth});
    for (int k = 0; k < 6; ++k) {
        double y0 = a.z + (b.z - a.z) * k / 6, y1 = a.z + (b.z - a.z) * (k + 1) / 6;
        for (int col = 0; col < 2; ++col) {
            // Six rows of two 3 px squares, one each side of the line at x = 0, coloured by parity
            // so neighbours alternate. The bool passes as 1 or 0.
            cairo_rectangle(cr, a.x - 3 + col * 3, y0, 3, y1 - y0);
            bool white = (k + col) % 2 == 0;
            cairo_set_source_rgb(cr, white, white, white);
            cairo_fill(cr);
        }
    }
    // Crates.
    for (const auto& o : track.objects) {
        // Elements 1 and 3 of each object are used as its x and z.
        V2 q = toPicture({double(o[1]), double(o[3])});
        cairo_rectangle(cr, q.x - 2, q.z - 2, 4, 4);
        cairo_set_source_rgb(cr, 0.99, 0.64, 0.07);
        cairo_fill(cr);
    }
    // Name plate: night blue panel with a steel edge, the name in white.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_OBLIQUE, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    std::string title = track.layout.name;
    for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, title.c_str(), &ext);
    // The panel starts at x = 10 and the text at x = 24, and the panel is 28 wider than the text's
    // advance, leaving 14 px each side. It spans h − 44 to h − 10, with the baseline at h − 19.
    cairo_rectangle(cr, 10, h - 44, ext.x_advance + 28, 34);
    cairo_set_source_rgba(cr, 0.078, 0.129, 0.239, 0.85);
    // fill_preserve keeps the rectangle so the border stroke follows it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.29, 0.353, 0.47);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, h - 19);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_text(cr, title.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // The result has no file name. Each pixel's 0x00RRGGBB word is unpacked into three bytes.
    Picture p{"", w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            uint32_t v = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
            uint8_t* o = &p.rgb[static_cast<size_t>((py * w + px) * 3)];
            o[0] = static_cast<uint8_t>(v >> 16), o[1] = static_cast<uint8_t>(v >> 8), o[2] = static_cast<uint8_t>(v);
        }
    cairo_surface_destroy(surface);
    return p;
}

}  // namespace trackgen
