// The models a race places: the fifteen cars of the catalogue with their handling, and the
// three crate models. The models belong to one GL context (their textures); the shell loads
// them for every new window.
#pragma once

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

struct CarCatalogue {
    CarModelSet carModelSets[CarCount];
    // The models of catalogue car `car` (0..14).
    const CarModelSet& operator[](int car) const;
};
// Loads the 75 models of the catalogue, car by car in the order car, salon, rull, blend,
// wheel (textures and display lists each time, the glass also flattened). A missing or
// malformed file leaves only that model empty. Needs a current GL context.
void loadCarCatalogue(CarCatalogue& catalogue);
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
