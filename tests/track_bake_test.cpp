#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "ground.h"
#include "lighting.h"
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
        {"range at the edge raised into a wall", [](auto& t) { for (auto& v : t.map.vertices) if (v.x > 1100) v.y = 230; }, "skyline looms"},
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

// Tracks baked once for the tests below.
const trackgen::BakedTrack& baked(int n) {
    static std::map<int, trackgen::BakedTrack> tracks;
    auto it = tracks.find(n);
    if (it == tracks.end()) it = tracks.emplace(n, trackgen::bakeTrack(n)).first;
    return it->second;
}

// The name of the group a map triangle belongs to.
const std::string& groupOf(const writers::Ms3dFile& map, const writers::Ms3dTriangle& t) {
    return map.groups[t.groupIndex].name;
}

bool isGround(const std::string& group) { return group.rfind("ground", 0) == 0 || group == "cliff"; }

// The ground and the ring are one surface: every edge between two of their triangles is
// shared by exactly two, except along the world's edge and where triangles under the water
// are left out. A crack would show the sky through the ground.
TEST(TrackBake, GroundAndRingHaveNoCracks) {
    for (int n = FirstTrack; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const trackgen::BakedTrack& t = baked(n);
        std::map<std::pair<uint16_t, uint16_t>, int> uses;
        for (const auto& tri : t.map.triangles) {
            const std::string& g = groupOf(t.map, tri);
            if (!isGround(g) && g != "ring") continue;
            for (int k = 0; k < 3; ++k) {
                uint16_t a = tri.vertexIndices[k], b = tri.vertexIndices[(k + 1) % 3];
                ++uses[{std::min(a, b), std::max(a, b)}];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : uses) {
            EXPECT_LE(count, 2);
            if (count != 1) continue;
            const auto& a = t.map.vertices[edge.first];
            const auto& b = t.map.vertices[edge.second];
            auto onEdge = [](const writers::Ms3dVertex& v) {
                return std::max(std::fabs(v.x), std::fabs(v.z)) > trackgen::WorldHalf - 1e-3;
            };
            bool underWater = a.y < t.waterLevel + 0.5 || b.y < t.waterLevel + 0.5;
            if (!(onEdge(a) && onEdge(b)) && !underWater) ++open;
        }
        EXPECT_EQ(open, 0);
    }
}

// Lit without facets: wherever ground triangles meet at a point they carry the same normal;
// the ring's normals all face the game's lamp, so that it shows its picture as painted.
TEST(TrackBake, GroundNormalsAreSharedAndTheRingFacesTheLamp) {
    for (int n : {1, 2, 3, 4, 5, 8}) {
        SCOPED_TRACE(n);
        const trackgen::BakedTrack& t = baked(n);
        std::map<uint16_t, std::array<float, 3>> normals;
        int differing = 0, ringAway = 0;
        for (const auto& tri : t.map.triangles) {
            const std::string& g = groupOf(t.map, tri);
            for (int k = 0; k < 3; ++k) {
                const auto& nk = tri.normals[k];
                if (g == "ring") {
                    const auto& v = t.map.vertices[tri.vertexIndices[k]];
                    trackgen::V3 lamp = trackgen::normalised(trackgen::LampPosition - trackgen::V3{v.x, v.y, v.z});
                    if (trackgen::dot(lamp, {nk[0], nk[1], nk[2]}) < 0.9999) ++ringAway;
                    continue;
                }
                if (!isGround(g)) continue;
                auto [it, added] = normals.emplace(tri.vertexIndices[k], nk);
                if (!added && (std::fabs(it->second[0] - nk[0]) > 1e-5 || std::fabs(it->second[1] - nk[1]) > 1e-5 ||
                               std::fabs(it->second[2] - nk[2]) > 1e-5))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(ringAway, 0);
    }
}

// The game lights the ground with its lamp; a stored normal turned by lampNormal makes the
// lamp's lighting equal the sun-side light groundBrightness describes, at any point.
TEST(TrackBake, TurnedNormalsLightTheGroundFromTheSunSide) {
    struct Case {
        const char* name;
        trackgen::V3 normal, at;
    };
    const Case cases[] = {
        {"level ground under the lamp", {0, 1, 0}, {200, 0, 0}},
        {"level ground far out", {0, 1, 0}, {-800, 20, 700}},
        {"slope facing the sun side", {0.5, 1, -0.5}, {-300, 10, 300}},
        {"slope facing away", {-0.6, 1, 0.6}, {500, 40, -600}},
        {"wall facing +z", {0, 0.3, 1}, {0, 60, -700}},
        {"wall facing -x", {-1, 0.2, 0}, {850, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trackgen::V3 stored = trackgen::lampNormal(c.normal, c.at);
        trackgen::V3 toLamp = trackgen::normalised(trackgen::LampPosition - c.at);
        double lit = std::min(1.0, trackgen::LitAmbient + trackgen::MapDiffuse * std::max(0.0, trackgen::dot(stored, toLamp)));
        EXPECT_NEAR(lit, trackgen::groundBrightness(c.normal), 1e-9);
        EXPECT_NEAR(trackgen::dot(stored, stored), 1.0, 1e-9);
    }
    // Level ground is fully lit, a slope turned away from the sun's side is not.
    EXPECT_EQ(trackgen::groundBrightness({0, 1, 0}), 1.0);
    EXPECT_LT(trackgen::groundBrightness({-0.6, 1, 0.6}), 0.9);
}

const trackgen::Theme Themes[] = {trackgen::Theme::GreenHills, trackgen::Theme::DesertCanyon,
                                  trackgen::Theme::AlpinePines, trackgen::Theme::CoastRoad,
                                  trackgen::Theme::AutumnForest};

std::array<int, 4> cornerLayers(int tile) { return {tile % 3, tile / 3 % 3, tile / 9 % 3, tile / 27 % 3}; }

// Neighbouring cells agree along their shared edge: just past its +x edge a cell's picture
// goes on as the cell on that side begins (which its border shows, and the filtering draws
// from), for every mix of corner layers, in every theme. The same toward +z.
TEST(TrackBake, NeighbouringGroundPicturesAgreeAlongTheirEdge) {
    for (trackgen::Theme theme : Themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        double worst = 0;
        for (int a = 0; a < trackgen::TileCount; ++a)
            for (int b = 0; b < trackgen::TileCount; ++b) {
                auto ca = cornerLayers(a), cb = cornerLayers(b);
                bool besideX = ca[1] == cb[0] && ca[3] == cb[2];
                bool besideZ = ca[2] == cb[0] && ca[3] == cb[1];
                if (!besideX && !besideZ) continue;
                for (int k = 0; k < 16; ++k) {
                    double w = (k + 0.5) / 16, past = 1 + 1e-5, inside = 1e-5;
                    trackgen::Rgb p = besideX ? trackgen::groundColour(theme, ca.data(), past, w)
                                              : trackgen::groundColour(theme, ca.data(), w, past);
                    trackgen::Rgb q = besideX ? trackgen::groundColour(theme, cb.data(), inside, w)
                                              : trackgen::groundColour(theme, cb.data(), w, inside);
                    worst = std::max({worst, std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
                }
            }
        EXPECT_LT(worst, 0.01);
    }
}

// Each blended cell of the map shows, at each of its corners, the layer of that lattice
// point: the picture's texel where the corner lies is nearest that layer's colour.
TEST(TrackBake, BlendedCellsShowTheirCornersLayers) {
    for (int n = FirstTrack; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const trackgen::BakedTrack& t = baked(n);
        const trackgen::Theme theme = t.layout.theme;
        const std::vector<trackgen::Picture> pictures = trackgen::groundPictures(theme);
        int checked = 0, wrong = 0;
        for (const auto& tri : t.map.triangles) {
            const auto& group = t.map.groups[tri.groupIndex];
            const std::string& file = t.map.materials[static_cast<size_t>(group.materialIndex)].texture;
            int tile = -1;
            for (int i = 0; i < trackgen::TileCount; ++i)
                if (file.size() >= trackgen::tilePicture(i).size() &&
                    file.compare(file.size() - trackgen::tilePicture(i).size(), std::string::npos, trackgen::tilePicture(i)) == 0)
                    tile = i;
            auto corners = tile >= 0 ? cornerLayers(tile) : std::array<int, 4>{};
            if (group.name == "bank" || tile < 0 || (corners[0] == corners[1] && corners[0] == corners[2] && corners[0] == corners[3]))
                continue;
            const trackgen::Picture& p = pictures[static_cast<size_t>(tile)];
            for (int k = 0; k < 3; ++k) {
                const auto& v = t.map.vertices[tri.vertexIndices[k]];
                size_t ix = static_cast<size_t>(std::lround((v.x + trackgen::Inner) / trackgen::Cell));
                size_t iz = static_cast<size_t>(std::lround((v.z + trackgen::Inner) / trackgen::Cell));
                int layer = t.terrain.layerAt(ix, iz);
                int px = std::clamp(static_cast<int>(tri.s[k] * p.width), 0, p.width - 1);
                int py = std::clamp(static_cast<int>(tri.t[k] * p.height), 0, p.height - 1);
                const uint8_t* c = &p.rgb[static_cast<size_t>((py * p.width + px) * 3)];
                int nearest = 0;
                double best = 1e9;
                for (int l = 0; l < trackgen::GroundLayers; ++l) {
                    trackgen::Rgb m = trackgen::layerColour(theme, l);
                    double d = std::pow(c[0] / 255.0 - m.r, 2) + std::pow(c[1] / 255.0 - m.g, 2) + std::pow(c[2] / 255.0 - m.b, 2);
                    if (d < best) best = d, nearest = l;
                }
                ++checked;
                if (nearest != layer) ++wrong;
            }
        }
        EXPECT_GT(checked, 300);
        EXPECT_LE(wrong, checked / 100);
    }
}

// A cliff meets the ground's rock layer along the lattice's edges: over the whole picture
// the cliff is that layer's colour, or every such edge shows as a straight seam.
TEST(TrackBake, CliffPictureHasTheRockLayersColour) {
    for (trackgen::Theme theme : Themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const trackgen::Picture cliff = trackgen::groundPictures(theme).back();
        ASSERT_EQ(cliff.file, "cliff.bmp");
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < cliff.rgb.size(); ++i) sum[i % 3] += cliff.rgb[i] / 255.0;
        const double pixels = static_cast<double>(cliff.width * cliff.height);
        const trackgen::Rgb rock = trackgen::layerColour(theme, trackgen::rockLayer(theme));
        EXPECT_NEAR(sum[0] / pixels, rock.r, 0.015);
        EXPECT_NEAR(sum[1] / pixels, rock.g, 0.015);
        EXPECT_NEAR(sum[2] / pixels, rock.b, 0.015);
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
