// Screens composed from the baked pictures the way the game draws them (textured triangles in
// the 800 x 600 screen space, bilinear sampling, the game's blend functions), written as PNG
// files for looking at the pictures together without running the game.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "common/content_names.h"
#include "compose.h"

namespace pictures {

namespace {

// Opaque replaces, Multiply and Add combine the texel, AddAlpha adds it scaled by alpha, and Fade
// multiplies by texel + 1 - alpha, so alpha 0 leaves the screen unchanged and alpha 1 multiplies
// by the texel.
enum class Blend { Opaque, Multiply, Add, AddAlpha, Fade };

struct Vertex {
    double x, y, s, t;  // screen position (y up) and texture coordinates
};

// Holds a floating RGB screen and a reference to the slot pictures, which must outlive it.
class Screen {
public:
    // The screen starts black.
    explicit Screen(const std::vector<Picture>& slots) : slots_(slots), rgb_(800 * 600 * 3, 0.0) {}

    // Every pixel from shade(x, y) at its centre (y up).
    template <typename Shade>
    void shade(Shade f) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                // Row y counts from the bottom, as in the game's space.
                Rgb c = f(x + 0.5, y + 0.5);
                double* p = &rgb_[(y * 800 + x) * 3];
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
    }

    // Unfiltered sample, as the sky box is drawn.
    Rgb nearest(int slot, double s, double t) const {
        const Picture& p = slots_[slot];
        int x = std::clamp(static_cast<int>(s * p.width), 0, p.width - 1);
        // t is flipped so t = 0 picks the bottom row; clamping stops s = 1 from indexing one past
        // the last column.
        int y = std::clamp(static_cast<int>((1 - t) * p.height), 0, p.height - 1);
        const uint8_t* q = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
        return {q[0] / 255.0, q[1] / 255.0, q[2] / 255.0};
    }

    // A quad (x0, y0)-(x1, y1) in local units, placed by rotating `degrees` counter-clockwise
    // about the local origin and moving it to (ox, oy); texture (0, 0)-(1, 1) unless given.
    void quad(int slot, Blend blend, double ox, double oy, double degrees, double x0, double y0, double x1, double y1,
              double alpha = 1, double s0 = 0, double t0 = 0, double s1 = 1, double t1 = 1) {
        // Rotates the corner, then moves it; e.g. 90 degrees sends local (1, 0) to (ox, oy + 1).
        const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
        auto at = [&](double x, double y, double ts, double tt) {
            return Vertex{ox + x * c - y * s, oy + x * s + y * c, ts, tt};
        };
        // Corners in order, so the two triangles share the diagonal v0 to v2.
        Vertex v[4] = {at(x0, y0, s0, t0), at(x1, y0, s1, t0), at(x1, y1, s1, t1), at(x0, y1, s0, t1)};
        triangle(slot, blend, v[0], v[1], v[2], alpha);
        triangle(slot, blend, v[0], v[2], v[3], alpha);
    }

    void masked(int mask, int picture, double x0, double y0, double x1, double y1, double ox = 0, double oy = 0,
                double degrees = 0) {
        // The multiplied mask darkens where the picture goes, then the picture is added over the
        // same shape.
        quad(mask, Blend::Multiply, ox, oy, degrees, x0, y0, x1, y1);
        quad(picture, Blend::Add, ox, oy, degrees, x0, y0, x1, y1);
    }

    // fullScreen covers the 800 x 600 screen; a button's (x, y) is its bottom-left corner, y up.
    void fullScreen(int slot, Blend blend = Blend::Opaque) { quad(slot, blend, 0, 0, 0, 0, 0, 800, 600); }
    void button(int slot, double x, double y) { quad(slot, Blend::Opaque, x, y, 0, 0, 0, 192, 48); }

