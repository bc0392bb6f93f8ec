// The game's desktop icon: a road running to a low sun on a night-blue tile with a steel
// edge, drawn on a 256 x 256 design and written as PNG with transparency.
#include <cairo.h>

#include <filesystem>

#include "pictures.h"

namespace pictures {

namespace {

constexpr double Design = 256;
constexpr double Horizon = 150;  // design units from the top

void drawIcon(cairo_t* cr) {
    // The tile: a late-afternoon sky over green hills.
    roundedRect(cr, 12, 12, Design - 24, Design - 24, 44);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 12, 0, Horizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::NightBlue.r, palette::NightBlue.g, palette::NightBlue.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.33, 0.27, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.55, 0.30);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The sun, half set behind the horizon.
    cairo_arc(cr, Design / 2, Horizon, 52, 0, 2 * 3.14159265358979);
    setSource(cr, palette::Orange);
    cairo_fill(cr);

    cairo_rectangle(cr, 0, Horizon, Design, Design - Horizon);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, Horizon, 0, Design);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.22, 0.42, 0.16);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.36, 0.60, 0.18);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);

    // The road toward the sun: asphalt, white edges, an orange dashed centre line.
    const double nearHalf = 92, farHalf = 6, bottom = Design;
    cairo_move_to(cr, Design / 2 - nearHalf, bottom);
    cairo_line_to(cr, Design / 2 - farHalf, Horizon);
    cairo_line_to(cr, Design / 2 + farHalf, Horizon);
    cairo_line_to(cr, Design / 2 + nearHalf, bottom);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.17, 0.18, 0.21);
    cairo_fill(cr);
    setSource(cr, palette::White);
    cairo_set_line_width(cr, 7);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, Design / 2 + side * (nearHalf - 10), bottom);
        cairo_line_to(cr, Design / 2 + side * (farHalf - 1), Horizon);
    }
    cairo_stroke(cr);
    // Dashes shrink toward the horizon: each spans a share of the way from the bottom.
    setSource(cr, palette::Orange);
    const double dashes[][2] = {{0.0, 0.18}, {0.32, 0.45}, {0.56, 0.64}, {0.73, 0.78}};
    for (const auto& d : dashes) {
        const double y0 = bottom - d[0] * (bottom - Horizon), y1 = bottom - d[1] * (bottom - Horizon);
        const double w0 = 9 * (1 - d[0]) + 1, w1 = 9 * (1 - d[1]) + 1;
        cairo_move_to(cr, Design / 2 - w0 / 2, y0);
        cairo_line_to(cr, Design / 2 - w1 / 2, y1);
        cairo_line_to(cr, Design / 2 + w1 / 2, y1);
        cairo_line_to(cr, Design / 2 + w0 / 2, y0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);

    // The steel edge.
    roundedRect(cr, 12, 12, Design - 24, Design - 24, 44);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

}  // namespace

bool writeIcons(const std::string& folder, const std::string& name, const std::vector<int>& sizes) {
    for (int size : sizes) {
        const std::string dir =
            folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, size / Design, size / Design);
        drawIcon(cr);
        cairo_destroy(cr);
        const bool written =
            cairo_surface_write_to_png(surface, (dir + "/" + name + ".png").c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!written) return false;
    }
    return true;
}

}  // namespace pictures
