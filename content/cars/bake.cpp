/*
 * Bakes every car and every crate into model and picture files below a base folder. For each car
 * it builds the shell, interior, steering wheel and wheel meshes and writes the glass once. It
 * then writes the body, interior, steering wheel and wheel at every level of detail, followed by
 * the paint, interior and wheel pictures as 24-bit BMPs. Within one car, write results are
 * combined with &=, so every file is still attempted after a failure. Across cars and crates, bake
 * stops at the first unit that failed and reports it on stderr.
 */
#include "bake.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "atlas.h"
#include "bmp_writer.h"
#include "body.h"
#include "common/content_names.h"
#include "crates.h"
#include "design.h"
#include "file_writer.h"
#include "interior.h"
#include "interior_atlas.h"
#include "ms3d_writer.h"
#include "paint.h"
#include "wheel.h"

namespace carbake {
namespace {

// Corners whose faces bend by less than this share a normal.
constexpr float BodyCrease = 50.0f;
// Interior, steering wheel, wheel and crate meshes use this lower threshold, so a smaller bend
// already splits their normals than on the body.
constexpr float PartCrease = 40.0f;

// Crate model n is the crate a track places as object type n.
constexpr CrateKind CrateKinds[] = {CrateKind::Wooden, CrateKind::Metal, CrateKind::Hazard};
// Guarantees that CrateKinds can be indexed by every type that bake passes to bakeCrate, which are
// 0 up to CrateModelCount - 1.
static_assert(std::size(CrateKinds) == names::CrateModelCount, "a crate for each crate model");

bool bakeCar(const std::string& base, int catalogueNumber, const CarDesign& d) {
    // Each path below is built from this folder name, so the car's files land where the game looks
    // for car number catalogueNumber.
    const std::string gameFolder = names::carFolder(catalogueNumber);  // as the game names it
    const std::string out = writers::bakedPath(base, gameFolder);
    // Turns a part into its full output path; it is used only for the glass, which has no detail
    // levels.
    auto part = [&](names::CarPart p) { return out + names::CarPartFiles[p]; };
    // Only car-frame parts get this lift and the 1 / ModelScale factor; the steering wheel and
    // wheel keep their own coordinates.
    const neV3 lift(0, ModelLift, 0);
    const float toModel = 1.0f / ModelScale;

    CarShell shell = buildShell(d, gameFolder);
    Mesh interior = buildInterior(d, shell.lining);
    Mesh steering = buildSteeringWheel(d, gameFolder);
    Mesh wheel = buildWheel(d, gameFolder);

    using writers::writeMs3d;
    // Glass is written once, at full detail, in the car's frame and with the body's crease angle.
    bool ok = writeMs3d(part(names::CarGlass), shell.glass.toMs3d(BodyCrease, lift, toModel));
    // Every other part at each level of detail.
    const struct {
        names::CarPart part;
        const Mesh& mesh;
        float crease;
        // The steering wheel and wheel are written untransformed, presumably to be placed by the
        // game at run time.
        bool carFrame;  // lifted and scaled into the car model's space
    } parts[] = {{names::CarBody, shell.body, BodyCrease, true},
                 {names::CarInterior, interior, PartCrease, true},
                 {names::CarSteeringWheel, steering, PartCrease, false},
                 {names::CarWheel, wheel, PartCrease, false}};
    for (const auto& p : parts) {
        for (int level = 0; level < names::CarDetailLevels; ++level) {
            const float error = names::CarLevelError[p.part][level];
            // Level 0 writes the mesh as built. Every other level is simplified with that part's
            // allowed error for the level, taken from the shared CarLevelError table.
            const Mesh mesh = level == 0 ? p.mesh : p.mesh.simplified(error);
            const std::string file = out + names::carPartFile(p.part, level);
            // A failed write makes the result false but does not stop the remaining levels and
            // parts from being written.
            ok &= p.carFrame ? writeMs3d(file, mesh.toMs3d(p.crease, lift, toModel))
                             : writeMs3d(file, mesh.toMs3d(p.crease));
        }
    }
    // Each picture is square, and its side is the same constant that the meshes' texture
    // coordinates were computed against.
    ok &= writers::writeBmp24(out + PaintPictureFile, PaintSize, PaintSize, paintLivery(d).data());
    ok &= writers::writeBmp24(out + InteriorPictureFile, InteriorSize, InteriorSize,
                              paintInterior(d).data());
    ok &= writers::writeBmp24(out + WheelPictureFile, WheelSize, WheelSize, paintWheel(d).data());
    return ok;
}

// The crate's picture lies beside its model, under the same name.
bool bakeCrate(const std::string& base, int type) {
    // type is not range-checked here; bake only passes values from 0 to CrateModelCount - 1.
    const CrateKind kind = CrateKinds[type];
    const std::string model = names::crateModelPath(type);
    // Swaps the model's extension for .bmp, so the picture path stored in the crate mesh is the
    // same path the picture is baked to.
    const std::string picture = std::filesystem::path(model).replace_extension(".bmp").string();
    Mesh crate = buildCrate(kind, picture);
    bool ok = writers::writeMs3d(writers::bakedPath(base, model), crate.toMs3d(PartCrease));
    ok &= writers::writeBmp24(writers::bakedPath(base, picture), CratePictureSize, CratePictureSize,
                              paintCrate(kind).data());
    return ok;
}

}  // namespace

bool bake(const std::string& base) {
    const auto& designs = carDesigns();
    // Designs are indexed by catalogue number, so a count mismatch would pair cars with the wrong
    // designs; nothing is written in that case.
    if (designs.size() != names::CarCount) {
        std::fprintf(stderr, "%zu car designs for %d cars\n", designs.size(), names::CarCount);
        return false;
    }
    for (int k = 0; k < names::CarCount; ++k) {
        // The first failing car ends the bake, so later cars and all crates are left unwritten.
        if (!bakeCar(base, k, designs[k])) {
            std::fprintf(stderr, "cannot write car %d below %s\n", k, base.c_str());
            return false;
        }
    }
    for (int type = 0; type < names::CrateModelCount; ++type) {
        if (!bakeCrate(base, type)) {
            std::fprintf(stderr, "cannot write crate %d below %s\n", type, base.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace carbake
