// Front end: the player's settings and menu state, the one table of the menu screens' buttons,
// the focus that moves over them, and where the menus sit in a window. The renderer draws the
// screens from these (render/screens.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/car_specs.h"
#include "common/content_names.h"
#include "common/quality.h"

// ---- The player's settings (program lifetime; the shell keeps them in menu.inf) ----

struct Settings {
    int32_t resolutionIndex = 1;  // 0 = 640 x 480, 1 = 800 x 600, 2 = 1024 x 768
    int32_t screenWidth = 800;    // follows resolutionIndex on load; Options changes it directly
    int32_t screenHeight = 600;
    int32_t colourBits = 32;      // 16 or 32
    int32_t depthBits = 24;       // 16 or 24
    bool soundOn = true;          // gates every sound effect
    bool musicOn = true;          // gates menu and race music
    int32_t mouseSensitivity = 5; // 1..10
    // How loud the effects and the music play while on: percent, 10..100 in steps of 10. The
    // shell keeps them in the controls file; menu.inf keeps only soundOn and musicOn.
    int32_t effectsLevel = 100;
    int32_t musicLevel = 100;
    // Kept in the controls file too: the picture's detail, and the name a network race shows
    // (NUL-terminated, validPlayerName; empty: the login name is shown).
    Quality quality = Quality::High;
    char playerName[17] = {};
};

// Screen size of a resolution index (0..2); other indices give 800 x 600.
void resolutionSize(int index, int32_t& width, int32_t& height);
// Resolution index of a screen width: 640 -> 0, 800 -> 1, 1024 -> 2 (others -> 1).
int resolutionIndexOfWidth(int width);

constexpr int PlayerNameMax = 16;
static_assert(sizeof Settings::playerName == PlayerNameMax + 1, "a name and its end");
// Whether `name` can be a player's name: at most PlayerNameMax characters, each printable
// ASCII (space to tilde).
bool validPlayerName(const std::string& name);

// The volume levels as the Options screen shows them and the controls file keeps them: 0
// (off) while the group is off, else its level.
int shownLevel(bool on, int32_t level);

// ---- The player's controls (program lifetime; the shell keeps them in the controls file) ----

// The race's actions a key and a gamepad control are bound to, in the order the Controls
// screen lists them. The values are the controls file's.
enum class Action : int32_t { Accelerate, Brake, Left, Right, Reset, Pause, Screenshot };
constexpr int ActionCount = 7;

// The gamepad controls an action can be bound to: the buttons and the two triggers. The
// values are the controls file's.
enum class PadControl : int32_t {
    None, South, East, West, North, Back, Start, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger,
};
constexpr int PadControlCount = 15;

// One key (a platform virtual-key code) and one gamepad control per action. No key and no
// control other than None is bound to two actions.
struct Controls {
    int32_t keys[ActionCount];
    PadControl pads[ActionCount];
    int32_t key(Action action) const { return keys[static_cast<int>(action)]; }
    PadControl pad(Action action) const { return pads[static_cast<int>(action)]; }
};
// Up, Down, Left, Right, Space, F3 and F12; the right trigger, the left trigger, the D-pad's
// left and right, South, Start and no control for the screenshot.
Controls defaultControls();
// Whether a key can be bound: every key the platform reports but Escape, which always goes
// back in the menus and pauses a race.
bool bindableKey(int32_t key);
bool validPadControl(int32_t control);
// Binds `key` (bindable) to `action`; an action that had it takes the key `action` had.
void bindKey(Controls& controls, Action action, int32_t key);
// The same for gamepad controls (not None).
void bindPad(Controls& controls, Action action, PadControl control);
// Whether every key is bindable, every control valid and none of either used twice.
bool validControls(const Controls& controls);
// What the Controls screen calls them: "ACCELERATE", "UP", "F12", "RT", "D-PAD LEFT"; "-"
// for PadControl::None and "?" for a key the platform does not report.
const char* actionName(Action action);
const char* keyName(int32_t key);
const char* padName(PadControl control);

