// Application shell: the program's state grouped by lifetime, the settings file, the window
// and its rendering state, and the frame driver. `program` lives for the process, `window` for
// one GL window (the shell starts it over whenever it makes a window), `race` for one race
// (started over by every race start). Nothing below the shell sees these three: it passes the
// parts each step needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "app/demo.h"
#include "app/input.h"
#include "app/network.h"
#include "app/records_keeping.h"
#include "app/screenshot.h"
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "race/race.h"
#include "render/car_models.h"
#include "render/scene.h"
#include "render/screens.h"
#include "render/textures.h"
#include "replay/replay.h"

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

// Playback speeds of the replay viewer, slowest first; ReplayOwnPace is the race's own pace.
// A frame runs at most MaxTicksPerFrame ticks, so a slow machine plays the fastest slower.
constexpr float ReplaySpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr int ReplaySpeedCount = 5;
constexpr int ReplayOwnPace = 2;
// Milliseconds the note about a save shows: saved, and not saved (longer, to read the reason).
constexpr double ReplaySavedNoteMs = 6000;
constexpr double ReplayFailedNoteMs = 9000;

// One showing of a replay, from opening the viewer to leaving it (program.viewer, null while
// no replay shows). Its race is a race of its own, stepped by the replay's commands: a race
// whose results it came from waits behind it unchanged.
struct ReplayViewer {
    Replay replay;             // what is played
    ReplayCursor cursor;       // the next tick to play
    RaceState race;            // the race played again
    RaceCarry carry;           // the played race's own: the program's stays the live race's
    RacePose poseBeforeTick;   // as RaceState's, for drawing between ticks
    TickClock clock;           // the played race's ticks against playMs
    double playMs = 0;         // playback time: wall-clock milliseconds times the speed, summed
    double lastFrameMs = -1;   // the program clock at the viewer's last frame; -1 before it
    int speedIndex = ReplayOwnPace;  // into ReplaySpeeds
    bool paused = false;
    bool fromResults = false;  // leaving goes back to the live race's results, else the main menu
    // The last save's outcome and where it went, shown until noteUntilMs (program clock).
    std::string note;
    std::string notePath;
    double noteUntilMs = 0;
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
    // The race in play, or the last one, recorded from its first tick (every race is).
    Replay recording;
    std::unique_ptr<ReplayViewer> viewer;
    NetworkSession network;      // the hosted server, the room joined and the servers found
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

// ---- Window and rendering context ----

// Creates the window, its GL context and the fixed rendering state, and starts `window` over.
// Shows the reason in a message box and returns false when it cannot.
bool createWindow(const char* title, int width, int height, int bits, bool fullscreenFlag,
                  int depthBits);
// Releases whatever createWindow made; tolerant of partial state.
void destroyWindow();
// Options -> Apply: the window made again with the settings' colour and depth bits. Full
// screen takes the settings' resolution; a window keeps the size it has, which belongs to the
// player and the window manager (the resolution waits for full screen). False as createWindow.
bool recreateWindow(const char* title);
// Records the client area's size (a height of 0 counts as 1) and sets the race view for it.
void resizeView(int width, int height);
// Fixed GL state, light 1, the clock and the front-end start state.
bool initRenderState();

// ---- Frame driver ----

// One frame, in order: the clock; a race start a menu asked for (it presents the loading
// picture, then loads the race); then the loading screen, a race frame (input -> commands ->
// ticks -> sound -> draw) or a menu frame (update -> sound -> draw). The caller presents it.
void runFrame();
// The race frame's commands and ticks: the player's command from program.input (the
// computer's where it drives), then `ticks` ticks, fewer when the results end first. True when
// they did: the race is over.
bool runRaceTicks(int ticks);
// The race frame's pictures: the scene in `pose`, the glare, and the HUD and the overlay
// showing from the race as it stands. Changes nothing but GL.
void drawRaceFrame(const RacePose& pose);
// The same for any race and the HUD of the car in slot `player`.
void drawRaceOf(const RaceState& shown, const RacePose& pose, int player);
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

// ---- Replays (app/replay_viewer.cpp) ----

// Opens the viewer on the race in play, from its results: its recording so far, from the
// start. False, the race going on, when the recording cannot be raced again.
bool watchRaceAgain();
// Makes the viewer for `replay` (its race started, its track loaded); the caller shows it.
// `fromResults`: leaving goes back to the race in play. False with the reason when this game
// cannot start its race.
bool openReplayViewer(const Replay& replay, bool fromResults, std::string& why);
// Shows the viewer openReplayViewer made, in this window: the track's GL objects (a race whose
// results it came from has them already), the engines, and the viewer's screen.
void showReplayViewer();
// A viewer frame: the ticks the playback speed asks, the sound, then the race drawn with the
// caption and the buttons (the caller has read the pointer and the focus).
void replayViewerFrame();
// The viewer's buttons, as a click, the focus or a shortcut acts on them.
void replayViewerAction(MenuAction action);
// The viewer's keys: C (Shift+C) the next (previous) car, Space pause, Up and Down faster and
// slower, S save. True when `key` is one of them.
bool replayViewerKey(int key);
// The viewer's pad shortcuts: the shoulders change the car, North pauses, West saves.
bool replayViewerPad(PadControl control);
// Leaves the viewer: back to the results it came from, or to the main menu.
void leaveReplayViewer();
// The name a replay of `track` saved at local time `at` takes: track-07-YYYY-MM-DD-HH-MM-SS,
// with "-<attempt>" from the second attempt on, and ".replay".
std::string replayFileName(int track, const std::tm& at, int attempt);
// Writes `replay` into `folder` (made when missing) under the first free name for `at`.
// True with the file's path, else false with the reason naming the file or the folder.
bool saveReplay(const Replay& replay, const std::string& folder, const std::tm& at,
                std::string& path, std::string& why);
