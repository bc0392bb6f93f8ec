// Front end: the player's settings and menu state, the two bitmap fonts, the loading and menu
// screens with their one table of buttons, the race HUD and the countdown and results
// overlays. Drawing happens in one orthographic 800 x 600 space with the origin at the bottom
// left, whatever the window size; the draw functions change nothing but GL.
#pragma once

#include <cstdint>

#include "assets/car_catalogue.h"
#include "assets/textures.h"
#include "race/race.h"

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
};

// ---- Screens and the menu state ----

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

constexpr int TrackCount = names::TrackCount;
constexpr int MenuHoverCount = 10;

// The screen shown, the selections and unlocks, and the pointer. The front end starts over with
// every window: `frontEnd = FrontEnd{}` in the window's creation.
struct FrontEnd {
    GameState gameState = MainMenu;
    int32_t selectedCar = 0;                    // 0..14
    int32_t selectedTrack = 1;                  // 1..5 from the menus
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
};

bool isCarSelection(GameState state);
bool isTrackSelection(GameState state);

// ---- The menu table: every box of every screen, for both hit testing and drawing ----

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

// One box of a screen. The hit rectangle is inclusive, in 800 x 600 menu space with y down;
// a button's picture is drawn 192 x 48 with its lower-left corner at (drawX, drawY), y up.
// Boxes of a screen are tested in table order.
struct MenuItem {
    int x0, x1, y0, y1;
    int hover;                // index into menuHover; -1: no hover flag and no picture
    int picture, litPicture;  // texture slots (normal, highlighted)
    float drawX, drawY;
    MenuAction action;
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
// The box that goes back one screen: Back on the selections and the options, Resume on the
// pause menu; -1 on the main menu and the race.
int menuBackItem(GameState state);
// The focused box of the screen showing, or -1.
int focusedMenuItem(const FrontEnd& frontEnd);

// ---- Where the menus go in a window ----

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

// ---- Bitmap fonts (display lists of one GL context, made after the texture set) ----

constexpr int FontListCount = 256;  // one list per cell of the 16 x 16 glyph sheet

struct Font {
    uint32_t base = 0;   // first list of the font's block; 0 when not built
    uint32_t sheet = 0;  // glyph sheet and its mask, GL names taken when built
    uint32_t mask = 0;
    float quad = 0;      // a glyph's square, screen units
    float advance = 0;   // from one character to the next, screen units
};
struct Fonts {
    Font smallFont;  // 16 x 16 glyphs, 10 units apart
    Font largeFont;  // 20 x 20 glyphs, 14 units apart
};
void buildFonts(Fonts& fonts, const TextureSet& textures);
void deleteFonts(Fonts& fonts);

// Prints formatted text (printf conventions) with the first character's lower-left corner at
// (x, y) of screen space. `set` 0 or 1 picks the glyph set (above 1 counts as 1). Characters
// outside 32..127 are skipped; text longer than 255 characters is cut. A null format draws
// nothing.
void printText(const Font& font, int x, int y, int set, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Lines of text in one font, gathered and then drawn in two draws: the mask of every glyph,
// then every glyph's picture. Where glyphs of different lines overlap, the second line's masks
// come before the first line's pictures instead of after them; lines that do not overlap, or
// whose overlapping cells are blank in one of them, look as printText would draw them.
// Blank cells are left out (their mask keeps the screen, their picture adds nothing).
class TextBatch {
public:
    explicit TextBatch(const Font& font) : font_(font) {}
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;
    // The same rules as printText; glyphs beyond the batch's room are left out.
    void add(int x, int y, int set, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Nothing when the font is not built or no glyph was added.
    void draw() const;

    static constexpr int MaxGlyphs = 128;

private:
    const Font& font_;
    int glyphs_ = 0;
    float corners_[MaxGlyphs * 4 * 4];  // s, t, x, y of each glyph's four corners
};

// ---- Screens ----

// The start-up loading picture over the whole screen.
void drawLoadingScreen(const StartupTextures& startup);

// What a menu frame shows.
struct MenuFrame {
    const FrontEnd& frontEnd;
    const Settings& settings;
    const TextureSet& textures;
    const Fonts& fonts;
    const CarCatalogue& catalogue;
};
// The screen of the current menu state with its pointer, over a screen the frame has cleared
// to black (the main menu's and the track selection's masked pictures show as they would over
// black, without their masks).
void drawMenus(const MenuFrame& frame);
// The selected car on its turntable at `angle` degrees, for the car selection.
void drawCarPreview(const CarModelSet& car, float angle, uint32_t shineTexture);
// The four rating bars of a car (acceleration, top speed, torque, damping) at heights 400,
// 300, 200 and 100; a bar is (value - 0.65) x 900 long.
void drawRatingBars(const CarSpec& spec, const TextureSet& textures);

// What the race HUD and overlays show.
struct RaceHudFrame {
    const RaceState& race;
    float mouseSteer;  // the steering graphic's turn
    const TextureSet& textures;
    const Fonts& fonts;
};
// Speedometer, steering graphic, top band, lap, place and clocks.
void drawHud(const RaceHudFrame& frame);
// Fade-in, count pictures and the start picture of the countdown.
void drawCountdown(const RaceHudFrame& frame);
// Finishing banner and fade-out.
void drawResults(const RaceHudFrame& frame);
