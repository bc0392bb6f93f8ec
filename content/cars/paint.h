// The pictures of a car, painted with Cairo: livery (atlas.h layout), interior
// (interior_atlas.h layout) and wheel. Each returns top-down RGB pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "design.h"

namespace carbake {

std::vector<uint8_t> paintLivery(const CarDesign& d);    // PaintSize x PaintSize
std::vector<uint8_t> paintInterior(const CarDesign& d);  // InteriorSize x InteriorSize

// Wheel picture (WheelSize x WheelSize): tread band, sidewall band, centre badge.
constexpr int WheelSize = 256;
// In the car's folder, named by the wheel model.
constexpr const char* WheelPictureFile = "wheel.bmp";
struct WheelRects {
    static constexpr float TreadT0 = 0.0f, TreadT1 = 0.375f;
    static constexpr float WallT0 = 0.375f, WallT1 = 0.625f;
    // Square for the centre cap / hub cap, s and t from 0.625 to 1 on the left quarter ...
    static constexpr float CapS0 = 0.0f, CapS1 = 0.375f, CapT0 = 0.625f, CapT1 = 1.0f;
    // ... and the full-face cover (hub cap or turbine disc) on the right.
    static constexpr float CoverS0 = 0.5f, CoverS1 = 0.875f, CoverT0 = 0.625f, CoverT1 = 1.0f;
};
std::vector<uint8_t> paintWheel(const CarDesign& d);

}  // namespace carbake
