// The font sheet and its mask: 16 x 16 cells of 32 x 32 pixels.
//
// The game draws a cell as a 16 or 20 unit square and steps 10 or 14 units per character, so a
// glyph's ink must fit in the left 20 pixels of its cell (10/16 of it) to keep a gap to the
// next character: every glyph is centred 11 pixels from its cell's left edge and narrowed when
// wider than 17 pixels. Set 0 (numbers) is white, set 1 (labels) signal orange; both carry a
// dark outline that only the mask draws, so text reads on any background.
#include <cmath>

#include "pictures.h"

namespace pictures {

namespace {

constexpr int Cell = 32;
constexpr double InkCentre = 11.0, MaxInk = 17.0, Baseline = 24.5, EmSize = 25.0, Outline = 1.6;

// The text shown in the cell of character c of glyph set `set` (empty: blank cell). In set 0
// '*' and '#' are the clock separators between minutes, seconds and hundredths.
std::string glyphText(int c, int set) {
    if (c <= 32 || c >= 127) return "";
    if (set == 0 && c == '*') return ":";
    if (set == 0 && c == '#') return ".";
    return std::string(1, static_cast<char>(c));
}

}  // namespace

void bakeFont(Slots& out) {
    Canvas sheet(Cell * FontCells, Cell * FontCells, true);
    cairo_t* cr = sheet.cr();
    setFont(cr, Face::Bold, EmSize);
    for (int set = 0; set < 2; ++set)
        for (int c = 33; c < 127; ++c) {
            const std::string text = glyphText(c, set);
            if (text.empty()) continue;
            const int cell = fontCell(c, set);
            const double x0 = (cell % FontCells) * Cell, y0 = (cell / FontCells) * Cell;
            cairo_text_extents_t ext;
            cairo_text_extents(cr, text.c_str(), &ext);
            const double squeeze = ext.width > MaxInk ? MaxInk / ext.width : 1.0;

            // Each glyph stays inside its own cell.
            cairo_save(cr);
            cairo_rectangle(cr, x0, y0, Cell, Cell);
            cairo_clip(cr);
            cairo_save(cr);
            cairo_translate(cr, x0 + InkCentre - (ext.x_bearing + ext.width / 2) * squeeze, y0 + Baseline);
            cairo_scale(cr, squeeze, 1);
            cairo_move_to(cr, 0, 0);
            cairo_text_path(cr, text.c_str());
            cairo_restore(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 2 * Outline);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke_preserve(cr);
            // A light top fading to a deeper bottom, in the set's colour.
            const Rgb top = set == 0 ? Rgb{1, 1, 1} : Rgb{1.0, 0.80, 0.36};
            const Rgb bottom = set == 0 ? Rgb{0.84, 0.87, 0.92} : Rgb{0.94, 0.52, 0.02};
            setLinearSource(cr, 0, y0 + Baseline - 19, 0, y0 + Baseline, {{0, top}, {1, bottom}});
            cairo_fill(cr);
            cairo_restore(cr);
        }
    MaskedPair pair = sheet.masked();
    out[names::FontSheet] = std::move(pair.picture);
    out[names::FontMask] = std::move(pair.mask);
}

}  // namespace pictures
