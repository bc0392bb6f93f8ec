// Feeds arbitrary bytes to the waypoint and object readers; the tables must stay in bounds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "track/track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TrackTables tables;
    readWaypoints(tables, data, size);
    if (tables.waypointCount < 0 || tables.waypointCount > MaxWaypoints) std::abort();
    readTrackObjects(tables, data, size);
    if (tables.trackObjectCount < 0 || tables.trackObjectCount > MaxPlacedObjects) std::abort();
    // A file found sound holds every record its count claims, each inside the sky box.
    if (waypointFileSound(data, size)) {
        readWaypoints(tables, data, size);
        if (tables.waypointCount < MinWaypoints || size < 4 + 16 * size_t(tables.waypointCount))
            std::abort();
        for (int32_t i = 0; i < tables.waypointCount; ++i) {
            const Waypoint& w = tables.waypoints[i];
            if (!insideSkyBox(w.x, w.y, w.z)) std::abort();
        }
    }
    if (objectFileSound(data, size) && size < 4 + 16 * size_t(tables.trackObjectCount)) std::abort();
    return 0;
}

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    auto int32s = [](std::initializer_list<int32_t> values) {
        std::vector<uint8_t> bytes;
        for (int32_t v : values)
            for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(v) >> (8 * b)));
        return bytes;
    };
    seeds.push_back(int32s({2, 10, 0, -5, 7, 20, 1, 30, 0}));
    seeds.push_back(int32s({1, 2, 100, 3, -40}));
    seeds.push_back(int32s({3, 1, 2, 3, 4, 5, 6, 7, 8}));
}