// ---- Screens and the menu state ----

enum GameState : int32_t {
    Race = 0,
    MainMenu = 1,
    CarSelect = 2,
    TrackSelect = 3,
    PauseMenu = 4,
    Options = 5,
    ControlsScreen = 6,  // Options -> Controls: the race's keys and gamepad controls
    Credits = 9,         // main menu -> Credits: the game, its libraries and their licences
    ReplayScreen = 7,    // a recorded race played again, with its row of playback buttons
    NetworkMenu = 10,     // host, join by address, or join a server found on the network
    HostLobby = 11,      // the room before and between network races, as its host sees it
    GuestLobby = 12,     // the same for everyone else: no start
    ChampionshipCarSelect = 21,
    ChampionshipTrackSelect = 22,
};

constexpr int TrackCount = names::TrackCount;
// The track selections and the championship offer tracks 1..MenuTrackCount.
constexpr int MenuTrackCount = 5;
constexpr int MenuHoverCount = 10;

// The screen shown, the selections and unlocks, and the pointer. The front end starts over with
// every window: `frontEnd = FrontEnd{}` in the window's creation.
struct FrontEnd {
    GameState gameState = MainMenu;
    int32_t selectedCar = 0;                    // 0..14
    int32_t selectedTrack = 1;                  // 1..MenuTrackCount from the menus
    bool carAvailable[CarCount] = {true, true};
    bool trackAvailable[TrackCount + 1] = {false, true, true};  // index 1..20; entry 0 unused
    float previewAngle = 220.0f;                // car preview turntable, degrees
    bool menuHover[MenuHoverCount] = {};        // the highlighted buttons
    int32_t menuMouseX = 0;                     // pointer in 800 x 600 menu space, y down
    int32_t menuMouseY = 0;
    // The keyboard's and the gamepad's focus: box menuFocus of focusScreen's table, drawn lit
    // like a hovered button. -1 while the pointer leads; stale once another screen shows.
    int32_t menuFocus = -1;
    GameState focusScreen = MainMenu;
    // The box of the Controls screen waiting for the new key or gamepad control, or -1.
    int32_t bindingBox = -1;
    // The text box taking the keys typed (the address, the player's name), or -1.
    int32_t editingBox = -1;
    std::string address;                        // typed on the network menu
};

bool isCarSelection(GameState state);
bool isTrackSelection(GameState state);
bool isLobby(GameState state);
bool isNetworkScreen(GameState state);  // the network menu or a lobby

// ---- Text typed into a box ----

// An address as typed: host name or dotted number, then ":port" when not the default.
constexpr size_t AddressMax = 63;
// Appends the printable ASCII characters (space to tilde) of `typed` while `text` is shorter
// than `limit`; the rest is dropped. True when any was taken.
bool typeInto(std::string& text, const char* typed, size_t limit);
// Drops the last character; false when there is none.
bool eraseLast(std::string& text);

// ---- The menu table: every box of every screen, for both hit testing and drawing ----

enum class MenuAction {
    SingleRace,
    Championship,
    TimeTrial,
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
    GraphicsQuality,    // high, medium, low, high, ...
    SoundToggle,
    MusicToggle,
    MouseSensitivity,
    OpenControls,
    ControlsBack,
    BindKey,            // the key of the box's action: waits for a key
    BindPad,            // its gamepad control: waits for a button or a trigger
    DefaultControls,
    OpenCredits,
    CreditsBack,
    ReplayPreviousCar,  // the replay viewer's camera on the car before, or after
    ReplayNextCar,
    ReplayPause,        // pauses, or plays on
    ReplaySlower,
    ReplayFaster,
    ReplaySave,         // writes the replay to the player's replay folder
    ReplayLeave,
    NetworkRace,        // main menu -> the network menu
    HostRace,           // starts a server in this process and joins it
    JoinTyped,          // joins the address typed
    EditAddress,        // the address box: takes the keys typed
    JoinFound,          // joins server `row` of those found on the network
    NetworkBack,
    LobbyCar,           // the next car the player may take
    ToggleReady,
    StartNetworkRace,   // the host's start
    LeaveLobby,
    EditName,           // the Options screen's name box: takes the keys typed
};

