// The menus' mouse input: hover flags and sounds, and what each button does.
#include "app/app.h"
#include "app/controls_file.h"
#include "app/input.h"
#include "app/network.h"
#include "platform/platform.h"

namespace {

// The ordinary end of a button press.
void clickFeedback() {
    program.sounds.menuClickSound.play();
    // The hover flags are cleared so that the next hover pass plays the hover sound again for a
    // box still under the pointer.
    clearMenuHover();
}

// A press on one of the option values: the hover sound instead of the click.
void valueFeedback() {
    // Used for option values, key bindings, edit fields and the lobby car, where the press changes
    // a value rather than a screen.
    program.sounds.menuHoverSound.play();
    clearMenuHover();
}

// Handles the car and track selection screens, which share the Back, Next, Previous and NextItem
// buttons. The game state decides whether the car or the track list is meant, and the championship
// states lead only to each other.
void selectionAction(MenuAction action) {
    FrontEnd& fe = window.frontEnd;
    const bool cars = isCarSelection(fe.gameState);
    const bool championship =
        fe.gameState == ChampionshipCarSelect || fe.gameState == ChampionshipTrackSelect;
    switch (action) {
        case MenuAction::SelectionBack:
            if (cars) {
                fe.gameState = MainMenu;
                // Leaving for the main menu with an unavailable car puts the selection back on car
                // 0, so no unavailable car stays chosen.
                if (!fe.carAvailable[fe.selectedCar]) fe.selectedCar = 0;
            } else {
                // Back from a track selection returns to the car selection of the same mode.
                fe.gameState = championship ? ChampionshipCarSelect : CarSelect;
            }
            clickFeedback();
            break;
        case MenuAction::SelectionNext:
            if (cars) {
                // An unavailable car cannot be taken: no state change, no sound.
                if (!fe.carAvailable[fe.selectedCar]) return;
                fe.gameState = championship ? ChampionshipTrackSelect : TrackSelect;
                clickFeedback();
            } else {
                // A track outside FirstTrack..LastTrack, or one not available, ends the press with
                // no sound and no request.
                if (fe.selectedTrack < FirstTrack || fe.selectedTrack > LastTrack ||
                    !fe.trackAvailable[fe.selectedTrack]) {
                    return;
                }
                // The next frame loads it; a track that cannot be raced leaves the player on
                // the track selection instead of in a race without a world.
                program.raceRequest = {true, false, fe.gameState};
                clickFeedback();
            }
            break;
        case MenuAction::SelectionPrevious:
            if (cars) {
                // Wraps around: car 0 goes to CarCount - 1. Tracks count from 1, so track 1 goes
                // to MenuTrackCount.
                fe.selectedCar = fe.selectedCar - 1 < 0 ? CarCount - 1 : fe.selectedCar - 1;
            } else {
                fe.selectedTrack = fe.selectedTrack - 1 < 1 ? MenuTrackCount : fe.selectedTrack - 1;
            }
            clickFeedback();
            break;
        case MenuAction::SelectionNextItem:
            if (cars) {
                // Wraps the other way: the last car goes to 0, and track MenuTrackCount goes to 1.
                fe.selectedCar = fe.selectedCar + 1 > CarCount - 1 ? 0 : fe.selectedCar + 1;
            } else {
                fe.selectedTrack = fe.selectedTrack + 1 > MenuTrackCount ? 1 : fe.selectedTrack + 1;
            }
            clickFeedback();
            break;
        default: break;
    }
}

// Dispatches one pressed menu item. Most actions set the next game state and play the click. Key
// bindings, edit fields and the lobby car play the hover sound instead. Option values and the
// replay buttons leave their feedback to the functions they call.
void act(const MenuItem& item) {
    const MenuAction action = item.action;
    FrontEnd& fe = window.frontEnd;
    // Any press other than on the address or name field ends editing first; a press on either
    // field starts editing it instead.
    if (action != MenuAction::EditAddress && action != MenuAction::EditName) stopEditing();
    switch (action) {
        case MenuAction::SingleRace:
            fe.gameState = CarSelect;
            program.championshipMode = false;
            program.timeTrialMode = false;
            clickFeedback();
            break;
        case MenuAction::Championship:
            fe.gameState = ChampionshipCarSelect;
            program.championshipMode = true;
            program.timeTrialMode = false;
            clickFeedback();
            break;
        case MenuAction::TimeTrial:
            // The single race's selections, leading to a race of the player's car alone.
            fe.gameState = CarSelect;
            program.championshipMode = false;
            program.timeTrialMode = true;
            clickFeedback();
            break;
        case MenuAction::OpenOptions:
            fe.gameState = Options;
            clickFeedback();
            break;
        case MenuAction::Quit:
            // This is only a request: the main loop returns once the frame in which it is seen has
            // run.
            program.quitRequested = true;
            clickFeedback();
            break;
        case MenuAction::OpenCredits:
            fe.gameState = Credits;
            clickFeedback();
            break;
        case MenuAction::CreditsBack:
            fe.gameState = MainMenu;
            clickFeedback();
            break;
        case MenuAction::SelectionBack:
        case MenuAction::SelectionNext:
        case MenuAction::SelectionPrevious:
        case MenuAction::SelectionNextItem:
            selectionAction(action);
            break;
        case MenuAction::Resume:
            fe.gameState = Race;
            program.raceMusicPending = true;
            clickFeedback();
            break;
        case MenuAction::Restart:
            // A network race is the room's: it goes on.
            if (networkRacing()) return;
            // The next frame starts the race again; a track that cannot be loaded again leaves
            // for the main menu.
            program.raceRequest = {true, true, MainMenu};
            clickFeedback();
            break;
        case MenuAction::PauseToMainMenu:
            // In a network race the player only leaves the room; endRace and the engine stop are
            // not called.
            if (networkRacing()) {
                leaveNetworkRace();
                fe.gameState = MainMenu;
                clickFeedback();
                break;
            }
            fe.gameState = MainMenu;
            endRace();
            program.sounds.stopEngines();
            clickFeedback();
            break;
        case MenuAction::OptionsBack:
            fe.gameState = MainMenu;
            // The controls are written whenever the options screen is left, not only at exit.
            saveControls();
            clickFeedback();
            break;
        case MenuAction::Apply:
            clickFeedback();
            // The window is not rebuilt here; the main loop does it after the frame has been
            // shown.
            program.recreateWindowRequested = true;
            break;
        case MenuAction::Resolution:
        case MenuAction::ColourDepth:
        case MenuAction::DepthBuffer:
        case MenuAction::GraphicsQuality:
        case MenuAction::SoundToggle:
        case MenuAction::MusicToggle:
        case MenuAction::MouseSensitivity:
            // A click cycles the value. Feedback comes from changeOptionValue, and there is none
            // when the step changes nothing.
            changeOptionValue(action, ValueStep::Cycle);
            break;
        case MenuAction::OpenControls:
        case MenuAction::ControlsBack:
        case MenuAction::DefaultControls:
            controlsScreenAction(item);
            clickFeedback();
            break;
        case MenuAction::BindKey:
        case MenuAction::BindPad:
            // Waiting for a key sounds like choosing a value.
            controlsScreenAction(item);
            valueFeedback();
            break;
        case MenuAction::ReplayPreviousCar:
        case MenuAction::ReplayNextCar:
        case MenuAction::ReplayPause:
        case MenuAction::ReplaySlower:
        case MenuAction::ReplayFaster:
        case MenuAction::ReplaySave:
        case MenuAction::ReplayLeave:
            replayViewerAction(action);
            break;
        case MenuAction::NetworkRace:
            openNetworkMenu();
            clickFeedback();
            break;
        case MenuAction::NetworkBack:
            fe.gameState = MainMenu;
            clickFeedback();
            break;
        case MenuAction::HostRace:
            hostNetworkRace();
            clickFeedback();
            break;
        case MenuAction::JoinTyped:
            stopEditing();
            joinNetworkRace(fe.address);
            clickFeedback();
            break;
        case MenuAction::JoinFound: {
            const std::vector<net::FoundServer>& found = program.network.found;
            // A row past the end of the found list is ignored, with no sound.
            if (item.row >= static_cast<int>(found.size())) return;
            const net::FoundServer& server = found[static_cast<size_t>(item.row)];
            // Host and port are joined: host "racer" with port 4000 gives "racer:4000".
            joinNetworkRace(server.host + ":" + std::to_string(server.port));
            clickFeedback();
            break;
        }
        case MenuAction::EditAddress:
        case MenuAction::EditName:
            startEditing(item);
            valueFeedback();
            break;
        case MenuAction::LobbyCar:
            nextLobbyCar();
            valueFeedback();
            break;
        case MenuAction::ToggleReady:
            toggleReady();
            clickFeedback();
            break;
        case MenuAction::StartNetworkRace:
            startNetworkRace();
            clickFeedback();
            break;
        case MenuAction::LeaveLobby:
            leaveNetworkRace();
            clickFeedback();
            break;
    }
}

}  // namespace

