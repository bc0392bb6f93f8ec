// Full-screen pictures: main menu and track selection (each over the one background mask), car
// selection (over its own mask), pause menu, options and the loading picture.
// Coordinates are the 800 x 600 menu space with y down; the buttons, printed values and 3D
// car preview the game draws over them are placed as the menus draw them.
#include <cmath>

#include "backdrops.h"
#include "pictures.h"

namespace pictures {

namespace {

// The stack of 192 x 48 buttons on the main and pause menus: left edge 300, tops from 252
// every 50 units.
constexpr double StackLeft = 300, StackTop = 252, StackStep = 50, ButtonW = 192, ButtonH = 48;

// A panel around a stack of `count` buttons.
void buttonPanel(cairo_t* cr, int count) {
    panel(cr, StackLeft - 24, StackTop - 20, ButtonW + 48, StackStep * (count - 1) + ButtonH + 40, 14);
}

Picture pauseMenu() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    landscape(cr);
    // Dimmed: the race is on hold.
    cairo_rectangle(cr, 0, 0, ScreenW, ScreenH);
    setSource(cr, scaled(palette::NightBlue, 0.6), 0.62);
    cairo_fill(cr);
    setFont(cr, Face::BoldOblique, 76);
    outlinedText(cr, "PAUSED", 400 + 4, 178 + 4, Align::Centre, palette::Orange, 3, 0, {0.35, 0.16, 0.02});
    outlinedText(cr, "PAUSED", 400, 178, Align::Centre, palette::White, 4, 0, palette::NightBlue);
    buttonPanel(cr, 3);
    return canvas.picture();
}

// The title and the line under it, where the loading picture and the main menu both have them:
// the one follows the other on screen, and the title stands still between them.
void titleBlock(cairo_t* cr) {
    gameTitle(cr, 400, 150, 104);
    setFont(cr, Face::Bold, 17);
    spacedText(cr, "ARCADE RACING", 400, 196, 7, palette::Mist);
}

Picture mainMenu() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    landscape(cr);
    titleBlock(cr);
    buttonPanel(cr, 6);
    // The credits button in the lower right corner.
    panel(cr, 576, 516, 216, 72, 12);
    return canvas.picture();
}

// The word LOADING on a panel where the main menu's buttons will stand.
Picture loading() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    landscape(cr);
    titleBlock(cr);
    panel(cr, 300, 324, 200, 48, 10);
    setFont(cr, Face::BoldOblique, 22);
    outlinedText(cr, "LOADING...", 400, 356, Align::Centre, palette::Orange, 1.5);
    return canvas.picture();
}

// Main menu and track selection share mask 13. Nothing lies beneath either background (the
// track picture is drawn after it), so the mask covers the whole screen.
Picture opaqueMask() {
    Canvas canvas(64, 64);
    return canvas.picture();
}

