// Mouse input of the window procedure: race steering, menu hover and menu clicks.
// Called by the window procedure on the main thread; they read and write the input state
// declared in app/app.h.
#pragma once

// Mouse moved in a race: steer by the horizontal motion and warp the pointer back to the
// middle of the client area.
void updateMouseSteer();
// Mouse moved on a menu screen: hover flags and the hover sound.
void updateMenuHover();
// Left button pressed on a menu screen: the first box under the pointer acts.
void menuClick();
// Clears every menuHover flag; called after every button press.
void clearMenuHover();

// menuMouseX/Y from the pointer in client coordinates, scaled from the menus' 4:3 part of the
// client area to the 800 x 600 menu space (rounded down). Also called every menu frame.
void updateMenuPointer();
void setMenuPointer(int clientX, int clientY, int clientWidth, int clientHeight);

// The hover and click steps at the current menuMouseX/Y.
void hoverMenuBoxes();
void clickMenuBox();

// mouseSteer after a horizontal pointer motion of dx pixels (positive = left): the further the
// wheel is already turned the harder it steers; clamped to -0.6..0.6.
float mouseSteerStep(float steer, int dx, int sensitivity);
