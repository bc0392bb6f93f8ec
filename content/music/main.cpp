// Music baker: renders the pieces and writes them as Ogg Vorbis files below the base folder.
// Usage: music_baker <base folder> [<run> <runs>]: with the two numbers, only the pieces whose
// number modulo <runs> is <run>, so that several runs share the work.
#include <cstdio>
#include <cstdlib>

#include "pieces.h"

int main(int argc, char** argv) {
    int run = 0, runs = 1;
    if (argc == 4) {
        run = std::atoi(argv[2]);
        runs = std::atoi(argv[3]);
    }
    if ((argc != 2 && argc != 4) || runs < 1 || run < 0 || run >= runs) {
        std::fprintf(stderr, "usage: %s <base folder> [<run> <runs>]\n", argv[0]);
        return 2;
    }
    return pieces::bake(argv[1], run, runs) ? 0 : 1;
}
