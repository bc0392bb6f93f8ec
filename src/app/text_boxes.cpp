// Typing into the menus' text boxes: the network menu's address and the Options screen's name.
#include "app/app.h"
#include "app/input.h"

namespace {

// The text a box edits and how long it may grow; null for a box that takes no typing.
std::string* textOf(MenuAction action, size_t& limit) {
    switch (action) {
        case MenuAction::EditAddress:
            limit = AddressMax;
            return &window.frontEnd.address;
        case MenuAction::EditName:
            limit = PlayerNameMax;
            return &program.settings.playerName;
        default: return nullptr;
    }
}

// The box taking the typing, or null.
const MenuItem* editedBox() {
    const FrontEnd& fe = window.frontEnd;
    const MenuItems items = menuItemsOf(fe.gameState);
    if (fe.editingBox < 0 || fe.editingBox >= items.count) return nullptr;
    return &items.items[fe.editingBox];
}

}  // namespace

void startEditing(const MenuItem& item) {
    FrontEnd& fe = window.frontEnd;
    const MenuItems items = menuItemsOf(fe.gameState);
    const int index = static_cast<int>(&item - items.items);
    if (index < 0 || index >= items.count) return;
    size_t limit = 0;
    if (!textOf(item.action, limit)) return;
    // A name never typed shows the login name: typing starts from it.
    if (item.action == MenuAction::EditName && program.settings.playerName.empty())
        program.settings.playerName = shownPlayerName();
    fe.editingBox = index;
    // The box keeps the focus frame while it takes the typing, whichever device chose it.
    fe.focusScreen = fe.gameState;
    fe.menuFocus = index;
}

bool stopEditing() {
    FrontEnd& fe = window.frontEnd;
    const bool was = fe.editingBox >= 0;
    fe.editingBox = -1;
    return was;
}

void menuText(const char* text) {
    const MenuItem* box = editedBox();
    if (!box) return;
    size_t limit = 0;
    std::string* edited = textOf(box->action, limit);
    if (edited && typeInto(*edited, text, limit)) program.sounds.menuHoverSound.play();
}

bool textBoxKey(int key) {
    const MenuItem* box = editedBox();
    if (!box) {
        // A box of a screen no longer shown takes nothing.
        window.frontEnd.editingBox = -1;
        return false;
    }
    size_t limit = 0;
    std::string* edited = textOf(box->action, limit);
    switch (key) {
        case VkBackspace:
            if (edited && eraseLast(*edited)) program.sounds.menuHoverSound.play();
            break;
        case VkReturn: {
            const MenuAction action = box->action;
            stopEditing();
            program.sounds.menuClickSound.play();
            if (action == MenuAction::EditAddress) joinNetworkRace(window.frontEnd.address);
            break;
        }
        case VkEscape:
        case VkTab:
            stopEditing();
            break;
        default: break;
    }
    return true;
}
