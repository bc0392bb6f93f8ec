// The menus without the mouse: the focus order over every screen, and the keys as the window
// procedure receives them (arrows, Tab, Return, Escape), with the mouse taking the lead back.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/input.h"
#include "app/shell.h"
#include "platform/platform.h"

namespace {

// A reference to the shared window's front end, so the tests set and read the same state that
// `windowProcedure` changes when keys arrive.
FrontEnd& frontEnd = window.frontEnd;

// The box of a screen that does `action`.
int boxOf(GameState screen, MenuAction action) {
    // Scans the screen's items in order and returns the index of the first one whose action
    // matches, so the tests never depend on where a box sits in the table.
    const MenuItems items = menuItemsOf(screen);
    for (int i = 0; i < items.count; ++i) {
        if (items.items[i].action == action) return i;
    }
    // A non-fatal failure: the test goes on with -1, which the focus functions treat as "no
    // focus", so later checks fail visibly instead of reading out of range.
    ADD_FAILURE() << "no such box on screen " << screen;
    return -1;
}

using A = MenuAction;
using M = FocusMove;

// Checks single focus moves on each menu. Arrows stop at the edges (Quit Down stays on Quit),
// while Next and Previous wrap (OpenCredits Next goes back to SingleRace). OpenCredits is reached
// only sideways from the column, or by Tab after Quit.
TEST(FocusOrder, EveryScreen) {
    struct Case {
        GameState screen;
        A from;
        M move;
        A to;
    };
    // Both ends of each case are named by action and turned into box indices through `boxOf`, so a
    // reordered menu table only breaks a case whose navigation really changed.
    const Case cases[] = {
        // The main menu and the pause menu are columns.
        {MainMenu, A::SingleRace, M::Down, A::Championship},
        {MainMenu, A::Championship, M::Down, A::TimeTrial},
        {MainMenu, A::TimeTrial, M::Down, A::NetworkRace},
        {MainMenu, A::NetworkRace, M::Down, A::OpenOptions},
        {MainMenu, A::OpenOptions, M::Down, A::Quit},
        {MainMenu, A::Quit, M::Down, A::Quit},
        {MainMenu, A::Quit, M::Up, A::OpenOptions},
        {MainMenu, A::SingleRace, M::Up, A::SingleRace},
        {MainMenu, A::OpenOptions, M::Left, A::OpenOptions},
        {MainMenu, A::OpenOptions, M::Right, A::OpenCredits},
        {MainMenu, A::Quit, M::Right, A::OpenCredits},
        {MainMenu, A::Quit, M::Next, A::OpenCredits},
        {MainMenu, A::OpenCredits, M::Next, A::SingleRace},
        {MainMenu, A::SingleRace, M::Previous, A::OpenCredits},
        {MainMenu, A::Championship, M::Next, A::TimeTrial},
        {PauseMenu, A::Resume, M::Down, A::Restart},
        {PauseMenu, A::Restart, M::Down, A::PauseToMainMenu},
        {PauseMenu, A::PauseToMainMenu, M::Down, A::PauseToMainMenu},
        {PauseMenu, A::PauseToMainMenu, M::Up, A::Restart},
        {PauseMenu, A::PauseToMainMenu, M::Next, A::Resume},
        // The selections are one row: back, next, previous, next item.
        {CarSelect, A::SelectionBack, M::Right, A::SelectionNext},
        {CarSelect, A::SelectionNext, M::Right, A::SelectionPrevious},
        {CarSelect, A::SelectionPrevious, M::Right, A::SelectionNextItem},
        {CarSelect, A::SelectionNextItem, M::Right, A::SelectionNextItem},
        {CarSelect, A::SelectionNextItem, M::Left, A::SelectionPrevious},
        {CarSelect, A::SelectionBack, M::Left, A::SelectionBack},
        {CarSelect, A::SelectionNext, M::Up, A::SelectionNext},
        {CarSelect, A::SelectionNext, M::Down, A::SelectionNext},
        {TrackSelect, A::SelectionNextItem, M::Next, A::SelectionBack},
        {ChampionshipTrackSelect, A::SelectionBack, M::Previous, A::SelectionNextItem},
        {ChampionshipCarSelect, A::SelectionNext, M::Left, A::SelectionBack},
        // Options: two columns of values, the sensitivity and the name below them, the buttons at
        // the foot.
        {Options, A::Resolution, M::Down, A::ColourDepth},
        {Options, A::Resolution, M::Right, A::SoundToggle},
        {Options, A::Resolution, M::Up, A::Resolution},
        {Options, A::Resolution, M::Left, A::Resolution},
        {Options, A::ColourDepth, M::Up, A::Resolution},
        {Options, A::ColourDepth, M::Down, A::DepthBuffer},
        {Options, A::ColourDepth, M::Right, A::MusicToggle},
        {Options, A::DepthBuffer, M::Down, A::GraphicsQuality},
        {Options, A::GraphicsQuality, M::Down, A::MouseSensitivity},
        {Options, A::DepthBuffer, M::Right, A::MusicToggle},
        {Options, A::SoundToggle, M::Down, A::MusicToggle},
        {Options, A::SoundToggle, M::Left, A::Resolution},
        {Options, A::SoundToggle, M::Right, A::SoundToggle},
        {Options, A::MusicToggle, M::Up, A::SoundToggle},
        {Options, A::MusicToggle, M::Left, A::ColourDepth},
        {Options, A::MusicToggle, M::Down, A::EditName},
        {Options, A::MouseSensitivity, M::Up, A::GraphicsQuality},
        {Options, A::MouseSensitivity, M::Down, A::EditName},
        {Options, A::EditName, M::Down, A::Apply},
        {Options, A::EditName, M::Up, A::MouseSensitivity},
        {Options, A::MouseSensitivity, M::Right, A::MusicToggle},
        {Options, A::OptionsBack, M::Up, A::MouseSensitivity},
        {Options, A::OptionsBack, M::Right, A::Apply},
        {Options, A::OptionsBack, M::Down, A::OptionsBack},
        {Options, A::Apply, M::Up, A::MouseSensitivity},
        {Options, A::Apply, M::Left, A::OptionsBack},
        {Options, A::Apply, M::Right, A::OpenControls},
        {Options, A::OpenControls, M::Right, A::OpenControls},
        {Options, A::OpenControls, M::Up, A::MusicToggle},
        // Tab reads the options row by row.
        {Options, A::Resolution, M::Next, A::SoundToggle},
        {Options, A::SoundToggle, M::Next, A::ColourDepth},
        {Options, A::ColourDepth, M::Next, A::MusicToggle},
        {Options, A::MusicToggle, M::Next, A::DepthBuffer},
        {Options, A::DepthBuffer, M::Next, A::GraphicsQuality},
        {Options, A::GraphicsQuality, M::Next, A::MouseSensitivity},
        {Options, A::MouseSensitivity, M::Next, A::EditName},
        {Options, A::EditName, M::Next, A::OptionsBack},
        {Options, A::OptionsBack, M::Next, A::Apply},
        {Options, A::Apply, M::Next, A::OpenControls},
        {Options, A::OpenControls, M::Next, A::Resolution},
        {Options, A::Resolution, M::Previous, A::OpenControls},
        {Options, A::SoundToggle, M::Previous, A::Resolution},
    };
    // Each case takes one step from the `from` box. The failure message prints the move as a
    // number, since `FocusMove` is cast to int for streaming.
    for (const Case& c : cases) {
        const int from = boxOf(c.screen, c.from);
        const int to = menuFocusStep(c.screen, from, c.move);
        EXPECT_EQ(to, boxOf(c.screen, c.to))
            << "screen " << c.screen << " from box " << from << " move " << static_cast<int>(c.move);
    }
}

// Each screen has a home box and may have a box that Escape or B stands for. From no focus (-1),
// every kind of move lands on the home box rather than stepping from it.
TEST(FocusOrder, HomeAndBackOfEveryScreen) {
    struct Case {
        GameState screen;
        A home;
        // Kept as an int so that -1 can mean "no back box". Any other value is cast back to a
        // `MenuAction` before the lookup below.
        int back;  // -1, or the box's action as an int
    };
    const Case cases[] = {
        {MainMenu, A::SingleRace, -1},
        {CarSelect, A::SelectionNext, static_cast<int>(A::SelectionBack)},
        {TrackSelect, A::SelectionNext, static_cast<int>(A::SelectionBack)},
        {ChampionshipCarSelect, A::SelectionNext, static_cast<int>(A::SelectionBack)},
        {ChampionshipTrackSelect, A::SelectionNext, static_cast<int>(A::SelectionBack)},
        {PauseMenu, A::Resume, static_cast<int>(A::Resume)},
        {Options, A::Resolution, static_cast<int>(A::OptionsBack)},
        {ControlsScreen, A::BindKey, static_cast<int>(A::ControlsBack)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(menuHomeFocus(c.screen), boxOf(c.screen, c.home));
        // From no focus every move lands on the home box.
        for (M move : {M::Up, M::Down, M::Left, M::Right, M::Next, M::Previous})
            EXPECT_EQ(menuFocusStep(c.screen, -1, move), boxOf(c.screen, c.home));
        // On the pause menu the back box is Resume itself. The main menu has none, so backing out
        // of it does nothing.
        const int back = menuBackItem(c.screen);
        if (c.back < 0) {
            EXPECT_EQ(back, -1);
        } else {
            EXPECT_EQ(back, boxOf(c.screen, static_cast<A>(c.back)));
        }
    }
    // The race is not a menu: it has no home box and no back box, and even a step from box 0
    // yields -1.
    EXPECT_EQ(menuHomeFocus(Race), -1);
    EXPECT_EQ(menuBackItem(Race), -1);
    EXPECT_EQ(menuFocusStep(Race, 0, M::Down), -1);
}

// `focusedMenuItem` reports `menuFocus` only when `focusScreen` matches the current `gameState`
// and the index is inside that screen's table. Otherwise it returns -1, as it does for a fresh
// `FrontEnd`.
TEST(FocusOrder, OnlyTheScreenShowingHasAFocus) {
    FrontEnd fe;
    EXPECT_EQ(focusedMenuItem(fe), -1);
    fe.menuFocus = 2;
    fe.focusScreen = MainMenu;
    EXPECT_EQ(focusedMenuItem(fe), 2);
    fe.gameState = Options;
    EXPECT_EQ(focusedMenuItem(fe), -1);
    fe.focusScreen = Options;
    // The count is one past the last valid index, so the upper bound is exclusive.
    fe.menuFocus = menuItemsOf(Options).count;  // past the table
    EXPECT_EQ(focusedMenuItem(fe), -1);
}

// The keys as the window procedure gets them; the game's state as a fresh window has it, with
// the sounds off (no device is needed).
class MenuKeys : public ::testing::Test {
protected:
    // `frontEnd` and `program` are globals shared by every test, so each field the key handling
    // reads is reset here. Arming the back key on Race means no menu screen starts with a pending
    // Escape.
    void SetUp() override {
        frontEnd = FrontEnd{};
        program.input = PlayerInput{};
        program.backKeyArmedOn = Race;
        program.settings = Settings{};
        program.quitRequested = program.recreateWindowRequested = false;
        program.sounds.setEnabled(false);
    }

    // Builds a platform message and hands it straight to `windowProcedure`, with no queue in
    // between. `repeat` marks an auto-repeated key-down.
    static void key(int code, bool down, bool repeat = false) {
        platform::Message m;
        m.kind = down ? platform::MessageKind::KeyDown : platform::MessageKind::KeyUp;
        m.key = code;
        m.repeat = repeat;
        windowProcedure(m);
    }
    // A full tap: a key-down without repeat, then the key-up.
    static void press(int code) {
        key(code, true);
        key(code, false);
    }
    static int focus() { return focusedMenuItem(frontEnd); }
    // True when the box for `action` on the current screen has its hover flag set. The item's
    // `hover` field indexes `menuHover`.
    static bool lit(A action) {
        const MenuItems items = menuItemsOf(frontEnd.gameState);
        const MenuItem& item = items.items[boxOf(frontEnd.gameState, action)];
        return frontEnd.menuHover[item.hover];
    }
};

// The first arrow only makes the focus appear, on the box under the pointer (OpenOptions). Later
// arrows move it: Down goes to Quit, then two Ups reach NetworkRace.
TEST_F(MenuKeys, FirstKeyShowsTheFocusThenArrowsAndTabMoveIt) {
    // The pointer over Options: the keyboard starts from there; its hover goes.
    frontEnd.menuMouseX = 400;
    frontEnd.menuMouseY = 470;
    frontEnd.menuHover[3] = true;
    // The pointer stands over OpenOptions, so Down shows the focus there instead of moving it.
    press(VkDown);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::OpenOptions));
    EXPECT_FALSE(lit(A::OpenOptions));
    press(VkDown);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::Quit));
    press(VkUp);
    press(VkUp);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::NetworkRace));
    press(VkUp);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::TimeTrial));
    press(VkUp);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::Championship));
    // Held arrows repeat.
    key(VkUp, true, true);
    // A repeated key-down still moves the focus one step, from Championship to SingleRace.
    EXPECT_EQ(focus(), boxOf(MainMenu, A::SingleRace));
    press(VkTab);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::Championship));
    // While Shift is down, Tab steps backwards: SingleRace to Championship and back to SingleRace,
    // then wrapping to OpenCredits.
    key(VkShift, true);
    press(VkTab);
    press(VkTab);
    key(VkShift, false);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::OpenCredits));
    // None of these navigation keys activated the focused box.
    EXPECT_FALSE(program.quitRequested);
}