    void pointer(double mx, double my) {
        // The mouse y counts downwards, so the triangle's top vertex lands at y 600 - my; e.g. my
        // = 270 puts it at 330 and the pointer hangs 20 below.
        const double x = mx, y = 580 - my;
        triangle(names::Pointer, Blend::Opaque, {x, y + 20, 0.5, 1}, {x, y, 0, 0}, {x + 15, y + 5, 1, 0}, 1);
    }

    // printSmall / printLarge: every character's mask first, then every glyph.
    void print(bool large, int x, int y, int set, const char* format, ...) {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        const double q = large ? 20 : 16, advance = large ? 14 : 10;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; text[i]; ++i) {
                // The cell counts from the space character, and any set above 0 adds 128 for the
                // sheet's lower half; e.g. 'A' in set 0 is cell 33, column 1, row 2, and texture t
                // runs from 0.8125 to 0.875.
                int cell = static_cast<unsigned char>(text[i]) - 32 + 128 * std::min(set, 1);
                double cx = (cell % 16) / 16.0, cy = (cell / 16) / 16.0;
                quad(pass == 0 ? names::FontMask : names::FontSheet, pass == 0 ? Blend::Multiply : Blend::Add, x + i * advance, y, 0, 0, 0, q, q,
                     1, cx, 1 - cy - 0.0625, cx + 0.0625, 1 - cy);
            }
    }

    bool write(const std::string& path) const {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                // Rows are flipped so the PNG's top row is the screen's top.
                const double* p = &rgb_[((599 - y) * 800 + x) * 3];
                // Each RGB24 pixel is a 32-bit word 0x00RRGGBB; rows step by the surface's stride,
                // which may exceed 800 * 4.
                reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                    static_cast<uint32_t>(toByte(p[0])) << 16 | static_cast<uint32_t>(toByte(p[1])) << 8 | toByte(p[2]);
            }
        // cairo needs this after its pixel data is written directly.
        cairo_surface_mark_dirty(surface);
        bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return ok;
    }

private:
    // Bilinear sample with wrapping; t = 0 is the picture's bottom row.
    Rgb sample(const Picture& p, double s, double t) const {
        // Subtracting 0.5 centres on texels, so s = 0.5 / width hits the first texel exactly.
        double fx = s * p.width - 0.5, fy = (1 - t) * p.height - 0.5;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        double ax = fx - x0, ay = fy - y0;
        auto texel = [&](int x, int y) {
            // The double modulo wraps negative indices too: x = -1 becomes width - 1.
            x = ((x % p.width) + p.width) % p.width, y = ((y % p.height) + p.height) % p.height;
            const uint8_t* q = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
            return Rgb{q[0] / 255.0, q[1] / 255.0, q[2] / 255.0};
        };
        Rgb top = mix(texel(x0, y0), texel(x0 + 1, y0), ax), bottom = mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), ax);
        return mix(top, bottom, ay);
    }

    void triangle(int slot, Blend blend, Vertex a, Vertex b, Vertex c, double alpha) {
        const Picture& p = slots_[slot];
        // An empty slot or a degenerate triangle draws nothing.
        if (p.width == 0) return;
        const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-9) return;
        // The bounding box is clipped to the 800 x 600 screen.
        const int xmin = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int xmax = std::min(799, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int ymin = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int ymax = std::min(599, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        const double k = std::clamp(alpha, 0.0, 1.0);
        for (int y = ymin; y <= ymax; ++y)
            for (int x = xmin; x <= xmax; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Dividing by the signed area keeps the weights positive inside for either
                // winding, so no vertex order is needed.
                double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                double wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                // Texture coordinates are interpolated with the same weights as the position.
                Rgb t = sample(p, wa * a.s + wb * b.s + wc * c.s, wa * a.t + wb * b.t + wc * c.t);
                double* d = &rgb_[(y * 800 + x) * 3];
                double tc[3] = {t.r, t.g, t.b};
                for (int i = 0; i < 3; ++i) {
                    switch (blend) {
                        case Blend::Opaque: d[i] = tc[i]; break;
                        case Blend::Multiply: d[i] *= tc[i]; break;
                        case Blend::Add: d[i] += tc[i]; break;
                        case Blend::AddAlpha: d[i] += tc[i] * k; break;
                        case Blend::Fade: d[i] *= tc[i] + 1 - k; break;
                    }
                    // Clamping after each blend keeps the screen in 0..1, so Add saturates at
                    // white.
                    d[i] = std::clamp(d[i], 0.0, 1.0);
                }
            }
    }

    const std::vector<Picture>& slots_;
    std::vector<double> rgb_;  // rows from the bottom of the screen up, like the game's space
};

