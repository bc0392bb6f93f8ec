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
