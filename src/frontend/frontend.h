// Front end: the two bitmap fonts, the loading and menu screens, the race HUD and the
// countdown and results overlays. All of it draws in one orthographic 800 x 600 space with
// the origin at the bottom left, whatever the window size, and runs on the main thread with
// the game's GL context current.
#pragma once

#include <cstdint>

// ---- Bitmap fonts (display lists of the current GL context; rebuilt after every window
// creation by the loading sequence, deleted with the window) ----

constexpr int FontListCount = 256;  // one list per cell of the 16 x 16 glyph sheet
extern uint32_t smallFontBase;      // first list of the small font's block; 0 when not built
extern uint32_t largeFontBase;

// Small font: 16 x 16 glyphs, 10 units apart. Large font: 20 x 20 glyphs, 14 units apart.
// The glyph sheet is texture slot 0, its mask slot 40.
void buildSmallFont();
void buildLargeFont();
void deleteSmallFont();
void deleteLargeFont();

// Prints formatted text (printf conventions) with the first character's lower-left corner at
// (x, y). `set` 0 or 1 picks the glyph set (above 1 counts as 1). Characters outside 32..127
// are skipped; text longer than 255 characters is cut. A null format draws nothing.
// Leaves the glyph sheet bound, blending off and depth testing on; the matrices are restored.
void printSmall(int x, int y, int set, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void printLarge(int x, int y, int set, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- Screens (called by the frame driver) ----

// The start-up loading picture over the whole screen; every frame while loading is pending.
void drawLoadingScreen();
// The screen of the current menu state with its pointer; refreshes menuMouseX/Y.
void drawMenus();
// Speedometer, steering graphic, top band, lap, place and clocks; also sorts the standings.
void drawHud();
// Fade-in, count pictures and the start picture; releases the cars after 6 seconds.
void drawCountdown();
// Finishing banner and fade-out; after 10 seconds leaves the race for the next screen,
// unlocking cars and tracks in a championship.
void drawResults();