// A stand-in for a race frame: the sky box as the game places it, seen from the start grid
// looking `heading` degrees counter-clockwise (seen from above) from +x, over a flat green
// ground with a road.
void raceScene(Screen& s, double heading) {
    // The eye sits 6 units up; the view spans 75 degrees vertically at 4:3.
    const double eye[3] = {0, 6, -197};
    const double fx = std::cos(heading * M_PI / 180), fz = -std::sin(heading * M_PI / 180);
    const double tanHalf = std::tan(37.5 * M_PI / 180), aspect = 800.0 / 600.0;
    s.shade([&](double px, double py) {
        const double across = ((px / 400.0) - 1) * tanHalf * aspect;
        // The right vector is (-fz, fx), scaled by the pixel's offset across the view.
        double vx = fx - fz * across, vy = ((py / 300.0) - 1) * tanHalf, vz = fz + fx * across;
        if (vy < 0) {
            // Ground is hit at ray parameter t = 6 / -vy; side is the hit's offset along the right
            // vector, so the road is centred on the view at every heading.
            double t = -eye[1] / vy, side = -fz * (vx * t) + fx * (vz * t);
            if (t < 1500) {
                Rgb ground = std::abs(side) < 7 ? Rgb{0.28, 0.28, 0.3} : Rgb{0.30, 0.45, 0.22};
                // Haze grows with t / 2500, at most 0.6 at the 1500 cut-off; beyond it, or looking
                // up, the sky box shows.
                return mix(ground, {0.6, 0.68, 0.75}, std::min(1.0, t / 2500));
            }
        }
        // The nearest face of the box x, z in -1250..1250, y in -250..250 along the ray.
        double best = 1e30;
        int face = names::SkyLowZ;
        auto consider = [&](double t, int f) {
            if (t > 0 && t < best) best = t, face = f;
        };
        // A zero ray component yields an infinite or negative t, which consider rejects.
        consider((-1250 - eye[2]) / vz, names::SkyLowZ);
        consider((1250 - eye[2]) / vz, names::SkyHighZ);
        if (vy > 0) consider((250 - eye[1]) / vy, names::SkyTop);
        consider((-1250 - eye[0]) / vx, names::SkyLowX);
        consider((1250 - eye[0]) / vx, names::SkyHighX);
        double x = eye[0] + vx * best, y = eye[1] + vy * best, z = eye[2] + vz * best;
        double ts = 0, tt = 0;
        switch (face) {
            // Side faces map y -250..250 to t 0..1; the top maps z.
            case names::SkyLowZ: ts = (x + 1250) / 2500, tt = (y + 250) / 500; break;
            case names::SkyHighZ: ts = (1250 - x) / 2500, tt = (y + 250) / 500; break;
            case names::SkyTop: ts = (1250 - x) / 2500, tt = (1250 - z) / 2500; break;
            case names::SkyLowX: ts = (1250 - z) / 2500, tt = (y + 250) / 500; break;
            case names::SkyHighX: ts = (z + 1250) / 2500, tt = (y + 250) / 500; break;
        }
        return s.nearest(face, ts, tt);
    });
}