TEST_F(MenuKeys, ReturnActsAndTheFocusFollowsToTheNextScreen) {
    press(VkReturn);  // no focus yet: only shown, on the home box
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    EXPECT_EQ(focus(), boxOf(MainMenu, A::SingleRace));
    press(VkReturn);
    EXPECT_EQ(frontEnd.gameState, CarSelect);
    EXPECT_FALSE(program.championshipMode);
    // Moves the focus onto the new screen's home box, here SelectionNext on the car selection.
    followMenuFocus();  // as the next menu frame does
    EXPECT_EQ(focus(), boxOf(CarSelect, A::SelectionNext));
    // A held Return does not run on through the next screens.
    key(VkReturn, true);
    key(VkReturn, true, true);
    key(VkReturn, false);
    EXPECT_EQ(frontEnd.gameState, TrackSelect);
    followMenuFocus();
    press(VkRight);  // previous track: wraps from 1 to 5
    press(VkReturn);
    // The track wraps from 1 to 5. The screen and the focus stay put, so Return can be pressed
    // again.
    EXPECT_EQ(frontEnd.selectedTrack, 5);
    EXPECT_EQ(frontEnd.gameState, TrackSelect);
    EXPECT_EQ(focus(), boxOf(TrackSelect, A::SelectionPrevious));
}

