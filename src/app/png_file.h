// PNG encoding of the game's pictures (libpng): used for screenshots, off the main thread.
#pragma once

#include <cstdio>
#include <string>

#include "assets/picture.h"

// Writes `image` (rows bottom first, as RgbImage keeps them) to `file` as an 8-bit RGB PNG,
// top row first. False with `error` saying why when the image is empty or malformed or a
// write fails; the file is then incomplete. The caller opens and closes the file. Safe to
// call from any thread.
bool writePng(std::FILE* file, const RgbImage& image, std::string& error);
