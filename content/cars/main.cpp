// Bakes every car (body, interior, steering wheel, glass and wheel models with their
// pictures) and the crates into the game's base folder given as the only argument.
#include <cstdio>

#include "bake.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <base folder>\n", argv[0]);
        return 2;
    }
    return carbake::bake(argv[1]) ? 0 : 1;
}
