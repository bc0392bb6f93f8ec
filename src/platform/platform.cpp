/*
 * Wraps SDL for the game: starting video, one OpenGL window with its context, frame pacing,
 * turning SDL events into the game's Message values, gamepads, message boxes, the pointer, the
 * clock and a URL opener. State lives in file-scope variables: openWindow sets window and context
 * and closeWindow clears them, while initVideo, which openWindow calls first, sets videoStarted
 * once. peekMessage drains SDL's queue through translate before handing out the codes postQuit
 * queued. While messageBox blocks on SDL's box, a scoped guard swaps the SIGTERM and SIGINT
 * handlers so a termination kills the game's child processes and exits at once.
 */
#include "platform/platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <vector>
#include <thread>

namespace platform {

// Window state: lives from openWindow to closeWindow.
namespace {

// The one window; null when none is open, which swapBuffers, clientSize, warpPointer and
// windowOpen check.
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// Set once initVideo succeeds; later initVideo calls return at once, and peekMessage polls SDL
// only after this is set.
bool videoStarted = false;
// Tracks showCursor's last call so closeWindow can show a cursor that fullscreen hid.
bool cursorHidden = false;
// Frames are paced by sleeping when vsync was asked for and the driver gave no swap interval;
// the period is one refresh of the window's display; lastFrame is in counter seconds.
bool pacing = false;
// Stays at 60 Hz unless openWindow learns the display's refresh rate.
double pacingPeriod = 1.0 / 60.0;
// Zero means no paced frame yet; nextPacedFrame then jumps straight to now because the gap exceeds
// one period.
double lastPacedFrame = 0;

// Quit messages posted by the game; delivered once SDL's queue is empty.
std::deque<int> quitCodes;

// The gamepads opened so far; each is closed when it is unplugged.
std::vector<SDL_GameController*> gamepads;

// When set, messageBox hands every request to it and shows nothing itself.
std::function<MessageAnswer(const MessageBoxRequest&)> messageBoxHandler;

}  // namespace

// ---- Message boxes ----

namespace {

// Runs inside the signal handler just before _exit, so it may use async-signal-safe calls only.
void (*terminateDuringBoxHandler)() = nullptr;

// Kills every child process of the game (the box's own process among them), reading
// /proc/self/task/<pid>/children with async-signal-safe calls only.
void killChildren() {
    // The path is built by hand because this runs in a signal handler; 16 is the length of
    // "/proc/self/task/", and 16 + 15 digits + 9 + 1 fits the 64 bytes.
    char path[64] = "/proc/self/task/";
    int at = 16;
    char digits[16];
    int n = 0;
    // Digits come out least significant first, so the next line copies them back in reverse: pid
    // 4071 is stored as 1704 and written as 4071.
    for (pid_t pid = getpid(); pid > 0 && n < 15; pid /= 10) digits[n++] = char('0' + pid % 10);
    while (n > 0) path[at++] = digits[--n];
    const char tail[] = "/children";
    for (const char* c = tail; *c; ++c) path[at++] = *c;
    path[at] = '\0';
    // Without the file, for example with no /proc, nothing is killed.
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return;
    char list[512];
    // One read of at most 512 bytes; a failed read returns -1, which leaves the loop below with
    // nothing to do.
    const ssize_t length = read(fd, list, sizeof list);
    close(fd);
    pid_t child = 0;
    // Any non-digit ends a number, and each completed number is a child to SIGKILL: "812 813"
    // kills 812 at the space and 813 after the loop.
    for (ssize_t i = 0; i < length; ++i) {
        if (list[i] >= '0' && list[i] <= '9') {
            child = child * 10 + (list[i] - '0');
        } else if (child > 0) {
            kill(child, SIGKILL);
            child = 0;
        }
    }
    // The last pid has no separator after it when the data ends on a digit.
    if (child > 0) kill(child, SIGKILL);
}

// _exit skips atexit handlers and static destructors, which must not run from a signal handler.
void terminateDuringBox(int) {
    killChildren();
    if (terminateDuringBoxHandler) terminateDuringBoxHandler();
    _exit(0);
}

// While a box is open, SIGTERM and SIGINT end the game instead of waiting for the box.
class TerminateDuringBox {
public:
    // The previous actions are saved so the destructor can put them back; sa_flags stays zero.
    TerminateDuringBox() {
        struct sigaction action {};
        action.sa_handler = terminateDuringBox;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &previousTerm_);
        sigaction(SIGINT, &action, &previousInt_);
    }
    // After the box closes, SIGTERM and SIGINT go back to whatever handled them before.
    ~TerminateDuringBox() {
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sigaction(SIGINT, &previousInt_, nullptr);
    }
    // A copy would restore the saved actions a second time.
    TerminateDuringBox(const TerminateDuringBox&) = delete;
    TerminateDuringBox& operator=(const TerminateDuringBox&) = delete;

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace

// Registers the extra step that terminateDuringBox runs before exiting.
void setTerminateDuringBoxHandler(void (*handler)()) { terminateDuringBoxHandler = handler; }

namespace {

// A closed terminal (SIGHUP) or a quit key (SIGQUIT) ends the game as SIGTERM does: whatever
// handles SIGTERM at that moment (the event queue's, or the open box's) handles these too.
void forwardAsTerminate(int) { raise(SIGTERM); }

// raise(SIGTERM) defers to whichever SIGTERM handler is in force when the signal arrives, so the
// message-box guard covers SIGHUP and SIGQUIT too.
void handleHangupAsTerminate() {
    struct sigaction action {};
    action.sa_handler = forwardAsTerminate;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGHUP, SIGQUIT}) {
        struct sigaction previous {};
        // A signal ignored by whoever started the game (nohup) stays ignored.
        if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace

// An empty function brings back SDL's own box.
void setMessageBoxHandler(std::function<MessageAnswer(const MessageBoxRequest&)> handler) {
    messageBoxHandler = std::move(handler);
}

MessageAnswer messageBox(const MessageBoxRequest& request) {
    if (messageBoxHandler) return messageBoxHandler(request);

    // Button id 1 means Yes or OK and 0 means No; Return picks the first button, Escape the
    // second, or OK when it stands alone.
    const bool yesNo = request.buttons == MessageButtons::YesNo;
    SDL_MessageBoxButtonData buttons[2];
    int buttonCount = 0;
    if (yesNo) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"};
        buttonCount = 2;
    } else {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      1, "OK"};
        buttonCount = 1;
    }
    // Any icon other than Stop or Information gets the warning style.
    Uint32 flags = SDL_MESSAGEBOX_WARNING;
    if (request.icon == MessageIcon::Stop) flags = SDL_MESSAGEBOX_ERROR;
    if (request.icon == MessageIcon::Information) flags = SDL_MESSAGEBOX_INFORMATION;