// Car selection. The 3D preview turns beneath this picture around menu point (524, 343); with
// the car's reach it covers about x 396..684, y 262..430, and the not-available sign covers
// x 350..734, y 116..500. The mask opens a showroom window over all of that. The four rating
// bars are drawn over the left panel: 20 units high with tops at y 180, 280, 380 and 480,
// from x 0 up to 315 for a rating of 1.0.
MaskedPair carSelect() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH, true);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "CHOOSE YOUR CAR");

    // Rating gauges: label above, a dark groove with tenths marks behind each bar.
    const char* labels[] = {"ACCELERATION", "TOP SPEED", "HANDLING", "SUSPENSION"};
    panel(cr, -14, 120, 344, 398, 14);
    for (int i = 0; i < 4; ++i) {
        const double top = 180 + 100 * i;
        setFont(cr, Face::Bold, 16);
        outlinedText(cr, labels[i], 14, top - 10, Align::Left, palette::Mist, 1.2);
        roundedRect(cr, -4, top - 3, 326, 26, 5);
        cairo_set_source_rgb(cr, 0.02, 0.03, 0.07);
        cairo_fill_preserve(cr);
        setSource(cr, palette::Steel);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int k = 1; k <= 10; ++k) {
            double x = 31.5 * k;
            cairo_rectangle(cr, x - 0.6, top + 24, 1.2, k % 5 == 0 ? 7 : 4);
            setSource(cr, k % 5 == 0 ? palette::Mist : palette::Steel);
            cairo_fill(cr);
        }
    }

    // The showroom window: cleared, framed in steel with orange corners.
    const double wx = 340, wy = 84, ww = 452, wh = 436, wr = 18;
    roundedRect(cr, wx, wy, ww, wh, wr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundedRect(cr, wx - 1, wy - 1, ww + 2, wh + 2, wr + 1);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    setSource(cr, palette::Orange);
    cairo_set_line_width(cr, 4);
    const double corners[4][2] = {{wx, wy}, {wx + ww, wy}, {wx + ww, wy + wh}, {wx, wy + wh}};
    for (int k = 0; k < 4; ++k) {
        double cx = corners[k][0], cy = corners[k][1];
        double sx = k == 1 || k == 2 ? -1 : 1, sy = k >= 2 ? -1 : 1;
        cairo_move_to(cr, cx - sx * 3, cy + sy * 44);
        cairo_line_to(cr, cx - sx * 3, cy - sy * 3);
        cairo_line_to(cr, cx + sx * 44, cy - sy * 3);
        cairo_stroke(cr);
    }
    buttonStrip(cr);

    // Light added inside the window: a soft spot behind the car and a turntable ring on the
    // floor under it.
    Canvas light(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* lc = light.cr();
    roundedRect(lc, wx, wy, ww, wh, wr);
    cairo_clip(lc);
    setRadialSource(lc, 524, 330, 10, 524, 330, 300,
                    {{0, {0.10, 0.14, 0.26}}, {1, {0.0, 0.0, 0.0}}});
    cairo_paint(lc);
    cairo_save(lc);
    cairo_translate(lc, 524, 376);
    cairo_scale(lc, 1, 0.4);
    cairo_arc(lc, 0, 0, 150, 0, 2 * M_PI);
    cairo_restore(lc);
    setRadialSource(lc, 524, 376, 0, 524, 376, 150,
                    {{0, {0.07, 0.09, 0.15}}, {1, {0.03, 0.04, 0.08}}});
    cairo_fill_preserve(lc);
    cairo_set_source_rgb(lc, 0.20, 0.15, 0.05);
    cairo_set_line_width(lc, 2.5);
    cairo_stroke(lc);
    return canvas.masked(&light);
}

// Track selection: the 564 x 380 track picture is drawn over x 117..681, y 110..490.
Picture trackSelect() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "CHOOSE YOUR TRACK");
    const double x = 117, y = 110, w = 564, h = 380;
    panel(cr, x - 14, y - 14, w + 28, h + 28, 12);
    cairo_rectangle(cr, x - 2, y - 2, w + 4, h + 4);
    setSource(cr, palette::Orange);
    cairo_fill(cr);
    // Chequered flags at the sides.
    for (int side = 0; side < 2; ++side) {
        const double left = side ? x + w + 30 : 18;
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 4; ++col) {
                double alpha = 0.35 * (1.0 - std::abs(row - 5.5) / 7.0);
                if ((row + col) % 2) continue;
                cairo_rectangle(cr, left + col * 16, 180 + row * 20, 16, 20);
                setSource(cr, palette::Mist, alpha);
                cairo_fill(cr);
            }
    }
    buttonStrip(cr);
    return canvas.picture();
}

