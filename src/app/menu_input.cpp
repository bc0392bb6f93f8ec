#include <cmath>

#include "app/app.h"
#include "app/input.h"
#include "audio/audio.h"
#include "platform/platform.h"
#include "track/track.h"

namespace {

// Everything a menu box can do. Boxes of the same screen are tested in table order.
enum class MenuAction {
    SingleRace,
    Championship,
    OpenOptions,
    Quit,
    SelectionBack,
    SelectionNext,      // next (car) or start (track)
    SelectionPrevious,
    SelectionNextItem,
    Resume,
    Restart,
    PauseToMainMenu,
    OptionsBack,
    Apply,
    Resolution,
    ColourDepth,
    DepthBuffer,
    SoundToggle,
    MusicToggle,
    MouseSensitivity,
};

// Inclusive ranges in 800 x 600 menu space, y down. hover < 0: the box has no hover flag.
struct MenuBox {
    int x0, x1, y0, y1;
    int hover;
    MenuAction action;
};

constexpr MenuBox mainMenuBoxes[] = {
    {301, 491, 253, 299, 0, MenuAction::SingleRace},
    {301, 491, 303, 349, 1, MenuAction::Championship},
    {301, 491, 353, 399, 3, MenuAction::OpenOptions},
    {301, 491, 403, 449, 4, MenuAction::Quit},
};
constexpr MenuBox selectionBoxes[] = {
    {1, 191, 543, 589, 0, MenuAction::SelectionBack},
    {203, 393, 543, 589, 1, MenuAction::SelectionNext},
    {405, 595, 543, 589, 2, MenuAction::SelectionPrevious},
    {607, 799, 543, 589, 3, MenuAction::SelectionNextItem},
};
constexpr MenuBox pauseBoxes[] = {
    {301, 491, 253, 299, 0, MenuAction::Resume},
    {301, 491, 303, 349, 1, MenuAction::Restart},
    {301, 491, 353, 399, 2, MenuAction::PauseToMainMenu},
};
constexpr MenuBox optionsBoxes[] = {
    {1, 191, 543, 589, 0, MenuAction::OptionsBack},
    {203, 393, 543, 589, 1, MenuAction::Apply},
    {276, 374, 111, 134, -1, MenuAction::Resolution},
    {276, 374, 146, 169, -1, MenuAction::ColourDepth},
    {276, 374, 181, 204, -1, MenuAction::DepthBuffer},
    {547, 645, 111, 134, -1, MenuAction::SoundToggle},
    {547, 645, 146, 169, -1, MenuAction::MusicToggle},
    {315, 389, 315, 338, -1, MenuAction::MouseSensitivity},
};

struct BoxList {
    const MenuBox* boxes = nullptr;
    int count = 0;
};

template <int N>
constexpr BoxList listOf(const MenuBox (&boxes)[N]) {
    return {boxes, N};
}

BoxList boxesOf(GameState state) {
    switch (state) {
        case MainMenu: return listOf(mainMenuBoxes);
        case CarSelect:
        case TrackSelect:
        case ChampionshipCarSelect:
        case ChampionshipTrackSelect: return listOf(selectionBoxes);
        case PauseMenu: return listOf(pauseBoxes);
        case Options: return listOf(optionsBoxes);
        case Race: break;
    }
    return {};
}

bool contains(const MenuBox& box, int x, int y) {
    return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
}

bool isCarSelection(GameState state) {
    return state == CarSelect || state == ChampionshipCarSelect;
}

// The ordinary end of a button press.
void clickFeedback() {
    menuClickSound.play();
    clearMenuHover();
}

// Leaves for the main menu after a restart whose track could not be loaded again; the old
// race is already torn down.
void leaveRaceForMainMenu() {
    gameState = MainMenu;
    stopEngineSounds();
    if (settings.musicOn) menuMusicPending = true;
}

void selectionAction(MenuAction action) {
    const bool cars = isCarSelection(gameState);
    const bool championship = gameState == ChampionshipCarSelect ||
                              gameState == ChampionshipTrackSelect;
    switch (action) {
        case MenuAction::SelectionBack:
            if (cars) {
                gameState = MainMenu;
                if (!carAvailable[selectedCar]) selectedCar = 0;
            } else {
                gameState = championship ? ChampionshipCarSelect : CarSelect;
            }
            clickFeedback();
            break;
        case MenuAction::SelectionNext:
            if (cars) {
                // An unavailable car cannot be taken: no state change, no sound.
                if (!carAvailable[selectedCar]) return;
                gameState = championship ? ChampionshipTrackSelect : TrackSelect;
                clickFeedback();
            } else {
                if (selectedTrack < FirstTrack || selectedTrack > LastTrack ||
                    !trackAvailable[selectedTrack]) {
                    return;
                }
                const GameState from = gameState;
                gameState = Race;
                // Loads synchronously; a track that cannot be raced leaves the player on
                // the track selection instead of in a race without a world.
                if (!loadTrack(selectedTrack)) gameState = from;
                clickFeedback();
            }
            break;
        case MenuAction::SelectionPrevious:
            if (cars) {
                selectedCar = selectedCar - 1 < 0 ? CarCount - 1 : selectedCar - 1;
            } else {
                selectedTrack = selectedTrack - 1 < 1 ? 5 : selectedTrack - 1;
            }
            clickFeedback();
            break;
        case MenuAction::SelectionNextItem:
            if (cars) {
                selectedCar = selectedCar + 1 > CarCount - 1 ? 0 : selectedCar + 1;
            } else {
                selectedTrack = selectedTrack + 1 > 5 ? 1 : selectedTrack + 1;
            }
            clickFeedback();
            break;
        default: break;
    }
}

void act(MenuAction action) {
    switch (action) {
        case MenuAction::SingleRace:
            gameState = CarSelect;
            championshipMode = false;
            clickFeedback();
            break;
        case MenuAction::Championship:
            gameState = ChampionshipCarSelect;
            championshipMode = true;
            clickFeedback();
            break;
        case MenuAction::OpenOptions:
            gameState = Options;
            clickFeedback();
            break;
        case MenuAction::Quit:
            quitRequested = true;
            clickFeedback();
            break;
        case MenuAction::SelectionBack:
        case MenuAction::SelectionNext:
        case MenuAction::SelectionPrevious:
        case MenuAction::SelectionNextItem:
            selectionAction(action);
            break;
        case MenuAction::Resume:
            gameState = Race;
            raceMusicPending = true;
            clickFeedback();
            break;
        case MenuAction::Restart:
            gameState = Race;
            endRace();
            if (!loadTrack(selectedTrack)) leaveRaceForMainMenu();
            clickFeedback();
            break;
        case MenuAction::PauseToMainMenu:
            gameState = MainMenu;
            endRace();
            stopEngineSounds();
            clickFeedback();
            break;
        case MenuAction::OptionsBack:
            gameState = MainMenu;
            clickFeedback();
            break;
        case MenuAction::Apply:
            clickFeedback();
            recreateWindowRequested = true;
            break;
        case MenuAction::Resolution:
            if (settings.screenWidth == 640) {
                settings.screenWidth = 800, settings.screenHeight = 600;
            } else if (settings.screenWidth == 800) {
                settings.screenWidth = 1024, settings.screenHeight = 768;
            } else {
                settings.screenWidth = 640, settings.screenHeight = 480;
            }
            menuHoverSound.play();
            clearMenuHover();
            break;
        case MenuAction::ColourDepth:
            settings.colourBits = settings.colourBits == 16 ? 32 : 16;
            menuHoverSound.play();
            clearMenuHover();
            break;
        case MenuAction::DepthBuffer:
            settings.depthBits = settings.depthBits == 16 ? 24 : 16;
            menuHoverSound.play();
            clearMenuHover();
            break;
        case MenuAction::SoundToggle:
            settings.soundOn = !settings.soundOn;
            clearMenuHover();
            break;
        case MenuAction::MusicToggle:
            settings.musicOn = !settings.musicOn;
            if (settings.musicOn) {
                menuMusic.play();
            } else {
                menuMusic.stop();
            }
            clearMenuHover();
            break;
        case MenuAction::MouseSensitivity:
            settings.mouseSensitivity = settings.mouseSensitivity + 1 > 10
                                            ? 1 : settings.mouseSensitivity + 1;
            menuHoverSound.play();
            clearMenuHover();
            break;
    }
}

}  // namespace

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
    mouseSteer = mouseSteerStep(mouseSteer, centreX - x, settings.mouseSensitivity);
}

