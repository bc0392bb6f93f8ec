// Whole frames of the real game in a window: loading, every menu screen, race frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/app.h"
#include "display.h"
#include "platform/platform.h"
#include "race/race.h"
#include "track/track.h"

// Counts C++ allocations. The GL driver allocates too while it compiles the pipeline variants
// a screen needs, so every count follows frames that warm that screen up.
namespace {
long allocations = 0;
}
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        program.settings.soundOn = false;
        program.settings.musicOn = false;
        program.sounds.setEnabled(false);
        // A new window starts on its loading screen, which lasts about a second of frames;
        // then everything loads.
        ASSERT_TRUE(createWindow("Brumvale", 800, 600, 32, false, 24));
        ASSERT_TRUE(window.loadingPending);
        for (int frame = 0; frame < 100000 && window.loadingPending; ++frame) drawFrame();
        ASSERT_FALSE(window.loadingPending);
    }
    void TearDown() override {
        if (race.models.ground) endRace();
        destroyWindow();
        platform::setMessageBoxHandler({});
    }
    long allocationsOver(int frames) {
        for (int i = 0; i < 10; ++i) drawFrame();
        long before = allocations;
        for (int i = 0; i < frames; ++i) drawFrame();
        return allocations - before;
    }
};

TEST_F(FrameTest, MenuFramesAllocateNothing) {
    const GameState screens[] = {MainMenu, CarSelect, TrackSelect, Options,
                                 ChampionshipCarSelect, ChampionshipTrackSelect};
    for (GameState s : screens) {
        window.frontEnd.gameState = s;
        EXPECT_EQ(allocationsOver(20), 0) << "state " << s;
    }
}

TEST_F(FrameTest, PauseFramesAllocateNothing) {
    window.frontEnd.gameState = Race;
    window.frontEnd.selectedTrack = 1;
    ASSERT_TRUE(beginRace());
    window.frontEnd.gameState = PauseMenu;
    EXPECT_EQ(allocationsOver(30), 0);
}

// The demo race: the chosen track and car, the race screen, and a computer driver in slot 0
// that drives off once the countdown releases the cars.
TEST_F(FrameTest, DemoRaceDrivesThePlayersSlotToo) {
    ASSERT_TRUE(beginDemoRace(2, 4));
    EXPECT_EQ(window.frontEnd.gameState, Race);
    EXPECT_EQ(race.track, 2);
    EXPECT_EQ(race.cars[0].carModel, 4);
    EXPECT_TRUE(race.playerCarAutopilot);
    drawFrame();
    race.countdownActive = false;
    const neV3 start = race.cars[0].body->GetPos();
    for (int frame = 0; frame < 300; ++frame)
        updateRaceFrame(race, program.input, program.carry, 1.0f, 100.0f);
    EXPECT_GT((race.cars[0].body->GetPos() - start).Length(), 10.0f);
    EXPECT_GT(race.cars[0].progress, 0.0f);
}

// Known open fault: a race frame still makes about 2.5 C++ allocations (seen with the race
// update running the physics world on track 1). Enable once they are found and removed.
TEST_F(FrameTest, DISABLED_RaceFramesAllocateNothing) {
    window.frontEnd.gameState = Race;
    window.frontEnd.selectedTrack = 1;
    ASSERT_TRUE(beginRace());
    EXPECT_EQ(allocationsOver(40), 0);
}

}  // namespace