    SDL_MessageBoxData data{};
    data.flags = flags;
    // No parent window, so the box does not depend on the game's window being open.
    data.window = nullptr;
    data.title = request.caption.c_str();
    data.message = request.text.c_str();
    data.numbuttons = buttonCount;
    data.buttons = buttons;

    int pressed = -1;
    // The guard lives until messageBox returns, covering the whole time the box blocks.
    const TerminateDuringBox terminate;
    // When SDL cannot show a box, the text goes to stderr and the answer is the cautious one: No
    // for a question, Ok otherwise.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return yesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    if (!yesNo) return MessageAnswer::Ok;
    // Any id but 1, including the -1 left when no button is reported, counts as No.
    return pressed == 1 ? MessageAnswer::Yes : MessageAnswer::No;
}

// ---- Window and rendering context ----

namespace {

// Empty while video works; initVideo stores there the reason it failed.
std::string videoFailure;

// SDL falls back on drivers that show nothing when no display answers; the game uses them
// only when SDL_VIDEODRIVER names them.
bool showsNothing(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
                      SDL_strcmp(driver, "evdev") == 0);
}

}  // namespace

// Returns "" for success, else a reason: nothing set gives "neither DISPLAY nor WAYLAND_DISPLAY is
// set", DISPLAY :0 alone "DISPLAY :0 does not answer", both set "neither DISPLAY :0 nor
// WAYLAND_DISPLAY wayland-0 answers".
std::string noDisplayReason(const char* x11Display, const char* waylandDisplay,
                            const char* requestedDriver, const char* startedDriver,
                            const char* sdlError) {
    // A driver that draws is success whatever the environment says.
    if (startedDriver && !showsNothing(startedDriver)) return "";
    const bool requested = requestedDriver && requestedDriver[0] != '\0';
    // A driver that shows nothing still counts when SDL_VIDEODRIVER asked for it.
    if (startedDriver && requested) return "";
    const bool x11 = x11Display && x11Display[0] != '\0';
    const bool wayland = waylandDisplay && waylandDisplay[0] != '\0';
    // Reached with a requested driver only when it failed to start; SDL's error is appended when
    // there is one.
    if (requested)
        return std::string("the video driver ") + requestedDriver + " could not start" +
               (sdlError && sdlError[0] ? std::string(": ") + sdlError : std::string());
    // From here no driver started, or one that shows nothing started without being asked for.
    if (!x11 && !wayland) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string which;
    if (x11) which = std::string("DISPLAY ") + x11Display;
    if (wayland) which += (x11 ? " nor WAYLAND_DISPLAY " : "WAYLAND_DISPLAY ") + std::string(waylandDisplay);
    return (x11 && wayland ? "neither " : "") + which + (x11 && wayland ? " answers" : " does not answer");
}

