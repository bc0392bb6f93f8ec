#include "app/app.h"
#include "app/input.h"

// Menu hit boxes and race mouse steering are filled in with the race controls.
void updateMouseSteer() {}
void updateMenuHover() {}
void menuClick() {}
void clearMenuHover() {
    for (bool& h : menuHover) h = false;
}
