#include "app/main_loop.h"

// Filled in by the application shell: settings, audio device, window, main loop.
int runGame() { return 0; }
