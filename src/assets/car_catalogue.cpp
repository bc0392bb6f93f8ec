#include "assets/car_catalogue.h"

#include <string>

#include "common/check.h"

const CarSpec carSpecs[CarCount] = {
    {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
    {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
    {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
    {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
    {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.00f, 1.00f, 1.00f, 1.00f},
};

const CarSpec& carSpec(int car) {
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carSpecs[car];
}

const CarModelSet& CarCatalogue::operator[](int car) const {
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carModelSets[car];
}

namespace {

// A missing or malformed file leaves the model empty; loading goes on regardless.
void loadPart(Ms3dModel& model, const std::string& path) {
    model.load(path.c_str());
    model.loadTextures();
}

}  // namespace

void loadCarCatalogue(CarCatalogue& catalogue) {
    for (int k = 0; k < CarCount; ++k) {
        const std::string folder = names::carFolder(k);
        CarModelSet& set = catalogue.carModelSets[k];
        Ms3dModel* const parts[names::CarPartCount] = {&set.car, &set.salon, &set.rull,
                                                       &set.blend, &set.wheel};
        for (int part = 0; part < names::CarPartCount; ++part) {
            loadPart(*parts[part], folder + names::CarPartFiles[part]);
            if (part == names::CarGlass) set.blend.buildFaces();
        }
    }
}

void loadCrateModels(CrateModels& crates) {
    for (int type = 0; type < ObjectModelCount; ++type)
        loadPart(crates.objectModels[type], names::crateModelPath(type));
}
