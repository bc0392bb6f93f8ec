#include <cstdio>

#include "bmp_writer.h"
#include "compose.h"
#include "pictures.h"

namespace pictures {

std::string slotFileName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "tex%02d.bmp", slot);
    return name;
}

std::vector<Picture> bakeAll(bool withTrackPictures) {
    std::vector<Picture> out(SlotCount);
    bakeFont(out);
    bakeSky(out);
    bakeHud(out);
    bakeButtons(out);
    bakeScreens(out);
    bakeOverlays(out);
    bakeSprites(out, withTrackPictures);
    return out;
}

bool bake(const std::string& baseFolder, bool withTrackPictures, const std::string& screensFolder) {
    const std::string folder = baseFolder + "/textures/";
    const std::vector<Picture> all = bakeAll(withTrackPictures);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const Picture& p = all[slot];
        if (p.width == 0) continue;
        if (!writers::writeBmp24(folder + slotFileName(slot), p.width, p.height, p.rgb.data())) {
            std::fprintf(stderr, "cannot write %s\n", (folder + slotFileName(slot)).c_str());
            return false;
        }
    }
    if (!screensFolder.empty() && !composeScreens(all, screensFolder)) {
        std::fprintf(stderr, "cannot write the screens into %s\n", screensFolder.c_str());
        return false;
    }
    return true;
}

}  // namespace pictures
