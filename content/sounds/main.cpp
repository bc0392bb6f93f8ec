// Sound baker: synthesises the game's effects and writes them as 16-bit mono WAV files below
// the base folder. Usage: sounds_baker <base folder>
#include <cstdio>

#include "sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <base folder>\n", argv[0]);
        return 2;
    }
    return sounds::bake(argv[1]) ? 0 : 1;
}
