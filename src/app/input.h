// Input of the window procedure: the mouse's race steering, menu hover and menu clicks, the
// keyboard's and the gamepad's menu focus, and the gamepad in a race. Called by the window
// procedure on the main thread; they read and write the state declared in app/app.h.
#pragma once

#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"

// Windows virtual-key codes (the platform's key codes), the indices of keyDown.
enum VirtualKey : int {
    VkBackspace = 0x08,
    VkTab = 0x09,
    VkReturn = 0x0D,
    VkShift = 0x10,
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkF3 = 0x72,
    VkF12 = 0x7B,
    // Letters are their capital ASCII codes, 'A' (0x41) .. 'Z' (0x5A).
};

// What the player's hands do: keys, mouse and gamepad as the window procedure last saw them
// (program lifetime). Each race frame turns it into the player's DriverCommand.
struct PlayerInput {
    bool keyDown[256] = {};
    // Keys pressed in the race since the frame last handled the race keys, held or not: a tap
    // whose press and release arrive in one message drain still counts once.
    bool keyPressed[256] = {};
    bool held(int key) const { return keyDown[key] || keyPressed[key]; }
    // The analogue steering target of the mouse or the stick, whichever moved last; the car
    // follows it while steerTargetActive, until a steering key takes over.
    float steerTarget = 0;          // -SteeringLock..SteeringLock, positive = left
    bool steerTargetActive = false;
    bool mouseThrottle = false;     // left button held in a race
    bool mouseBrake = false;        // right button held in a race
    bool padThrottle = false;       // right trigger past its threshold in a race
    bool padBrake = false;          // left trigger past its threshold in a race
    bool padReset = false;          // South held in a race
    // Set by a reset request until every reset key is up again: one reset per press.
    bool resetLatch = false;
};

// The player's command for the next ticks from `input`, with the keys `controls` binds, for a
// car whose wheel stands at `carSteer`. A held steering key takes the wheel from the mouse and
// the stick (clearing steerTargetActive). The reset is asked for once per press of its key or
// pad control, only while `resetAllowed` (racing, outside the countdown and the results); a
// press held through a block acts once it lifts. The latch re-arms when neither those nor any
// of C, I, K, L, O, P, U, X, Z that no other action uses is held.
DriverCommand playerCommand(PlayerInput& input, const Controls& controls, float carSteer,
                            bool resetAllowed);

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

// The steering target after a horizontal pointer motion of dx pixels (positive = left): the
// further the wheel is already turned the harder it steers; clamped to the steering lock.
float mouseSteerStep(float steer, int dx, int sensitivity);

// Acts on box `index` of the current screen's table, as a click on it would.
void activateMenuItem(int index);
// Steps the Options value `action` shows, with what the change sets going: the effects'
// and the music's gains, the menu music, and the hover sound for the other values. False,
// changing and playing nothing, at the end a Down or an Up heads for.
bool changeOptionValue(MenuAction action, ValueStep step);

// ---- The focus (app/menu_keys.cpp) ----

// A key went down (or repeats) on a menu screen: the arrows and Tab move the focus, Return
// activates it; Escape arms going back, which happens when it is released on the same screen
// (a held Escape would otherwise pause the race again at once after leaving the pause menu).
void menuKeyDown(int key, bool repeat);
void menuKeyUp(int key);
// Moves the focus; the first move after the pointer led only shows the focus, on the box
// under the pointer or else the screen's home box. Plays the hover sound when it moves. Left
// and Right on an Options value step the value down and up instead (changeOptionValue).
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

// ---- Text boxes (app/text_boxes.cpp) ----

// Box `item` of the current screen takes the keys typed: the network menu's address, or the
// Options screen's name (which starts from the name the player is shown by).
void startEditing(const MenuItem& item);
// Ends the typing; true when a box was taking it.
bool stopEditing();
// Characters typed on a menu screen go into the box taking them.
void menuText(const char* text);
// A key went down while a box takes the typing: Backspace erases, Return ends the typing (and
// joins from the address box), Escape and Tab end it; the other keys do nothing. False when no
// box takes the typing.
bool textBoxKey(int key);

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
// The steering target of the pad's steering controls (the D-pad's left and right unless
// rebound) and its stick (positive = left, up to the steering lock).
float padSteer(const Gamepad& pad, const Controls& controls);

// ---- The Controls screen (app/controls.cpp) ----

// A key went down on a menu screen: while a key box waits, Escape gives up and any other key
// (not a repeat) is bound; while a pad box waits, Escape gives up and other keys do nothing.
// True when the key was taken for this.
bool keyBindingPress(int key, bool repeat);
// A pad control was pressed: while a pad box waits it is bound; while a key box waits the wait
// is given up. True when it was taken for this.
bool padBindingPress(PadControl control);
// A click gives up a wait; true when there was one.
bool cancelBinding();
// The Controls screen's boxes and buttons (activateMenuItem's part for them; it plays the
// feedback).
void controlsScreenAction(const MenuItem& item);
// The music's gain while the window is without the keyboard focus, of its level's.
constexpr float UnfocusedMusicGain = 0.3f;
// The levels of program.settings into the effects' and the music's gains, the music lowered
// while the window is without the focus.
void applySoundLevels();
