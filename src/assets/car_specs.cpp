/*
 * Handling table of the fifteen catalogue cars, with a range-checked lookup by catalogue number.
 */
#include "assets/car_specs.h"

#include "common/check.h"

const CarSpec carSpecs[CarCount] = {
    {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
    {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
    {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
    {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
    {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.00f, 1.00f, 1.00f, 1.00f},
};

const CarSpec& carSpec(int car) {
    // Catalogue numbers outside 0..14 fail the check before the table is indexed.
    BRUMVALE_CHECK(car >= 0 && car < CarCount, "catalogue number out of the catalogue");
    return carSpecs[car];
}
