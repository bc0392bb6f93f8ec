// Replays in the game: every race the shell runs is recorded and races the same again, and the
// viewer opened from the results follows any car, pauses, changes speed, saves and goes back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "app/input.h"
#include "shell_window.h"
#include "temp_dir.h"

namespace {

class ShellReplays : public testsupport::ShellWindowTest {
protected:
    void SetUp() override {
        window.loadingProgress = 2.0f;  // the loading screen's second is up
        runFrame();
        ASSERT_FALSE(window.loadingPending);
    }
    void TearDown() override {
        leaveReplayViewer();
        program.fixedFrameFactor = 0;
        endRace();
        window.frontEnd.gameState = MainMenu;
    }
};

// Every car's position, to the bit.
struct Positions {
    float v[RaceCarCount][3];
    bool operator==(const Positions& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
Positions positionsOf(const RaceState& race) {
    Positions p;
    for (int i = 0; i < RaceCarCount; ++i)
        for (int k = 0; k < 3; ++k) p.v[i][k] = race.cars[i].body->GetPos()[k];
    return p;
}

// Frames of ten ticks until the results have shown for `resultsSeconds`.
void runToTheResults(float resultsSeconds) {
    program.fixedFrameFactor = 10;
    for (int frame = 0; frame < 5000; ++frame) {
        if (race.raceFinished && race.overlayTimer > resultsSeconds) return;
        runFrame();
    }
    FAIL() << "the race did not finish";
}

// A demo race run by the game's frames, recorded as it ran, raced again headless from the
// recording: every car completes its laps on the same ticks and stands where it stood.
TEST_F(ShellReplays, ARaceRecordedInTheGameLoopRacesTheSameAgain) {
    ASSERT_TRUE(beginDemoRace(1, 0));
    runToTheResults(2.0f);
    ASSERT_EQ(window.frontEnd.gameState, Race);
    const Replay recorded = program.recording;
    const Positions live = positionsOf(race);
    EXPECT_EQ(recorded.tickCount, race.tickCount);
    EXPECT_EQ(recorded.start.track, 1);
    EXPECT_TRUE(recorded.start.computerDriven[0]);
    ASSERT_EQ(recorded.lapTicks[0].size(), 3u);

    RaceState again;
    RaceCarry carry;
    std::string why;
    ASSERT_TRUE(startReplayRace(again, carry, recorded.start, why)) << why;
    Replay rerecorded;
    beginReplay(rerecorded, again);
    ReplayCursor cursor;
    DriverCommand commands[RaceCarCount];
    while (nextReplayTick(recorded, cursor, commands)) {
        stepRace(again, carry, commands);
        recordTick(rerecorded, again, commands);
    }
    for (int i = 0; i < RaceCarCount; ++i)
        EXPECT_EQ(rerecorded.lapTicks[i], recorded.lapTicks[i]) << "car " << i;
    EXPECT_TRUE(positionsOf(again) == live);
    closeRace(again, carry);
}

// From the results the viewer plays the race again: by keys, the pad and the mouse it
// changes the car, the speed and the pause; it saves the replay, and leaving shows the
// results again, the race and its recording going on to the menus.
TEST_F(ShellReplays, TheViewerFromTheResults) {
    ASSERT_TRUE(beginDemoRace(1, 0));
    race.raceLaps = 1;
    runToTheResults(1.5f);
    const int64_t raceTicks = race.tickCount;

    program.input.keyPressed['R'] = true;
    runFrame();
    ASSERT_EQ(window.frontEnd.gameState, ReplayScreen);
    ASSERT_TRUE(program.viewer);
    const ReplayViewer& viewer = *program.viewer;
    EXPECT_EQ(viewer.replay.tickCount, raceTicks);
    EXPECT_EQ(viewer.race.followedCar, 0);

    // One tick a frame at the race's pace; the race waits behind the viewer.
    program.fixedFrameFactor = 1;
    auto ticksOver = [&viewer](int frames) {
        const int64_t before = viewer.race.tickCount;
        for (int i = 0; i < frames; ++i) runFrame();
        return viewer.race.tickCount - before;
    };
    runFrame();
    EXPECT_EQ(ticksOver(20), 20);
    menuKeyDown(VkUp, false);  // x2
    EXPECT_EQ(ticksOver(20), 40);
    menuKeyDown(VkDown, false);
    menuKeyDown(VkDown, false);  // x1/2
    EXPECT_EQ(ticksOver(20), 10);
    menuKeyDown(VkSpace, false);
    EXPECT_TRUE(viewer.paused);
    EXPECT_EQ(ticksOver(20), 0);
    // The mouse on the PAUSE button plays on.
    window.frontEnd.menuMouseX = 270;
    window.frontEnd.menuMouseY = 570;
    clickMenuBox();
    EXPECT_FALSE(viewer.paused);
    EXPECT_EQ(race.tickCount, raceTicks);

    // C and the pad's right shoulder: the camera on the third car, which it then follows.
    menuKeyDown('C', false);
    padButton(platform::PadButton::RightShoulder, true);
    padButton(platform::PadButton::RightShoulder, false);
    EXPECT_EQ(viewer.race.followedCar, 2);
    menuKeyDown(VkUp, false);
    menuKeyDown(VkUp, false);
    ticksOver(600);
    // The view centre lies 15 units ahead of the car followed, along the camera's direction.
    const ChaseCamera& camera = viewer.race.camera;
    const neV3 followed = viewer.race.cars[2].body->GetPos();
    EXPECT_NEAR(camera.view.centre[0], followed[0] + 15 * camera.cameraDirX, 0.01f);
    EXPECT_NEAR(camera.view.centre[2], followed[2] + 15 * camera.cameraDirZ, 0.01f);

    // S saves it into the data folder's replays, readable as what was recorded.
    testsupport::TempDir data;
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    menuKeyDown('S', false);
    unsetenv("XDG_DATA_HOME");
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(data.path() + "/brumvale/replays"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string().rfind("track-01-", 0), 0u) << saved[0];
    Replay read;
    std::string why;
    ASSERT_TRUE(readReplay(saved[0].c_str(), read, why)) << why;
    EXPECT_EQ(read.tickCount, raceTicks);
    EXPECT_NE(viewer.note.find(saved[0].filename().string()), std::string::npos) << viewer.note;
    // The note shows on a night-blue panel above the keys' line.
    runFrame();
    GLubyte panel[3] = {};
    glReadPixels(program.clientWidth * 770 / 800, program.clientHeight * 120 / 600, 1, 1, GL_RGB,
                 GL_UNSIGNED_BYTE, panel);
    EXPECT_LT(panel[0], 60);
    EXPECT_LT(panel[1], 70);
    EXPECT_GT(panel[2], 40);
    EXPECT_GT(panel[2], panel[0]);

    // Escape leaves: the results show again, and run on to the menus.
    menuKeyDown(VkEscape, false);
    menuKeyUp(VkEscape);
    EXPECT_EQ(window.frontEnd.gameState, Race);
    EXPECT_FALSE(program.viewer);
    EXPECT_TRUE(race.raceFinished);
    EXPECT_LT(race.overlayTimer, 1.5f);
    program.fixedFrameFactor = 10;
    for (int frame = 0; frame < 200 && window.frontEnd.gameState == Race; ++frame) runFrame();
    EXPECT_EQ(window.frontEnd.gameState, MainMenu);
    EXPECT_GT(program.recording.tickCount, raceTicks);
}

TEST(ReplayFiles, SavedNamesTellTheTrackAndTheTime) {
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 3;
    at.tm_hour = 9;
    at.tm_min = 5;
    at.tm_sec = 7;
    EXPECT_EQ(replayFileName(7, at, 1), "track-07-2026-12-03-09-05-07.replay");
    EXPECT_EQ(replayFileName(20, at, 2), "track-20-2026-12-03-09-05-07-2.replay");
}

}  // namespace