// Escape acts only on release, and only when its key-down came on the same screen. On the main
// menu it goes nowhere, and from the pause menu it resumes the race.
TEST_F(MenuKeys, EscapeGoesBackOneScreenWhenReleased) {
    struct Case {
        GameState screen;
        GameState after;
    };
    const Case cases[] = {
        {MainMenu, MainMenu},
        {CarSelect, MainMenu},
        {TrackSelect, CarSelect},
        {ChampionshipTrackSelect, ChampionshipCarSelect},
        {ChampionshipCarSelect, MainMenu},
        {Options, MainMenu},
        {PauseMenu, Race},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        frontEnd.gameState = c.screen;
        // The key-down alone changes nothing.
        key(VkEscape, true);
        EXPECT_EQ(frontEnd.gameState, c.screen);
        key(VkEscape, true, true);
        key(VkEscape, false);
        EXPECT_EQ(frontEnd.gameState, c.after);
    }
    // An Escape that went down in the race (and paused it) does not leave the pause menu when
    // it comes up.
    frontEnd.gameState = Race;
    key(VkEscape, true);
    frontEnd.gameState = PauseMenu;  // the main loop's pause
    key(VkEscape, false);
    EXPECT_EQ(frontEnd.gameState, PauseMenu);
    // Nor one that went down on another screen.
    frontEnd.gameState = TrackSelect;
    key(VkEscape, true);
    frontEnd.gameState = Options;
    key(VkEscape, false);
    EXPECT_EQ(frontEnd.gameState, Options);
}

