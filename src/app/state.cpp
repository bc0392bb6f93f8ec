// The shell's three lifetimes.
#include "app/app.h"

Program program;
Window window;
RaceState race;
