// The outside of a car: painted body shell with pillars and roof, glass, and the small parts
// bolted on (mirrors, wings, lamps, rails). Built in body space.
#pragma once

#include <string>

#include "design.h"
#include "mesh.h"

namespace carbake {

struct CarShell {
    Mesh body;    // car.ms3d: everything drawn opaque
    Mesh glass;   // blend.ms3d: window panes, drawn only by the shine pass
    Mesh lining;  // inner faces of roof and pillars, joined to the interior
};

// `folder` is the car's folder as the game names it, e.g. "base/cars/3/".
CarShell buildShell(const CarDesign& d, const std::string& folder);

}  // namespace carbake
