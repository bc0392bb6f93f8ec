// Bakes the pictures of base/textures/, one for each texture slot.
// Usage: pictures_baker <base folder> [--without-track-pictures] [--screens <folder>]
// --without-track-pictures leaves the track pictures to the track baker, which draws them from
// the tracks; --screens also writes the menus, HUD and overlays composed as the game draws them.
// Or: pictures_baker --icons <folder> <name> <size>... draws only the desktop icon.
#include <cstdio>
#include <cstdlib>
#include <string>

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
        std::fprintf(stderr, "usage: %s <base folder> [--without-track-pictures] [--screens <folder>]\n",
                     argv[0]);
        return 2;
    }
    return pictures::bake(argv[1], !withoutTracks, screens) ? 0 : 1;
}
