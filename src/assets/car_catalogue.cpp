#include <string>

#include "assets/assets.h"
#include "app/app.h"

static_assert(CarCatalogueSize == CarCount, "the catalogue holds every selectable car");

CarModelSet carModelSets[CarCatalogueSize];
CarSpec carSpecs[CarCatalogueSize];

namespace {

// Handling values by catalogue number; they broadly rise with it, car 14 has 1 for all four.
constexpr CarSpec CatalogueSpecs[CarCatalogueSize] = {
    {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
    {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
    {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
    {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
    {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.00f, 1.00f, 1.00f, 1.00f},
};

// A missing or malformed file leaves the model empty; loading goes on regardless.
void loadPart(Ms3dModel& model, const std::string& folder, const char* file) {
    model.load((folder + file).c_str());
    model.loadTextures();
}

}  // namespace

void loadCarCatalogue() {
    for (int k = 0; k < CarCatalogueSize; ++k) {
        const std::string folder = "base/cars/" + std::to_string(k + 1) + "/";
        CarModelSet& set = carModelSets[k];
        loadPart(set.car, folder, "car.ms3d");
        loadPart(set.salon, folder, "salon.ms3d");
        loadPart(set.rull, folder, "rull.ms3d");
        loadPart(set.blend, folder, "blend.ms3d");
        set.blend.buildFaces();
        loadPart(set.wheel, folder, "wheel.ms3d");
    }
    for (int k = 0; k < CarCatalogueSize; ++k) carSpecs[k] = CatalogueSpecs[k];
}