const std::string& videoError() { return videoFailure; }

// On failure SDL's video is shut again if it had started, so a later call starts over from
// scratch.
bool initVideo() {
    if (videoStarted) return true;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL_GetError is read even on success; noDisplayReason uses it only when a requested driver
    // failed.
    videoFailure = noDisplayReason(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"), requested,
                                   started ? SDL_GetCurrentVideoDriver() : nullptr, SDL_GetError());
    if (!videoFailure.empty()) {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoStarted = true;
    // From here SDL turns SIGTERM and SIGINT into a close message.
    handleHangupAsTerminate();
    // Without gamepads the game still plays with the keyboard and the mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "brumvale: gamepads unavailable: %s\n", SDL_GetError());
    return true;
}

namespace {

// A display mode of exactly the requested size and colour depth, if the display has one.
bool findExactMode(int width, int height, int colourBits, SDL_DisplayMode& found) {
    // Only display 0 is searched, in SDL's listing order, and the first match wins, including its
    // refresh rate.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w != width || mode.h != height) continue;
        // 32-bit colour is 8 bits per channel stored in four bytes; 16-bit is 5-6-5 or 5-5-5.
        bool depthMatches = colourBits == 32 ? SDL_BYTESPERPIXEL(mode.format) == 4
                                             : SDL_BITSPERPIXEL(mode.format) <= 16 &&
                                                   SDL_BITSPERPIXEL(mode.format) >= 15;
        if (!depthMatches) continue;
        found = mode;
        return true;
    }
    return false;
}

}  // namespace

// GL attributes must be set before the window is created; a fullscreen request with no exact mode
// fails before anything is created.
WindowError openWindow(const WindowRequest& r) {
    if (!initVideo()) return WindowError::VideoUnavailable;

    SDL_DisplayMode mode{};
    if (r.fullscreen && !findExactMode(r.width, r.height, r.colourBits, mode))
        return WindowError::ModeRefused;

    // 16-bit colour asks for 5-6-5 channels and any other depth for 8-8-8, with no alpha or
    // stencil.
    const int channel = r.colourBits == 16 ? 5 : 8;
    // Clears attributes left from an earlier openWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, r.colourBits == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, r.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= r.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Fullscreen windows are not resizable; windowed ones are, down to 320 by 240.
    flags |= r.fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(r.title.c_str(), 0, 0, r.width, r.height, flags);
    if (!window) return WindowError::WindowFailed;
    SDL_SetWindowMinimumSize(window, 320, 240);
    // If the display refuses the mode, the window is destroyed so a retry starts clean.
    if (r.fullscreen && SDL_SetWindowDisplayMode(window, &mode) != 0) {
        closeWindow();
        return WindowError::ModeRefused;
    }

    context = SDL_GL_CreateContext(window);
    if (!context) return WindowError::ContextFailed;
    if (SDL_GL_MakeCurrent(window, context) != 0) return WindowError::MakeCurrentFailed;
    // Adaptive sync tears a late frame instead of waiting a whole refresh for it; drivers
    // without it may still offer the plain wait. Without either, frames come as fast as drawn.
    if (!r.vsync || (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0))
        SDL_GL_SetSwapInterval(0);
    // Pacing is on only when vsync was asked for and both swap intervals were refused, leaving 0.
    pacing = r.vsync && SDL_GL_GetSwapInterval() == 0;
    SDL_DisplayMode shown{};
    const bool rateKnown = SDL_GetWindowDisplayMode(window, &shown) == 0 && shown.refresh_rate > 0;
    // A 75 Hz display gives a period of about 13.3 ms; an unknown rate falls back to 1/60 s.
    pacingPeriod = 1.0 / (rateKnown ? shown.refresh_rate : 60);
    // Zero makes the first paced swap start its schedule from now.
    lastPacedFrame = 0;

    SDL_DisableScreenSaver();
    if (!r.hidden) {
        SDL_RaiseWindow(window);
        SDL_SetWindowInputFocus(window);
    }
    // closeWindow shows the cursor again.
    if (r.fullscreen) showCursor(false);
    return WindowError::None;
}

