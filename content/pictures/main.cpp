// Bakes base/textures/tex00.bmp .. tex80.bmp.
// Usage: picture_baker <base folder> [--without-track-pictures] [--screens <folder>]
// --without-track-pictures leaves slots 50..54 to the track baker, which draws them from the
// tracks; --screens also writes the menus, HUD and overlays composed as the game draws them.
// Or: picture_baker --icons <folder> <name> <size>... draws only the desktop icon.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bmp_writer.h"
#include "compose.h"
#include "pictures.h"

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--icons") {
        std::vector<int> sizes;
        for (int i = 4; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
        if (pictures::writeIcons(argv[2], argv[3], sizes)) return 0;
        std::fprintf(stderr, "cannot write the icons into %s\n", argv[2]);
        return 1;
    }
    bool withoutTracks = false;
    std::string screens;
    bool usage = argc < 2;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--without-track-pictures") withoutTracks = true;
        else if (arg == "--screens" && i + 1 < argc) screens = argv[++i];
        else usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: %s <base folder> [--without-track-pictures] [--screens <folder>]\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/textures/";
    const std::vector<pictures::Picture> all = pictures::bakeAll(!withoutTracks);
    for (int slot = 0; slot < pictures::SlotCount; ++slot) {
        const pictures::Picture& p = all[slot];
        if (p.width == 0) continue;
        if (!writers::writeBmp24(folder + pictures::slotFileName(slot), p.width, p.height, p.rgb.data())) {
            std::fprintf(stderr, "cannot write %s\n", (folder + pictures::slotFileName(slot)).c_str());
            return 1;
        }
    }
    if (!screens.empty() && !pictures::composeScreens(all, screens)) {
        std::fprintf(stderr, "cannot write the screens into %s\n", screens.c_str());
        return 1;
    }
    return 0;
}
