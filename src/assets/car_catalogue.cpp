/*
 * Holds the handling table with a range-checked lookup, and loads and frees car and crate models.
 * keepCarsLoaded compares the wanted set with the `loaded` bitset and acts only on cars whose bit
 * differs: it loads those newly wanted and empties those no longer wanted. It then records
 * `wanted` as loaded. CarParts lets each loop reach a car's five models through one array.
 */
#include "assets/car_catalogue.h"

#include <string>

#include "common/check.h"

// Rows follow catalogue numbers; columns are acceleration, topSpeed, torqueScale and dampingScale.
const CarSpec carSpecs[CarCount] = {
    {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
    {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
    {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
    {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
    {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.00f, 1.00f, 1.00f, 1.00f},
};

const CarSpec& carSpec(int car) {
    // The check runs before indexing, so a number outside 0..14 never reads past the table.
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carSpecs[car];
}

const CarModelSet& CarCatalogue::operator[](int car) const {
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carModelSets[car];
}

namespace {

// A missing or malformed file leaves the model empty; loading goes on regardless.
void loadPart(Ms3dModel& model, const std::string& path, bool flatten) {
    // Textures and faces are built from what load read, so load comes first.
    model.load(path.c_str());
    model.loadTextures();
    if (flatten) model.buildFaces();
    model.buildLists();
}

// The five parts of a car, in file order.
struct CarParts {
    Ms3dModel* part[names::CarPartCount];
    // The order must match names::CarPartFiles, because keepCarsLoaded pairs each part's index
    // with its file name and tests it against CarGlass.
    explicit CarParts(CarModelSet& set) : part{&set.car, &set.salon, &set.rull, &set.blend, &set.wheel} {}
};

}  // namespace

void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted) {
    for (int k = 0; k < CarCount; ++k) {
        // A car already in the wanted state is skipped, so a loaded car is never reloaded.
        if (wanted[k] == catalogue.loaded[k]) continue;
        CarModelSet& set = catalogue.carModelSets[k];
        const CarParts parts(set);
        if (wanted[k]) {
            const std::string folder = names::carFolder(k);
            for (int part = 0; part < names::CarPartCount; ++part)
                loadPart(*parts.part[part], folder + names::CarPartFiles[part],
                         part == names::CarGlass);
        } else {
            // GL objects are deleted while the models still hold them; only then is the set
            // replaced by empty models.
            for (Ms3dModel* model : parts.part) model->deleteGlObjects();
            set = CarModelSet{};
        }
    }
    // A car whose files failed still counts as loaded, since loadPart leaves it as an empty model.
    catalogue.loaded = wanted;
}

void deleteGlObjects(CarCatalogue& catalogue) {
    for (CarModelSet& set : catalogue.carModelSets) {
        const CarParts parts(set);
        for (Ms3dModel* model : parts.part) model->deleteGlObjects();
    }
}

void loadCrateModels(CrateModels& crates) {
    for (int type = 0; type < ObjectModelCount; ++type)
        loadPart(crates.objectModels[type], names::crateModelPath(type), false);
}

void deleteGlObjects(CrateModels& crates) {
    for (Ms3dModel& model : crates.objectModels) model.deleteGlObjects();
}
