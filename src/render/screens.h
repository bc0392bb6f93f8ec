// The screens: the two bitmap fonts, the loading and menu screens, the car preview, the race
// HUD and the countdown and results overlays. Drawing happens in one orthographic 800 x 600
// space with the origin at the bottom left, whatever the window size; the draw functions
// change nothing but GL.
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "net/net.h"
#include "race/race.h"
#include "records/records.h"
#include "render/car_models.h"
#include "render/textures.h"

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

// A colour the glyphs' pictures are multiplied by (the masks stay): 0..1 each.
struct TextTint {
    float red = 1, green = 1, blue = 1;
};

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
    void draw(TextTint tint = {}) const;

    static constexpr int MaxGlyphs = 128;

private:
    const Font& font_;
    int glyphs_ = 0;
    float corners_[MaxGlyphs * 4 * 4];  // s, t, x, y of each glyph's four corners
};

// ---- Screens ----

// The start-up loading picture over the whole screen.
void drawLoadingScreen(const StartupTextures& startup);

// What the network screens show besides their boxes; the shell fills it from the network
// client each menu frame.
struct NetworkFrame {
    std::string playerName;  // as the player is shown to others (Options shows it too)
    const std::vector<net::FoundServer>* found = nullptr;  // servers on the local network
    const net::Lobby* lobby = nullptr;      // the room while in one
    const net::Results* results = nullptr;  // the room's last race, when one has finished
    std::string note;        // what happened last: joining, a refusal with its reason, a loss
    bool caretShown = false; // the blinking caret of the box being typed into, this frame
};

// What a menu frame shows.
struct MenuFrame {
    const FrontEnd& frontEnd;
    const Settings& settings;
    const TextureSet& textures;
    const Fonts& fonts;
    const CarCatalogue& catalogue;
    const Controls& controls;  // shown by the Controls screen
    bool championship = false;  // the selections show which race of the championship is next
    const NetworkFrame* network = nullptr;  // the Options' name and the network screens
    bool timeTrial = false;     // the selections lead to a time trial
    // The track selection shows the chosen track's records; none are shown without them.
    const Records* records = nullptr;
};
// The screen of the current menu state with its pointer, over a screen the frame has cleared
// to black (the main menu's and the track selection's masked pictures show as they would over
// black, without their masks).
void drawMenus(const MenuFrame& frame);
// A menu frame: light 1 at the viewer (it lights the car preview), then drawMenus.
void drawMenuFrame(const MenuFrame& frame);
// The selected car on its turntable at `angle` degrees, for the car selection.
void drawCarPreview(const CarModelSet& car, float angle, uint32_t shineTexture);
// The four rating bars of a car (acceleration, top speed, torque, damping) at heights 400,
// 300, 200 and 100; a bar is (value - 0.65) x 900 long.
void drawRatingBars(const CarSpec& spec, const TextureSet& textures);

// The latest split against the ghost, while the HUD shows it.
struct SplitShown {
    int split = -1;         // 0..SplitCount-1 a checkpoint, SplitCount the lap; -1: none shown
    int32_t deltaTicks = 0; // the player's time less the ghost's: negative is ahead
};
// The records the race set, for the results.
struct RecordNews {
    bool lap = false;       // a lap of the race is the track's new lap record
    bool race = false;      // the race is the track's new race record
};

// What the race HUD and overlays show.
struct RaceHudFrame {
    const RaceState& race;
    float steer;  // the steering graphic's turn: the front wheels' angle, radians
    const TextureSet& textures;
    const Fonts& fonts;
    // The slot of the car the HUD is about: 0 in the game's own races; in a network race the
    // player's, whose lap clocks the race does not keep (only the race time shows).
    int player = 0;
    bool timeTrial = false;  // no place: the player races alone
    SplitShown split{};
    RecordNews records{};
};
// Speedometer, steering graphic, top band, lap, place (not in a time trial), clocks and the
// split against the ghost: ahead in green, behind in red.
void drawHud(const RaceHudFrame& frame);
// The fade-in from the loading picture, the count pictures and the start picture of the
// countdown.
void drawCountdown(const RaceHudFrame& frame);
// Finishing banner (the place, or a time trial's best lap), the records that fell, and the
// fade-out.
void drawResults(const RaceHudFrame& frame);

// Under the results banner: how to watch the race again.
void drawReplayPrompt(const RaceHudFrame& frame);

// ---- The replay viewer ----

// What the replay viewer shows over the race it plays again.
struct ReplayViewFrame {
    const RaceState& race;      // the race played again; its chase camera follows followedCar
    const FrontEnd& frontEnd;   // the row of buttons: the focus and the pointer
    const TextureSet& textures;
    const Fonts& fonts;
    bool computerDrove;         // who drove the followed car when it was recorded
    bool paused;
    bool ended;                 // every recorded tick is played
    float speed;                // playback speed, 1 at the race's own pace
    const char* savedNote;      // a line about the last save, or null: none showing
    const char* savedPath;      // where it went (shown under the note), or null
};
// The caption along the top (whose car, its lap, place and the race clock, the playback
// state), the note of a save, the keys' line and the row of buttons with the pointer.
void drawReplayViewer(const ReplayViewFrame& frame);

// ---- Network screens (render/network_screens.cpp) ----

// The network menu's address and servers found, the lobby's slots and status line, and the
// Options screen's name, over their backgrounds and buttons.
void drawNetworkValues(const FrontEnd& frontEnd, const NetworkFrame& network, const Fonts& fonts);
// "1ST" .. "4TH" for places 1..4.
const char* placeName(int place);
// What a network race shows over its scene: each other car's driver's name over the car (the
// cars of `pose`, seen from its chase view), and the standings with every driver's name at
// the right of the screen.
struct NetworkRaceFrame {
    const RaceState& race;
    const RacePose& pose;
    const net::Lobby& lobby;
    int you = 0;  // the player's slot: no name over it, the standings' line in orange
    const Fonts& fonts;
};
void drawNetworkRaceNames(const NetworkRaceFrame& frame);

// ---- Notes ----

// One line of white text on a dark band near the lower-left corner of the screen, over whatever
// the frame drew (HUD and menus included). Text wider than the screen is cut; nothing is drawn
// for empty text or before the fonts are built.
void drawNote(const Fonts& fonts, const char* text);
