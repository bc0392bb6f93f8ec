/*
 * Draws the shared full-screen backdrops and title pieces with cairo in the 800 x 600 design
 * space, y growing downwards. The helpers at the top build paths (ridge silhouettes, pine shapes)
 * and leave the source and fill to the caller; only cloud fills by itself. The landscape paints
 * back to front: sky, sun, clouds, three ridges, the near ridge's rim, pines, then the road. The
 * near ridge, its rim and the pines all reuse one Noise and the same ridge parameters so the trees
 * stand on the crest that was filled. The title and text helpers lay out with the font the caller
 * has set.
 */
#include "backdrops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

// A hill silhouette from x = 0 to 800: height above `base` from noise, closed down to the
// bottom of the screen.
void ridgePath(cairo_t* cr, const Noise& n, double base, double amplitude, double scale, double offset) {
    // Drops any leftover path so only the silhouette is filled.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, ScreenH);
    // Sampling every 4 units gives 201 crest points from x = 0 to 800.
    for (int x = 0; x <= ScreenW; x += 4) {
        // The noise is halved and shifted, so -1 gives height 0 and 1 the full amplitude; e.g. fbm
        // 0.2 with amplitude 95 gives 0.6 * 95 = 57 units above the base.
        double h = (n.fbm(x / scale + offset, 0.5, 4) * 0.5 + 0.5) * amplitude;
        cairo_line_to(cr, x, base - h);
    }
    // Closing down to the bottom right makes the fill cover everything under the crest.
    cairo_line_to(cr, ScreenW, ScreenH);
    cairo_close_path(cr);
}

// Must keep the exact formula of ridgePath, or the rim and the trees come loose from the filled
// crest; y = base minus the height.
double ridgeHeight(const Noise& n, double x, double base, double amplitude, double scale, double offset) {
    return base - (n.fbm(x / scale + offset, 0.5, 4) * 0.5 + 0.5) * amplitude;
}

void cloud(cairo_t* cr, double x, double y, double w, double alpha) {
    // Each puff is (x, y, r) in units of the width w.
    const double puffs[][3] = {{0, 0, 0.26}, {0.22, -0.10, 0.22}, {0.45, -0.05, 0.25}, {0.7, 0.02, 0.2}, {0.34, 0.06, 0.3}};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The scale squashes y to 0.28 of x, so dividing y and r by 0.28 cancels it vertically: the
    // puff centre sits p[1] * w below y and each puff is w * r * 0.5 tall by w * r * 0.5 / 0.28
    // wide. E.g. w = 260 and the last puff gives a centre (88, 16) from (x, y) and radii 139
    // across and 39 up.
    cairo_scale(cr, w, w * 0.28);
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1] / 0.28, p[2] / 0.28 * 0.5, 0, 2 * M_PI);
    }
    // cairo keeps the built path in device space, so restoring the matrix keeps the puff shapes
    // while the gradient below is set in unscaled units, from 0.1 w above y to 0.08 w below.
    cairo_restore(cr);
    setLinearSource(cr, 0, y - w * 0.1, 0, y + w * 0.08,
                    {{0, {1.0, 0.95, 0.88}, alpha}, {1, {0.93, 0.66, 0.58}, alpha * 0.8}});
    cairo_fill(cr);
}

// Appends a triangle and a trunk without a new path or fill, so the caller gathers all trees into
// one path and fills them once; the trunk runs from 0.1 h above the ground to 0.02 h below, under
// the triangle's base at 0.05 h.
void pine(cairo_t* cr, double x, double ground, double h) {
    cairo_move_to(cr, x, ground - h);
    cairo_line_to(cr, x + h * 0.28, ground - h * 0.05);
    cairo_line_to(cr, x - h * 0.28, ground - h * 0.05);
    cairo_close_path(cr);
    cairo_rectangle(cr, x - h * 0.04, ground - h * 0.1, h * 0.08, h * 0.12);
}

}  // namespace

