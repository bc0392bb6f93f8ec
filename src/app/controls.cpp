// The Controls screen's input, the controls file at start and when kept, and the volume levels'
// gains.
#include "app/controls_file.h"

#include <cstdio>

#include "app/app.h"
#include "app/input.h"
#include "platform/platform.h"

namespace {

// The box waiting for a new key or control, or null.
const MenuItem* waitingBox() {
    const FrontEnd& fe = window.frontEnd;
    if (fe.gameState != ControlsScreen) return nullptr;
    const MenuItems items = menuItemsOf(fe.gameState);
    if (fe.bindingBox < 0 || fe.bindingBox >= items.count) return nullptr;
    return &items.items[fe.bindingBox];
}

void stopWaiting() { window.frontEnd.bindingBox = -1; }

// The box at `index` of the Controls table.
int indexOf(const MenuItem& item) {
    return static_cast<int>(&item - menuItemsOf(ControlsScreen).items);
}

float gainOf(int percent) {
    // Squared, so that equal steps sound about equally far apart.
    const float share = static_cast<float>(percent) / 100.0f;
    return share * share;
}

}  // namespace

bool keyBindingPress(int key, bool repeat) {
    const MenuItem* box = waitingBox();
    if (!box) return false;
    if (repeat) return true;
    if (key == VkEscape) {
        stopWaiting();
        return true;
    }
    if (box->action != MenuAction::BindKey || !bindableKey(key)) return true;
    bindKey(program.controls, box->control, key);
    stopWaiting();
    program.sounds.menuClickSound.play();
    return true;
}

bool padBindingPress(PadControl control) {
    const MenuItem* box = waitingBox();
    if (!box) return false;
    if (box->action == MenuAction::BindPad) {
        bindPad(program.controls, box->control, control);
        program.sounds.menuClickSound.play();
    }
    stopWaiting();
    return true;
}

bool cancelBinding() {
    if (!waitingBox()) return false;
    stopWaiting();
    return true;
}

void controlsScreenAction(const MenuItem& item) {
    FrontEnd& fe = window.frontEnd;
    switch (item.action) {
        case MenuAction::OpenControls:
            fe.gameState = ControlsScreen;
            stopWaiting();
            break;
        case MenuAction::ControlsBack:
            fe.gameState = Options;
            stopWaiting();
            break;
        case MenuAction::BindKey:
        case MenuAction::BindPad:
            fe.bindingBox = indexOf(item);
            // The box keeps the focus frame while it waits, whichever device chose it.
            fe.focusScreen = ControlsScreen;
            fe.menuFocus = fe.bindingBox;
            break;
        case MenuAction::DefaultControls:
            program.controls = defaultControls();
            stopWaiting();
            break;
        default: break;
    }
}

void applySoundLevels() {
    const Settings& s = program.settings;
    program.sounds.setGain(gainOf(shownLevel(s.soundOn, s.effectsLevel)));
    // Without the keyboard focus the music plays lower.
    const float focus = program.windowFocused ? 1.0f : UnfocusedMusicGain;
    program.music.setGain(focus * gainOf(shownLevel(s.musicOn, s.musicLevel)));
}

void loadControls(const SettingsPlace& place) {
    const ControlsLoad load = readControlsFile(place.readFrom);
    program.controls = load.saved.controls;
    applySavedLevels(load.saved, program.settings);
    program.settings.quality = load.saved.quality;
    std::snprintf(program.settings.playerName, sizeof program.settings.playerName, "%s",
                  load.saved.playerName.c_str());
    program.controlsPath = place.kept ? place.path : "";
    if (load.state != ControlsFileState::Damaged) return;
    // Moved aside, the file is not found again: the message comes once. A file that could not
    // be moved is not written over.
    if (load.keptAs.empty() && place.readFrom == place.path) program.controlsPath.clear();
    platform::messageBox({damagedControlsMessage(place.readFrom, load), "Brumvale",
                          platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
}

void saveControls() {
    if (program.controlsPath.empty()) return;
    SavedControls saved;
    saved.controls = program.controls;
    storeLevels(program.settings, saved);
    saved.quality = program.settings.quality;
    saved.playerName = program.settings.playerName;
    if (!writeControlsFile(program.controlsPath, saved))
        std::fprintf(stderr, "brumvale: the controls could not be written to %s\n",
                     program.controlsPath.c_str());
}