void setMenuPointer(int clientX, int clientY, int clientWidth, int clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    menuMouseX = static_cast<int32_t>(static_cast<int64_t>(clientX) * 800 / clientWidth);
    menuMouseY = static_cast<int32_t>(static_cast<int64_t>(clientY) * 600 / clientHeight);
}

void updateMenuPointer() {
    int width = 0, height = 0, x = 0, y = 0;
    platform::clientSize(width, height);
    platform::pointerPosition(x, y);
    setMenuPointer(x, y, width, height);
}

void hoverMenuBoxes() {
    const BoxList list = boxesOf(gameState);
    for (int i = 0; i < list.count; ++i) {
        const MenuBox& box = list.boxes[i];
        if (box.hover < 0) continue;
        if (!contains(box, menuMouseX, menuMouseY)) {
            menuHover[box.hover] = false;
            continue;
        }
        if (!menuHover[box.hover]) menuHoverSound.play();
        menuHover[box.hover] = true;
        // Only the pause menu goes on past the box under the pointer.
        if (gameState != PauseMenu) break;
    }
}

void clickMenuBox() {
    const BoxList list = boxesOf(gameState);
    for (int i = 0; i < list.count; ++i) {
        if (contains(list.boxes[i], menuMouseX, menuMouseY)) {
            act(list.boxes[i].action);
            return;
        }
    }
}

void updateMenuHover() {
    updateMenuPointer();
    hoverMenuBoxes();
}

void menuClick() {
    updateMenuPointer();
    clickMenuBox();
}

void clearMenuHover() {
    for (bool& h : menuHover) h = false;
}
