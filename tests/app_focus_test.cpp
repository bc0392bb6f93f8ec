// The window without the keyboard focus: a race pauses as Escape pauses it (a demo race runs
// on), the menus stay, and the music plays lower until the focus comes back. Driven through
// the window procedure's messages, and once through another window taking the focus.
#include <AL/al.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/app.h"
#include "app/shell.h"
#include "audio/audio.h"
#include "display.h"
#include "platform/platform.h"
#include "wave_audio.h"

namespace {

FrontEnd& frontEnd = window.frontEnd;

void send(platform::MessageKind kind, bool minimised = false) {
    platform::Message m;
    m.kind = kind;
    m.minimised = minimised;
    windowProcedure(m);
}

// The gain of every music stream; -1 where they differ.
float musicGain() {
    auto gainOf = [](const MusicStream& stream) {
        ALfloat gain = -1;
        alGetSourcef(stream.sourceName(), AL_GAIN, &gain);
        return gain;
    };
    const float menu = gainOf(program.music.menuMusic);
    for (const MusicStream& stream : program.music.raceMusic)
        if (gainOf(stream) != menu) return -1;
    return menu;
}

class WindowFocus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::useWaveOutput();
        ASSERT_TRUE(testsupport::requireDisplay());
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        ASSERT_TRUE(openAudioDevice());
        program.music.open();
        ASSERT_TRUE(program.music.menuMusic.isOpen());
        // The music stays on at its full level: its gain is what the tests watch.
        program.settings.soundOn = false;
        program.settings.musicOn = true;
        program.sounds.setEnabled(false);
        ASSERT_TRUE(createWindow("Brumvale", 320, 240, 32, false, 24));
        // Frames draw without pictures: the race's progress is what matters here.
        window.loadingPending = false;
        program.fixedFrameFactor = 1.0f;
        window.frontEnd.selectedTrack = 1;
        ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    }
    static void TearDownTestSuite() {
        endRace();
        destroyWindow();
        program.music.release();
        closeAudioDevice();
        platform::setMessageBoxHandler({});
    }
    void SetUp() override {
        send(platform::MessageKind::FocusGained);
        program.demo.options.demoTrack = 0;
        program.input = PlayerInput{};
        race.countdownActive = false;
    }
    // The message pump as the main loop runs it, for up to `seconds`, until `done`.
    template <typename Done>
    static bool pumpUntil(double seconds, Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            platform::Message m;
            if (platform::peekMessage(m)) {
                if (m.kind != platform::MessageKind::Quit) windowProcedure(m);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return done();
    }
};

TEST_F(WindowFocus, LosingItPausesOnlyARaceAndLowersTheMusic) {
    using K = platform::MessageKind;
    struct Case {
        GameState shown;
        K message;
        bool minimised;
        bool demo;
        GameState after;
    };
    const Case cases[] = {
        {Race, K::FocusLost, false, false, PauseMenu},
        {Race, K::Activate, true, false, PauseMenu},     // minimised
        {Race, K::FocusLost, false, true, Race},         // a demo runs on
        {Race, K::Activate, true, true, Race},
        {MainMenu, K::FocusLost, false, false, MainMenu},
        {Options, K::Activate, true, false, Options},
        {CarSelect, K::FocusLost, false, false, CarSelect},
        {PauseMenu, K::FocusLost, false, false, PauseMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.shown << " message "
                                        << static_cast<int>(c.message) << " demo " << c.demo);
        SetUp();
        frontEnd.gameState = c.shown;
        program.demo.options.demoTrack = c.demo ? 1 : 0;
        program.input.mouseThrottle = true;
        EXPECT_FLOAT_EQ(musicGain(), 1.0f);
        send(c.message, c.minimised);
        EXPECT_EQ(frontEnd.gameState, c.after);
        EXPECT_FALSE(program.windowFocused);
        EXPECT_FLOAT_EQ(musicGain(), 0.3f);
        // A pause lets go of the mouse's throttle, whose release the window will not hear.
        EXPECT_EQ(program.input.mouseThrottle, c.after != PauseMenu || c.shown == PauseMenu);
        // The focus back: the music as loud as before, and the race still paused.
        send(K::FocusGained);
        EXPECT_TRUE(program.windowFocused);
        EXPECT_FLOAT_EQ(musicGain(), 1.0f);
        EXPECT_EQ(frontEnd.gameState, c.after);
    }
}

// Another window takes the focus from the game's while a race runs: SDL's event becomes the
// platform's message, the race pauses and its clock stops; taking the focus back leaves it
// paused, to be resumed from the pause menu.
TEST_F(WindowFocus, AnotherWindowTakingTheFocusPausesTheRace) {
    SDL_Window* game = SDL_GL_GetCurrentWindow();
    SDL_Window* other = SDL_CreateWindow("Another program", 400, 0, 200, 100, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr);
    auto raceHundredths = [] {
        const RaceClock& c = race.raceClock;
        return (c.minutes * 60 + c.seconds) * 100.0f + c.hundredths;
    };

    // The focus settles on the game's window before the race runs.
    SDL_SetWindowInputFocus(game);
    ASSERT_TRUE(pumpUntil(5, [] { return SDL_GetKeyboardFocus() == SDL_GL_GetCurrentWindow(); }));
    pumpUntil(0.5, [] { return false; });
    ASSERT_TRUE(program.windowFocused);
    frontEnd.gameState = Race;
    for (int frame = 0; frame < 5; ++frame) runFrame();
    const float raceTime = raceHundredths();
    EXPECT_GT(raceTime, 0.0f);

    SDL_SetWindowInputFocus(other);
    EXPECT_TRUE(pumpUntil(5, [] { return !program.windowFocused; }));
    EXPECT_EQ(frontEnd.gameState, PauseMenu);
    EXPECT_FLOAT_EQ(musicGain(), 0.3f);
    for (int frame = 0; frame < 5; ++frame) runFrame();
    EXPECT_EQ(raceHundredths(), raceTime);

    SDL_SetWindowInputFocus(game);
    EXPECT_TRUE(pumpUntil(5, [] { return program.windowFocused; }));
    EXPECT_FLOAT_EQ(musicGain(), 1.0f);
    EXPECT_EQ(frontEnd.gameState, PauseMenu);
    SDL_DestroyWindow(other);
}

}  // namespace
