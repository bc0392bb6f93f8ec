// Application shell: settings, game states, timing, input and the front-end selections.
// These are the program-wide values every subsystem reads; who writes each is noted.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Settings (program lifetime; read from base/menu.inf at start, written at exit) ----

struct Settings {
    int32_t resolutionIndex = 1;  // 0 = 640 x 480, 1 = 800 x 600, 2 = 1024 x 768
    int32_t screenWidth = 800;    // follows resolutionIndex on load; Options changes it directly
    int32_t screenHeight = 600;
    int32_t colourBits = 32;      // 16 or 32
    int32_t depthBits = 24;       // 16 or 24
    bool soundOn = true;          // gates every sound effect
    bool musicOn = true;          // gates menu and race music
    int32_t mouseSensitivity = 5; // 1..10
};
extern Settings settings;

// ---- Game states (the window procedure and the results overlay change them) ----

enum GameState : int32_t {
    Race = 0,
    MainMenu = 1,
    CarSelect = 2,
    TrackSelect = 3,
    PauseMenu = 4,
    Options = 5,
    ChampionshipCarSelect = 21,
    ChampionshipTrackSelect = 22,
};
extern GameState gameState;
extern bool championshipMode;

// ---- Main-loop flags (program lifetime) ----

extern bool windowActive;             // false while minimised; written by the window procedure
extern bool fullscreen;               // whether the current window changed the display mode
extern bool quitRequested;            // the main menu's quit button
extern bool recreateWindowRequested;  // the Options screen's apply button

// ---- Timing (written by drawFrame) ----

// Mean duration of the last 10 frames in hundredths of a second (1.0 at 100 fps); 0 until
// the 11th frame. Every per-frame rate is multiplied by it.
extern float frameTimeFactor;
// Frames per second measured over groups of 20 frames; 0 until the 20th frame.
extern float framesPerSecond;
// Milliseconds since the current window was created.
double timerGetTime();

// ---- Loading and music requests (written by the frame driver, track loading, menus) ----

extern bool loadingPending;    // set at every window creation: show the loading screen
extern float loadingProgress;  // 0..1+, advanced by 0.01 * frameTimeFactor per loading frame
extern bool menuMusicPending;
extern bool raceMusicPending;

// ---- Input (written by the window procedure) ----

// Windows virtual-key codes used as indices of keyDown.
enum VirtualKey : int {
    VkSpace = 0x20,
    VkEscape = 0x1B,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
    VkF3 = 0x72,
    // Letters are their capital ASCII codes, 'A' (0x41) .. 'Z' (0x5A).
};
extern bool keyDown[256];
extern float mouseSteer;        // -0.6..0.6, positive = the Left arrow's direction
extern bool mouseSteerActive;   // the player's car follows mouseSteer while set
extern bool mouseThrottle;      // left button held in a race
extern bool mouseBrake;         // right button held in a race
extern int32_t menuMouseX;      // pointer in 800 x 600 menu space, y down
extern int32_t menuMouseY;
constexpr int MenuHoverCount = 10;
extern bool menuHover[MenuHoverCount];

// ---- Front-end selections (reset at every window creation) ----

constexpr int CarCount = 15;
constexpr int TrackCount = 20;
extern int32_t selectedCar;                 // 0..14
extern int32_t selectedTrack;               // 1..5 from the menus
extern bool carAvailable[CarCount];
extern bool trackAvailable[TrackCount + 1]; // index 1..20; entry 0 unused
extern float previewAngle;                  // car preview turntable, degrees

// ---- Settings file (base/menu.inf: six little-endian int32, 24 bytes) ----

constexpr int SettingsFileSize = 24;
// Fills `out` from the bytes of a settings file. Every field that is missing (short file)
// or out of range keeps its default; booleans are true when non-zero.
Settings parseSettings(const uint8_t* data, size_t size);
// The 24 bytes written for `s` (booleans as 1 or 0).
void encodeSettings(const Settings& s, uint8_t out[SettingsFileSize]);
// Reads the file at `path`; a missing file gives the defaults.
Settings readSettingsFile(const char* path);
// Writes through a temporary file renamed over `path`, so an interrupted write never leaves
// a damaged file. Returns false when the file could not be written.
bool writeSettingsFile(const char* path, const Settings& s);
// Screen size of a resolution index (0..2); other indices give 800 x 600.
void resolutionSize(int index, int32_t& width, int32_t& height);
// Resolution index of a screen width: 640 -> 0, 800 -> 1, 1024 -> 2 (others -> 1).
int resolutionIndexOfWidth(int width);

// ---- Window and rendering context ----

// Creates the window, its GL context and the fixed rendering state. Shows the reason in a
// message box and returns false when it cannot.
bool createWindow(const char* title, int width, int height, int bits, bool fullscreenFlag,
                  int depthBits);
// Releases whatever createWindow made; tolerant of partial state.
void destroyWindow();
// Viewport and projection for a client area; a height of 0 counts as 1.
void resizeView(int width, int height);
// Fixed GL state, light 1, the clock and the front-end start state.
bool initRenderState();

// ---- Frame driver ----

class Ms3dModel;
// The three crate models (base/objects/box.ms3d, box2, box3), made by the loading sequence of
// every window; null before the first one.
constexpr int ObjectModelCount = 3;
extern Ms3dModel* objectModels[ObjectModelCount];

// Frame-rate and frame-duration measurement. The counters live for the program (window
// re-creation does not reset them); they read the clock only on the frames that sample it.
struct FrameTiming {
    int fpsFrameCounter = 0;
    int stepFrameCounter = 0;
    float fpsStartSeconds = 0;
    float stepStartTicks = 0;
    // One frame's step; `now` returns milliseconds. Writes framesPerSecond and frameTimeFactor.
    void measure(double (*now)());
};
extern FrameTiming frameTiming;

// Physics sub-steps for one race frame: 10 up to 20 fps, 5 up to 50 fps, 1 above, and 1
// while the frame rate is not measured yet.
int physicsSubSteps(float fps);

// One frame: timing, then the loading screen, a race frame or a menu frame. Always true.
bool drawFrame();
// Tears down the current race so a new one can be loaded.
void endRace();
