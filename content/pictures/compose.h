// Screens composed from the pictures as the game draws them, for looking at them together.
#pragma once

#include <string>
#include <vector>

#include "paint.h"

namespace pictures {

// Writes loading, main menu, car and track selection, options, pause, countdown, start and
// results screens as PNG files into `folder`. `slots` holds every slot's picture.
bool composeScreens(const std::vector<Picture>& slots, const std::string& folder);

}  // namespace pictures
