// The menus from the keyboard and a gamepad: a focus over the current screen's boxes, shown
// lit like the pointer's hover.
#include "app/app.h"
#include "app/input.h"

namespace {

// The box under the pointer, or -1.
int boxUnderPointer(const FrontEnd& fe) {
    const MenuItems items = menuItemsOf(fe.gameState);
    for (int i = 0; i < items.count; ++i) {
        if (contains(items.items[i], fe.menuMouseX, fe.menuMouseY)) return i;
    }
    return -1;
}

void setFocus(FrontEnd& fe, int box) {
    fe.focusScreen = fe.gameState;
    fe.menuFocus = box;
}

// The keyboard or the gamepad takes over from the pointer: the focus starts on the box under
// the pointer, else on the home box; the pointer's hover goes.
void takeLead(FrontEnd& fe) {
    const int under = boxUnderPointer(fe);
    setFocus(fe, under >= 0 ? under : menuHomeFocus(fe.gameState));
    clearMenuHover();
}

// The box a menu key acts on, or -1 when it acts on none: in a race, or when the key only
// hands the lead from the pointer to the keyboard (the first key shows the focus).
int keyFocus(FrontEnd& fe) {
    if (fe.gameState == Race) return -1;
    followMenuFocus();
    const int focus = focusedMenuItem(fe);
    if (focus < 0) takeLead(fe);
    return focus;
}

}  // namespace

void followMenuFocus() {
    FrontEnd& fe = window.frontEnd;
    if (fe.menuFocus < 0 || fe.focusScreen == fe.gameState) return;
    setFocus(fe, menuHomeFocus(fe.gameState));
}

void dropMenuFocus() { window.frontEnd.menuFocus = -1; }

void moveMenuFocus(FocusMove move) {
    FrontEnd& fe = window.frontEnd;
    const int from = keyFocus(fe);
    if (from < 0) return;
    // On an Options value, Left and Right change the value and the focus stays.
    const MenuAction action = menuItemsOf(fe.gameState).items[from].action;
    if ((move == FocusMove::Left || move == FocusMove::Right) && isOptionValue(action)) {
        changeOptionValue(action, move == FocusMove::Left ? ValueStep::Down : ValueStep::Up);
        return;
    }
    const int to = menuFocusStep(fe.gameState, from, move);
    if (to == from) return;
    setFocus(fe, to);
    program.sounds.menuHoverSound.play();
}

void activateMenuFocus() {
    FrontEnd& fe = window.frontEnd;
    const int focus = keyFocus(fe);
    if (focus < 0) return;
    // The focus stays; on a new screen followMenuFocus moves it to that screen's home box.
    activateMenuItem(focus);
}

void menuBack() {
    FrontEnd& fe = window.frontEnd;
    followMenuFocus();
    activateMenuItem(menuBackItem(fe.gameState));
}

void menuKeyDown(int key, bool repeat) {
    if (keyBindingPress(key, repeat)) return;
    if (window.frontEnd.gameState == ReplayScreen && !repeat && replayViewerKey(key)) return;
    if (textBoxKey(key)) return;
    switch (key) {
        case VkUp: moveMenuFocus(FocusMove::Up); break;
        case VkDown: moveMenuFocus(FocusMove::Down); break;
        case VkLeft: moveMenuFocus(FocusMove::Left); break;
        case VkRight: moveMenuFocus(FocusMove::Right); break;
        case VkTab:
            moveMenuFocus(program.input.keyDown[VkShift] ? FocusMove::Previous : FocusMove::Next);
            break;
        case VkReturn:
            if (!repeat) activateMenuFocus();
            break;
        case VkEscape:
            if (!repeat) program.backKeyArmedOn = window.frontEnd.gameState;
            break;
        default: break;
    }
}

void menuKeyUp(int key) {
    if (key != VkEscape) return;
    const GameState armedOn = program.backKeyArmedOn;
    program.backKeyArmedOn = Race;
    if (armedOn != Race && armedOn == window.frontEnd.gameState) menuBack();
}
