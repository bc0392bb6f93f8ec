/*
 * Tests the readers that fill a TrackTables from level.ai and objects.dat records of little-endian
 * int32 values, the checks that judge such bytes, a ground model and a waypoint loop fit for a
 * race, and the loaders that find the files by track number. Each test builds its bytes with
 * int32s and reads them into the one file-wide tables object. The reference aliases below let the
 * assertions look at its arrays and counts directly. Because all tests share that object, each
 * read overwrites what the one before left, and the tests rely on the reader setting the count
 * itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "track/track.h"

namespace {

// The tables the readers fill, under the names the tests use.
TrackTables tables;
// An array reference keeps the table's bound in the type, so waypoints[i] reads straight from
// tables with no copy.
Waypoint (&waypoints)[MaxWaypoints] = tables.waypoints;
int32_t& waypointCount = tables.waypointCount;
TrackObject (&trackObjects)[MaxTrackObjects] = tables.trackObjects;
int32_t& trackObjectCount = tables.trackObjectCount;

// These wrappers have the same names as the global readers and loaders and pass the file-wide
// tables; the :: prefix reaches the global versions instead of recursing.
void readWaypoints(const uint8_t* data, size_t size) { ::readWaypoints(tables, data, size); }
void readTrackObjects(const uint8_t* data, size_t size) { ::readTrackObjects(tables, data, size); }
void loadWaypoints(int track) { ::loadWaypoints(tables, track); }
void loadTrackObjects(int track) { ::loadTrackObjects(tables, track); }

// Writes each value as four bytes, least significant first, going through uint32_t so negative
// values keep their two's-complement bits; for example -5 becomes FB FF FF FF.
std::vector<uint8_t> int32s(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    }
    return bytes;
}

// The expected vector's size is the count the reader must report, and its entries are the records
// it must produce in order.
struct WaypointCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<Waypoint> expected;
};

TEST(TrackFiles, WaypointRecords) {
    // A count of 2, then one whole record, then only 20 and 1 of the second record, followed by
    // two bytes that begin the value 30; the case expects that half value and the one after it to
    // read as -1.
    std::vector<uint8_t> cutMidValue = int32s({2, 10, 0, -5, 7, 20, 1});
    cutMidValue.push_back(0x1e);  // two bytes of the next value
    cutMidValue.push_back(0x00);
    // Records that the count claims but the bytes lack are filled with -1. A negative count or an
    // empty file gives no records. INT32_MAX becomes 2147483648.0f because float cannot hold it
    // exactly.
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
        // The 99 is a value no case expects, so a reader that left the count alone, even on empty
        // or negative input, would fail the assertion.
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

// Object records are type, x, y, z. In the third read the count claims 2 but only one record
// follows, so the second is filled with -1 just as missing waypoints are.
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
    // A count of 1000000, then 60 records whose first value is the record's index. Read as
    // waypoints that index becomes x, read as objects it becomes the type. The checks on the last
    // slot hold only while 60 records cover both tables; otherwise that slot would hold -1.
    std::vector<int32_t> values = {1000000};
    for (int i = 0; i < 60; ++i) values.insert(values.end(), {i, i + 1, i + 2, i + 3});
    std::vector<uint8_t> bytes = int32s(values);

    readWaypoints(bytes.data(), bytes.size());
    EXPECT_EQ(waypointCount, MaxWaypoints);
    EXPECT_EQ(waypoints[MaxWaypoints - 1].x, float(MaxWaypoints - 1));

    // The same bytes read as objects stop at MaxPlacedObjects, not at the array's MaxTrackObjects.
    readTrackObjects(bytes.data(), bytes.size());
    EXPECT_EQ(trackObjectCount, MaxPlacedObjects);
    EXPECT_EQ(trackObjects[MaxPlacedObjects - 1].type, MaxPlacedObjects - 1);
}

// What a race needs of level.ai and objects.dat: every record its count claims, a count in
// range, positions inside the sky box.
TEST(TrackFiles, SoundFiles) {
    // Eleven waypoints along z = -197 at height 3, with x going 0, 40, …, 400. Waypoint i's field
    // f sits at value index 1 + 4*i + f, so 1 + 4*3 is waypoint 3's x.
    std::vector<int32_t> eleven = {11};
    for (int i = 0; i < 11; ++i) eleven.insert(eleven.end(), {40 * i, 3, -197, 0});
    const std::vector<uint8_t> good = int32s(eleven);
    // Returns the eleven-waypoint file with a single value replaced; index 0 is the count.
    auto changed = [&](size_t value, int32_t to) {
        std::vector<int32_t> v = eleven;
        v[value] = to;
        return int32s(v);
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(7);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool sound;
    } waypointCases[] = {
        {"eleven waypoints", good, true},
        {"bytes after the last record", longer, true},
        {"half of the file", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), false},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), false},
        {"count only", int32s({11}), false},
        {"empty", {}, false},
        {"count 10", changed(0, 10), false},
        {"count 51", changed(0, 51), false},
        {"negative count", changed(0, -11), false},
        {"x at the sky box", changed(1 + 4 * 3, 1200), false},
        {"z past the sky box", changed(1 + 4 * 3 + 2, -1500), false},
        {"y above the sky box", changed(1 + 4 * 3 + 1, 240), false},
        {"x at int32 max", changed(1, INT32_MAX), false},
        {"w is never looked at", changed(4, INT32_MIN), true},
    };
    // Unlike the reader, which accepts short files, waypointFileSound rejects any file shorter
    // than its count claims. It also rejects a count of 10 or 51 while accepting 11, and rejects
    // positions at or past the sky box, but never looks at w.
    for (const auto& c : waypointCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waypointFileSound(c.bytes.data(), c.bytes.size()), c.sound);
    }
    const struct {
        const char* name;
        std::vector<int32_t> values;
        bool sound;
    } objectCases[] = {
        {"no crates", {0}, true},
        {"two crates", {2, 0, 10, 3, -190, 7, 20, 3, -190}, true},
        {"one record of two", {2, 0, 10, 3, -190}, false},
        {"negative count", {-1}, false},
        {"count above the table", {MaxTrackObjects + 1}, false},
        {"crate outside the sky box", {1, 0, 10, 3, 5000}, false},
        {"crate below the sky box", {1, 0, 10, -400, 0}, false},
    };
    // For objects, count 0 is sound. A short record list, a negative count, a count above
    // MaxTrackObjects or a crate outside the sky box is not.
    for (const auto& c : objectCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = int32s(c.values);
        EXPECT_EQ(objectFileSound(bytes.data(), bytes.size()), c.sound);
    }
    // Null data of size zero is not sound, and insideSkyBox rejects NaN and infinite coordinates.
    EXPECT_FALSE(objectFileSound(nullptr, 0));
    EXPECT_FALSE(insideSkyBox(0.0f, std::nanf(""), 0.0f));
    EXPECT_FALSE(insideSkyBox(INFINITY, 0.0f, 0.0f));
}

// A waypoint loop over a flat square of ground from -500 to 500 at height 0.
TEST(TrackFiles, LappableLoops) {
    // A flat 1000-square ground made of two triangles wound 0,2,1 and 0,3,2.
    Ms3dModel ground;
    ground.vertexCount = 4;
    ground.vertices.reset(new Vertex[4]);
    const float corners[4][3] = {{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) ground.vertices[i].position[k] = corners[i][k];
    ground.triangleCount = 2;
    ground.triangles.reset(new Triangle[2]);
    const int32_t faces[2][3] = {{0, 2, 1}, {0, 3, 2}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) ground.triangles[t].vertexIndices[k] = faces[t][k];
    EXPECT_TRUE(groundSound(ground));

    // Twelve waypoints round a circle of radius 300, 2 above the ground.
    auto circle = [](TrackTables& t) {
        // The 0.5236 radian step is about 30 degrees, so twelve waypoints go once round the
        // circle.
        t.waypointCount = 12;
        for (int i = 0; i < 12; ++i)
            t.waypoints[i] = {300 * std::cos(i * 0.5236f), 2, 300 * std::sin(i * 0.5236f), 0};
    };
    // Captureless lambdas convert to the plain function pointer in change.
    const struct {
        const char* name;
        void (*change)(TrackTables&);
        bool lappable;
    } cases[] = {
        {"a circle", [](TrackTables&) {}, true},
        {"a waypoint off the ground", [](TrackTables& t) { t.waypoints[3].x = 700; }, false},
        {"a waypoint high above the ground", [](TrackTables& t) { t.waypoints[3].y = 30; }, false},
        {"a waypoint under the ground", [](TrackTables& t) { t.waypoints[3].y = -2; }, false},
        {"checkpoint 5 on the finish line", [](TrackTables& t) { t.waypoints[5] = t.waypoints[0]; }, false},
        {"checkpoint 10 on checkpoint 5", [](TrackTables& t) { t.waypoints[10] = t.waypoints[5]; }, false},
        {"too few waypoints", [](TrackTables& t) { t.waypointCount = 10; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh circle, so one case's change never carries into the next.
        TrackTables t;
        circle(t);
        c.change(t);
        EXPECT_EQ(waypointsLappable(t, ground), c.lappable);
    }

    // The mutations build on each other: the 300 height replaces the NaN, and the last check runs
    // with that height still in place as well as with no triangles.
    ground.vertices[2].position[1] = std::nanf("");
    EXPECT_FALSE(groundSound(ground));
    ground.vertices[2].position[1] = 300;
    EXPECT_FALSE(groundSound(ground));
    ground.triangleCount = 0;
    EXPECT_FALSE(groundSound(ground));
}

// Loading by track number reads base/maps/<n>/ below the working folder.
TEST(TrackFiles, LoadsByTrackNumber) {
    // The loaders read paths relative to the working folder, so the test moves into the temporary
    // folder and moves back at the end.
    testsupport::TempDir dir;
    dir.write("base/maps/7/level.ai", int32s({2, 10, 0, -5, 7, 20, 1, 30, 0}));
    dir.write("base/maps/7/objects.dat", int32s({1, 2, 100, 3, -40}));
    // Track 0 has a file, so its refusal below comes from the number itself and not from a missing
    // file.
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
        // Loading track 7 first fills the tables, so the zero counts that follow show a failed
        // load clears them rather than keeping the previous track.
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
