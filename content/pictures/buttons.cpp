// Menu buttons: 192 x 48 quads drawn opaque, each in a normal and a highlighted picture.
// Every button has the same shape; the corners outside it are the panel colour the buttons
// stand on.
#include <cmath>

#include "pictures.h"

namespace pictures {

namespace {

// The mark drawn beside a label, if any.
enum class Icon { None, Back, Previous, Next, Go };

// normal and highlighted are the texture slots for the two states.
struct ButtonDesign {
    int normal, highlighted;
    const char* label;
    Icon icon;
};

// 21 designs, each filling two slots: 42 pictures in all.
constexpr ButtonDesign Buttons[] = {
    {names::SingleRaceButton, names::SingleRaceButtonLit, "SINGLE RACE", Icon::None},
    {names::ChampionshipButton, names::ChampionshipButtonLit, "CHAMPIONSHIP", Icon::None},
    {names::TimeTrialButton, names::TimeTrialButtonLit, "TIME TRIAL", Icon::None},
    {names::OptionsButton, names::OptionsButtonLit, "OPTIONS", Icon::None},
    {names::QuitButton, names::QuitButtonLit, "QUIT", Icon::None},
    {names::BackButton, names::BackButtonLit, "BACK", Icon::Back},
    {names::NextButton, names::NextButtonLit, "CONTINUE", Icon::Go},
    {names::PreviousButton, names::PreviousButtonLit, "PREVIOUS", Icon::Previous},
    {names::NextItemButton, names::NextItemButtonLit, "NEXT", Icon::Next},
    {names::ResumeButton, names::ResumeButtonLit, "RESUME", Icon::None},
    {names::RestartButton, names::RestartButtonLit, "RESTART", Icon::None},
    {names::PauseMainMenuButton, names::PauseMainMenuButtonLit, "MAIN MENU", Icon::None},
    {names::ApplyButton, names::ApplyButtonLit, "APPLY", Icon::None},
    {names::ControlsButton, names::ControlsButtonLit, "CONTROLS", Icon::Next},
    {names::DefaultsButton, names::DefaultsButtonLit, "DEFAULTS", Icon::None},
    {names::CreditsButton, names::CreditsButtonLit, "CREDITS", Icon::None},
    {names::NetworkRaceButton, names::NetworkRaceButtonLit, "NETWORK RACE", Icon::None},
    {names::HostButton, names::HostButtonLit, "HOST", Icon::None},
    {names::JoinButton, names::JoinButtonLit, "JOIN", Icon::Go},
    {names::ReadyButton, names::ReadyButtonLit, "READY", Icon::None},
    {names::StartRaceButton, names::StartRaceButtonLit, "START RACE", Icon::Go},
};

// Design units; the canvas is 256 x 64 pixels for this 192 x 48 design.
constexpr double W = 192, H = 48, Radius = 7;

// A small arrow head pointing left (dir -1) or right (dir 1) with its tip at (x, y).
void arrowHead(cairo_t* cr, double x, double y, int dir, double size) {
    // Appends a triangle with its base size units behind the tip and 0.8 size above and below it.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - dir * size, y - size * 0.8);
    cairo_line_to(cr, x - dir * size, y + size * 0.8);
    cairo_close_path(cr);
}

Picture button(const ButtonDesign& design, bool lit) {
    Canvas canvas(256, 64, W, H);
    cairo_t* cr = canvas.cr();
    setSource(cr, palette::Panel);
    // Painting the panel colour first makes the corners outside the rounded body match the strip
    // behind.
    cairo_paint(cr);

    // Body: a metallic night-blue gradient with a sheen on the upper half.
    roundedRect(cr, 1, 1, W - 2, H - 2, Radius);
    // The hard step between stops 0.48 and 0.52 gives the upper-half sheen.
    if (lit)
        setLinearSource(cr, 0, 0, 0, H, {{0, {0.30, 0.33, 0.44}}, {0.48, {0.17, 0.21, 0.34}},
                                         {0.52, {0.11, 0.15, 0.27}}, {1, {0.20, 0.18, 0.20}}});
    else
        setLinearSource(cr, 0, 0, 0, H, {{0, {0.27, 0.34, 0.50}}, {0.48, {0.13, 0.19, 0.34}},
                                         {0.52, {0.08, 0.13, 0.26}}, {1, {0.10, 0.16, 0.30}}});
    cairo_fill_preserve(cr);

    if (lit) {
        // Orange glow inside the edge.
        for (int i = 0; i < 6; ++i) {
            roundedRect(cr, 2 + i, 2 + i, W - 4 - 2 * i, H - 4 - 2 * i, Radius - std::min(i, 5));
            setSource(cr, palette::Orange, 0.16 - i * 0.025);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        roundedRect(cr, 1, 1, W - 2, H - 2, Radius);
        setSource(cr, palette::Orange);
        cairo_set_line_width(cr, 2.5);
    } else {
        setSource(cr, mix(palette::Steel, palette::White, 0.15));
        cairo_set_line_width(cr, 2);
    }
    cairo_new_path(cr);
    roundedRect(cr, 1, 1, W - 2, H - 2, Radius);
    cairo_stroke(cr);

    const Rgb ink = lit ? palette::Orange : palette::White;
    setFont(cr, Face::Bold, 19);
    // Buttons with an icon give it 18 units: the label moves 9 right for a left-pointing icon and
    // 9 left otherwise.
    const double iconRoom = design.icon == Icon::None ? 0 : 18;
    double labelX = W / 2 + (design.icon == Icon::Back || design.icon == Icon::Previous ? iconRoom / 2 : -iconRoom / 2);
    // A soft drop shadow under the label.
    cairo_new_path(cr);
    // The last argument is the width limit, 164 without an icon and 146 with one; the shadow sits
    // 1 unit right of and 1.5 below the label, and the returned width places the icon.
    double width = textPath(cr, design.label, labelX + 1, 32.5, Align::Centre, W - 28 - iconRoom);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);
    outlinedText(cr, design.label, labelX, 31, Align::Centre, ink, 0.9, W - 28 - iconRoom);

    cairo_new_path(cr);
    // mid is the icons' vertical centre.
    const double left = labelX - width / 2, right = labelX + width / 2, mid = 24.5;
    switch (design.icon) {
        case Icon::None: break;
        case Icon::Back:
        // The tip sits 16 units left of the label and points left.
        case Icon::Previous: arrowHead(cr, left - 16, mid, -1, 8); break;
        case Icon::Next: arrowHead(cr, right + 16, mid, 1, 8); break;
        case Icon::Go:
            // Go draws two heads 8 units apart.
            arrowHead(cr, right + 12, mid, 1, 7);
            arrowHead(cr, right + 20, mid, 1, 7);
            break;
    }
    // The icon gets a black outline, then the ink fill; with no icon the path is empty and nothing
    // is drawn.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.8);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke_preserve(cr);
    setSource(cr, ink);
    cairo_fill(cr);
    return canvas.picture();
}

}  // namespace

void bakeButtons(Slots& out) {
    for (const ButtonDesign& b : Buttons) {
        // Each design gives its normal and its highlighted picture.
        out[b.normal] = button(b, false);
        out[b.highlighted] = button(b, true);
    }
}

}  // namespace pictures
