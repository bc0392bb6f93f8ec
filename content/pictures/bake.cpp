#include <cstdio>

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

}  // namespace pictures