void hud(Screen& s, double speed, double steer) {
    // The dial is placed 10 right of and 20 below its design position.
    s.masked(names::DialMask, names::DialPicture, 600, 0, 800, 200, 10, -20);
    // The needle turns about (710, 80) by 150 - 8 * speed degrees: 50 at speed 12.5, -26 at speed
    // 22.
    s.masked(names::NeedleMask, names::NeedlePicture, -10, -5, 10, 70, 710, 80, 150 - 8 * speed);
    // The wheel's centre is 130 below the screen, so only its top shows; it turns 75 degrees per
    // unit of steer.
    s.quad(names::SteeringPicture, Blend::Add, 400, -130, 75 * steer, -200, -200, 200, 200);
    s.quad(names::TopBand, Blend::Multiply, 0, 0, 0, 0, 536, 800, 600);
    // Texts overlap in place: leading spaces set each number's column, and the set switches its
    // look; at a large advance of 14 the lap number starts 56 units in.
    s.print(true, 13, 565, 1, "Lap   /");
    s.print(true, 13, 565, 0, "    %2i", 2);
    s.print(true, 13, 565, 1, "      %2i", 3);
    const char* labels[] = {"Race time   %2i", "Current lap %2i", "Best lap    %2i"};
    const int ys[] = {575, 557, 539};
    const int clocks[][3] = {{1, 5, 40}, {0, 27, 3}, {0, 38, 91}};
    for (int i = 0; i < 3; ++i) {
        // Each clock row prints its label and first number, then two more numbers placed by
        // leading spaces.
        s.print(false, 590, ys[i], 1, labels[i], clocks[i][0]);
        s.print(false, 590, ys[i], 0, "              *%2i", clocks[i][1]);
        s.print(false, 590, ys[i], 0, "                 #%2i", clocks[i][2]);
    }
    s.print(true, 13, 543, 1, "Place  /");
    s.print(true, 13, 543, 0, "     %2i", 2);
    s.print(true, 13, 543, 1, "       %2i", 4);
}

}  // namespace

