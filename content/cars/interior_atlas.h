// Layout of a car's interior picture (256 x 256): one rectangle per kind of trim, in picture
// fractions (s across, t down).
#pragma once

namespace carbake {

constexpr int InteriorSize = 256;

struct TrimRect {
    float s0, t0, s1, t1;
};

constexpr TrimRect SeatFabric{0.0f, 0.0f, 0.5f, 0.5f};
constexpr TrimRect DashFace{0.5f, 0.0f, 1.0f, 0.25f};     // instruments, seen from the seat
constexpr TrimRect DashTop{0.5f, 0.25f, 1.0f, 0.5f};      // soft dark plastic
constexpr TrimRect DoorCard{0.0f, 0.5f, 0.5f, 0.75f};
constexpr TrimRect Carpet{0.0f, 0.75f, 0.5f, 1.0f};
constexpr TrimRect Headliner{0.5f, 0.5f, 0.75f, 0.75f};
constexpr TrimRect WheelHub{0.75f, 0.5f, 1.0f, 0.75f};    // steering-wheel centre badge
constexpr TrimRect Leather{0.5f, 0.75f, 0.75f, 1.0f};     // steering-wheel rim
constexpr TrimRect Console{0.75f, 0.75f, 1.0f, 1.0f};     // centre console, buttons

}  // namespace carbake
