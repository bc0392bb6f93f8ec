/*
 * Bakes every texture slot's picture and writes each as a 24-bit BMP, with optional PNG preview
 * screens. Slots collects the pictures, each slot filled once through Slot::operator=, and each
 * bake step fills its own share of the slots. bakeAll runs the steps, then checks that every slot
 * required is filled; bake writes the results and stops at the first failure.
 */
#include <cstdio>
#include <utility>

#include "bmp_writer.h"
#include "common/check.h"
#include "compose.h"
#include "file_writer.h"
#include "pictures.h"

namespace pictures {

void Slots::Slot::operator=(Picture picture) {
    // A width of 0 marks an empty slot, so the second check rejects filling a slot twice and the
    // third rejects an empty picture.
    BRUMVALE_CHECK(slot_ >= 0 && slot_ < names::TextureSlotCount, "slots are the table's");
    BRUMVALE_CHECK(all_[slot_].width == 0, "one picture for each slot");
    BRUMVALE_CHECK(picture.width > 0, "no empty picture");
    all_[slot_] = std::move(picture);
}

std::vector<Picture> bakeAll(bool withTrackPictures) {
    Slots slots;
    bakeFont(slots);
    bakeSky(slots);
    bakeHud(slots);
    bakeButtons(slots);
    bakeScreens(slots);
    bakeOverlays(slots);
    bakeSprites(slots, withTrackPictures);
    std::vector<Picture> out = slots.take();
    // Track picture slots may stay empty only when track pictures are left out.
    for (int slot = 0; slot < names::TextureSlotCount; ++slot) {
        const bool trackPicture =
            slot >= names::FirstTrackPicture && slot <= names::LastTrackPicture;
        if (withTrackPictures || !trackPicture)
            BRUMVALE_CHECK(out[slot].width > 0, "a picture in every slot");
    }
    return out;
}

bool bake(const std::string& baseFolder, bool withTrackPictures, const std::string& screensFolder) {
    const std::vector<Picture> all = bakeAll(withTrackPictures);
    for (int slot = 0; slot < names::TextureSlotCount; ++slot) {
        const Picture& p = all[slot];
        // Empty slots, the left-out track pictures, are skipped rather than written.
        if (p.width == 0) continue;
        const std::string path = writers::bakedPath(baseFolder, names::texturePath(slot));
        if (!writers::writeBmp24(path, p.width, p.height, p.rgb.data())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    // An empty folder name means no preview screens are composed.
    if (!screensFolder.empty() && !composeScreens(all, screensFolder)) {
        std::fprintf(stderr, "cannot write the screens into %s\n", screensFolder.c_str());
        return false;
    }
    return true;
}

}  // namespace pictures
