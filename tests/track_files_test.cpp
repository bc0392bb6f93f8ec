#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "track/track.h"

namespace {

// The tables the readers fill, under the names the tests use.
TrackTables tables;
Waypoint (&waypoints)[MaxWaypoints] = tables.waypoints;
int32_t& waypointCount = tables.waypointCount;
TrackObject (&trackObjects)[MaxTrackObjects] = tables.trackObjects;
int32_t& trackObjectCount = tables.trackObjectCount;

void readWaypoints(const uint8_t* data, size_t size) { ::readWaypoints(tables, data, size); }
void readTrackObjects(const uint8_t* data, size_t size) { ::readTrackObjects(tables, data, size); }
void loadWaypoints(int track) { ::loadWaypoints(tables, track); }
void loadTrackObjects(int track) { ::loadTrackObjects(tables, track); }

std::vector<uint8_t> int32s(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    }
    return bytes;
}

struct WaypointCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<Waypoint> expected;
};

TEST(TrackFiles, WaypointRecords) {
    std::vector<uint8_t> cutMidValue = int32s({2, 10, 0, -5, 7, 20, 1});
    cutMidValue.push_back(0x1e);  // two bytes of the next value
    cutMidValue.push_back(0x00);
    const WaypointCase cases[] = {
        {"two records", int32s({2, 10, 0, -5, 7, 20, 1, 30, 0}),
         {{10, 0, -5, 7}, {20, 1, 30, 0}}},
        {"count 0", int32s({0}), {}},
        {"bytes after the last record are ignored", int32s({1, 4, 5, 6, 7, 99, 99}),
         {{4, 5, 6, 7}}},
        {"count 3 with two records", int32s({3, 1, 2, 3, 4, 5, 6, 7, 8}),
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {-1, -1, -1, -1}}},
        {"value cut in the middle", cutMidValue, {{10, 0, -5, 7}, {20, 1, -1, -1}}},
        {"empty file", {}, {}},
        {"negative count", int32s({-7, 1, 2, 3, 4}), {}},
        {"extreme coordinates", int32s({1, INT32_MIN, INT32_MAX, 0, 0}),
         {{-2147483648.0f, 2147483648.0f, 0, 0}}},
    };
    for (const WaypointCase& c : cases) {
        SCOPED_TRACE(c.name);
        waypointCount = 99;
        readWaypoints(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(waypointCount, static_cast<int32_t>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(waypoints[i].x, c.expected[i].x) << i;
            EXPECT_EQ(waypoints[i].y, c.expected[i].y) << i;
            EXPECT_EQ(waypoints[i].z, c.expected[i].z) << i;
            EXPECT_EQ(waypoints[i].w, c.expected[i].w) << i;
        }
    }
}

TEST(TrackFiles, ObjectRecords) {
    std::vector<uint8_t> bytes = int32s({1, 2, 100, 3, -40});
    readTrackObjects(bytes.data(), bytes.size());
    ASSERT_EQ(trackObjectCount, 1);
    EXPECT_EQ(trackObjects[0].type, 2);
    EXPECT_EQ(trackObjects[0].x, 100.0f);
    EXPECT_EQ(trackObjects[0].y, 3.0f);
    EXPECT_EQ(trackObjects[0].z, -40.0f);

    bytes = int32s({0});
    readTrackObjects(bytes.data(), bytes.size());
    EXPECT_EQ(trackObjectCount, 0);

    bytes = int32s({2, 7, 1, 2, 3});
    readTrackObjects(bytes.data(), bytes.size());
    ASSERT_EQ(trackObjectCount, 2);
    EXPECT_EQ(trackObjects[0].type, 7);  // kept: simulated, just not drawn
    EXPECT_EQ(trackObjects[1].type, -1);
    EXPECT_EQ(trackObjects[1].z, -1.0f);
}

// Counts beyond a table keep the records that fit and leave the memory after it alone.
TEST(TrackFiles, OversizeCountsStopAtTheTable) {
    std::vector<int32_t> values = {1000000};
    for (int i = 0; i < 60; ++i) values.insert(values.end(), {i, i + 1, i + 2, i + 3});
    std::vector<uint8_t> bytes = int32s(values);

    readWaypoints(bytes.data(), bytes.size());
    EXPECT_EQ(waypointCount, MaxWaypoints);
    EXPECT_EQ(waypoints[MaxWaypoints - 1].x, float(MaxWaypoints - 1));

    readTrackObjects(bytes.data(), bytes.size());
    EXPECT_EQ(trackObjectCount, MaxPlacedObjects);
    EXPECT_EQ(trackObjects[MaxPlacedObjects - 1].type, MaxPlacedObjects - 1);
}

// Loading by track number reads base/maps/<n>/ below the working folder.
TEST(TrackFiles, LoadsByTrackNumber) {
    testsupport::TempDir dir;
    dir.write("base/maps/7/level.ai", int32s({2, 10, 0, -5, 7, 20, 1, 30, 0}));
    dir.write("base/maps/7/objects.dat", int32s({1, 2, 100, 3, -40}));
    dir.write("base/maps/0/level.ai", int32s({1, 1, 1, 1, 1}));
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    loadWaypoints(7);
    loadTrackObjects(7);
    EXPECT_EQ(waypointCount, 2);
    EXPECT_EQ(waypoints[1].z, 30.0f);
    EXPECT_EQ(trackObjectCount, 1);
    EXPECT_EQ(trackObjects[0].x, 100.0f);

    // Missing files and track numbers outside 1..20 give empty tables.
    for (int track : {0, 8, 21, -3}) {
        SCOPED_TRACE(track);
        loadWaypoints(7);
        loadTrackObjects(7);
        loadWaypoints(track);
        loadTrackObjects(track);
        EXPECT_EQ(waypointCount, 0);
        EXPECT_EQ(trackObjectCount, 0);
    }
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
