// The road wheel: tyre, rim and spokes or cover, centred on its axle (the z axis) with the
// outside facing +z, in model space (the drawing code scales it by 0.6).
#pragma once

#include <string>

#include "design.h"
#include "mesh.h"

namespace carbake {

Mesh buildWheel(const CarDesign& d, const std::string& folder);

}  // namespace carbake
