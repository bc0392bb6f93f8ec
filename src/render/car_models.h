// The models a race draws besides its track: the fifteen cars of the catalogue and the three
// crate models, each with its GL objects. They belong to one GL context: the shell loads the
// crates for every new window and the cars as they are wanted.
#pragma once

#include "assets/car_specs.h"
#include "assets/model.h"
#include "render/models.h"
#include "render/textures.h"

// A model with what the graphics library keeps of it.
struct DrawnModel {
    Ms3dModel model;
    ModelGpu gpu;
};

// The five models of one car, from base/cars/<catalogue number + 1>/. Drawn by the car
// preview and the race: body, interior and wheel with drawModel, the steering wheel turned
// with the steering angle, the glass (the only flattened one) with drawShine.
struct CarModelSet {
    DrawnModel car;    // car.ms3d
    DrawnModel salon;  // salon.ms3d
    DrawnModel rull;   // rull.ms3d
    DrawnModel blend;  // blend.ms3d
    DrawnModel wheel;  // wheel.ms3d
};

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
// file leaves only that model empty (or that picture untextured) and is reported in a message
// box, once per file when `reports` is given. Needs the catalogue's GL context to be current.
void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted, PictureReports* reports = nullptr);
// Deletes the catalogue's textures and display lists; its GL context must be current.
void deleteGlObjects(CarCatalogue& catalogue);

// The three crate models (base/objects/box.ms3d, box2, box3), drawing track objects of
// types 0, 1 and 2.
constexpr int ObjectModelCount = names::CrateModelCount;
struct CrateModels {
    DrawnModel objectModels[ObjectModelCount];
};
void loadCrateModels(CrateModels& crates, PictureReports* reports = nullptr);
void deleteGlObjects(CrateModels& crates);
