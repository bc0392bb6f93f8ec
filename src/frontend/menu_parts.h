// Pieces of the menu screens, drawn at the current origin of the 800 x 600 screen space.
#pragma once

#include <cstdint>

constexpr float ButtonWidth = 192.0f;
constexpr float ButtonHeight = 48.0f;
constexpr int RatingBarPicture = 67;  // texture slot; the picture repeats about every 316 units
constexpr float RatingBarEmpty = 0.65f;  // a rating of 0.65 gives an empty bar, 1.0 a 315 long one

// A 192 x 48 quad with the bound picture.
void drawButton();
// A bar 20 high, (value - 0.65) x 900 long; a value below 0.65 draws nothing visible.
void drawRatingBar(float value);
// The four rating bars of the selected car (acceleration, top speed, torque, damping) at
// heights 400, 300, 200 and 100.
void drawRatingBars();
// The selected car's body, interior, steering wheel, glass and four wheels at the current
// transformation, scaled by 0.6.
void drawCarPreview();
