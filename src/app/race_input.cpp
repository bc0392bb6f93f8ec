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

DriverCommand playerCommand(PlayerInput& input, float carSteer, bool resetAllowed) {
    const bool* keyDown = input.keyDown;
    DriverCommand command;
    if (keyDown[VkUp] || input.mouseThrottle || input.padThrottle) {
        command.pedal = 1;
    } else if (keyDown[VkDown] || input.mouseBrake || input.padBrake) {
        command.pedal = -1;
    }
    // Left is looked at first: while the target pulls left of the wheel, the Right key waits.
    const bool targetLeft = input.steerTargetActive && input.steerTarget > carSteer;
    if (keyDown[VkLeft]) {
        command.steerKeys = 1;
        input.steerTargetActive = false;
    } else if (keyDown[VkRight] && !targetLeft) {
        command.steerKeys = -1;
        input.steerTargetActive = false;
    }
    command.steerToTarget = input.steerTargetActive;
    command.steerTarget = input.steerTarget;

    if ((input.held(VkSpace) || input.padReset) && !input.resetLatch && resetAllowed) {
        command.reset = true;
        input.resetLatch = true;
    }
    static const int latchKeys[] = {VkSpace, 'L', 'K', 'C', 'X', 'Z', 'O', 'P', 'I', 'U'};
    bool latchHeld = input.padReset;
    for (int key : latchKeys) latchHeld = latchHeld || keyDown[key];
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