// Returns false, with no sound and no change, when stepOptionValue leaves the setting as it is.
// Sound and music toggles take effect at once and clear the hover flags without a sound of their
// own. Every other value plays the hover sound.
bool changeOptionValue(MenuAction action, ValueStep step) {
    Settings& settings = program.settings;
    if (!stepOptionValue(settings, action, step)) return false;
    switch (action) {
        case MenuAction::SoundToggle:
            program.sounds.setEnabled(settings.soundOn);
            applySoundLevels();
            clearMenuHover();
            break;
        case MenuAction::MusicToggle:
            applySoundLevels();
            // The menu music starts or stops at once to follow the new setting.
            if (settings.musicOn) {
                program.music.menuMusic.play();
            } else {
                program.music.menuMusic.stop();
            }
            clearMenuHover();
            break;
        default: valueFeedback(); break;
    }
    return true;
}

// Maps window client coordinates into the menus' own coordinates, which are kept in menuMouseX and
// menuMouseY for the hover and click tests.
void setMenuPointer(int clientX, int clientY, int clientWidth, int clientHeight) {
    FrontEnd& fe = window.frontEnd;
    clientToMenu(clientX, clientY, clientWidth, clientHeight, fe.menuMouseX, fe.menuMouseY);
}

void updateMenuPointer() {
    int x = 0, y = 0;
    // The pointer is read from the platform and mapped with the client size the program holds now.
    platform::pointerPosition(x, y);
    setMenuPointer(x, y, program.clientWidth, program.clientHeight);
}

