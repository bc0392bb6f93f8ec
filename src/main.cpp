// The game's entry point; everything lives in the brumvale_core library.
#include <cstdio>

#include "app/main_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "brumvale: %s\n%s\n", parsed.error.c_str(), UsageLine);
        return 2;
    }
    return runGame(parsed.options);
}
