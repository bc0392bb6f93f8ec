// Every box of every menu screen: hit rectangle, hover flag, pictures and action together, so
// the pointer's hit testing and the drawn buttons cannot drift apart.
#include "frontend/frontend.h"

#include <cstdlib>

namespace {

using names::TextureSlot;

constexpr int NoPicture = -1;
constexpr int MenuSpaceWidth = 800;  // menu space: 800 x 600, y down
constexpr int MenuSpaceHeight = 600;

// A button: its hit box (menu space, y down, inclusive), hover flag, pictures and the
// lower-left corner of its 192 x 48 picture (screen space, y up).
constexpr MenuItem button(int x0, int x1, int y0, int y1, int hover, TextureSlot picture,
                          TextureSlot litPicture, float drawX, float drawY, MenuAction action) {
    return {x0, x1, y0, y1, hover, picture, litPicture, drawX, drawY, action};
}
// A box without a picture or hover flag: the option values, drawn as text.
constexpr MenuItem valueBox(int x0, int x1, int y0, int y1, MenuAction action) {
    return {x0, x1, y0, y1, -1, NoPicture, NoPicture, 0, 0, action};
}

constexpr MenuItem mainMenuItems[] = {
    button(301, 491, 253, 299, 0, names::SingleRaceButton, names::SingleRaceButtonLit, 300, 300,
           MenuAction::SingleRace),
    button(301, 491, 303, 349, 1, names::ChampionshipButton, names::ChampionshipButtonLit, 300,
           250, MenuAction::Championship),
    button(301, 491, 353, 399, 2, names::TimeTrialButton, names::TimeTrialButtonLit, 300, 200,
           MenuAction::TimeTrial),
    button(301, 491, 403, 449, 5, names::NetworkRaceButton, names::NetworkRaceButtonLit, 300,
           150, MenuAction::NetworkRace),
    button(301, 491, 453, 499, 3, names::OptionsButton, names::OptionsButtonLit, 300, 100,
           MenuAction::OpenOptions),
    button(301, 491, 503, 549, 4, names::QuitButton, names::QuitButtonLit, 300, 50,
           MenuAction::Quit),
    // Apart from the stack, in the lower right corner.
    button(589, 779, 529, 575, 9, names::CreditsButton, names::CreditsButtonLit, 588, 24,
           MenuAction::OpenCredits),
};
// The car and the track selections share one row of buttons; the last box runs on to the
// window's right edge, two units past its picture.
constexpr MenuItem selectionItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::SelectionBack),
    button(203, 393, 543, 589, 1, names::NextButton, names::NextButtonLit, 202, 10,
           MenuAction::SelectionNext),
    button(405, 595, 543, 589, 2, names::PreviousButton, names::PreviousButtonLit, 404, 10,
           MenuAction::SelectionPrevious),
    button(607, 799, 543, 589, 3, names::NextItemButton, names::NextItemButtonLit, 606, 10,
           MenuAction::SelectionNextItem),
};
constexpr MenuItem pauseItems[] = {
    button(301, 491, 253, 299, 0, names::ResumeButton, names::ResumeButtonLit, 300, 300,
           MenuAction::Resume),
    button(301, 491, 303, 349, 1, names::RestartButton, names::RestartButtonLit, 300, 250,
           MenuAction::Restart),
    button(301, 491, 353, 399, 2, names::PauseMainMenuButton, names::PauseMainMenuButtonLit,
           300, 200, MenuAction::PauseToMainMenu),
};
constexpr MenuItem optionsItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::OptionsBack),
    button(203, 393, 543, 589, 1, names::ApplyButton, names::ApplyButtonLit, 202, 10,
           MenuAction::Apply),
    valueBox(276, 374, 111, 134, MenuAction::Resolution),
    valueBox(276, 374, 146, 169, MenuAction::ColourDepth),
    valueBox(276, 374, 181, 204, MenuAction::DepthBuffer),
    valueBox(276, 374, 216, 239, MenuAction::GraphicsQuality),
    valueBox(547, 645, 111, 134, MenuAction::SoundToggle),
    valueBox(547, 645, 146, 169, MenuAction::MusicToggle),
    valueBox(315, 389, 315, 338, MenuAction::MouseSensitivity),
    button(607, 799, 543, 589, 2, names::ControlsButton, names::ControlsButtonLit, 606, 10,
           MenuAction::OpenControls),
    valueBox(315, 514, 401, 424, MenuAction::EditName),
};