// The chosen track's records, drawn as a 564 x 90 quad over the bottom of the track picture
// (screen x 117..681, y 110..200): two columns, BEST LAP and BEST RACE, each headed at its top
// left. The game prints in each column, from x 14 and 296 of the panel, the time in the large
// font (panel y 24..44, y down), the car (48..64) and the mode and date (68..84) in the small one.
Picture trackRecordsPanel() {
    constexpr double W = 564, H = 90;
    Canvas canvas(1024, 128, W, H);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    setLinearSource(cr, 0, 0, 0, H, {{0, {0.13, 0.19, 0.33}}, {0.35, palette::NightBlue}, {1, {0.05, 0.08, 0.16}}});
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, W - 2, H - 2);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, W / 2 - 1, 10, 2, H - 20);
    setSource(cr, palette::Steel);
    cairo_fill(cr);
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, "BEST LAP", 14, 18, Align::Left, palette::Orange, 1.2, 0, palette::NightBlue);
    outlinedText(cr, "BEST RACE", W / 2 + 14, 18, Align::Left, palette::Orange, 1.2, 0, palette::NightBlue);
    return canvas.picture();
}

// Options: labels beside the fields where the values are printed and clicked:
// resolution, colour depth, depth buffer at x 276..374; effects and music volume at
// x 547..645; rows y 111..134, 146..169, 181..204; mouse sensitivity at x 315..389,
// y 315..338. The Controls button stands at the right end of the strip.
struct Field {
    const char* label;
    double x0, x1, y0, y1;
};

void field(cairo_t* cr, const Field& f, double labelRight) {
    const double mid = (f.y0 + f.y1) / 2;
    setFont(cr, Face::Bold, 15);
    outlinedText(cr, f.label, labelRight, mid + 5.5, Align::Right, palette::Mist, 1.2);
    roundedRect(cr, f.x0, f.y0, f.x1 - f.x0 + 1, f.y1 - f.y0 + 1, 5);
    cairo_set_source_rgb(cr, 0.015, 0.025, 0.06);
    cairo_fill_preserve(cr);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A small orange arrow: the value changes on a click.
    cairo_move_to(cr, f.x1 - 3, mid);
    cairo_line_to(cr, f.x1 - 8, mid - 3.5);
    cairo_line_to(cr, f.x1 - 8, mid + 3.5);
    cairo_close_path(cr);
    setSource(cr, palette::Orange, 0.9);
    cairo_fill(cr);
}

void groupTitle(cairo_t* cr, const char* title, double x, double y) {
    setFont(cr, Face::BoldOblique, 15);
    outlinedText(cr, title, x, y, Align::Left, palette::Orange, 1.2);
}

// A box the game prints a value or a line of text in: dark, with a steel edge.
void valueWell(cairo_t* cr, double x0, double y0, double x1, double y1) {
    roundedRect(cr, x0, y0, x1 - x0 + 1, y1 - y0 + 1, 5);
    cairo_set_source_rgb(cr, 0.015, 0.025, 0.06);
    cairo_fill_preserve(cr);
    setSource(cr, palette::Steel);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void hint(cairo_t* cr, const char* text, double x, double y, Align align) {
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, text, x, y, align, mix(palette::Steel, palette::Mist, 0.6), 0.8);
}

