// The models a race places: the fifteen cars of the catalogue with their handling, and the
// three crate models. The models belong to one GL context (their textures); the shell loads
// the crates for every new window and the cars as they are wanted.
#pragma once

#include <bitset>

#include "assets/model.h"
#include "common/content_names.h"

constexpr int CarCount = names::CarCount;  // catalogue numbers 0..14, folders base/cars/1/..15/

// The five models of one car, from base/cars/<catalogue number + 1>/. Drawn by the car
// preview and the race: body, interior and wheel with draw(), the steering wheel turned with
// the steering angle, the glass (the only flattened one) with drawShine().
struct CarModelSet {
    Ms3dModel car;    // car.ms3d
    Ms3dModel salon;  // salon.ms3d
    Ms3dModel rull;   // rull.ms3d
    Ms3dModel blend;  // blend.ms3d
    Ms3dModel wheel;  // wheel.ms3d
};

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

// The catalogue's cars, each loaded only while it is wanted: a car holds about 3 MB of
// pictures, and a race shows four cars, the car selection one.
struct CarCatalogue {
    CarModelSet carModelSets[CarCount];
    CarChoice loaded;  // the cars whose models are loaded; the others are empty models
    // The models of catalogue car `car` (0..14); empty (drawing nothing) unless loaded.
    const CarModelSet& operator[](int car) const;
};
// Loads every car in `wanted` that is not loaded yet, in the order car, salon, rull, blend,
// wheel (textures and display lists each time, the glass also flattened), and empties every
// loaded car not in `wanted`, deleting its textures and display lists. A missing or malformed
// file leaves only that model empty. Needs the catalogue's GL context to be current.
void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted);
// Deletes the catalogue's textures and display lists; its GL context must be current.
void deleteGlObjects(CarCatalogue& catalogue);

// The three crate models (base/objects/box.ms3d, box2, box3), drawing track objects of
// types 0, 1 and 2.
constexpr int ObjectModelCount = names::CrateModelCount;
struct CrateModels {
    Ms3dModel objectModels[ObjectModelCount];
};
void loadCrateModels(CrateModels& crates);
void deleteGlObjects(CrateModels& crates);