// The network menu lists this many of the servers found on the local network.
constexpr int FoundServerRows = 4;

// One box of a screen. The hit rectangle is inclusive, in 800 x 600 menu space with y down;
// a button's picture is drawn 192 x 48 with its lower-left corner at (drawX, drawY), y up.
// Boxes of a screen are tested in table order.
struct MenuItem {
    int x0, x1, y0, y1;
    int hover;                // index into menuHover; -1: no hover flag and no picture
    int picture, litPicture;  // texture slots (normal, highlighted)
    float drawX, drawY;
    MenuAction action;
    // The action whose key or pad control the box shows (BindKey, BindPad); Accelerate on
    // every other box.
    Action control = Action::Accelerate;
    // The row of a list the box shows (JoinFound: the server, 0..FoundServerRows-1); 0 else.
    int row = 0;
};

struct MenuItems {
    const MenuItem* items = nullptr;
    int count = 0;
    const MenuItem* begin() const { return items; }
    const MenuItem* end() const { return items + count; }
};
// The boxes of a screen; none for the race.
MenuItems menuItemsOf(GameState state);
bool contains(const MenuItem& item, int x, int y);

// ---- The Options screen's values ----

// How a value moves: Down and Up (Left and Right) stop at its ends; Cycle (a click) goes on
// from the highest value to the lowest. The orders, lowest first: 640 x 480, 800 x 600,
// 1024 x 768; 16 and 32 bits of colour; 16 and 24 bits of depth; the volume levels off, 10 %
// .. 100 % in steps of 10; mouse sensitivity 1 .. 10.
enum class ValueStep { Down, Up, Cycle };
// Whether the box shows one of the Options screen's values (which Left and Right change
// instead of moving the focus).
bool isOptionValue(MenuAction action);
// Moves the setting that `action` shows by one step. False, with nothing changed, when the
// action shows no value or the value is already at the end a Down or an Up heads for.
bool stepOptionValue(Settings& settings, MenuAction action, ValueStep step);

// ---- Moving the focus over a screen's boxes (indices into its table) ----

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

// The box the focus moves to from box `from` (-1: none yet, which gives the home box).
// Up, Down, Left and Right go to the nearest box whose centre lies that way (within about
// 51 degrees of the direction), and stay where nothing does; Next and Previous go round the
// boxes in reading order (rows from the top, each from the left). -1 on the race.
int menuFocusStep(GameState state, int from, FocusMove move);
// Where the focus starts on a screen: its first box in reading order that does not leave the
// screen backwards (so the car selection starts on Next). -1 on the race.
int menuHomeFocus(GameState state);
// The box that goes back one screen: Back on the selections, the options, the controls and the
// credits, Leave on the replay viewer, Resume on the pause menu; -1 on the main menu and the race.
int menuBackItem(GameState state);
// The focused box of the screen showing, or -1.
int focusedMenuItem(const FrontEnd& frontEnd);

// ---- Where the menus go in a window ----

// The menus' space: 800 x 600 units, whatever the window's size.
constexpr int MenuSpaceWidth = 800;
constexpr int MenuSpaceHeight = 600;

// The menus keep the 4:3 shape of their 800 x 600 space: they fill the largest 4:3 rectangle
// centred in the client area, with bars at the sides of a wide window (above and below a tall
// one). Pixels; x, y is the lower-left corner, counted from the bottom left as for glViewport.
struct MenuViewport {
    int x, y, width, height;
};
MenuViewport menuViewport(int clientWidth, int clientHeight);
// The point of menu space (800 x 600, y down) under the client pixel (x, y) (y down), rounded
// down; a point over a bar falls outside 0..799 x 0..599. A collapsed client area changes
// nothing.
void clientToMenu(int clientX, int clientY, int clientWidth, int clientHeight, int32_t& menuX,
                  int32_t& menuY);