Picture options() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "OPTIONS");

    panel(cr, 40, 82, 355, 173, 12);
    groupTitle(cr, "DISPLAY", 56, 101);
    field(cr, {"RESOLUTION", 276, 374, 111, 134}, 262);
    field(cr, {"COLOUR DEPTH", 276, 374, 146, 169}, 262);
    field(cr, {"DEPTH BUFFER", 276, 374, 181, 204}, 262);
    field(cr, {"DETAIL", 276, 374, 216, 239}, 262);

    panel(cr, 410, 82, 350, 103, 12);
    groupTitle(cr, "VOLUME", 426, 101);
    field(cr, {"EFFECTS", 547, 645, 111, 134}, 533);
    field(cr, {"MUSIC", 547, 645, 146, 169}, 533);
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, "OFF, 10% TO 100%", 596, 101, Align::Centre, mix(palette::Steel, palette::Mist, 0.6), 0.8);

    panel(cr, 40, 270, 720, 86, 12);
    groupTitle(cr, "CONTROLS", 56, 289);
    field(cr, {"MOUSE SENSITIVITY", 315, 389, 315, 338}, 301);
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, "1 (SLOW) TO 10 (FAST)", 404, 332, Align::Left, mix(palette::Steel, palette::Mist, 0.6), 0.8);

    // The player's name for network races, typed into x 315..514, y 401..424.
    panel(cr, 40, 372, 720, 70, 12);
    groupTitle(cr, "NETWORK", 56, 391);
    setFont(cr, Face::Bold, 15);
    outlinedText(cr, "YOUR NAME", 301, 418, Align::Right, palette::Mist, 1.2);
    valueWell(cr, 315, 401, 514, 424);
    hint(cr, "SHOWN OVER YOUR CAR", 529, 417, Align::Left);

    setFont(cr, Face::Bold, 14);
    outlinedText(cr, "Display changes take effect when you press APPLY.", 400, 474, Align::Centre, palette::Mist, 1.0);
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, "The resolution is the full-screen size: a window keeps the size you give it.", 400,
                 494, Align::Centre, mix(palette::Steel, palette::Mist, 0.6), 0.8);
    buttonStrip(cr);
    return canvas.picture();
}