// Each screen gets a fresh Screen so nothing carries over; write comes before && ok, so every
// screen is tried after a failure.
bool composeScreens(const std::vector<Picture>& slots, const std::string& folder) {
    bool ok = true;
    {
        Screen s(slots);
        s.fullScreen(names::LoadingPicture);
        ok = s.write(folder + "/loading.png") && ok;
    }
    {
        Screen s(slots);
        s.masked(names::BackgroundMask, names::MainMenuPicture, 0, 0, 800, 600);
        s.button(names::SingleRaceButtonLit, 300, 300);
        s.button(names::ChampionshipButton, 300, 250);
        s.button(names::TimeTrialButton, 300, 200);
        s.button(names::NetworkRaceButton, 300, 150);
        s.button(names::OptionsButton, 300, 100);
        s.button(names::QuitButton, 300, 50);
        s.button(names::CreditsButton, 588, 24);
        s.pointer(420, 270);
        ok = s.write(folder + "/main_menu.png") && ok;
    }
    {
        Screen s(slots);
        s.fullScreen(names::CreditsBackground);
        s.button(names::BackButtonLit, 0, 10);
        s.pointer(100, 560);
        ok = s.write(folder + "/credits.png") && ok;
    }
    {
        // Car 2 (not available) with its ratings; the 3D car itself is not drawn here.
        Screen s(slots);
        s.masked(names::CarSelectMask, names::CarSelectPicture, 0, 0, 800, 600);
        s.masked(names::NotAvailableSignMask, names::NotAvailableSignPicture, 350, 100, 734, 484);
        s.button(names::BackButton, 0, 10);
        s.button(names::NextButtonLit, 202, 10);
        s.button(names::PreviousButton, 404, 10);
        s.button(names::NextItemButton, 606, 10);
        const double ratings[] = {0.75, 0.74, 0.73, 0.70};
        for (int i = 0; i < 4; ++i) {
            // Width (rating - 0.65) * 900: 0.75 gives 90; s1 crops the texture to 0.285 of its
            // width for that bar.
            double w = (ratings[i] - 0.65) * 900;
            s.quad(names::RatingBarPicture, Blend::Opaque, 0, 400 - 100 * i, 0, 0, 0, w, 20, 1, 0, 0, (ratings[i] - 0.65) * 2.85, 1);
        }
        s.pointer(300, 560);
        ok = s.write(folder + "/car_select.png") && ok;
    }
    {
        Screen s(slots);
        s.masked(names::BackgroundMask, names::TrackSelectPicture, 0, 0, 800, 600);
        // The track picture fills 564 x 380 from (117, 110), the records panel its bottom 90.
        s.quad(names::trackPictureSlot(3), Blend::Opaque, 117, 110, 0, 0, 0, 564, 380);
        s.quad(names::TrackRecordsPanel, Blend::Opaque, 117, 110, 0, 0, 0, 564, 90);
        // The stamp is rotated 45 degrees about its local origin, placed at (430, 160).
        s.masked(names::NotAvailableStampMask, names::NotAvailableStampPicture, 0, 0, 256, 128, 430, 160, 45);
        s.button(names::BackButton, 0, 10);
        s.button(names::NextButton, 202, 10);
        s.button(names::PreviousButton, 404, 10);
        s.button(names::NextItemButtonLit, 606, 10);
        s.pointer(700, 560);
        ok = s.write(folder + "/track_select.png") && ok;
    }
    {
        Screen s(slots);
        s.fullScreen(names::OptionsBackground);
        s.button(names::BackButton, 0, 10);
        s.button(names::ApplyButtonLit, 202, 10);
        s.print(false, 281, 469, 0, "1024x768");
        s.print(false, 291, 434, 0, "32 BIT");
        s.print(false, 291, 399, 0, "24 BIT");
        s.print(false, 572, 469, 0, "100%");
        s.print(false, 577, 434, 0, "70%");
        s.print(false, 343, 265, 0, "%i", 5);
        s.button(names::ControlsButton, 606, 10);
        s.pointer(320, 130);
        ok = s.write(folder + "/options.png") && ok;
    }
    {
        Screen s(slots);
        s.fullScreen(names::ControlsBackground);
        s.button(names::BackButton, 0, 10);
        s.button(names::DefaultsButtonLit, 202, 10);
        s.print(false, 410, 457, 0, "UP");
        s.print(false, 630, 457, 0, "RT");
        s.pointer(300, 560);
        ok = s.write(folder + "/controls.png") && ok;
    }
    {
        Screen s(slots);
        s.fullScreen(names::PauseBackground);
        s.button(names::ResumeButton, 300, 300);
        s.button(names::RestartButtonLit, 300, 250);
        s.button(names::PauseMainMenuButton, 300, 200);
        s.pointer(400, 320);
        ok = s.write(folder + "/pause.png") && ok;
    }
    {
        Screen s(slots);
        raceScene(s, 0);
        hud(s, 12.5, 0.25);
        // The 128 square at (336, 236) centres on (400, 300), the screen's middle, as do the start
        // and results pictures.
        s.quad(names::CountThreePicture, Blend::AddAlpha, 336, 236, 0, 0, 0, 128, 128, 0.8);
        // The fade layer at alpha 0.2 multiplies the screen by texel + 0.8.
        s.quad(names::FadeLayer, Blend::Fade, 0, 0, 0, 0, 0, 800, 600, 0.2);
        ok = s.write(folder + "/countdown.png") && ok;
    }
    {
        Screen s(slots);
        raceScene(s, 45);
        hud(s, 22, -0.4);
        s.quad(names::StartPicture, Blend::AddAlpha, 272, 236, 0, 0, 0, 256, 128, 1);
        ok = s.write(folder + "/start.png") && ok;
    }
    {
        Screen s(slots);
        raceScene(s, 180);
        hud(s, 3, 0);
        s.quad(names::ResultsBanner, Blend::Opaque, 144, 236, 0, 0, 0, 512, 128);
        s.print(true, 415, 270, 0, "%2i", 1);
        ok = s.write(folder + "/results.png") && ok;
    }
    return ok;
}

}  // namespace pictures