// Sets each hover flag from whether its box holds the pointer; items with hover < 0 have no flag.
// The sound plays only when a flag turns on, so resting on a box is silent.
void hoverMenuBoxes() {
    FrontEnd& fe = window.frontEnd;
    for (const MenuItem& item : menuItemsOf(fe.gameState)) {
        if (item.hover < 0) continue;
        if (!contains(item, fe.menuMouseX, fe.menuMouseY)) {
            fe.menuHover[item.hover] = false;
            continue;
        }
        if (!fe.menuHover[item.hover]) program.sounds.menuHoverSound.play();
        fe.menuHover[item.hover] = true;
        // Only the pause menu goes on past the box under the pointer.
        if (fe.gameState != PauseMenu) break;
    }
}

void activateMenuItem(int index) {
    const MenuItems items = menuItemsOf(window.frontEnd.gameState);
    // An index outside the current screen's items does nothing.
    if (index >= 0 && index < items.count) act(items.items[index]);
}

void clickMenuBox() {
    // A click while a control waits for its key only gives up the wait.
    if (cancelBinding()) return;
    const FrontEnd& fe = window.frontEnd;
    // The first box in menu order that holds the pointer takes the click, so overlapping boxes go
    // to the earlier one. A click on no box does nothing.
    for (const MenuItem& item : menuItemsOf(fe.gameState)) {
        if (contains(item, fe.menuMouseX, fe.menuMouseY)) {
            act(item);
            return;
        }
    }
}

void updateMenuHover() {
    // The pointer is read again before the test, so hover follows where it is now rather than the
    // last mouse message.
    updateMenuPointer();
    hoverMenuBoxes();
}

void menuClick() {
    // The click is tested at the pointer's current place, read fresh from the platform.
    updateMenuPointer();
    clickMenuBox();
}

void clearMenuHover() {
    // Clears every flag, so the next hover pass replays the sound for the box under the pointer.
    for (bool& h : window.frontEnd.menuHover) h = false;
}
