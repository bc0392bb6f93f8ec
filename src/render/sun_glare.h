// Effects drawn over the finished race scene.
#pragma once

// The sun of every track, in world coordinates.
constexpr float SunPosition[3] = {200.0f, 70.0f, -200.0f};

// How much of the sun shows: the share (0..1) of 81 depth samples on a 9 x 9 grid around the
// sun's place in the window that nothing covers, samples outside the window counting as
// covered; 0 when the sun's own pixel is outside the window or covered, or the sun is behind
// the eye. Call with the camera's matrices current and the scene's depth buffer intact. The
// read waits until everything drawn so far is drawn: the game reads once a frame is complete,
// for the glare of the next frame.
float sunClearShare();

// Lens glare of the sun: streak, veil, star and a chain of faint tinted ghosts toward and
// beyond the screen centre, as strong as `clearShare` (from sunClearShare), fading toward the
// screen edges. Call over the scenery with the camera's matrices current. Sets the state it draws
// with (untextured, unlit, blended, no depth test, no culling); the matrices are restored.
void drawSunGlare(float clearShare);