// Each part is released only if present and its pointer cleared, so a second call finds nothing to
// release.
void closeWindow() {
    if (cursorHidden) showCursor(true);
    if (context) {
        // The context is released from the thread before it is deleted.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

bool windowOpen() { return window != nullptr; }

// With period 1/60 and lastFrame 10.0: now 10.01 gives 10.0167 and a short sleep; now 10.02 keeps
// 10.0167 with no sleep; now 10.05 is more than a period late, so the schedule restarts at now
// instead of catching up.
double nextPacedFrame(double lastFrame, double now, double period) {
    const double next = lastFrame + period;
    return now - next > period ? now : next;
}

void swapBuffers() {
    if (!window) return;
    // Counter ticks become seconds; the sleep ends at the deadline, then the swap follows.
    if (pacing) {
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
        lastPacedFrame = nextPacedFrame(lastPacedFrame, now, pacingPeriod);
        if (lastPacedFrame > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(lastPacedFrame - now));
    }
    SDL_GL_SwapWindow(window);
}

bool pacingFrames() { return window && pacing; }

void clientSize(int& width, int& height) {
    width = height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
}

// Without a context this is 0; otherwise SDL's value, where -1 means adaptive sync.
int swapInterval() { return context ? SDL_GL_GetSwapInterval() : 0; }

// ---- Messages ----

int virtualKeyFromSdl(int32_t k) {
    // F1 maps to 0x70 and F12 to 0x7B; keypad Enter matches Return, left and right modifiers share
    // one code, and any other key gives 0, which translate drops.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    switch (k) {
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 0x0D;
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 0x11;
        case SDLK_LALT:
        case SDLK_RALT: return 0x12;
        default: return 0;
    }
}

namespace {

// Unlisted buttons become Other, which translate drops.
PadButton padButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Other;
    }
}

// The gamepad's axis and its value in the message's range; false for axes the game ignores.
bool padAxisFromSdl(Uint8 axis, Sint16 raw, PadAxis& out, float& value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; break;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; break;
        default: return false;
    }
    // Sticks run -32768..32767 and triggers 0..32767.
    value = raw < -32767 ? -1.0f : static_cast<float>(raw) / 32767.0f;
    return true;
}

// A pad SDL fails to open is skipped without a message.
void openGamepad(int deviceIndex) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) gamepads.push_back(pad);
}

// Removal events carry the joystick instance id, not the device index used to open the pad, so
// matching goes through the joystick; only the first match is closed.
void closeGamepad(SDL_JoystickID instance) {
    for (size_t i = 0; i < gamepads.size(); ++i) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(gamepads[i]);
        if (joystick && SDL_JoystickInstanceID(joystick) == instance) {
            SDL_GameControllerClose(gamepads[i]);
            gamepads.erase(gamepads.begin() + static_cast<long>(i));
            return;
        }
    }
}