void landscape(cairo_t* cr) {
    // The sky gradient ends at the horizon; the sun sits above it at the right.
    const double horizon = 420;
    const double sunX = 650, sunY = 338;
    // Sky.
    cairo_rectangle(cr, 0, 0, ScreenW, ScreenH);
    setLinearSource(cr, 0, 0, 0, horizon,
                    {{0, {0.08, 0.14, 0.33}},
                     {0.45, {0.24, 0.42, 0.70}},
                     {0.78, {0.78, 0.66, 0.62}},
                     {1, {1.0, 0.78, 0.50}}});
    cairo_fill(cr);
    // Sun glow, rays and disc.
    cairo_rectangle(cr, 0, 0, ScreenW, ScreenH);
    // The glow covers the whole screen and fades to transparent 380 units from the sun.
    setRadialSource(
        cr, sunX, sunY, 20, sunX, sunY, 380,
        {{0, {1.0, 0.92, 0.7}, 0.9}, {0.35, {1.0, 0.68, 0.38}, 0.35}, {1, {1.0, 0.55, 0.3}, 0}});
    cairo_fill(cr);
    // 14 wedges 0.07 radians wide, stepping by pi / 13 from -pi to 0, fan over the upper half
    // (negative angles point up with y down); starting each 0.04 early roughly centres it on its
    // step. The 700 radius reaches past every screen edge.
    for (int k = 0; k < 14; ++k) {
        double a = -M_PI + k * (M_PI / 13.0) - 0.04;
        cairo_move_to(cr, sunX, sunY);
        cairo_arc(cr, sunX, sunY, 700, a, a + 0.07);
        cairo_close_path(cr);
    }
    // All rays are one path, filled once at a faint alpha.
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.06);
    cairo_fill(cr);
    cairo_arc(cr, sunX, sunY, 44, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1.0, 0.97, 0.86);
    cairo_fill(cr);

    // Drawn after the sun so they pass in front of it.
    cloud(cr, 60, 250, 260, 0.55);
    cloud(cr, 430, 205, 200, 0.45);
    cloud(cr, 620, 290, 230, 0.5);
    cloud(cr, 250, 318, 170, 0.4);

    // Far mountains, mid hills and the near ground, each with a sunlit crest.
    const Noise hills(0x7a11);
    // Crest ranges follow base minus amplitude: far 310..405, mid 375..430, near 420..470; each
    // gradient starts at its range's top.
    ridgePath(cr, hills, 405, 95, 110, 0);
    setLinearSource(cr, 0, 310, 0, 430, {{0, {0.47, 0.42, 0.60}}, {1, {0.72, 0.58, 0.62}}});
    cairo_fill(cr);
    ridgePath(cr, hills, 430, 55, 80, 40);
    setLinearSource(cr, 0, 375, 0, 470, {{0, {0.26, 0.28, 0.46}}, {1, {0.34, 0.32, 0.46}}});
    cairo_fill(cr);
    ridgePath(cr, hills, 470, 50, 140, 90);
    setLinearSource(cr, 0, 420, 0, ScreenH, {{0, {0.13, 0.19, 0.30}}, {1, {0.05, 0.08, 0.15}}});
    cairo_fill(cr);
    // The crest alone (not the sides and bottom of the filled shape) takes the sunlit rim.
    cairo_new_path(cr);
    for (int x = 0; x <= ScreenW; x += 4) cairo_line_to(cr, x, ridgeHeight(hills, x, 470, 50, 140, 90));
    // The rim is brightest nearest the sun and transparent from 520 units away.
    setRadialSource(cr, sunX, sunY, 10, sunX, sunY, 520,
                    {{0, {1.0, 0.7, 0.25}, 0.9}, {1, {1.0, 0.6, 0.2}, 0.0}});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // Pines along the near ridge.
    const Noise trees(0x9e3);
    for (int k = 0; k < 26; ++k) {
        // 26 trees 31 units apart from x = 12, shifted by 12 times the noise value; e.g. k = 10
        // lands near 322.
        double x = 12 + k * 31 + trees.at(k * 0.7, 1.3) * 12;
        if (x > 540 && x < 650) continue;  // leave the end of the road clear
        // Sinking the base 6 units below the crest keeps the trunks from floating.
        double ground = ridgeHeight(hills, x, 470, 50, 140, 90) + 6;
        // Heights run from 22 to 48 after the same halve-and-shift of the noise.
        double h = 22 + (trees.at(k * 1.9, 4.1) * 0.5 + 0.5) * 26;
        pine(cr, x, ground, h);
    }
    // Every tree appended above is filled here in one pass.
    cairo_set_source_rgb(cr, 0.06, 0.10, 0.17);
    cairo_fill(cr);

    // The road, sweeping from the bottom of the screen to the foot of the hills below the sun.
    auto bezier = [](const double (&p)[4][2], double t, double& x, double& y) {
        // Cubic Bezier weights in Bernstein form; at t = 0 only p[0] counts, at t = 1 only p[3].
        double a = (1 - t) * (1 - t) * (1 - t), b = 3 * t * (1 - t) * (1 - t), c = 3 * t * t * (1 - t), d = t * t * t;
        x = a * p[0][0] + b * p[1][0] + c * p[2][0] + d * p[3][0];
        y = a * p[0][1] + b * p[1][1] + c * p[2][1] + d * p[3][1];
    };
    // The edges start 740 units apart at the bottom and end 10 apart at y 452, which gives the
    // road its perspective.
    const double leftEdge[4][2] = {{20, 600}, {260, 530}, {540, 480}, {590, 452}};
    const double rightEdge[4][2] = {{760, 600}, {660, 540}, {610, 480}, {600, 452}};
    // 61 samples per edge, t from 0 to 1.
    const int steps = 60;
    std::vector<double> lx, ly, rx, ry;
    for (int i = 0; i <= steps; ++i) {
        double x, y;
        bezier(leftEdge, static_cast<double>(i) / steps, x, y);
        lx.push_back(x), ly.push_back(y);
        bezier(rightEdge, static_cast<double>(i) / steps, x, y);
        rx.push_back(x), ry.push_back(y);
    }
    cairo_new_path(cr);
    // Walking the left edge forwards and the right edge backwards keeps the outline from crossing
    // itself.
    for (int i = 0; i <= steps; ++i) cairo_line_to(cr, lx[i], ly[i]);
    for (int i = steps; i >= 0; --i) cairo_line_to(cr, rx[i], ry[i]);
    cairo_close_path(cr);
    setLinearSource(cr, 0, 452, 0, 600, {{0, {0.40, 0.34, 0.38}}, {1, {0.13, 0.13, 0.17}}});
    cairo_fill(cr);
    // Edge lines and the dashed centre line, thinner into the distance.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each segment is stroked alone so its width can shrink: 5.5 at i = 0 down to about 0.58 at i
    // = 59.
    for (int i = 0; i < steps; ++i) {
        const double width = 5.0 * (1 - static_cast<double>(i) / steps) + 0.5;
        for (int side = 0; side < 2; ++side) {
            const std::vector<double>& xs = side ? rx : lx;
            const std::vector<double>& ys = side ? ry : ly;
            cairo_move_to(cr, xs[i], ys[i]);
            cairo_line_to(cr, xs[i + 1], ys[i + 1]);
            cairo_set_line_width(cr, width);
            cairo_set_source_rgba(cr, 0.95, 0.93, 0.9, 0.9);
            cairo_stroke(cr);
        }
        // Three segments on, three off make the dashes.
        if (i % 6 < 3) {
            // The centre line joins the midpoints of the two edges at the same t.
            cairo_move_to(cr, (lx[i] + rx[i]) / 2, (ly[i] + ry[i]) / 2);
            cairo_line_to(cr, (lx[i + 1] + rx[i + 1]) / 2, (ly[i + 1] + ry[i + 1]) / 2);
            cairo_set_line_width(cr, width * 0.9);
            setSource(cr, palette::Orange, 0.85);
            cairo_stroke(cr);
        }
    }
    // Puts back cairo's default butt cap so later strokes on this context are not rounded.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void gameTitle(cairo_t* cr, double x, double y, double size) {
    // The caller's x is the title's centre and y its baseline.
    setFont(cr, Face::BoldOblique, size);
    cairo_new_path(cr);
    // This path only measures the title's width for the streaks; the new path right after discards
    // it.
    double width = textPath(cr, "BRUMVALE", x, y, Align::Centre);
    cairo_new_path(cr);
    // Speed streaks trailing from the left of the title.
    for (int k = 0; k < 4; ++k) {
        // Four streaks stack downwards and shorten: k = 0 sits 0.62 size above the baseline and is
        // 1.6 size long, k = 3 sits 0.14 above and is 0.7 long. Each ends 0.15 size left of the
        // title's left edge.
        double sy = y - size * (0.62 - k * 0.16), len = size * (1.6 - k * 0.3);
        double sx = x - width / 2 - size * 0.15;
        cairo_rectangle(cr, sx - len, sy, len, size * 0.06);
        // The gradient runs from transparent at the streak's far end to nearly opaque at the
        // title.
        setLinearSource(cr, sx - len, 0, sx, 0,
                        {{0, palette::Orange, 0}, {1, palette::Orange, 0.9}});
        cairo_fill(cr);
    }
    // Orange shadow, dark outline, light face.
    outlinedText(cr, "BRUMVALE", x + size * 0.05, y + size * 0.05, Align::Centre, palette::Orange, size * 0.05,
                 0, {0.35, 0.16, 0.02});
    // The shadow is drawn 0.05 size down and right; this rebuilds the glyph path at the true
    // position for the outline and face.
    cairo_new_path(cr);
    textPath(cr, "BRUMVALE", x, y, Align::Centre);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.07);
    setSource(cr, palette::NightBlue);
    // Preserving the path lets the fill reuse it; the fill covers the inner half of the 0.07 size
    // stroke, leaving about 0.035 size of outline outside the letters.
    cairo_stroke_preserve(cr);
    // The jump between stops 0.55 and 0.56 draws a hard shine line across the letters.
    setLinearSource(cr, 0, y - size * 0.75, 0, y,
                    {{0, {1, 1, 1}},
                     {0.55, {0.92, 0.94, 0.98}},
                     {0.56, {0.78, 0.83, 0.92}},
                     {1, {0.96, 0.97, 1}}});
    cairo_fill(cr);
}

