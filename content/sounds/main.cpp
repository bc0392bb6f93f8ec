// Sound baker: synthesises the game's 13 effects and writes them as 16-bit mono WAV files.
// Usage: sounds_baker <out dir>
#include <cstdio>

#include "sounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out dir>\n", argv[0]);
        return 2;
    }
    return sounds::bake(argv[1]) ? 0 : 1;
}
