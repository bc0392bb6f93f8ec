#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "temp_dir.h"
#include "track/track.h"
#include "track_check.h"
#include "track_gen.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// The files in base/maps/<n>/ are exactly what the baker builds, and that passes every rule.
TEST(TrackBake, EveryBakedTrackPassesTheChecker) {
    for (int n = FirstTrack; n <= LastTrack; ++n) {
        SCOPED_TRACE(n);
        trackgen::BakedTrack t = trackgen::bakeTrack(n);
        EXPECT_EQ(joined(trackgen::checkTrack(t.map, t.forest, t.waypoints, t.objects)), "");
        trackgen::LapDrive drive = trackgen::driveLap(t);
        EXPECT_TRUE(drive.completed);
        EXPECT_LT(drive.offRoad, 6);
        const std::string folder = "base/maps/" + std::to_string(n) + "/";
        EXPECT_EQ(testsupport::readFile(folder + "map.ms3d"), writers::encodeMs3d(t.map));
        EXPECT_EQ(testsupport::readFile(folder + "forest.ms3d"), writers::encodeMs3d(t.forest));
        EXPECT_EQ(testsupport::readFile(folder + "level.ai"), trackgen::encodeRecords(t.waypoints));
        EXPECT_EQ(testsupport::readFile(folder + "objects.dat"), trackgen::encodeRecords(t.objects));

        TrackTables tables;
        loadWaypoints(tables, n);
        loadTrackObjects(tables, n);
        const int32_t& waypointCount = tables.waypointCount;
        const Waypoint (&waypoints)[MaxWaypoints] = tables.waypoints;
        const int32_t& trackObjectCount = tables.trackObjectCount;
        ASSERT_EQ(waypointCount, static_cast<int32_t>(t.waypoints.size()));
        EXPECT_EQ(waypoints[0].x, static_cast<float>(t.waypoints[0][0]));
        EXPECT_EQ(trackObjectCount, static_cast<int32_t>(t.objects.size()));
    }
}

TEST(TrackBake, BakingIsDeterministic) {
    trackgen::BakedTrack a = trackgen::bakeTrack(3), b = trackgen::bakeTrack(3);
    EXPECT_EQ(writers::encodeMs3d(a.map), writers::encodeMs3d(b.map));
    EXPECT_EQ(writers::encodeMs3d(a.forest), writers::encodeMs3d(b.forest));
    EXPECT_EQ(a.waypoints, b.waypoints);
}

// Each broken copy of a good track is caught, with a line naming what is wrong.
TEST(TrackBake, CheckerCatchesBrokenTracks) {
    const trackgen::BakedTrack good = trackgen::bakeTrack(1);
    struct Case {
        const char* name;
        std::function<void(trackgen::BakedTrack&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"waypoint 0 behind the grid", [](auto& t) { t.waypoints[0][0] = -40; }, "waypoint 0"},
        {"gap between waypoints", [](auto& t) { t.waypoints.erase(t.waypoints.begin() + 3); }, "apart"},
        {"too few waypoints", [](auto& t) { t.waypoints.resize(10); }, "waypoint count"},
        {"waypoint off the road", [](auto& t) { t.waypoints[7][2] += 40; }, "not on the road"},
        {"thirteen crates", [](auto& t) { while (t.objects.size() < 13) t.objects.push_back(t.objects[0]); }, "12 crates"},
        {"undrawn crate type", [](auto& t) { t.objects[0][0] = 3; }, "undrawn type"},
        {"crate in the ground", [](auto& t) { t.objects[0][2] -= 20; }, "crate not resting"},
        {"vertex outside the sky box", [](auto& t) { t.map.vertices[5].y = 300; }, "outside the sky box"},
        {"grid road raised", [](auto& t) { for (auto& v : t.map.vertices) if (std::fabs(v.z + 197) < 40 && std::fabs(v.x) < 60) v.y += 2; }, "start grid"},
        {"forest mesh on a mask material", [](auto& t) { t.forest.groups[0].materialIndex = 1; }, "picture/mask"},
        {"forest too large", [](auto& t) { while (t.forest.triangles.size() <= 5000) t.forest.triangles.push_back(t.forest.triangles[0]); }, "forest has"},
    };
    ASSERT_EQ(joined(trackgen::checkTrack(good.map, good.forest, good.waypoints, good.objects)), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trackgen::BakedTrack t = good;
        c.breakIt(t);
        std::string problems = joined(trackgen::checkTrack(t.map, t.forest, t.waypoints, t.objects));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}

// The track-select pictures of tracks 1..5 are 564 x 380, the size they are shown at.
TEST(TrackBake, TrackSelectPictures) {
    for (int slot = 50; slot <= 54; ++slot) {
        std::vector<uint8_t> bmp = testsupport::readFile("base/textures/tex" + std::to_string(slot) + ".bmp");
        ASSERT_GE(bmp.size(), 54u) << slot;
        auto u32 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24; };
        EXPECT_EQ(u32(18), 564u);
        EXPECT_EQ(u32(22), 380u);
    }
}

}  // namespace
