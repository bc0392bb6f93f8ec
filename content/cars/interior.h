// The inside of a car: seats, dashboard, door cards, floor and load space (body space), and
// the steering wheel (model space, hub at the origin, rim in the y-z plane, column along +x).
#pragma once

#include <string>

#include "design.h"
#include "mesh.h"

namespace carbake {

// `lining` (the inner faces of roof and pillars) becomes part of the interior; its single
// surface must use the interior picture.
Mesh buildInterior(const CarDesign& d, const Mesh& lining);

Mesh buildSteeringWheel(const CarDesign& d, const std::string& folder);

}  // namespace carbake