// The network menu: the address box, a row per server found, then Back, Host and Join on the
// strip.
constexpr int FoundRowTop = 236;  // menu space, y down
constexpr int FoundRowStep = 36;
constexpr MenuItem foundServerBox(int row) {
    const int top = FoundRowTop + FoundRowStep * row;
    return {60, 739, top, top + 27, -1, NoPicture, NoPicture, 0, 0, MenuAction::JoinFound,
            Action::Accelerate, row};
}
constexpr MenuItem networkItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::NetworkBack),
    button(405, 595, 543, 589, 1, names::HostButton, names::HostButtonLit, 404, 10,
           MenuAction::HostRace),
    button(607, 799, 543, 589, 2, names::JoinButton, names::JoinButtonLit, 606, 10,
           MenuAction::JoinTyped),
    valueBox(250, 549, 121, 146, MenuAction::EditAddress),
    foundServerBox(0), foundServerBox(1), foundServerBox(2), foundServerBox(3),
};
static_assert(FoundServerRows == 4, "one box of the network menu per row of servers found");

// The lobby: the player's car, then Leave and Ready on the strip, and the host's Start.
constexpr MenuItem guestLobbyItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::LeaveLobby),
    button(405, 595, 543, 589, 1, names::ReadyButton, names::ReadyButtonLit, 404, 10,
           MenuAction::ToggleReady),
    valueBox(250, 549, 348, 373, MenuAction::LobbyCar),
};
constexpr MenuItem hostLobbyItems[] = {
    guestLobbyItems[0],
    guestLobbyItems[1],
    guestLobbyItems[2],
    button(607, 799, 543, 589, 2, names::StartRaceButton, names::StartRaceButtonLit, 606, 10,
           MenuAction::StartNetworkRace),
};
constexpr MenuItem creditsItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::CreditsBack),
};

// The Controls screen: a row per action, its key in the left column and its gamepad control
// in the right one, then Back and Defaults where the options have Back and Apply.
constexpr int ControlRowTop = 122;   // menu space, y down
constexpr int ControlRowStep = 44;
constexpr int ControlBoxHeight = 26;
constexpr int KeyColumnLeft = 330, PadColumnLeft = 550, ControlBoxWidth = 180;
constexpr MenuItem controlBox(int row, MenuAction action) {
    const int left = action == MenuAction::BindKey ? KeyColumnLeft : PadColumnLeft;
    const int top = ControlRowTop + ControlRowStep * row;
    return {left, left + ControlBoxWidth - 1, top, top + ControlBoxHeight - 1, -1, NoPicture,
            NoPicture, 0, 0, action, static_cast<Action>(row)};
}
constexpr MenuItem controlsItems[] = {
    button(1, 191, 543, 589, 0, names::BackButton, names::BackButtonLit, 0, 10,
           MenuAction::ControlsBack),
    button(203, 393, 543, 589, 1, names::DefaultsButton, names::DefaultsButtonLit, 202, 10,
           MenuAction::DefaultControls),
    controlBox(0, MenuAction::BindKey), controlBox(0, MenuAction::BindPad),
    controlBox(1, MenuAction::BindKey), controlBox(1, MenuAction::BindPad),
    controlBox(2, MenuAction::BindKey), controlBox(2, MenuAction::BindPad),
    controlBox(3, MenuAction::BindKey), controlBox(3, MenuAction::BindPad),
    controlBox(4, MenuAction::BindKey), controlBox(4, MenuAction::BindPad),
    controlBox(5, MenuAction::BindKey), controlBox(5, MenuAction::BindPad),
    controlBox(6, MenuAction::BindKey), controlBox(6, MenuAction::BindPad),
};
static_assert(ActionCount == 7, "one row of the Controls screen per action");

// The replay viewer's row of text buttons along the bottom, over the race it shows.
constexpr int ReplayRowTop = 556, ReplayRowBottom = 585;  // menu space, y down
constexpr MenuItem replayBox(int x0, int x1, MenuAction action) {
    return valueBox(x0, x1, ReplayRowTop, ReplayRowBottom, action);
}
constexpr MenuItem replayViewerItems[] = {
    replayBox(16, 105, MenuAction::ReplayPreviousCar),
    replayBox(115, 204, MenuAction::ReplayNextCar),
    replayBox(224, 323, MenuAction::ReplayPause),
    replayBox(333, 432, MenuAction::ReplaySlower),
    replayBox(442, 541, MenuAction::ReplayFaster),
    replayBox(561, 660, MenuAction::ReplaySave),
    replayBox(680, 783, MenuAction::ReplayLeave),
};

