#include "bake.h"

#include <cstdio>

#include "atlas.h"
#include "bmp_writer.h"
#include "body.h"
#include "crates.h"
#include "design.h"
#include "interior.h"
#include "interior_atlas.h"
#include "ms3d_writer.h"
#include "paint.h"
#include "wheel.h"

namespace carbake {
namespace {

// Corners whose faces bend by less than this share a normal.
constexpr float BodyCrease = 50.0f;
constexpr float PartCrease = 40.0f;

bool bakeCar(const std::string& base, int index, const CarDesign& d) {
    const std::string folder = "cars/" + std::to_string(index + 1) + "/";
    const std::string gameFolder = "base/" + folder;  // as the game's working folder sees it
    const std::string out = base + "/" + folder;
    const neV3 lift(0, ModelLift, 0);
    const float toModel = 1.0f / ModelScale;

    CarShell shell = buildShell(d, gameFolder);
    Mesh interior = buildInterior(d, shell.lining);
    Mesh steering = buildSteeringWheel(d, gameFolder);
    Mesh wheel = buildWheel(d, gameFolder);

    bool ok = writers::writeMs3d(out + "car.ms3d", shell.body.toMs3d(BodyCrease, lift, toModel));
    ok &= writers::writeMs3d(out + "salon.ms3d", interior.toMs3d(PartCrease, lift, toModel));
    ok &= writers::writeMs3d(out + "rull.ms3d", steering.toMs3d(PartCrease));
    ok &= writers::writeMs3d(out + "blend.ms3d", shell.glass.toMs3d(BodyCrease, lift, toModel));
    ok &= writers::writeMs3d(out + "wheel.ms3d", wheel.toMs3d(PartCrease));
    ok &= writers::writeBmp24(out + "paint.bmp", PaintSize, PaintSize, paintLivery(d).data());
    ok &= writers::writeBmp24(out + "interior.bmp", InteriorSize, InteriorSize,
                              paintInterior(d).data());
    ok &= writers::writeBmp24(out + "wheel.bmp", WheelSize, WheelSize, paintWheel(d).data());
    return ok;
}

bool bakeCrate(const std::string& base, const std::string& name, CrateKind kind) {
    Mesh crate = buildCrate(kind, "base/objects/" + name + ".bmp");
    bool ok = writers::writeMs3d(base + "/objects/" + name + ".ms3d", crate.toMs3d(PartCrease));
    ok &= writers::writeBmp24(base + "/objects/" + name + ".bmp", CratePictureSize,
                              CratePictureSize, paintCrate(kind).data());
    return ok;
}

}  // namespace

bool bake(const std::string& base) {
    const auto& designs = carDesigns();
    for (size_t k = 0; k < designs.size(); ++k) {
        if (!bakeCar(base, static_cast<int>(k), designs[k])) {
            std::fprintf(stderr, "cannot write car %zu below %s\n", k, base.c_str());
            return false;
        }
    }
    if (!bakeCrate(base, "box", CrateKind::Wooden) || !bakeCrate(base, "box2", CrateKind::Metal) ||
        !bakeCrate(base, "box3", CrateKind::Hazard)) {
        std::fprintf(stderr, "cannot write the crates below %s\n", base.c_str());
        return false;
    }
    return true;
}

}  // namespace carbake
