#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "platform/platform.h"

// The window procedure: applies one message to the input state and the game state.
void windowProcedure(const platform::Message& m) {
    using platform::MessageKind;
    PlayerInput& input = program.input;
    const bool racing = window.frontEnd.gameState == Race;
    switch (m.kind) {
        case MessageKind::Activate:
            program.windowActive = !m.minimised;
            break;
        case MessageKind::Close:
            platform::postQuit(0);
            break;
        case MessageKind::KeyDown:
        case MessageKind::KeyUp:
            if (m.key > 0 && m.key < 256) {
                input.keyDown[m.key] = m.kind == MessageKind::KeyDown;
                // Only a press in the race is the race's: Escape tapped to leave the pause
                // menu must not pause the race again on its first frame back.
                if (m.kind == MessageKind::KeyDown && racing) input.keyPressed[m.key] = true;
            }
            if (m.kind == MessageKind::KeyUp) {
                menuKeyUp(m.key);
            } else if (!racing) {
                menuKeyDown(m.key, m.repeat);
            }
            break;
        case MessageKind::Size:
            resizeView(m.width, m.height);
            break;
        case MessageKind::MouseMove:
            dropMenuFocus();
            if (racing) {
                input.steerTargetActive = true;
                updateMouseSteer();
            } else {
                updateMenuHover();
            }
            break;
        case MessageKind::LButtonDown:
            if (racing) {
                input.mouseThrottle = true;
            } else {
                menuClick();
            }
            break;
        case MessageKind::LButtonUp:
            if (racing) input.mouseThrottle = false;
            break;
        case MessageKind::RButtonDown:
            if (racing) input.mouseBrake = true;
            break;
        case MessageKind::RButtonUp:
            if (racing) input.mouseBrake = false;
            break;
        case MessageKind::PadButtonDown:
        case MessageKind::PadButtonUp:
            padButton(m.padButton, m.kind == MessageKind::PadButtonDown);
            break;
        case MessageKind::PadAxis:
            padAxis(m.padAxis, m.value);
            break;
        case MessageKind::PadRemoved:
            padRemoved();
            break;
        case MessageKind::Quit:
            break;
    }
}
