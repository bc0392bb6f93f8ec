#include <cmath>

#include "race/race.h"

namespace {

// Heading of a direction in the ground plane: acos(x / |d|) with |d| the full 3D length,
// negated when z > 0. NaN for a zero-length direction.
float heading(const neV3& d) {
    float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    float ratio = d[0] / length;
    // Rounding can push the ratio of an axis-aligned direction just past +-1.
    if (ratio > 1.0f) ratio = 1.0f;
    if (ratio < -1.0f) ratio = -1.0f;
    float angle = std::acos(ratio);
    return d[2] > 0 ? -angle : angle;
}

}  // namespace

float headingDifference(const neV3& from, const neV3& to) {
    float difference = heading(to) - heading(from);
    if (difference > 3.14159f) difference -= 6.28318f;
    if (difference < -3.14159f) difference += 6.28318f;
    return std::isnan(difference) ? 0.0f : difference;
}
