// Application shell: the program's state grouped by lifetime, the settings file, the window
// and its rendering state, and the frame driver. `program` lives for the process, `window` for
// one GL window (the shell starts it over whenever it makes a window), `race` for one race
// (started over by every race start). Nothing below the shell sees these three: it passes the
// parts each step needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/demo.h"
#include "app/input.h"
#include "app/records_keeping.h"
#include "app/screenshot.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "race/race.h"
#include "render/car_models.h"
#include "render/scene.h"
#include "render/screens.h"
#include "render/textures.h"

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
    // Milliseconds since the frame before (0 on the first frame).
    float frameMs = 0;
    double lastFrameAt = -1;
    // One frame's step; `now` returns milliseconds. A `fixedFactor` above 0 replaces what the
    // clock says (see Program::fixedFrameFactor).
    void measure(double (*now)(), float fixedFactor = 0);
};

// The race's clock against the wall clock: how many fixed ticks each race frame runs and where
// between the last two ticks it is drawn.
struct TickClock {
    double lastMs = -1;  // the program clock at the last frame; -1 before the first
    // Milliseconds of race owed to the wall clock after the ticks run: after a race frame in
    // (-TickMs, 0], the frame's instant lying that far behind the last tick.
    double owedMs = 0;
    // Ticks for a frame at `nowMs` (milliseconds) while the race runs: as many as the time
    // since the last frame asks, at most MaxTicksPerFrame (time beyond that is dropped, so a
    // slow machine sees the race run slower). A `fixedMs` above 0 replaces the time between
    // frames (measured runs: every run steps the same ticks).
    int raceTicks(double nowMs, double fixedMs = 0);
    // A frame that runs no race (menus, pause, loading) owes nothing.
    void idle(double nowMs);
    // Where the frame lies between the last two ticks: 0 at the one before the last, 1 at the last.
    float blend() const { return static_cast<float>(1.0 + owedMs / TickMs); }
};

// A race start asked for by a menu: the message handler records it and the next frame loads it.
struct RaceRequest {
    bool pending = false;
    bool restart = false;            // the pause menu's restart: the current race ends first
    GameState onFailure = MainMenu;  // where a track that cannot be raced leaves the player
};

// A gamepad as the window procedure last saw it; every pad plugged in feeds this one.
struct Gamepad {
    bool held[PadControlCount] = {};  // buttons held and triggers pressed, by control
    float stickX = 0, stickY = 0; // left stick, -1..1, right and down positive
    bool rightTrigger = false;    // past its threshold (with hysteresis)
    bool leftTrigger = false;
    float steer = 0;              // the steering target last handed to the race
    int stickStepX = 0;           // the menu step the stick holds (-1, 0, 1) until it recentres
    int stickStepY = 0;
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
    // The race's keys and gamepad controls: read from the controls file at start, written
    // when the player leaves the Options screen and at exit.
    Controls controls = defaultControls();
    std::string controlsPath;    // where the controls file is written; empty: it is not
    FrameTiming timing;
    Clock clock;                 // restarted by every window creation, with the timing
    bool windowActive = true;    // false while minimised
    // Whether the window has the keyboard focus (and is not minimised); the window procedure
    // writes it. Without it a race pauses and the music plays lower.
    bool windowFocused = true;
    int clientWidth = 800;       // the current window's client area in pixels (resizeView)
    int clientHeight = 600;
    bool fullscreen = true;      // whether the current window changed the display mode
    bool vsync = true;           // buffer swaps wait for the display where the driver allows
    // Measured runs (a demo with --frames, the frame benchmark) count this frame factor
    // (hundredths of a second) between frames, whatever the clock says, so that every run
    // steps and draws the same frames; 0 in the game.
    float fixedFrameFactor = 0;
    TickClock ticks;
    RaceRequest raceRequest;
    bool quitRequested = false;  // the main menu's quit button
    bool recreateWindowRequested = false;  // the Options screen's apply button
    bool championshipMode = false;
    // The main menu's time trial: the player's car alone on the track, with the ghost of the
    // track's best lap; no championship progress, no unlocks.
    bool timeTrialMode = false;
    bool menuMusicPending = false;  // start the menu music once the frame rate allows
    bool raceMusicPending = false;
    PlayerInput input;           // keys, mouse and gamepad, written by the window procedure
    Gamepad gamepad;
    GameState backKeyArmedOn = Race;  // the menu screen Escape went down on; Race: none
    RaceCarry carry;             // what one race hands to the next
    // The commands of the race frame's ticks, slot 0 the player's (the computer's in a demo).
    DriverCommand commands[RaceCarCount];
    // The race's pose before its latest tick: a race frame is drawn between it and the pose
    // the race stands in now (TickClock::blend).
    RacePose poseBeforeTick;
    SoundEffects sounds;
    MusicStreams music;
    DemoRun demo;                // the demo race of `brumvale --demo`, when one was asked for
    // Missing or damaged content files already shown to the player: each is told once a run,
    // however many windows load it.
    PictureReports contentReports;
    Screenshots screenshots;
    RecordKeeping records;
    RaceRecords raceRecords;     // the race's: started over by every race start
};

// Everything made for one GL window: the textures, fonts and models of its context, and the
// front end, which starts over with every window.
struct Window {
    TextureSet textures;
    StartupTextures startup;
    Fonts fonts;
    CarCatalogue catalogue;
    CrateModels crates;
    TrackGpu track;              // the race's track, from its start to its end
    // How much of the sun showed (0..1) when the last race frame was complete, read from that
    // frame's depth buffer for the next frame's glare; 0 at a race's start.
    float sunClearShare = 0;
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
// `changed` with the display mode (resolution, colour and depth bits) of `shown`.
Settings withDisplayModeOf(const Settings& changed, const Settings& shown);
// Reads the file at `path`; a missing file gives the defaults.
Settings readSettingsFile(const char* path);
// Writes through a temporary file renamed over `path` (over the end of its links, which stay),
// so an interrupted write never leaves a damaged file. Returns false when the file could not be written.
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
// Records the client area's size (a height of 0 counts as 1) and sets the race view for it.
void resizeView(int width, int height);
// Fixed GL state, light 1, the clock and the front-end start state.
bool initRenderState();

// ---- Frame driver ----

// One frame, in order: the clock; a race start a menu asked for; then the loading screen, a
// race frame (input -> commands -> ticks -> sound -> draw) or a menu frame (update -> sound
// -> draw). The caller presents it.
void runFrame();
// The race frame's commands and ticks: the player's command from program.input (the
// computer's where it drives), then `ticks` ticks, fewer when the results end first. True when
// they did: the race is over.
bool runRaceTicks(int ticks);
// The race frame's pictures: the scene in `pose`, the glare, and the HUD and the overlay
// showing from the race as it stands. Changes nothing but GL.
void drawRaceFrame(const RacePose& pose);
// Where a race frame draws the race: between the pose before the latest tick and the race as
// it stands, as far as the tick clock has come.
RacePose framePose();
// Starts a race on `track` with catalogue car `car`: the engines, the start sound and the race
// music's turn. False, with no race loaded and a message box naming the file at fault, when
// the track cannot be raced.
bool beginRace(int track, int car);
// Tears down the current race so a new one can be loaded.
void endRace();
// The results are over: the next screen (in a championship with this race's unlocks), then the
// race is torn down.
void leaveRace();
