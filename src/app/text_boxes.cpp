// Typing into the menus' text boxes: the network menu's address and the Options screen's name.
#include <cstdio>

#include "app/app.h"
#include "app/input.h"

namespace {

bool takesTyping(MenuAction action) {
    return action == MenuAction::EditAddress || action == MenuAction::EditName;
}

// Applies `change(text, limit)` to the text `action`'s box edits, which may grow to `limit`
// characters; true when it changed. The name is a fixed buffer of the settings, edited through
// a copy.
template <typename Change>
bool editText(MenuAction action, Change change) {
    switch (action) {
        case MenuAction::EditAddress: return change(window.frontEnd.address, AddressMax);
        case MenuAction::EditName: {
            std::string name = program.settings.playerName;
            if (!change(name, static_cast<size_t>(PlayerNameMax))) return false;
            std::snprintf(program.settings.playerName, sizeof program.settings.playerName, "%s",
                          name.c_str());
            return true;
        }
        default: return false;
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
    if (!takesTyping(item.action)) return;
    // A name never typed shows the login name: typing starts from it, kept to what a name
    // may hold.
    if (item.action == MenuAction::EditName && program.settings.playerName[0] == '\0') {
        const std::string login = shownPlayerName();
        editText(item.action, [&](std::string& name, size_t limit) {
            return typeInto(name, login.c_str(), limit);
        });
    }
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
    if (editText(box->action,
                 [&](std::string& edited, size_t limit) { return typeInto(edited, text, limit); }))
        program.sounds.menuHoverSound.play();
}

bool textBoxKey(int key) {
    const MenuItem* box = editedBox();
    if (!box) {
        // A box of a screen no longer shown takes nothing.
        window.frontEnd.editingBox = -1;
        return false;
    }
    switch (key) {
        case VkBackspace:
            if (editText(box->action, [](std::string& edited, size_t) { return eraseLast(edited); }))
                program.sounds.menuHoverSound.play();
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