void studio(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, ScreenW, ScreenH);
    setLinearSource(cr, 0, 0, 0, ScreenH,
                    {{0, {0.04, 0.07, 0.15}}, {0.6, palette::NightBlue}, {1, {0.05, 0.08, 0.16}}});
    cairo_fill(cr);
    // Broad diagonal light bands and fine speed lines.
    const double bands[][3] = {{420, 160, 0.05}, {640, 70, 0.04}, {120, 40, 0.03}};
    for (const auto& b : bands) {
        cairo_move_to(cr, b[0], 0);
        cairo_line_to(cr, b[0] + b[1], 0);
        cairo_line_to(cr, b[0] + b[1] - 360, ScreenH);
        cairo_line_to(cr, b[0] - 360, ScreenH);
        cairo_close_path(cr);
        // The alpha is doubled, so 0.05 becomes 0.1.
        setSource(cr, palette::Steel, b[2] * 2);
        cairo_fill(cr);
    }
    const Noise lines(0x51);
    for (int k = 0; k < 40; ++k) {
        double y = 20 + k * 14.5, x = 400 + lines.at(k * 1.7, 0.3) * 380, len = 60 + (lines.at(k * 2.3, 5.1) * 0.5 + 0.5) * 160;
        cairo_rectangle(cr, x, y, len, 1.2);
        setSource(cr, palette::Steel, 0.18);
        cairo_fill(cr);
    }
}

