/*
 * Bakes one numbered track by filling a BakedTrack in a fixed order: layout, road, highest road
 * height, terrain, then map, trees, forest, waypoints and crates.
 */
#include <algorithm>

#include "track_gen.h"

namespace trackgen {

BakedTrack bakeTrack(int number) {
    BakedTrack t;
    t.number = number;
    t.layout = trackLayout(number);
    t.road = buildRoad(t.layout, t.lapLength);
    for (const RoadSample& r : t.road) t.highestRoad = std::max(t.highestRoad, r.y);
    t.terrain = buildTerrain(t.layout, t.road, t.lapLength, t.waterLevel);
    buildMap(t);
    placeTrees(t);
    buildForest(t);
    placeWaypoints(t);
    placeCrates(t);
    return t;
}

}  // namespace trackgen
