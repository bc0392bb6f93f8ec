// Layout of a car's interior picture (256 x 256): one rectangle per kind of trim, in picture
// fractions (s across, t down).
#pragma once

#include "mesh.h"

namespace carbake {

constexpr int InteriorSize = 256;
// In the car's folder, named by the car's models.
constexpr const char* InteriorPictureFile = "interior.bmp";

constexpr PictureRect SeatFabric{0.0f, 0.0f, 0.5f, 0.5f};
constexpr PictureRect DashFace{0.5f, 0.0f, 1.0f, 0.25f};     // instruments, seen from the seat
constexpr PictureRect DashTop{0.5f, 0.25f, 1.0f, 0.5f};      // soft dark plastic
constexpr PictureRect DoorCard{0.0f, 0.5f, 0.5f, 0.75f};
constexpr PictureRect Carpet{0.0f, 0.75f, 0.5f, 1.0f};
constexpr PictureRect Headliner{0.5f, 0.5f, 0.75f, 0.75f};
constexpr PictureRect WheelHub{0.75f, 0.5f, 1.0f, 0.75f};    // steering-wheel centre badge
constexpr PictureRect Leather{0.5f, 0.75f, 0.75f, 1.0f};     // steering-wheel rim
constexpr PictureRect Console{0.75f, 0.75f, 1.0f, 1.0f};     // centre console, buttons

}  // namespace carbake
