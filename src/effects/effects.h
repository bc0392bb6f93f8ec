// Effects drawn over the finished race scene.
#pragma once

// The sun of every track, in world coordinates.
constexpr float SunPosition[3] = {200.0f, 70.0f, -200.0f};

// Lens glare of the sun: streak, veil, star and a chain of ghosts toward and beyond the
// screen centre, as strong as the share of the sun's neighbourhood the depth buffer shows
// clear, fading toward the screen edges. Call after the scenery with the camera's matrices
// current and the scene's depth buffer intact. Sets the state it draws with (untextured,
// unlit, blended, no depth test, no culling); the matrices are restored.
void drawSunGlare();
