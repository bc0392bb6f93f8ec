// Whole frames of the real game in a window: loading, every menu screen, race frames.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/app.h"
#include "display.h"
#include "platform/platform.h"
#include "race/race.h"
#include "track/track.h"

// Counts the C++ allocations the game's own code asks for. The GL driver allocates too (its
// shader compiler is C++), and so do the shared libraries the game uses; an allocation counts
// when the first caller outside the C++ runtime lies in this executable, where the game is
// linked in. Every count also follows frames that warm the screen up.
namespace {
long allocations = 0;
bool counting = false;
const void* executableBase = nullptr;

bool askedForByTheGame() {
    void* frames[8];
    const int depth = backtrace(frames, 8);
    for (int i = 1; i < depth; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname) return false;
        if (std::strstr(info.dli_fname, "libstdc++")) continue;
        return info.dli_fbase == executableBase;
    }
    return false;
}
}  // namespace

// The replacements below pair malloc with free; GCC cannot see that through the inlined
// standard allocators of this file and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting) {
        counting = false;  // the walk below may allocate itself
        if (askedForByTheGame()) ++allocations;
        counting = true;
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The other forms go through the one above too, so every allocation is counted and freed alike
// whatever runtime the test links (AddressSanitizer brings each form of its own, and pairs its
// nothrow new, which std::stable_sort's buffer uses, only with its own delete).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
        for (int frame = 0; frame < 100000 && window.loadingPending; ++frame) runFrame();
        ASSERT_FALSE(window.loadingPending);
    }
    void TearDown() override {
        if (race.models.ground) endRace();
        destroyWindow();
        platform::setMessageBoxHandler({});
    }
    long allocationsOver(int frames) {
        for (int i = 0; i < 10; ++i) runFrame();
        if (!executableBase) {
            Dl_info info;
            dladdr(reinterpret_cast<void*>(&askedForByTheGame), &info);
            executableBase = info.dli_fbase;
            void* warm[2];
            backtrace(warm, 2);  // loads the unwinder before anything is counted
        }
        const long before = allocations;
        counting = true;
        for (int i = 0; i < frames; ++i) runFrame();
        counting = false;
        return allocations - before;
    }
};

// The counter sees what code linked into the game asks for, also through the C++ runtime.
TEST_F(FrameTest, CountsTheGamesOwnAllocations) {
    allocationsOver(0);
    const long before = allocations;
    counting = true;
    auto number = std::make_unique<int>(7);
    std::string text(200, 'x');
    std::vector<float> values(50);
    counting = false;
    EXPECT_EQ(allocations - before, 3);
    EXPECT_EQ(*number + static_cast<int>(text.size() + values.size()), 257);
}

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
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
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
    EXPECT_EQ(race.drivers[0], Driver::Computer);
    runFrame();
    race.countdownActive = false;
    const neV3 start = race.cars[0].body->GetPos();
    for (int frame = 0; frame < 300; ++frame)
        runRaceTicks(1);
    EXPECT_GT((race.cars[0].body->GetPos() - start).Length(), 10.0f);
    EXPECT_GT(race.cars[0].progress, 0.0f);
}

TEST_F(FrameTest, RaceFramesAllocateNothing) {
    window.frontEnd.gameState = Race;
    window.frontEnd.selectedTrack = 1;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    EXPECT_EQ(allocationsOver(40), 0);
}

}  // namespace
