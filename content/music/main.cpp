// Music baker: renders the named pieces (all when none is named) and writes them as Ogg
// Vorbis files into the output folder. Usage: music_baker <out dir> [file name ...]
#include <cstdio>
#include <string>
#include <vector>

#include "pieces.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out dir> [piece file ...]\n", argv[0]);
        return 2;
    }
    return pieces::bake(argv[1], std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 1;
}
