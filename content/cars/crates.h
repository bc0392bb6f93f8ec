// The three loose crates placed on tracks: 2.5 units on each side, centred on the origin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh.h"

namespace carbake {

constexpr float CrateSize = 2.5f;
constexpr int CratePictureSize = 256;

enum class CrateKind { Wooden, Metal, Hazard };

// `picture` is the crate picture's path as the game names it.
Mesh buildCrate(CrateKind kind, const std::string& picture);
std::vector<uint8_t> paintCrate(CrateKind kind);

}  // namespace carbake
