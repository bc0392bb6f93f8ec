// Race overlays: the fade layer, the results banner, the start picture and the count pictures
// 1, 2, 3.
#include <cmath>
#include <string>

#include "pictures.h"

namespace pictures {

namespace {

// The fade is drawn with blend (dst colour, 1 - alpha): the screen becomes dst x (picture +
// 1 - alpha), so only a black picture fades to black and leaves the scene untouched at alpha 0.
Picture fadeLayer() {
    Canvas canvas(64, 64);
    return canvas.picture();
}

// Bright glowing text on black: these pictures are added over the scene.
void glowingText(cairo_t* cr, const std::string& text, double x, double y, Rgb glow, Rgb top, Rgb bottom, double size) {
    setFont(cr, Face::BoldOblique, size);
    cairo_new_path(cr);
    textPath(cr, text, x, y, Align::Centre);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 6; i >= 1; --i) {
        cairo_set_line_width(cr, size * 0.03 * i);
        setSource(cr, glow, 0.07);
        cairo_stroke_preserve(cr);
    }
    cairo_set_line_width(cr, size * 0.03);
    setSource(cr, glow);
    cairo_stroke_preserve(cr);
    setLinearSource(cr, 0, y - size * 0.75, 0, y, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// A count picture, drawn as a 128 x 128 quad.
Picture count(int n) {
    Canvas canvas(256, 256, 128, 128);
    cairo_t* cr = canvas.cr();
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, 64, 64, 56, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3.0 * i);
        setSource(cr, palette::Orange, i == 1 ? 0.9 : 0.18);
        cairo_stroke(cr);
    }
    glowingText(cr, std::to_string(n), 62, 100, palette::Orange, {1.0, 0.97, 0.85}, {1.0, 0.72, 0.2}, 96);
    return canvas.picture();
}

// The start picture, drawn as a 256 x 128 quad.
Picture start() {
    Canvas canvas(512, 256, 256, 128);
    glowingText(canvas.cr(), "GO!", 126, 104, palette::Lime, {0.95, 1.0, 0.85}, {0.62, 0.92, 0.2}, 112);
    return canvas.picture();
}

// What a results banner says, and the well the game prints its figure in (banner units, y down
// from 67 to 100).
struct BannerText {
    const char* title;
    const char* label;   // right-aligned before the well
    const char* after;   // after it
    double wellX, wellWidth;
};

// The results banner: a 512 x 128 quad at screen (144, 236). The game prints the place with
// "%2i" in the large font at screen (415, 270): a one-digit place lands on banner x 287..297,
// y 78..90 (y down), centred on x 292, inside the well between "YOUR PLACE" and "OF 4".
constexpr BannerText PlaceBanner = {"RACE FINISHED", "YOUR PLACE", "OF 4", 276, 32};
// A time trial's: the best lap, printed "%i:%02i.%02i" in the large font at screen (348, 270),
// lands on banner x 204..308 in the well after "BEST LAP".
constexpr BannerText TimeTrialBanner = {"TIME TRIAL FINISHED", "BEST LAP", "", 198, 116};

Picture banner(const BannerText& text) {
    Canvas canvas(512, 128);
    cairo_t* cr = canvas.cr();
    setSource(cr, palette::Panel);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, 512, 128);
    setLinearSource(cr, 0, 0, 0, 128,
                    {{0, {0.16, 0.24, 0.42}}, {0.5, palette::NightBlue}, {1, {0.04, 0.07, 0.14}}});
    cairo_fill(cr);
    // Chequered ends.
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 4; ++col) {
                if ((row + col) % 2) continue;
                double x = side ? 512 - 64 + col * 16 : col * 16;
                cairo_rectangle(cr, x, row * 16, 16, 16);
                setSource(cr, palette::Mist, 0.85);
                cairo_fill(cr);
            }
    // Edges.
    cairo_rectangle(cr, 0, 0, 512, 4);
    cairo_rectangle(cr, 0, 124, 512, 4);
    setSource(cr, palette::Orange);
    cairo_fill(cr);
    cairo_rectangle(cr, 64, 4, 2, 120);
    cairo_rectangle(cr, 446, 4, 2, 120);
    setSource(cr, palette::Steel);
    cairo_fill(cr);

    setFont(cr, Face::BoldOblique, 38);
    outlinedText(cr, text.title, 256, 50, Align::Centre, palette::White, 2.2, 360, palette::NightBlue);
    setFont(cr, Face::Bold, 18);
    const double wellRight = text.wellX + text.wellWidth;
    outlinedText(cr, text.label, text.wellX - 10, 91, Align::Right, palette::Orange, 1.5, 0, palette::NightBlue);
    if (text.after[0] != '\0')
        outlinedText(cr, text.after, wellRight + 10, 91, Align::Left, palette::Orange, 1.5, 0, palette::NightBlue);
    // The well the figure is printed in.
    roundedRect(cr, text.wellX, 67, text.wellWidth, 33, 5);
    cairo_set_source_rgb(cr, 0.01, 0.02, 0.05);
    cairo_fill_preserve(cr);
    setSource(cr, palette::Orange);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas.picture();
}

// "NEW RECORD!" glowing in orange, drawn as a 256 x 64 quad added over the results.
Picture newRecord() {
    Canvas canvas(512, 128, 256, 64);
    // 30 units high, the glow included, it keeps inside the quad's 256 units.
    glowingText(canvas.cr(), "NEW RECORD!", 128, 44, palette::Orange, {1.0, 0.97, 0.85},
                {1.0, 0.72, 0.2}, 30);
    return canvas.picture();
}

}  // namespace

void bakeOverlays(Slots& out) {
    out[names::FadeLayer] = fadeLayer();
    out[names::ResultsBanner] = banner(PlaceBanner);
    out[names::TimeTrialBanner] = banner(TimeTrialBanner);
    out[names::NewRecordPicture] = newRecord();
    out[names::StartPicture] = start();
    out[names::CountOnePicture] = count(1);
    out[names::CountTwoPicture] = count(2);
    out[names::CountThreePicture] = count(3);
}

}  // namespace pictures