void screenTitle(cairo_t* cr, const std::string& text) {
    setFont(cr, Face::BoldOblique, 34);
    cairo_new_path(cr);
    // Measures the title's width for the underline; the new path after it discards the glyphs.
    double width = textPath(cr, text, 30, 54, Align::Left);
    cairo_new_path(cr);
    outlinedText(cr, text, 30, 54, Align::Left, palette::White, 2.2, 0, palette::NightBlue);
    // The orange underline is a slanted strip from y 64 to 70 reaching 8 units past the text at
    // its top.
    cairo_move_to(cr, 24, 64);
    cairo_line_to(cr, 30 + width + 8, 64);
    cairo_line_to(cr, 30 + width, 70);
    cairo_line_to(cr, 18, 70);
    cairo_close_path(cr);
    setSource(cr, palette::Orange);
    cairo_fill(cr);
    // Starts 16 units after the text and is 800 - 46 - width long, so its right end lands at 30 +
    // 16 + 800 - 46 = 800, the screen's right edge.
    cairo_rectangle(cr, 30 + width + 16, 66, ScreenW - 46 - width, 2);
    setSource(cr, palette::Steel);
    cairo_fill(cr);
}

void buttonStrip(cairo_t* cr) {
    // The strip fills y 528 to 600, with a steel edge along its top and an orange bar in its last
    // 4 units.
    cairo_rectangle(cr, 0, 528, ScreenW, ScreenH - 528);
    setSource(cr, palette::Panel);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 528, ScreenW, 2);
    setSource(cr, palette::Steel);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 596, ScreenW, 4);
    setSource(cr, palette::Orange, 0.8);
    cairo_fill(cr);
}

void spacedText(cairo_t* cr, const std::string& text, double x, double y, double spacing, Rgb fill) {
    double total = 0;
    std::vector<double> advances;
    // Widths come from the font currently set on the context, so the caller sets it before
    // calling.
    for (char ch : text) {
        cairo_text_extents_t ext;
        const char s[2] = {ch, 0};
        cairo_text_extents(cr, s, &ext);
        advances.push_back(ext.x_advance);
        total += ext.x_advance;
    }
    // Adds the gaps between letters; e.g. three letters 20 wide with spacing 5 total 70 and start
    // at x - 35.
    total += spacing * (text.size() - 1);
    double pos = x - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        outlinedText(cr, std::string(1, text[i]), pos, y, Align::Left, fill, 1.5, 0, palette::NightBlue);
        // Each letter is drawn left-aligned at its own position, then the pen moves by its advance
        // plus the spacing.
        pos += advances[i] + spacing;
    }
}

}  // namespace pictures