// Controls: a row per action, the label at the left, the key in x 330..509 and the gamepad
// control in x 550..729, rows 26 units high from y 122 every 44 units (the game prints the
// bindings in them). Back and Defaults stand on the strip.
Picture controls() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "CONTROLS");

    panel(cr, 40, 82, 720, 358, 12);
    groupTitle(cr, "ACTION", 64, 108);
    setFont(cr, Face::BoldOblique, 15);
    outlinedText(cr, "KEYBOARD", 420, 108, Align::Centre, palette::Orange, 1.2);
    outlinedText(cr, "GAMEPAD", 640, 108, Align::Centre, palette::Orange, 1.2);
    const char* labels[] = {"ACCELERATE", "BRAKE / REVERSE", "STEER LEFT", "STEER RIGHT",
                            "RESET CAR", "PAUSE", "SCREENSHOT"};
    for (int row = 0; row < 7; ++row) {
        const double top = 122 + 44 * row, mid = top + 13;
        if (row > 0) {
            cairo_rectangle(cr, 60, top - 9.5, 680, 1);
            setSource(cr, palette::Steel, 0.45);
            cairo_fill(cr);
        }
        setFont(cr, Face::Bold, 15);
        outlinedText(cr, labels[row], 64, mid + 5.5, Align::Left, palette::Mist, 1.2);
        for (double left : {330.0, 550.0}) {
            roundedRect(cr, left, top, 180, 26, 5);
            cairo_set_source_rgb(cr, 0.015, 0.025, 0.06);
            cairo_fill_preserve(cr);
            setSource(cr, palette::Steel);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    setFont(cr, Face::Bold, 14);
    outlinedText(cr, "Choose a box, then press the new key or gamepad button.", 400, 474,
                 Align::Centre, palette::Mist, 1.0);
    setFont(cr, Face::Bold, 13);
    outlinedText(cr, "A key already in use swaps places.  ESC or a click cancels; ESC always pauses a race.",
                 400, 494, Align::Centre, mix(palette::Steel, palette::Mist, 0.6), 0.8);
    buttonStrip(cr);
    return canvas.picture();
}

// Credits: the game, the libraries it runs on with their licences and what it is baked with,
// in three panels above the strip with Back.
struct Credit {
    const char* name;
    const char* use;
    const char* licence;
};

constexpr Credit Libraries[] = {
    {"SDL2", "window, input, gamepads", "zlib"},
    {"Bullet Physics", "cars and crates in motion", "zlib"},
    {"OpenAL Soft", "sound in 3D", "LGPL 2 or later"},
    {"freealut", "sound files", "LGPL 2"},
    {"libvorbis, libogg", "music", "BSD 3-clause"},
    {"libpng, zlib", "screenshots", "libpng, zlib"},
    {"ENet", "network races", "MIT"},
    {"OpenGL (libglvnd, Mesa), GLU", "drawing", "MIT, SGI FSL B 2.0"},
    {"GNU C++ library", "the language's runtime", "GPL 3, runtime exception"},
};

constexpr Credit BakingTools[] = {
    {"cairo", "pictures", "LGPL 2.1 or MPL 1.1"},
    {"DejaVu fonts", "lettering", "Bitstream Vera"},
    {"libvorbisenc", "music files", "BSD 3-clause"},
    {"meshoptimizer, GCC, CMake", "building it all", "MIT, GPL 3, BSD 3-clause"},
};

// Rows of name, use and licence from y (baseline of the first row), `step` apart.
template <int N>
void creditRows(cairo_t* cr, const Credit (&rows)[N], double x, double useX, double licenceX,
                double y, double step) {
    for (const Credit& row : rows) {
        setFont(cr, Face::Bold, 14);
        outlinedText(cr, row.name, x, y, Align::Left, palette::White, 1.0);
        setFont(cr, Face::Bold, 13);
        outlinedText(cr, row.use, useX, y, Align::Left, palette::Mist, 0.8);
        outlinedText(cr, row.licence, licenceX, y, Align::Left, palette::Orange, 0.8);
        y += step;
    }
}

Picture credits() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "CREDITS");
    const Rgb dim = mix(palette::Steel, palette::Mist, 0.6);

    panel(cr, 40, 82, 330, 180, 12);
    groupTitle(cr, "THE GAME", 56, 101);
    setFont(cr, Face::BoldOblique, 30);
    outlinedText(cr, "BRUMVALE", 56, 138, Align::Left, palette::White, 1.6, 0, palette::NightBlue);
    setFont(cr, Face::Bold, 13);
    const char* about[] = {"A 3D arcade racing game.", "Code, cars, tracks, pictures, sounds",
                           "and music by the Brumvale developers.",
                           "Everything you see and hear is made", "from source when the game is built."};
    double y = 166;
    for (const char* line : about) {
        outlinedText(cr, line, 56, y, Align::Left, palette::Mist, 0.8);
        y += 18;
    }

    panel(cr, 386, 82, 374, 180, 12);
    groupTitle(cr, "BAKED WITH", 402, 101);
    // Name and use on one line, the licence under them.
    y = 126;
    for (const Credit& tool : BakingTools) {
        setFont(cr, Face::Bold, 14);
        outlinedText(cr, tool.name, 402, y, Align::Left, palette::White, 1.0);
        setFont(cr, Face::Bold, 13);
        outlinedText(cr, tool.use, 744, y, Align::Right, palette::Mist, 0.8);
        outlinedText(cr, tool.licence, 402, y + 16, Align::Left, palette::Orange, 0.8);
        y += 34;
    }

    panel(cr, 40, 276, 720, 240, 12);
    groupTitle(cr, "THE GAME RUNS ON", 56, 295);
    setFont(cr, Face::Bold, 12);
    outlinedText(cr, "LIBRARY", 56, 316, Align::Left, dim, 0.8);
    outlinedText(cr, "FOR", 300, 316, Align::Left, dim, 0.8);
    outlinedText(cr, "LICENCE", 530, 316, Align::Left, dim, 0.8);
    creditRows(cr, Libraries, 56, 300, 530, 336, 20);
    buttonStrip(cr);
    return canvas.picture();
}

