#include "track_gen.h"

namespace trackgen {

BakedTrack bakeTrack(int number) {
    BakedTrack t;
    t.number = number;
    t.layout = trackLayout(number);
    t.road = buildRoad(t.layout, t.lapLength);
    t.terrain = buildTerrain(t.layout, t.road, t.lapLength, t.waterLevel);
    buildMap(t);
    placeTrees(t);
    buildForest(t);
    placeWaypoints(t);
    placeCrates(t);
    return t;
}

}  // namespace trackgen