// Tab shows the focus on the home box, the resolution, and Return steps that value (width becomes
// 1024). Four Downs pass colour depth, depth buffer and graphics quality to reach the sensitivity,
// which Return raises to 6 without leaving the screen.
TEST_F(MenuKeys, OptionValuesChangeFromTheKeyboard) {
    frontEnd.gameState = Options;
    press(VkTab);  // shows the focus on the resolution
    press(VkReturn);
    EXPECT_EQ(program.settings.screenWidth, 1024);
    for (int i = 0; i < 4; ++i) press(VkDown);  // colour, depth, detail, sensitivity
    press(VkReturn);
    EXPECT_EQ(program.settings.mouseSensitivity, 6);
    EXPECT_EQ(frontEnd.gameState, Options);
    EXPECT_EQ(focus(), boxOf(Options, A::MouseSensitivity));
}

// Any mouse move hands the lead to the pointer and hides the keyboard focus. A Return after that
// only brings the focus back and does not activate a box.
TEST_F(MenuKeys, MovingTheMouseGivesThePointerTheLead) {
    press(VkDown);
    ASSERT_GE(focus(), 0);
    platform::Message move;
    move.kind = platform::MessageKind::MouseMove;
    // Only the kind is set. No coordinates are needed to take the focus away.
    windowProcedure(move);
    EXPECT_EQ(focus(), -1);
    // Return with the pointer leading only shows the focus again.
    press(VkReturn);
    EXPECT_EQ(frontEnd.gameState, MainMenu);
    EXPECT_GE(focus(), 0);
}

// During a race, arrows and Return neither change the screen nor create a menu focus.
TEST_F(MenuKeys, KeysInTheRaceLeaveTheMenusAlone) {
    frontEnd.gameState = Race;
    press(VkDown);
    press(VkReturn);
    EXPECT_EQ(frontEnd.gameState, Race);
    EXPECT_EQ(frontEnd.menuFocus, -1);
}

}  // namespace
