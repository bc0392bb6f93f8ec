// The player's command: keys, mouse and gamepad into a DriverCommand; the mouse steers by
// horizontal motion with the pointer held in the window's middle.
#include <cmath>

#include "app/app.h"
#include "app/input.h"
#include "platform/platform.h"

float mouseSteerStep(float steer, int dx, int sensitivity) {
    steer += (std::fabs(steer) + 0.1f) * (static_cast<float>(dx) * 0.0011f) *
             static_cast<float>(sensitivity);
    if (steer > SteeringLock) steer = SteeringLock;
    if (steer < -SteeringLock) steer = -SteeringLock;
    return steer;
}

DriverCommand playerCommand(PlayerInput& input, const Controls& controls, float carSteer,
                            bool resetAllowed) {
    const bool* keyDown = input.keyDown;
    DriverCommand command;
    if (keyDown[controls.key(Action::Accelerate)] || input.mouseThrottle || input.padThrottle) {
        command.pedal = 1;
    } else if (keyDown[controls.key(Action::Brake)] || input.mouseBrake || input.padBrake) {
        command.pedal = -1;
    }
    // Left is looked at first: while the target pulls left of the wheel, the Right key waits.
    const bool targetLeft = input.steerTargetActive && input.steerTarget > carSteer;
    if (keyDown[controls.key(Action::Left)]) {
        command.steerKeys = 1;
        input.steerTargetActive = false;
    } else if (keyDown[controls.key(Action::Right)] && !targetLeft) {
        command.steerKeys = -1;
        input.steerTargetActive = false;
    }
    command.steerToTarget = input.steerTargetActive;
    command.steerTarget = input.steerTarget;

    const int resetKey = controls.key(Action::Reset);
    if ((input.held(resetKey) || input.padReset) && !input.resetLatch && resetAllowed) {
        command.reset = true;
        input.resetLatch = true;
    }
    static const int latchLetters[] = {'L', 'K', 'C', 'X', 'Z', 'O', 'P', 'I', 'U'};
    bool latchHeld = input.padReset || keyDown[resetKey];
    for (int key : latchLetters) {
        bool bound = false;
        for (int32_t k : controls.keys) bound = bound || k == key;
        latchHeld = latchHeld || (keyDown[key] && !bound);
    }
    if (!latchHeld) input.resetLatch = false;
    return command;
}

void updateMouseSteer() {
    int width = 0, height = 0;
    platform::clientSize(width, height);
    const int centreX = width / 2, centreY = height / 2;
    int x = 0, y = 0;
    platform::pointerPosition(x, y);
    // The warp below produces a move event of its own, which lands exactly on the centre.
    if (x == centreX && y == centreY) return;
    platform::warpPointer(centreX, centreY);
    // Moving left gives a positive dx, the Left arrow's steering direction.
    PlayerInput& input = program.input;
    input.steerTarget = mouseSteerStep(input.steerTarget, centreX - x, program.settings.mouseSensitivity);
}
