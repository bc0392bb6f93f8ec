// The gamepad: the race's controls and the menus' focus.
#include <cmath>

#include "app/app.h"
#include "app/input.h"

namespace {

using platform::PadAxis;
using platform::PadButton;

constexpr float StickDeadZone = 0.25f;  // stick travel that steers nothing
constexpr float TriggerOn = 0.35f;      // a trigger counts as pressed above this ...
constexpr float TriggerOff = 0.25f;     // ... and as released again below this
constexpr float StickStepOn = 0.6f;     // a menu step when the stick goes past this ...
constexpr float StickStepOff = 0.3f;    // ... and the next one once it came back inside this

bool racing() { return window.frontEnd.gameState == Race; }

// The stick's travel past the dead zone, rescaled to -1..1.
float deadZoned(float v) {
    const float travel = std::fabs(v) - StickDeadZone;
    if (travel <= 0) return 0;
    return std::copysign(std::fmin(travel / (1.0f - StickDeadZone), 1.0f), v);
}

// Hands a changed steering target to the race, which steers toward it as it does for the mouse.
void steerRace(Gamepad& pad, PlayerInput& input) {
    const float target = padSteer(pad, program.controls);
    if (target == pad.steer) return;
    pad.steer = target;
    input.steerTarget = target;
    input.steerTargetActive = true;
}

// A trigger's pressed state with hysteresis; true when it changed.
bool triggerChanged(bool& pressed, float value) {
    const bool now = pressed ? value > TriggerOff : value > TriggerOn;
    if (now == pressed) return false;
    pressed = now;
    return true;
}

// A stick axis in the menus: one focus step each time it is pushed past StickStepOn.
void stickStep(int& held, float value, FocusMove negative, FocusMove positive) {
    if (std::fabs(value) < StickStepOff) held = 0;
    const int direction = value > StickStepOn ? 1 : value < -StickStepOn ? -1 : 0;
    if (direction == 0 || direction == held) return;
    held = direction;
    if (!racing()) moveMenuFocus(direction > 0 ? positive : negative);
}

PadControl controlOf(PadButton button) {
    switch (button) {
        case PadButton::South: return PadControl::South;
        case PadButton::East: return PadControl::East;
        case PadButton::West: return PadControl::West;
        case PadButton::North: return PadControl::North;
        case PadButton::Back: return PadControl::Back;
        case PadButton::Start: return PadControl::Start;
        case PadButton::LeftShoulder: return PadControl::LeftShoulder;
        case PadButton::RightShoulder: return PadControl::RightShoulder;
        case PadButton::DpadUp: return PadControl::DpadUp;
        case PadButton::DpadDown: return PadControl::DpadDown;
        case PadButton::DpadLeft: return PadControl::DpadLeft;
        case PadButton::DpadRight: return PadControl::DpadRight;
        case PadButton::Other: break;
    }
    return PadControl::None;
}

// A control went down or up: the race's actions bound to it. Presses reach the race only while
// it runs; releases always do, so nothing stays held into the next one.
void raceControl(PadControl control, bool down) {
    Gamepad& pad = program.gamepad;
    PlayerInput& input = program.input;
    pad.held[static_cast<int>(control)] = down;
    const Controls& controls = program.controls;
    const bool reaches = racing() || !down;
    if (control == controls.pad(Action::Accelerate) && reaches) input.padThrottle = down;
    if (control == controls.pad(Action::Brake) && reaches) input.padBrake = down;
    if (control == controls.pad(Action::Reset) && reaches) input.padReset = down;
    if (!racing()) return;
    if (control == controls.pad(Action::Left) || control == controls.pad(Action::Right))
        steerRace(pad, input);
    if (control == controls.pad(Action::Pause) && down) window.frontEnd.gameState = PauseMenu;
}

}  // namespace

float padSteer(const Gamepad& pad, const Controls& controls) {
    const bool left = pad.held[static_cast<int>(controls.pad(Action::Left))];
    const bool right = pad.held[static_cast<int>(controls.pad(Action::Right))];
    if (left != right) return left ? SteeringLock : -SteeringLock;
    return -deadZoned(pad.stickX) * SteeringLock;
}

void padButton(PadButton button, bool down) {
    const PadControl control = controlOf(button);
    if (control == PadControl::None) return;
    if (down && padBindingPress(control)) return;
    if (down && control == program.controls.pad(Action::Screenshot)) program.screenshots.request();
    // Over the results North watches the race again; in the viewer its shortcuts come first.
    if (down && racing() && race.raceFinished && control == PadControl::North) {
        watchRaceAgain();
        return;
    }
    if (down && window.frontEnd.gameState == ReplayScreen && replayViewerPad(control)) return;
    const bool wasRacing = racing();
    raceControl(control, down);
    if (wasRacing || !down) return;
    // A box taking the keyboard's typing gives it up to any button of the pad.
    if (stopEditing()) return;
    switch (button) {
        case PadButton::DpadUp: moveMenuFocus(FocusMove::Up); break;
        case PadButton::DpadDown: moveMenuFocus(FocusMove::Down); break;
        case PadButton::DpadLeft: moveMenuFocus(FocusMove::Left); break;
        case PadButton::DpadRight: moveMenuFocus(FocusMove::Right); break;
        case PadButton::South: activateMenuFocus(); break;
        case PadButton::East: menuBack(); break;
        case PadButton::Start:
            if (window.frontEnd.gameState == PauseMenu) {
                menuBack();
            } else {
                activateMenuFocus();
            }
            break;
        default: break;
    }
}

void padAxis(PadAxis axis, float value) {
    Gamepad& pad = program.gamepad;
    PlayerInput& input = program.input;
    switch (axis) {
        case PadAxis::LeftX:
            pad.stickX = value;
            if (racing()) steerRace(pad, input);
            stickStep(pad.stickStepX, value, FocusMove::Left, FocusMove::Right);
            break;
        case PadAxis::LeftY:
            pad.stickY = value;
            stickStep(pad.stickStepY, value, FocusMove::Up, FocusMove::Down);
            break;
        case PadAxis::RightTrigger:
        case PadAxis::LeftTrigger: {
            const bool right = axis == PadAxis::RightTrigger;
            bool& pressed = right ? pad.rightTrigger : pad.leftTrigger;
            if (!triggerChanged(pressed, value)) break;
            const PadControl control = right ? PadControl::RightTrigger : PadControl::LeftTrigger;
            if (pressed && padBindingPress(control)) break;
            raceControl(control, pressed);
            break;
        }
        default: break;
    }
}

void padRemoved() {
    Gamepad& pad = program.gamepad;
    PlayerInput& input = program.input;
    input.padThrottle = input.padBrake = input.padReset = false;
    if (pad.steer != 0 && input.steerTargetActive) input.steerTarget = 0;
    pad = Gamepad{};
}
