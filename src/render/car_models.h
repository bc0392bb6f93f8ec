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

// The coarser levels of detail of a car's parts but the glass (names::CarLevelError), drawn
// with the textures of the full parts.
struct CarLevel {
    DrawnModel car, salon, rull, wheel;  // car_1.ms3d, salon_1.ms3d, ... for level 1
};
constexpr int CoarserCarLevels = names::CarDetailLevels - 1;
// names::CarLevelError is meshoptimizer's measure, of distances to the planes of the full
// surface; a corner of the full part may lie up to this many times further from the coarse
// surface (2.5 measured over the catalogue).
constexpr float CarLevelStray = 3.0f;

// The five models of one car, from base/cars/<catalogue number + 1>/. Drawn by the car
// preview and the race: body, interior and wheel with drawModel, the steering wheel turned
// with the steering angle, the glass (the only flattened one) with drawShine.
struct CarModelSet {
    DrawnModel car;    // car.ms3d
    DrawnModel salon;  // salon.ms3d
    DrawnModel rull;   // rull.ms3d
    DrawnModel blend;  // blend.ms3d
    DrawnModel wheel;  // wheel.ms3d
    CarLevel coarser[CoarserCarLevels];  // levels 1 and up
    // Level `level` (0..CarDetailLevels - 1) of the part drawn as `full`; level 0, and the
    // glass at every level, is the part itself. A level that did not load gives the finer one.
    const DrawnModel& atLevel(const DrawnModel& full, int level) const;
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
// wheel (textures and display lists each time, the glass also flattened), then the coarser
// levels (display lists sharing the full parts' textures), and empties every
// loaded car not in `wanted`, deleting its textures and display lists. A missing or malformed
// file leaves only that model empty (or that picture untextured) and is reported in a message
// box, once per file when `reports` is given. Pictures are kept at the precision `level` gives
// them. Needs the catalogue's GL context to be current.
void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted, PictureReports* reports = nullptr,
                    const QualityLevel& level = qualityLevel(Quality::High));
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
