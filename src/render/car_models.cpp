/*
 * Loads, picks and frees the GL-backed models of the catalogue's cars and of the crates.
 * keepCarsLoaded compares each car's wanted flag with its loaded flag. It either loads the five
 * full parts and then their coarser levels, which share the full parts' textures, or frees the
 * car's GL objects and resets its set to empty. CarParts gives the parts as arrays in file order,
 * with no coarser level for the glass. atLevel then chooses which loaded level a draw uses.
 */
#include "render/car_models.h"

#include <algorithm>
#include <string>

#include "common/check.h"

// A part is identified by its address among this set's members, so `full` must be one of them; the
// glass, or any other object, gives itself. The level is clamped to CoarserCarLevels and stepped
// toward 1 until a level with triangles is found. For example, level 2 with an empty level-2 wheel
// and a loaded level-1 wheel gives the level-1 wheel. A level of 0 or below returns `full`.
const DrawnModel& CarModelSet::atLevel(const DrawnModel& full, int level) const {
    for (int l = std::min(level, CoarserCarLevels); l > 0; --l) {
        const CarLevel& coarse = coarser[l - 1];
        const DrawnModel* part = &full == &car     ? &coarse.car
                                 : &full == &salon ? &coarse.salon
                                 : &full == &rull  ? &coarse.rull
                                 : &full == &wheel ? &coarse.wheel
                                                   : nullptr;
        if (!part) return full;
        if (part->model.triangleCount > 0) return *part;
    }
    return full;
}

const CarModelSet& CarCatalogue::operator[](int car) const {
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carModelSets[car];
}

namespace {

// A missing or malformed file leaves the model empty, and says so; loading goes on regardless.
void loadPart(DrawnModel& part, const std::string& path, bool flatten, PictureReports* reports,
              const QualityLevel& level = qualityLevel(Quality::High)) {
    // A failed load is reported, but flattening and upload still run on whatever the model holds.
    if (!part.model.load(path.c_str()))
        reportDamagedFile(path, "Model file " + path + " is missing or damaged.", reports);
    if (flatten) part.model.buildFaces();
    uploadModel(part.gpu, part.model, reports, level);
}

// The five parts of a car, in file order, and their coarser levels (none for the glass).
struct CarParts {
    DrawnModel* part[names::CarPartCount];
    DrawnModel* coarser[CoarserCarLevels][names::CarPartCount];
    explicit CarParts(CarModelSet& set) : part{&set.car, &set.salon, &set.rull, &set.blend, &set.wheel} {
        for (int l = 0; l < CoarserCarLevels; ++l) {
            CarLevel& c = set.coarser[l];
            // The null in the glass's slot is what makes the loading and release loops skip it.
            DrawnModel* const levels[names::CarPartCount] = {&c.car, &c.salon, &c.rull, nullptr, &c.wheel};
            std::copy(levels, levels + names::CarPartCount, coarser[l]);
        }
    }
    // Coarser levels first: their lists name the full parts' textures.
    void release() const {
        for (DrawnModel* const(&level)[names::CarPartCount] : coarser)
            for (DrawnModel* p : level)
                if (p) releaseModel(p->gpu);
        for (DrawnModel* p : part) releaseModel(p->gpu);
    }
};

}  // namespace

void keepCarsLoaded(CarCatalogue& catalogue, CarChoice wanted, PictureReports* reports,
                    const QualityLevel& level) {
    for (int k = 0; k < CarCount; ++k) {
        // Cars whose loaded state already matches are left alone, so repeated calls do no GL work
        // for them.
        if (wanted[k] == catalogue.loaded[k]) continue;
        CarModelSet& set = catalogue.carModelSets[k];
        const CarParts parts(set);
        if (wanted[k]) {
            const std::string folder = names::carFolder(k);
            for (int part = 0; part < names::CarPartCount; ++part)
                loadPart(*parts.part[part], folder + names::CarPartFiles[part],
                         part == names::CarGlass, reports, level);
            for (int l = 0; l < CoarserCarLevels; ++l)
                for (int part = 0; part < names::CarPartCount; ++part) {
                    DrawnModel* coarse = parts.coarser[l][part];
                    if (!coarse) continue;
                    const std::string path = folder + names::carPartFile(part, l + 1);
                    if (!coarse->model.load(path.c_str()))
                        reportDamagedFile(path, "Model file " + path + " is missing or damaged.", reports);
                    // The coarse level takes its textures from the full part's GPU objects, which
                    // is why the full parts are loaded first.
                    uploadModelSharing(coarse->gpu, coarse->model, parts.part[part]->gpu);
                }
        } else {
            parts.release();
            // The set is reset only after its GL objects are released, leaving empty models that
            // draw nothing.
            set = CarModelSet{};
        }
    }
    catalogue.loaded = wanted;
}

void deleteGlObjects(CarCatalogue& catalogue) {
    // Frees every set whether or not it is loaded; the models themselves and `loaded` are left
    // unchanged.
    for (CarModelSet& set : catalogue.carModelSets) CarParts(set).release();
}

void loadCrateModels(CrateModels& crates, PictureReports* reports) {
    // Crates are loaded at the default High quality and are never flattened.
    for (int type = 0; type < ObjectModelCount; ++type)
        loadPart(crates.objectModels[type], names::crateModelPath(type), false, reports);
}

void deleteGlObjects(CrateModels& crates) {
    for (DrawnModel& crate : crates.objectModels) releaseModel(crate.gpu);
}
