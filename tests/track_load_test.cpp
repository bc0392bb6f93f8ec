/*
 * Starts races through beginRace, as the track selection does, inside a real window with a GL
 * context. It then inspects what the global program, race and window objects hold: the models, the
 * physics world, the waypoint table, the music flags and the drawn pixels. The fixture opens one
 * window for the whole suite, turns sound and music off before each test and closes the race after
 * each one. The reference members alias fields of those globals so the assertions stay short.
 */
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "display.h"
#include "platform/platform.h"
#include "temp_dir.h"

namespace {

class TrackLoad : public ::testing::Test {
protected:
    // Without a display the suite stops here. The window is ViewWidth x ViewHeight, and
    // StartViewShowsRoadAndSky takes its pixel positions from those sizes.
    static void SetUpTestSuite() {
        ASSERT_TRUE(testsupport::requireDisplay());
        ASSERT_TRUE(createWindow("Brumvale", ViewWidth, ViewHeight, 32, false, 24));
    }
    static void TearDownTestSuite() { destroyWindow(); }
    static constexpr int ViewWidth = 320, ViewHeight = 240;
    // raceMusicPending is cleared so that the loader's own setting of it, or a refusal leaving it
    // false, is what the tests observe.
    void SetUp() override {
        settings.soundOn = false;
        settings.musicOn = false;
        program.sounds.setEnabled(false);
        raceMusicPending = false;
    }
    // Closing after every test is why ForestIsSortedFromTheCamera can begin with no track loaded.
    void TearDown() override { closeRace(race, program.carry); }

    // Starts a race on the track as the track selection does.
    static bool loadTrack(int track) {
        // The track is stored in the front end's selection first, and that stored value is what
        // beginRace receives along with the selected car.
        window.frontEnd.selectedTrack = track;
        return beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar);
    }
    // The forest's part of a race frame: put in order from the eye, then drawn.
    static void drawForest() {
        // Sorting must come before the draw because it orders the forest's faces by distance from
        // carry.cameraPosition. With no forest model the draw is skipped.
        sortForest(race, program.carry.cameraPosition);
        if (race.models.forest) ::drawForest(*race.models.forest, window.track.forest);
    }
    static void drawSkyBox(float cx, float cy, float cz, float width, float height, float length) {
        ::drawSkyBox(window.textures, cx, cy, cz, width, height, length);
    }

    Settings& settings = program.settings;
    bool& raceMusicPending = program.raceMusicPending;
    int& raceMusicIndex = race.raceMusicIndex;
    int32_t& waypointCount = race.tables.waypointCount;
    std::unique_ptr<Ms3dModel>& trackModel = race.models.ground;
    std::unique_ptr<Ms3dModel>& forestModel = race.models.forest;
    std::unique_ptr<neSimulator, SimulatorDeleter>& simulator = race.world.simulator;
    CarSlot (&carSlots)[RaceCarCount] = race.cars;
    neV3& cameraPosition = program.carry.cameraPosition;
    uint32_t (&textureIds)[TextureSlotCount] = window.textures.textureIds;
};

TEST_F(TrackLoad, LoadsABakedTrack) {
    ASSERT_TRUE(loadTrack(1));
    ASSERT_NE(trackModel, nullptr);
    ASSERT_NE(forestModel, nullptr);
    EXPECT_GT(trackModel->triangleCount, 1000);
    // The forest carries one face per triangle, and its faces are what sortForest orders.
    EXPECT_EQ(forestModel->faceCount, forestModel->triangleCount);
    EXPECT_GT(forestModel->faceCount, 0);
    EXPECT_GE(waypointCount, MinWaypoints);
    EXPECT_TRUE(raceMusicPending);
    EXPECT_GE(raceMusicIndex, 0);
    EXPECT_LT(raceMusicIndex, 6);
    // Every material of the ground found its picture.
    for (int m = 0; m < trackModel->materialCount; ++m) EXPECT_NE(window.track.ground.textures[size_t(m)], 0u) << m;

    // Loading again replaces the models and the world instead of piling them up.
    ASSERT_TRUE(loadTrack(2));
    // A second load must succeed over the first and leave a simulator in place.
    EXPECT_GT(trackModel->triangleCount, 1000);
    EXPECT_NE(simulator, nullptr);
}

