// Backgrounds shared by the full-screen pictures, drawn in the 800 x 600 design space with y
// growing downwards (the game's menu hit-box space).
#pragma once

#include <string>

#include "paint.h"

namespace pictures {

constexpr double ScreenW = 800, ScreenH = 600;
// Full-screen pictures are 800 x 600 designs stretched onto 1024 x 512 pixels. The game
// mipmaps them and picks the level by the larger of the two scale factors: at 800 x 600 this
// size is drawn from its full level (a 1024 x 1024 picture would be drawn from its 512 x 512
// level, half as sharp across).
constexpr int ScreenPixelsW = 1024, ScreenPixelsH = 512;

// The late-afternoon landscape under a big sky, the sun low at the right.
void landscape(cairo_t* cr);
// The game's title with its streaks, centred on x with the baseline at y.
void gameTitle(cairo_t* cr, double x, double y, double size);
// The dark studio backdrop of the selection and options screens.
void studio(cairo_t* cr);
// A screen title at the top left with its orange underline.
void screenTitle(cairo_t* cr, const std::string& text);
// The band along the bottom of the screen that the selection buttons stand on.
void buttonStrip(cairo_t* cr);
// Text with letters spread `spacing` units apart, centred on x.
void spacedText(cairo_t* cr, const std::string& text, double x, double y, double spacing, Rgb fill);

}  // namespace pictures
