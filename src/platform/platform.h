// Platform layer on SDL2: the one game window with its OpenGL 1.x context, message boxes,
// the message pump, the pointer, the clock and the browser. Nothing else includes SDL.
// Everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// ---- Message boxes ----

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { Exclamation, Stop, Information };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    std::string text;     // may hold '\n' line breaks
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Exclamation;
};

// Shows a modal box and waits for the answer (Return answers Ok/Yes, Escape answers No).
// With no display it prints the text to stderr and answers Ok/No.
MessageAnswer messageBox(const MessageBoxRequest& request);

// Runs when SIGTERM, SIGINT, SIGHUP or SIGQUIT arrives while a box is open (the box itself waits on a process
// of its own and would keep the game waiting): the box is closed, `handler` runs, and the
// game ends with status 0. It is called from the signal handler, so it may only use
// async-signal-safe calls (open, write, rename, close...).
void setTerminateDuringBoxHandler(void (*handler)());

// Replaces the real boxes (tests, headless tools); an empty function restores them.
void setMessageBoxHandler(std::function<MessageAnswer(const MessageBoxRequest&)> handler);

// ---- Window and rendering context ----

enum class WindowError {
    None,
    VideoUnavailable,  // the video subsystem could not start
    ModeRefused,       // full screen at exactly the requested size is not available
    WindowFailed,      // the window (with its pixel format) could not be made
    ContextFailed,     // no OpenGL context
    MakeCurrentFailed, // the context could not be made current
};

struct WindowRequest {
    std::string title;
    int width = 800;   // client size, or the display mode in full screen
    int height = 600;
    int colourBits = 32;
    int depthBits = 24;
    bool fullscreen = false;
    bool hidden = false;  // tests: never mapped on screen
    bool vsync = true;    // swaps wait for the display: adaptive where offered, else plain
};

// Starts the video subsystem (idempotent), and with it the gamepads: those plugged in before
// and during play are opened as they are found. From then on SIGHUP and SIGQUIT are handled
// as SIGTERM.
// False, with videoError() telling why, when no display answers: SDL's drivers that show
// nothing (offscreen, dummy) count only when SDL_VIDEODRIVER asks for them.
bool initVideo();
const std::string& videoError();
// Why the game has no display to show itself on, or empty when it has: from the environment
// (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER; null or empty when unset), the driver SDL
// started (null when none) and SDL's error.
std::string noDisplayReason(const char* x11Display, const char* waylandDisplay,
                            const char* requestedDriver, const char* startedDriver,
                            const char* sdlError);
// Full screen: a real display-mode change to exactly width x height; any other mode counts
// as refused. Windowed: a decorated, resizable window whose client area is width x height at
// (0, 0), never smaller than 320 x 240.
WindowError openWindow(const WindowRequest& request);
// Undoes whatever openWindow reached; safe to call at any point.
void closeWindow();
bool windowOpen();
void swapBuffers();
void clientSize(int& width, int& height);
// The swap interval in force: -1 adaptive, 1 every vertical blank, 0 never waiting.
int swapInterval();
// Whether swapBuffers paces frames itself: vsync was asked for and the driver offers no wait.
bool pacingFrames();
// When a paced frame may be shown (seconds): one refresh period after the last one, or now
// when that moment has passed by more than a period (a slow frame starts a new rhythm).
double nextPacedFrame(double lastFrame, double now, double period);

// ---- Messages ----

// The messages the window procedure handles, translated from SDL events.
enum class MessageKind {
    Activate,      // minimised = whether the window is minimised
    FocusGained,   // the game's window took the keyboard focus; minimised as for Activate
    FocusLost,     // the game's window lost the keyboard focus
    Close,         // window close button, SIGTERM, SIGINT, SIGHUP or SIGQUIT
    KeyDown,       // key = Windows virtual-key code; repeat = sent again while held
    KeyUp,
    Text,          // text = the characters a key press typed, UTF-8 (keyboard layout applied)
    Size,          // width, height of the client area
    MouseMove,     // x, y in client coordinates
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    PadButtonDown, // padButton of any gamepad
    PadButtonUp,
    PadAxis,       // padAxis moved to value: sticks -1..1 (right, down), triggers 0..1
    PadRemoved,    // a gamepad was unplugged: whatever it held is let go
    Quit,          // posted by postQuit; code = exit code
};

// Gamepad buttons by position (South is A on most pads, East is B).
enum class PadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder,
                       DpadUp, DpadDown, DpadLeft, DpadRight, Other };
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct Message {
    MessageKind kind = MessageKind::Quit;
    int key = 0;
    bool repeat = false;
    PadButton padButton = PadButton::Other;
    PadAxis padAxis = PadAxis::LeftX;
    float value = 0;
    bool minimised = false;
    int width = 0, height = 0;
    int x = 0, y = 0;
    int code = 0;
    char text[32] = {};
};

// Takes the next message if one is waiting; false when the queue is empty.
bool peekMessage(Message& message);
// Queues a Quit message with the exit code (after every message already waiting).
void postQuit(int code);
// Maps an SDL keycode to the Windows virtual-key code (0 when the game has none).
int virtualKeyFromSdl(int32_t sdlKeycode);

// ---- Pointer ----

void pointerPosition(int& x, int& y);  // client coordinates
void warpPointer(int x, int y);        // client coordinates
void showCursor(bool visible);

// ---- Clock and shell ----

uint64_t counterFrequency();  // counts per second
uint64_t counterNow();
// The folder holding the running binary (absolute, without a trailing slash); empty when
// it cannot be told.
std::string executableFolder();
// Opens a file or URL in the user's browser without waiting; false when it cannot.
bool openUrl(const std::string& url);

}  // namespace platform
