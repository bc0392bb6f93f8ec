// The mouse in a race: steering by horizontal motion, the pointer held in the window's middle.
#include <cmath>

#include "app/app.h"
#include "app/input.h"
#include "platform/platform.h"

float mouseSteerStep(float steer, int dx, int sensitivity) {
    steer += (std::fabs(steer) + 0.1f) * (static_cast<float>(dx) * 0.0011f) *
             static_cast<float>(sensitivity);
    if (steer > 0.6f) steer = 0.6f;
    if (steer < -0.6f) steer = -0.6f;
    return steer;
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
    input.mouseSteer = mouseSteerStep(input.mouseSteer, centreX - x, program.settings.mouseSensitivity);
}