constexpr float ButtonWidth = 192.0f;  // a button's picture, screen units
constexpr float ButtonHeight = 48.0f;

// A screen's table is sound when every box is a non-empty rectangle inside the menu space,
// every button has its own hover flag below MenuHoverCount, two pictures of the set and a box
// inside its picture (or running on to the right edge of the menu space), and every other box
// has neither flag nor picture.
template <int N>
constexpr bool wellFormed(const MenuItem (&items)[N]) {
    for (int i = 0; i < N; ++i) {
        const MenuItem& m = items[i];
        if (m.x0 < 0 || m.x0 > m.x1 || m.x1 >= MenuSpaceWidth || m.y0 < 0 || m.y0 > m.y1 ||
            m.y1 >= MenuSpaceHeight) {
            return false;
        }
        if (m.hover < 0) {
            if (m.hover != -1 || m.picture != NoPicture || m.litPicture != NoPicture) return false;
            continue;
        }
        if (m.hover >= MenuHoverCount) return false;
        if (m.picture < 0 || m.picture >= names::TextureSlotCount || m.litPicture < 0 ||
            m.litPicture >= names::TextureSlotCount) {
            return false;
        }
        // The picture in menu space: x from drawX, y down from 600 - drawY - 48.
        const float top = MenuSpaceHeight - m.drawY - ButtonHeight;
        const float bottom = MenuSpaceHeight - m.drawY;
        if (m.x0 < m.drawX || (m.x1 > m.drawX + ButtonWidth && m.x1 != MenuSpaceWidth - 1) ||
            m.y0 < top || m.y1 > bottom) {
            return false;
        }
        for (int j = 0; j < i; ++j) {
            if (items[j].hover == m.hover) return false;
        }
    }
    return true;
}
static_assert(wellFormed(mainMenuItems), "main menu table");
static_assert(wellFormed(selectionItems), "selection table");
static_assert(wellFormed(pauseItems), "pause menu table");
static_assert(wellFormed(optionsItems), "options table");
static_assert(wellFormed(controlsItems), "controls table");
static_assert(wellFormed(creditsItems), "credits table");
static_assert(wellFormed(replayViewerItems), "replay viewer table");
static_assert(wellFormed(networkItems), "network menu table");
static_assert(wellFormed(guestLobbyItems) && wellFormed(hostLobbyItems), "lobby tables");

// The focus puts a screen's boxes in order in arrays of MenuBoxLimit entries.
constexpr int MenuBoxLimit = 16;
template <int N>
constexpr bool fitsFocusOrder(const MenuItem (&)[N]) {
    return N <= MenuBoxLimit;
}
static_assert(fitsFocusOrder(mainMenuItems) && fitsFocusOrder(selectionItems) &&
                  fitsFocusOrder(pauseItems) && fitsFocusOrder(optionsItems) &&
                  fitsFocusOrder(controlsItems) && fitsFocusOrder(creditsItems) &&
                  fitsFocusOrder(replayViewerItems) && fitsFocusOrder(networkItems) &&
                  fitsFocusOrder(hostLobbyItems),
              "focus order size");

template <int N>
constexpr MenuItems itemsOf(const MenuItem (&items)[N]) {
    return {items, N};
}

}  // namespace

bool isCarSelection(GameState state) {
    return state == CarSelect || state == ChampionshipCarSelect;
}

bool isTrackSelection(GameState state) {
    return state == TrackSelect || state == ChampionshipTrackSelect;
}

bool isLobby(GameState state) { return state == HostLobby || state == GuestLobby; }

bool isNetworkScreen(GameState state) { return state == NetworkMenu || isLobby(state); }

bool typeInto(std::string& text, const char* typed, size_t limit) {
    bool taken = false;
    for (const char* c = typed; c && *c && text.size() < limit; ++c) {
        if (*c < ' ' || *c > '~') continue;
        text.push_back(*c);
        taken = true;
    }
    return taken;
}

bool eraseLast(std::string& text) {
    if (text.empty()) return false;
    text.pop_back();
    return true;
}

