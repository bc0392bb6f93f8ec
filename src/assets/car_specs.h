// The catalogue's fifteen cars as the race sees them: their numbers and their handling. Their
// models are the renderer's (render/car_models.h).
#pragma once

#include <bitset>

#include "common/content_names.h"

constexpr int CarCount = names::CarCount;  // catalogue numbers 0..14, folders base/cars/1/..15/

// Handling of the player's car, also the four rating bars of the car selection.
struct CarSpec {
    float acceleration;  // throttle rate factor of the accelerator and the brake
    float topSpeed;      // throttle ceiling factor
    float torqueScale;   // factor of the suspension torque
    float dampingScale;  // factor of the suspension damping
};
// Handling by catalogue number; they broadly rise with it, car 14 has 1 for all four.
extern const CarSpec carSpecs[CarCount];
// The handling of catalogue car `car` (0..14).
const CarSpec& carSpec(int car);

// A set of catalogue cars, bit k for catalogue number k.
using CarChoice = std::bitset<CarCount>;