// Translates one SDL event; false for events the game has no message for.
bool translate(const SDL_Event& e, Message& m) {
    // Cleared first, so fields that the message's kind does not use read as zero.
    m = Message{};
    switch (e.type) {
        case SDL_QUIT:
            m.kind = MessageKind::Close;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m.kind = MessageKind::Close;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    m.kind = MessageKind::Activate;
                    m.minimised = true;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    m.kind = MessageKind::Activate;
                    // Restored and shown events read the window's flags, since a shown window may
                    // still be minimised.
                    m.minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
                    return true;
                // Only the focus of the window on screen counts: a window the game has closed
                // loses it after it is gone.
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m.kind = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                                 ? MessageKind::FocusGained
                                 : MessageKind::FocusLost;
                    m.minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
                    return window && e.window.windowID == SDL_GetWindowID(window);
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m.kind = MessageKind::Size;
                    // data1 and data2 carry the new width and height.
                    m.width = e.window.data1;
                    m.height = e.window.data2;
                    return true;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            m.kind = e.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp;
            m.key = virtualKeyFromSdl(e.key.keysym.sym);
            m.repeat = e.key.repeat != 0;
            // Keys virtualKeyFromSdl does not know are dropped.
            return m.key != 0;
        case SDL_TEXTINPUT:
            m.kind = MessageKind::Text;
            // snprintf cuts long text to the field's size and always ends it with a terminator.
            std::snprintf(m.text, sizeof m.text, "%s", e.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // A new pad is opened but the game gets no message; only removal is announced.
            openGamepad(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeGamepad(e.cdevice.which);
            m.kind = MessageKind::PadRemoved;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            m.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? MessageKind::PadButtonDown
                                                         : MessageKind::PadButtonUp;
            m.padButton = padButtonFromSdl(e.cbutton.button);
            return m.padButton != PadButton::Other;
        case SDL_CONTROLLERAXISMOTION:
            m.kind = MessageKind::PadAxis;
            // Axes the game ignores drop the event.
            return padAxisFromSdl(e.caxis.axis, e.caxis.value, m.padAxis, m.value);
        case SDL_MOUSEMOTION:
            m.kind = MessageKind::MouseMove;
            m.x = e.motion.x;
            m.y = e.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            m.x = e.button.x;
            m.y = e.button.y;
            if (e.button.button == SDL_BUTTON_LEFT) {
                m.kind = down ? MessageKind::LButtonDown : MessageKind::LButtonUp;
                return true;
            }
            if (e.button.button == SDL_BUTTON_RIGHT) {
                m.kind = down ? MessageKind::RButtonDown : MessageKind::RButtonUp;
                return true;
            }
            // Middle and other mouse buttons give no message.
            return false;
        }
        default:
            return false;
    }
}

}  // namespace

// Untranslatable SDL events are consumed on the way; quit codes come out only once SDL's queue is
// empty, one per call, oldest first, and they are all that comes out before video starts.
bool peekMessage(Message& message) {
    if (videoStarted) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (translate(e, message)) return true;
        }
    }
    if (!quitCodes.empty()) {
        message = Message{};
        message.kind = MessageKind::Quit;
        message.code = quitCodes.front();
        quitCodes.pop_front();
        return true;
    }
    return false;
}

// Several codes may queue up; each becomes its own Quit message.
void postQuit(int code) { quitCodes.push_back(code); }

// ---- Pointer ----

void pointerPosition(int& x, int& y) {
    // Pumping first lets the position include motion not yet polled.
    SDL_PumpEvents();
    SDL_GetMouseState(&x, &y);
}

void warpPointer(int x, int y) {
    if (window) SDL_WarpMouseInWindow(window, x, y);
}

void showCursor(bool visible) {
    // Visibility is set whether or not a window is open.
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    cursorHidden = !visible;
}

// ---- Clock and shell ----

uint64_t counterFrequency() { return SDL_GetPerformanceFrequency(); }
// Ticks; divide by counterFrequency for seconds.
uint64_t counterNow() { return SDL_GetPerformanceCounter(); }

// "" when SDL cannot tell; trailing slashes go except a lone root, so "/usr/games/" becomes
// "/usr/games".
std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The desktop's opener runs as a process of its own, never waited for: the game is exiting and
// must not hang on a browser that is slow, missing or stuck.
bool openUrl(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's stdout and stderr go to /dev/null so nothing it prints reaches the game's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A process group of its own keeps signals sent to the game's group, such as Ctrl+C in its
    // terminal, away from the opener.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH; true only means the opener started, not that the URL opened, and
    // the child is never waited for.
    int error = posix_spawnp(&pid, "xdg-open", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

}  // namespace platform