// On every track the four cars come to rest level on the grid, about 1.8 above the road.
TEST_F(TrackLoad, EveryGridHoldsItsCarsLevel) {
    for (int track = FirstTrack; track <= LastTrack; ++track) {
        SCOPED_TRACE(track);
        ASSERT_TRUE(loadTrack(track));
        ASSERT_NE(simulator, nullptr);
        // Three hundred steps of 0.028 give 8.4 seconds of simulation to settle. Car i is expected
        // at z = -204 + 4.5*i, that is -204, -199.5, -195 and -190.5. A rotation row with Y above
        // 0.999 means the car's up axis is nearly vertical.
        for (int step = 0; step < 300; ++step) simulator->Advance(0.028f, 1);
        for (int i = 0; i < 4; ++i) {
            neV3 p = carSlots[i].body->GetPos();
            EXPECT_NEAR(p.X(), 0.0f, 0.3f) << "car " << i;
            EXPECT_NEAR(p.Y(), 2.7f, 0.15f) << "car " << i;
            EXPECT_NEAR(p.Z(), -204.0f + 4.5f * i, 0.3f) << "car " << i;
            EXPECT_GT(carSlots[i].body->GetRotationM3()[1].Y(), 0.999f) << "car " << i;
        }
    }
}

TEST_F(TrackLoad, RefusesTracksThatCannotBeRaced) {
    // Uses the same little-endian encoding as the file tests.
    auto int32s = [](std::vector<int32_t> values) {
        std::vector<uint8_t> bytes;
        for (int32_t v : values)
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
        return bytes;
    };
    std::vector<int32_t> eleven = {11};
    for (int i = 0; i < 11; ++i) eleven.insert(eleven.end(), {40 * i, 3, -197, 0});
    // Takes the first ten records without the count, then puts a count of 10 in front.
    std::vector<int32_t> ten(eleven.begin() + 1, eleven.end() - 4);
    ten.insert(ten.begin(), 10);

    testsupport::TempDir dir;
    // Track 1's ground is read before the chdir, while the relative path still points at the real
    // files, and is reused for every damaged track.
    std::vector<uint8_t> ground = testsupport::readFile("base/maps/1/map.ms3d");
    ASSERT_FALSE(ground.empty());
    dir.write("base/maps/2/level.ai", int32s(ten));          // too few waypoints
    dir.write("base/maps/2/map.ms3d", ground);
    dir.write("base/maps/3/level.ai", int32s(eleven));       // no ground model
    dir.write("base/maps/4/level.ai", int32s(eleven));       // a ground model that is not one
    dir.write("base/maps/4/map.ms3d", {'M', 'S', '3', 'D'});
    dir.write("base/maps/5/level.ai", int32s(eleven));       // usable: ground, no forest
    dir.write("base/maps/5/map.ms3d", ground);
    // Damaged copies of track 1's tables over its own ground.
    const std::vector<uint8_t> level = testsupport::readFile("base/maps/1/level.ai");
    // The file must hold more than the count and eleven records, so that its first half is a
    // cut-off file.
    ASSERT_GT(level.size(), 4 + 16 * 11u);
    auto withGround = [&](int track, const std::vector<uint8_t>& waypoints,
                          const std::vector<uint8_t>& objects) {
        const std::string folder = "base/maps/" + std::to_string(track) + "/";
        dir.write(folder + "map.ms3d", ground);
        dir.write(folder + "level.ai", waypoints);
        if (!objects.empty()) dir.write(folder + "objects.dat", objects);
    };
    withGround(6, std::vector<uint8_t>(level.begin(), level.begin() + level.size() / 2), {});
    std::vector<int32_t> floating = eleven;
    // Value 1 + 4*7 + 1 is waypoint 7's y.
    floating[1 + 4 * 7 + 1] = 100;  // waypoint 7 far above the road
    withGround(7, int32s(floating), {});
    std::vector<int32_t> stacked = eleven;
    // These are the x values of waypoints 5 and 10. Setting them to 0 makes both match waypoint 0
    // exactly, since y and z are already equal.
    stacked[1 + 4 * 5] = stacked[1 + 4 * 10] = 0;  // checkpoints on the finish line
    withGround(8, int32s(stacked), {});
    withGround(9, int32s(eleven), int32s({2, 0, 10, 3, -190}));         // one crate of two
    withGround(10, int32s(eleven), int32s({1, 0, 10, 3, 5000}));        // outside the sky box
    withGround(11, int32s(eleven), int32s({0}));                        // no crates: usable
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // Each refusal says, in one box, which file is at fault.
    std::vector<std::string> boxes;
    // Each box is captured as "caption: text" and answered Ok, so no dialog waits for a user.
    platform::setMessageBoxHandler([&boxes](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.caption + ": " + r.text);
        return platform::MessageAnswer::Ok;
    });
    const std::pair<int, const char*> refusals[] = {
        {0, "Error: Track 0 cannot be raced: there is no such track."},
        {2, "Error: Track 2 cannot be raced: base/maps/2/level.ai is missing or damaged."},
        {3, "Error: Track 3 cannot be raced: base/maps/3/map.ms3d is missing or damaged."},
        {4, "Error: Track 4 cannot be raced: base/maps/4/map.ms3d is missing or damaged."},
        {6, "Error: Track 6 cannot be raced: base/maps/6/level.ai is missing or damaged."},
        {7, "Error: Track 7 cannot be raced: base/maps/7/level.ai is missing or damaged."},
        {8, "Error: Track 8 cannot be raced: base/maps/8/level.ai is missing or damaged."},
        {9, "Error: Track 9 cannot be raced: base/maps/9/objects.dat is damaged."},
        {10, "Error: Track 10 cannot be raced: base/maps/10/objects.dat is damaged."},
        {21, "Error: Track 21 cannot be raced: there is no such track."},
    };
    // Every refusal must show exactly one box and leave no models, no simulator and no music
    // pending.
    for (const auto& [track, box] : refusals) {
        SCOPED_TRACE(track);
        boxes.clear();
        EXPECT_FALSE(loadTrack(track));
        EXPECT_EQ(boxes, std::vector<std::string>{box});
        EXPECT_EQ(trackModel, nullptr);
        EXPECT_EQ(forestModel, nullptr);
        EXPECT_EQ(simulator, nullptr);
        EXPECT_FALSE(raceMusicPending);
    }
    boxes.clear();
    // Track 11's empty crate file and track 5's missing forest both load. Track 5 gets a forest
    // model with no faces.
    EXPECT_TRUE(loadTrack(11));
    EXPECT_TRUE(loadTrack(5));
    ASSERT_NE(forestModel, nullptr);
    EXPECT_EQ(forestModel->faceCount, 0);
    drawForest();  // an empty forest draws nothing
    EXPECT_TRUE(boxes.empty());
    // The handler refers to the local boxes, so it is cleared before the function returns.
    platform::setMessageBoxHandler({});
    ASSERT_EQ(chdir(previous), 0);
}