MenuItems menuItemsOf(GameState state) {
    switch (state) {
        case MainMenu: return itemsOf(mainMenuItems);
        case CarSelect:
        case TrackSelect:
        case ChampionshipCarSelect:
        case ChampionshipTrackSelect: return itemsOf(selectionItems);
        case PauseMenu: return itemsOf(pauseItems);
        case Options: return itemsOf(optionsItems);
        case ControlsScreen: return itemsOf(controlsItems);
        case Credits: return itemsOf(creditsItems);
        case ReplayScreen: return itemsOf(replayViewerItems);
        case NetworkMenu: return itemsOf(networkItems);
        case HostLobby: return itemsOf(hostLobbyItems);
        case GuestLobby: return itemsOf(guestLobbyItems);
        case Race: break;
    }
    return {};
}

bool contains(const MenuItem& item, int x, int y) {
    return x >= item.x0 && x <= item.x1 && y >= item.y0 && y <= item.y1;
}

namespace {

// Box centres, doubled to stay in integers.
int centreX2(const MenuItem& m) { return m.x0 + m.x1; }
int centreY2(const MenuItem& m) { return m.y0 + m.y1; }

// Whether a is read before b: rows from the top, each from the left.
bool readBefore(const MenuItem& a, const MenuItem& b) {
    if (a.y0 != b.y0) return a.y0 < b.y0;
    return a.x0 < b.x0;
}

// The boxes in reading order, as indices into the table.
int readingOrder(const MenuItems& items, int (&order)[MenuBoxLimit]) {
    const int count = items.count < MenuBoxLimit ? items.count : MenuBoxLimit;
    for (int i = 0; i < count; ++i) {
        int at = i;
        while (at > 0 && readBefore(items.items[i], items.items[order[at - 1]])) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = i;
    }
    return count;
}

bool leavesBackwards(MenuAction action) {
    return action == MenuAction::SelectionBack || action == MenuAction::OptionsBack ||
           action == MenuAction::ControlsBack || action == MenuAction::CreditsBack ||
           action == MenuAction::ReplayLeave || action == MenuAction::NetworkBack ||
           action == MenuAction::LeaveLobby;
}

}  // namespace

int menuHomeFocus(GameState state) {
    const MenuItems items = menuItemsOf(state);
    int order[MenuBoxLimit];
    const int count = readingOrder(items, order);
    for (int i = 0; i < count; ++i) {
        if (!leavesBackwards(items.items[order[i]].action)) return order[i];
    }
    return count > 0 ? order[0] : -1;
}

int menuBackItem(GameState state) {
    const MenuItems items = menuItemsOf(state);
    for (int i = 0; i < items.count; ++i) {
        const MenuAction a = items.items[i].action;
        if (leavesBackwards(a) || a == MenuAction::Resume) return i;
    }
    return -1;
}

int menuFocusStep(GameState state, int from, FocusMove move) {
    const MenuItems items = menuItemsOf(state);
    if (items.count == 0) return -1;
    if (from < 0 || from >= items.count) return menuHomeFocus(state);

    if (move == FocusMove::Next || move == FocusMove::Previous) {
        int order[MenuBoxLimit];
        const int count = readingOrder(items, order);
        int at = 0;
        while (at < count && order[at] != from) ++at;
        const int step = move == FocusMove::Next ? 1 : count - 1;
        return order[(at + step) % count];
    }

    // The direction as a unit step in menu space (y down).
    const int dx = move == FocusMove::Left ? -1 : move == FocusMove::Right ? 1 : 0;
    const int dy = move == FocusMove::Up ? -1 : move == FocusMove::Down ? 1 : 0;
    const MenuItem& here = items.items[from];
    int best = from;
    long bestScore = 0;
    for (int i = 0; i < items.count; ++i) {
        if (i == from) continue;
        const int ox = centreX2(items.items[i]) - centreX2(here);
        const int oy = centreY2(items.items[i]) - centreY2(here);
        const long along = static_cast<long>(ox) * dx + static_cast<long>(oy) * dy;
        const long across = std::labs(static_cast<long>(ox) * dy - static_cast<long>(oy) * dx);
        if (along <= 0 || 4 * across > 5 * along) continue;
        // Off to the side counts double, so the box straight ahead wins over a nearer one
        // further aside.
        const long score = along + 2 * across;
        if (best == from || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int focusedMenuItem(const FrontEnd& frontEnd) {
    if (frontEnd.focusScreen != frontEnd.gameState) return -1;
    const MenuItems items = menuItemsOf(frontEnd.gameState);
    return frontEnd.menuFocus >= 0 && frontEnd.menuFocus < items.count ? frontEnd.menuFocus : -1;
}
