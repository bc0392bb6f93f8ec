#include "render/car_models.h"

#include <string>

#include "common/check.h"

const CarModelSet& CarCatalogue::operator[](int car) const {
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carModelSets[car];
}

namespace {

// A missing or malformed file leaves the model empty, and says so; loading goes on regardless.
void loadPart(DrawnModel& part, const std::string& path, bool flatten, PictureReports* reports) {
    if (!part.model.load(path.c_str()))
        reportDamagedFile(path, "Model file " + path + " is missing or damaged.", reports);
    if (flatten) part.model.buildFaces();
    uploadModel(part.gpu, part.model, reports);
}

// The five parts of a car, in file order.
struct CarParts {
    DrawnModel* part[names::CarPartCount];
    explicit CarParts(CarModelSet& set) : part{&set.car, &set.salon, &set.rull, &set.blend, &set.wheel} {}
};

}  // namespace

void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted, PictureReports* reports) {
    for (int k = 0; k < CarCount; ++k) {
        if (wanted[k] == catalogue.loaded[k]) continue;
        CarModelSet& set = catalogue.carModelSets[k];
        const CarParts parts(set);
        if (wanted[k]) {
            const std::string folder = names::carFolder(k);
            for (int part = 0; part < names::CarPartCount; ++part)
                loadPart(*parts.part[part], folder + names::CarPartFiles[part],
                         part == names::CarGlass, reports);
        } else {
            for (DrawnModel* part : parts.part) releaseModel(part->gpu);
            set = CarModelSet{};
        }
    }
    catalogue.loaded = wanted;
}

void deleteGlObjects(CarCatalogue& catalogue) {
    for (CarModelSet& set : catalogue.carModelSets) {
        const CarParts parts(set);
        for (DrawnModel* part : parts.part) releaseModel(part->gpu);
    }
}

void loadCrateModels(CrateModels& crates, PictureReports* reports) {
    for (int type = 0; type < ObjectModelCount; ++type)
        loadPart(crates.objectModels[type], names::crateModelPath(type), false, reports);
}

void deleteGlObjects(CrateModels& crates) {
    for (DrawnModel& crate : crates.objectModels) releaseModel(crate.gpu);
}
