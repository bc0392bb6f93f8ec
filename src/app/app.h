// Application shell: the program's state grouped by lifetime, the settings file, the window
// and its rendering state, and the frame driver. `program` lives for the process, `window` for
// one GL window (the shell starts it over whenever it makes a window), `race` for one race
// (started over by every race start). Nothing below the shell sees these three: it passes the
// parts each step needs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/demo.h"
#include "assets/car_catalogue.h"
#include "assets/textures.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "race/race.h"

// Frame-rate and frame-duration measurement; the counters read the clock only on the frames
// that sample it.
struct FrameTiming {
    int fpsFrameCounter = 0;
    int stepFrameCounter = 0;
    float fpsStartSeconds = 0;
    float stepStartTicks = 0;
    // Mean duration of the last 10 frames in hundredths of a second (1.0 at 100 fps); 0 until
    // the 11th frame. Every per-frame rate is multiplied by it.
    float frameTimeFactor = 0;
    // Frames per second measured over groups of 20 frames; 0 until the 20th frame.
    float framesPerSecond = 0;
    // Measured runs (a demo with --frames, the frame benchmark) step the world by this frame
    // factor on every frame, whatever the clock says, so that every run draws the same frames;
    // 0 in the game.
    float fixedFactor = 0;
    // One frame's step; `now` returns milliseconds.
    void measure(double (*now)());
};

// The program clock: milliseconds since the current window was created.
struct Clock {
    int64_t frequency = 0;     // counts per second
    float resolution = 0;      // seconds per count
    int64_t counterStart = 0;
};

// Everything that lives as long as the process.
struct Program {
    Settings settings;           // read from menu.inf at start, written at exit
    FrameTiming timing;          // window re-creation does not reset it
    Clock clock;                 // restarted by every window creation
    bool windowActive = true;    // false while minimised
    bool fullscreen = true;      // whether the current window changed the display mode
    bool quitRequested = false;  // the main menu's quit button
    bool recreateWindowRequested = false;  // the Options screen's apply button
    bool championshipMode = false;
    bool menuMusicPending = false;  // start the menu music once the frame rate allows
    bool raceMusicPending = false;
    PlayerInput input;           // keys and mouse, written by the window procedure
    RaceCarry carry;             // what one race hands to the next
    SoundEffects sounds;
    MusicStreams music;
    DemoRun demo;                // the demo race of `brumvale --demo`, when one was asked for
};

// Everything made for one GL window: the textures, fonts and models of its context, and the
// front end, which starts over with every window.
struct Window {
    TextureSet textures;
    StartupTextures startup;
    Fonts fonts;
    CarCatalogue catalogue;
    CrateModels crates;
    FrontEnd frontEnd;
    bool loadingPending = true;  // show the loading screen, then load the resources above
    float loadingProgress = 0;   // 0..1+, advanced by 0.01 * frameTimeFactor per loading frame
};

extern Program program;
extern Window window;
extern RaceState race;

// Milliseconds since the current window was created.
double timerGetTime();

// ---- Settings file (menu.inf: six little-endian int32, 24 bytes) ----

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

// Creates the window, its GL context and the fixed rendering state, and starts `window` over.
// Shows the reason in a message box and returns false when it cannot.
bool createWindow(const char* title, int width, int height, int bits, bool fullscreenFlag,
                  int depthBits);
// Releases whatever createWindow made; tolerant of partial state.
void destroyWindow();
// Viewport and projection for a client area; a height of 0 counts as 1.
void resizeView(int width, int height);
// Fixed GL state, light 1, the clock and the front-end start state.
bool initRenderState();

// ---- Frame driver ----

// One frame: timing, then the loading screen, a race frame or a menu frame. Always true.
bool drawFrame();
// Starts a race on the selected track with the selected car; false, with no race loaded, when
// the track cannot be raced.
bool beginRace();
// Tears down the current race so a new one can be loaded.
void endRace();
// The results are over: the next screen (in a championship with this race's unlocks), then the
// race is torn down.
void leaveRace();
