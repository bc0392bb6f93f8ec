#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "platform/platform.h"

namespace {

// The window took or lost the keyboard focus (minimising loses it). Without it the music plays
// lower and a race pauses as Escape pauses it, letting go of the mouse buttons it held; a demo
// race, which nobody plays, runs on. The menus stay as they are.
void keyboardFocus(bool focused) {
    program.windowFocused = focused;
    applySoundLevels();
    if (focused || window.frontEnd.gameState != Race || program.demo.options.demo()) return;
    window.frontEnd.gameState = PauseMenu;
    program.input.mouseThrottle = false;
    program.input.mouseBrake = false;
}

}  // namespace

// The window procedure: applies one message to the input state and the game state.
void windowProcedure(const platform::Message& m) {
    using platform::MessageKind;
    PlayerInput& input = program.input;
    const bool racing = window.frontEnd.gameState == Race;
    switch (m.kind) {
        case MessageKind::Activate:
            program.windowActive = !m.minimised;
            if (m.minimised) keyboardFocus(false);
            break;
        case MessageKind::FocusGained:
            program.windowActive = !m.minimised;
            keyboardFocus(!m.minimised);
            break;
        case MessageKind::FocusLost:
            keyboardFocus(false);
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
            if (m.kind == MessageKind::KeyDown && !m.repeat &&
                m.key == program.controls.key(Action::Screenshot))
                program.screenshots.request();
            if (m.kind == MessageKind::KeyUp) {
                menuKeyUp(m.key);
            } else if (!racing) {
                menuKeyDown(m.key, m.repeat);
            }
            break;
        case MessageKind::Text:
            if (!racing) menuText(m.text);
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
            // Over the results a click watches the race again.
            if (racing && race.raceFinished) {
                watchRaceAgain();
            } else if (racing) {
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
