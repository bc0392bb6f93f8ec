#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "platform/platform.h"

void windowProcedure(const platform::Message& m) {
    using platform::MessageKind;
    switch (m.kind) {
        case MessageKind::Activate:
            windowActive = !m.minimised;
            break;
        case MessageKind::Close:
            platform::postQuit(0);
            break;
        case MessageKind::KeyDown:
        case MessageKind::KeyUp:
            if (m.key > 0 && m.key < 256) keyDown[m.key] = m.kind == MessageKind::KeyDown;
            break;
        case MessageKind::Size:
            resizeView(m.width, m.height);
            break;
        case MessageKind::MouseMove:
            if (gameState == Race) {
                mouseSteerActive = true;
                updateMouseSteer();
            } else {
                updateMenuHover();
            }
            break;
        case MessageKind::LButtonDown:
            if (gameState == Race) {
                mouseThrottle = true;
            } else {
                menuClick();
            }
            break;
        case MessageKind::LButtonUp:
            if (gameState == Race) mouseThrottle = false;
            break;
        case MessageKind::RButtonDown:
            if (gameState == Race) mouseBrake = true;
            break;
        case MessageKind::RButtonUp:
            if (gameState == Race) mouseBrake = false;
            break;
        case MessageKind::Quit:
            break;
    }
}