// The network menu: the address typed in x 250..549, y 121..146 with Join on the strip; the
// servers found on the local network in four rows x 60..739, 28 units high from y 236 every
// 36 units; a line for what happened last at y 444..469. Back, Host and Join stand on the
// strip.
Picture network() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "NETWORK RACE");

    panel(cr, 40, 82, 720, 96, 12);
    groupTitle(cr, "JOIN BY ADDRESS", 56, 101);
    setFont(cr, Face::Bold, 15);
    outlinedText(cr, "ADDRESS", 236, 139.5, Align::Right, palette::Mist, 1.2);
    valueWell(cr, 250, 121, 549, 146);
    hint(cr, "A name or number, then :PORT if not 27810. Choose the box, type, RETURN joins.",
         400, 166, Align::Centre);

    panel(cr, 40, 196, 720, 200, 12);
    groupTitle(cr, "SERVERS ON THIS NETWORK", 56, 215);
    for (int row = 0; row < 4; ++row) valueWell(cr, 60, 236 + 36 * row, 739, 263 + 36 * row);

    valueWell(cr, 40, 444, 759, 469);
    setFont(cr, Face::Bold, 14);
    outlinedText(cr, "HOST starts a race on this machine that others can join.", 400, 500,
                 Align::Centre, palette::Mist, 1.0);
    buttonStrip(cr);
    return canvas.picture();
}

// The lobby: a row per slot of the room, 44 units high from y 120 every 52 units, with the
// name from x 90, the car from x 330, the last race from x 520 and the readiness at x 690;
// the player's car in x 250..549, y 348..373, and a line for the room at y 444..469. Leave,
// Ready and Start stand on the strip.
Picture lobby() {
    Canvas canvas(ScreenPixelsW, ScreenPixelsH, ScreenW, ScreenH);
    cairo_t* cr = canvas.cr();
    studio(cr);
    screenTitle(cr, "LOBBY");

    panel(cr, 40, 82, 720, 236, 12);
    setFont(cr, Face::BoldOblique, 15);
    const struct {
        const char* label;
        double x;
    } columns[] = {{"DRIVER", 90}, {"CAR", 330}, {"LAST RACE", 520}, {"READY", 668}};
    for (const auto& column : columns)
        outlinedText(cr, column.label, column.x, 106, Align::Left, palette::Orange, 1.2);
    for (int row = 0; row < 4; ++row) {
        const double top = 120 + 52 * row;
        valueWell(cr, 56, top, 743, top + 43);
        // The slot's number in a steel disc.
        cairo_arc(cr, 74, top + 22, 11, 0, 2 * M_PI);
        setSource(cr, palette::Steel);
        cairo_fill(cr);
        char number[2] = {static_cast<char>('1' + row), 0};
        setFont(cr, Face::Bold, 15);
        outlinedText(cr, number, 74, top + 27.5, Align::Centre, palette::White, 1.0);
    }
    setFont(cr, Face::Bold, 15);
    outlinedText(cr, "YOUR CAR", 236, 366.5, Align::Right, palette::Mist, 1.2);
    valueWell(cr, 250, 348, 549, 373);
    hint(cr, "Computer drivers take the empty places.", 400, 396, Align::Centre);
    valueWell(cr, 40, 444, 759, 469);
    buttonStrip(cr);
    return canvas.picture();
}

}  // namespace

void bakeScreens(Slots& out) {
    out[names::CreditsBackground] = credits();
    out[names::NetworkBackground] = network();
    out[names::LobbyBackground] = lobby();
    out[names::ControlsBackground] = controls();
    out[names::OptionsBackground] = options();
    out[names::BackgroundMask] = opaqueMask();
    out[names::MainMenuPicture] = mainMenu();
    MaskedPair car = carSelect();
    out[names::CarSelectMask] = std::move(car.mask);
    out[names::CarSelectPicture] = std::move(car.picture);
    out[names::TrackSelectPicture] = trackSelect();
    out[names::TrackRecordsPanel] = trackRecordsPanel();
    out[names::PauseBackground] = pauseMenu();
    out[names::LoadingPicture] = loading();
}

}  // namespace pictures
