// The game's entry point; everything lives in the brumvale_core library.
#include "app/main_loop.h"

int main() { return runGame(); }
