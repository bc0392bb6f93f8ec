// Input of the window procedure: the mouse's race steering, menu hover and menu clicks, the
// keyboard's and the gamepad's menu focus, and the gamepad in a race. Called by the window
// procedure on the main thread; they read and write the state declared in app/app.h.
#pragma once

#include "frontend/frontend.h"
#include "platform/platform.h"

// Virtual-key codes the menus read beside those of the race.
constexpr int VkTab = 0x09;
constexpr int VkReturn = 0x0D;
constexpr int VkShift = 0x10;

struct Gamepad;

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

// Acts on box `index` of the current screen's table, as a click on it would.
void activateMenuItem(int index);

// ---- The focus (app/menu_keys.cpp) ----

// A key went down (or repeats) on a menu screen: the arrows and Tab move the focus, Return
// activates it; Escape arms going back, which happens when it is released on the same screen
// (a held Escape would otherwise pause the race again at once after leaving the pause menu).
void menuKeyDown(int key, bool repeat);
void menuKeyUp(int key);
// Moves the focus; the first move after the pointer led only shows the focus, on the box
// under the pointer or else the screen's home box. Plays the hover sound when it moves.
void moveMenuFocus(FocusMove move);
// Acts on the focused box (or only shows the focus when none has it).
void activateMenuFocus();
// Goes back one screen (nothing on the main menu).
void menuBack();
// A focus left on a screen that is no longer shown moves to the home box of the one that is;
// called every menu frame.
void followMenuFocus();
// The pointer takes the lead again.
void dropMenuFocus();

// ---- The gamepad (app/pad_input.cpp) ----

// In a race the left stick (analogue) or the D-pad steers, the right trigger accelerates, the
// left trigger brakes and reverses, South puts the car back on its wheels and Start pauses.
// They share the race's controls with the mouse and the keys: whichever device moved last
// steers, and a trigger sets or releases the throttle or the brake as a mouse button does.
// In the menus the D-pad or the stick moves the focus, South activates it, East goes back and
// Start resumes from the pause menu and activates elsewhere.
void padButton(platform::PadButton button, bool down);
void padAxis(platform::PadAxis axis, float value);
// The pad is gone: everything it held is released.
void padRemoved();
// The steering target of the pad's D-pad and stick (positive = left, the race's -0.6..0.6).
float padSteer(const Gamepad& pad);