// Each frame the forest is put in order farthest first from the camera.
TEST_F(TrackLoad, ForestIsSortedFromTheCamera) {
    // Also shows that sorting and drawing cope with no race loaded.
    drawForest();  // no track: nothing to draw
    ASSERT_TRUE(loadTrack(4));
    cameraPosition = neV3(-12, 7.7f, -204);
    drawForest();
    ASSERT_GT(forestModel->faceCount, 1);
    // Each face's distance must be at least the next one's, so the farthest is drawn first.
    for (int i = 0; i + 1 < forestModel->faceCount; ++i)
        EXPECT_GE(forestModel->faces[i].distance, forestModel->faces[i + 1].distance);
    // The forest draw leaves lighting off.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// The race's view from the chase camera on the grid: road ahead below, sky above.
TEST_F(TrackLoad, StartViewShowsRoadAndSky) {
    // A one-texel texture with nearest filtering makes every sky pixel exactly skyBlue. It is
    // placed in slots 1 to 5 of window.textures, which drawSkyBox is handed.
    const uint8_t skyBlue[3] = {90, 160, 235};
    GLuint sky;
    glGenTextures(1, &sky);
    glBindTexture(GL_TEXTURE_2D, sky);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, skyBlue);
    for (int slot = 1; slot <= 5; ++slot) textureIds[slot] = sky;

    ASSERT_TRUE(loadTrack(1));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The eye looks along +x and slightly down. cameraPosition is set to the same eye so the
    // forest sorts from this view.
    gluLookAt(-12, 7.7, -204, 15, 2.7, -204, 0, 1, 0);
    cameraPosition = neV3(-12, 7.7f, -204);
    // A w of 1 makes GL_LIGHT1 a point light at (200, 600, 0).
    const GLfloat light[] = {200, 600, 0, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, light);
    // Only the ground is drawn lit. Lighting is turned off before the sky box and the forest.
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    drawModel(*trackModel, window.track.ground);
    glDisable(GL_LIGHTING);
    drawSkyBox(0, -250, 0, 2500, 500, 2500);
    drawForest();

    auto pixel = [](int x, int y) {
        std::vector<uint8_t> px(3);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    // The road under the camera: a dark, nearly neutral grey.
    std::vector<uint8_t> road = pixel(ViewWidth * 5 / 8, ViewHeight / 12);
    EXPECT_LT(std::max({road[0], road[1], road[2]}) - std::min({road[0], road[1], road[2]}), 30);
    EXPECT_LT(road[1], 150);
    EXPECT_GT(road[1], 20);
    // High above the horizon: the sky picture.
    std::vector<uint8_t> top = pixel(ViewWidth / 2, ViewHeight - 4);
    // The equality is exact because the sky is unlit and its texture has one texel.
    EXPECT_EQ(top, std::vector<uint8_t>(skyBlue, skyBlue + 3));
    // The slots are cleared so that no later test draws with the deleted texture id.
    glDeleteTextures(1, &sky);
    for (int slot = 1; slot <= 5; ++slot) textureIds[slot] = 0;
}

}  // namespace
