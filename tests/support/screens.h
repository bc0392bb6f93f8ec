// Screenshots of the game window and the game's own pictures, compared the way the game
// composes its screens: full-screen backgrounds, masked pictures and added pictures, all in
// the 800 x 600 menu space (y down here, as the menus' hit boxes use it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/picture.h"

namespace testsupport {

struct Colour {
    double r = 0, g = 0, b = 0;
};

// Largest per-channel difference, 0..255.
double difference(const Colour& a, const Colour& b);
double brightness(const Colour& c);

// A rectangle of the 800 x 600 menu space, y down.
struct MenuRect {
    double x0, y0, x1, y1;
    double centreX() const { return (x0 + x1) / 2; }
    double centreY() const { return (y0 + y1) / 2; }
};

// The rectangle the game draws from (x0, y0) to (x1, y1) in its y-up screen space.
constexpr MenuRect fromDrawn(double x0, double y0, double x1, double y1) {
    return {x0, 600 - y1, x1, 600 - y0};
}

// Hit boxes of the game's screens (menu space, y down), written down from the screens as a
// player sees them.
constexpr MenuRect SingleRaceButton{301, 253, 491, 299};
constexpr MenuRect TimeTrialButton{301, 353, 491, 399};
constexpr MenuRect NetworkRaceButton{301, 403, 491, 449};
constexpr MenuRect OptionsButton{301, 453, 491, 499};
constexpr MenuRect QuitButton{301, 503, 491, 549};
constexpr MenuRect BackButton{1, 543, 191, 589};
constexpr MenuRect NextButton{203, 543, 393, 589};  // next car / start / apply
constexpr MenuRect PreviousButton{405, 543, 595, 589};
constexpr MenuRect NextItemButton{607, 543, 797, 589};
constexpr MenuRect PauseRestartButton{301, 303, 491, 349};
constexpr MenuRect PauseMainMenuButton{301, 353, 491, 399};
constexpr MenuRect ResolutionValue{276, 111, 374, 134};
constexpr MenuRect MusicValue{547, 146, 645, 169};

// Where the game prints or draws what a check looks at.
constexpr MenuRect TopOfScreen{0, 0, 800, 90};  // no button, value, preview or pointer
constexpr MenuRect WholeScreen{0, 0, 800, 600};
constexpr MenuRect ResolutionText = fromDrawn(280, 470, 362, 486);
constexpr MenuRect MusicText = fromDrawn(575, 437, 610, 453);
constexpr MenuRect NotAvailableSign = fromDrawn(350, 100, 734, 484);
// The track picture above the records panel that covers its lowest 90 units.
constexpr MenuRect TrackPictureAboveRecords = fromDrawn(117, 200, 681, 490);
constexpr double TrackPictureShownAboveRecords = 290.0 / 380.0;  // of its height, from the top
constexpr MenuRect CountPicture = fromDrawn(336, 236, 464, 364);
constexpr MenuRect StartPicture = fromDrawn(272, 236, 528, 364);
constexpr MenuRect RaceClockDigits = fromDrawn(710, 575, 790, 591);
constexpr MenuRect NeedleAtRest = fromDrawn(676, 34, 700, 58);  // 150 degrees from the pivot
constexpr double ParkX = 780, ParkY = 20;  // a pointer position over no box of any screen

// A picture of the game's texture set, base/textures/texNN.bmp.
class Picture {
public:
    explicit Picture(int slot);
    bool ok() const { return image_.width > 0; }
    // The texel at (u, v) in 0..1, v from the top.
    Colour at(double u, double v) const;
    // Mean colour over a part given in fractions of the picture, v from the top.
    Colour mean(double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1) const;
    // A full-screen picture's mean colour under a rectangle of the screen.
    Colour meanUnder(const MenuRect& r) const;

private:
    RgbImage image_;
};

// The game window's pixels, top row first.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    // The pixel under a point of menu space (scaled to the window).
    Colour at(double menuX, double menuY) const;
    // Mean colour under a rectangle of menu space.
    Colour mean(const MenuRect& r) const;
    // Written as a BMP file (for a person to look at).
    void save(const std::string& path) const;
};

// Mean per-pixel difference (largest channel) of two screenshots over a rectangle.
double change(const Screenshot& a, const Screenshot& b, const MenuRect& r);

// Whether a masked picture drawn over `r` shows: where its mask is dark the screen must be
// the picture itself. True when at least 85 % of those points match.
bool showsMasked(const Screenshot& s, const Picture& mask, const Picture& picture, const MenuRect& r);

// Whether a picture added at full strength over `r` shows: where the picture is bright the
// screen must be bright too. True when at least 85 % of those points are.
bool showsAdded(const Screenshot& s, const Picture& picture, const MenuRect& r);

}  // namespace testsupport
