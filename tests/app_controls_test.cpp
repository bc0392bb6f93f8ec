// The player's controls: rebinding with swaps, the controls file (round trip, version 1 read
// and rewritten, damaged files set aside and told once), the levels beside menu.inf's switches, the Controls screen from the
// keyboard, the mouse and the pad, and the bindings reaching the player's command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/controls_file.h"
#include "app/input.h"
#include "common/little_endian.h"
#include "platform/platform.h"
#include "temp_dir.h"

namespace {

using testsupport::TempDir;

constexpr int32_t KeyW = 'W', KeyS = 'S', KeyR = 'R';

Controls withKey(Controls c, Action a, int32_t key) {
    c.keys[static_cast<int>(a)] = key;
    return c;
}
Controls withPad(Controls c, Action a, PadControl pad) {
    c.pads[static_cast<int>(a)] = pad;
    return c;
}

TEST(Rebinding, BindsSwapsAndResets) {
    const Controls defaults = defaultControls();
    Controls rebound = defaults;
    bindKey(rebound, Action::Accelerate, KeyW);
    bindPad(rebound, Action::Screenshot, PadControl::North);
    struct Case {
        const char* name;
        Controls start;
        std::function<void(Controls&)> change;
        Controls expected;
    };
    const Case cases[] = {
        {"a free key", defaults, [](Controls& c) { bindKey(c, Action::Accelerate, KeyW); },
         withKey(defaults, Action::Accelerate, KeyW)},
        {"a key in use swaps", defaults,
         [](Controls& c) { bindKey(c, Action::Accelerate, VkDown); },
         withKey(withKey(defaults, Action::Accelerate, VkDown), Action::Brake, VkUp)},
        {"its own key changes nothing", defaults,
         [](Controls& c) { bindKey(c, Action::Pause, VkF3); }, defaults},
        {"a free pad control", defaults,
         [](Controls& c) { bindPad(c, Action::Reset, PadControl::West); },
         withPad(defaults, Action::Reset, PadControl::West)},
        {"a pad control in use swaps, even with none", defaults,
         [](Controls& c) { bindPad(c, Action::Screenshot, PadControl::South); },
         withPad(withPad(defaults, Action::Screenshot, PadControl::South), Action::Reset,
                 PadControl::None)},
        {"defaults", rebound, [](Controls& c) { c = defaultControls(); }, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls = c.start;
        c.change(controls);
        for (int a = 0; a < ActionCount; ++a) {
            EXPECT_EQ(controls.keys[a], c.expected.keys[a]) << actionName(Action(a));
            EXPECT_EQ(controls.pads[a], c.expected.pads[a]) << actionName(Action(a));
        }
        EXPECT_TRUE(validControls(controls));
    }
    EXPECT_EQ(defaults.key(Action::Screenshot), 0x7B);  // F12
    EXPECT_STREQ(keyName(defaults.key(Action::Screenshot)), "F12");
    EXPECT_FALSE(bindableKey(VkEscape));
    EXPECT_FALSE(bindableKey(0));
}

TEST(Levels, StepAndJoinMenuInfSwitches) {
    // One click from each shown level.
    const struct {
        bool on;
        int32_t level;
        bool onAfter;
        int32_t shownAfter;
    } steps[] = {{true, 100, false, 0}, {false, 100, true, 10}, {false, 40, true, 10},
                 {true, 10, true, 20}, {true, 90, true, 100}};
    for (const auto& s : steps) {
        Settings settings;
        settings.soundOn = s.on;
        settings.effectsLevel = s.level;
        EXPECT_TRUE(stepOptionValue(settings, MenuAction::SoundToggle, ValueStep::Cycle));
        EXPECT_EQ(settings.soundOn, s.onAfter) << s.level;
        EXPECT_EQ(shownLevel(settings.soundOn, settings.effectsLevel), s.shownAfter) << s.level;
    }
    // menu.inf's switch wins; the file's level is how loud a group that is on plays.
    const struct {
        bool soundOn;
        int32_t fileLevel;
        int32_t shown;
    } joins[] = {{true, 70, 70}, {false, 70, 0}, {true, 0, 100}, {false, 0, 0}};
    for (const auto& j : joins) {
        Settings settings;
        settings.soundOn = j.soundOn;
        SavedControls saved;
        saved.effectsLevel = j.fileLevel;
        applySavedLevels(saved, settings);
        EXPECT_EQ(shownLevel(settings.soundOn, settings.effectsLevel), j.shown) << j.fileLevel;
        SavedControls stored;
        storeLevels(settings, stored);
        EXPECT_EQ(stored.effectsLevel, j.shown);
    }
}

std::vector<uint8_t> encoded(const SavedControls& saved) {
    std::vector<uint8_t> bytes(ControlsFileSize);
    encodeControls(saved, bytes.data());
    return bytes;
}

// Rewrites the checksum after a change, so that only the change itself is at fault.
std::vector<uint8_t> resealed(std::vector<uint8_t> bytes) {
    const size_t checksumAt = bytes.size() - 4;
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < checksumAt; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    le::store32(bytes.data() + checksumAt, hash);
    return bytes;
}

// The version 1 file of the same controls and levels: the version 2 bytes up to the pad
// controls, then its checksum.
std::vector<uint8_t> versionOne(const SavedControls& saved) {
    std::vector<uint8_t> bytes = encoded(saved);
    bytes.resize(ControlsFileSizeV1);
    le::store32(bytes.data() + 4, 1);
    return resealed(bytes);
}

TEST(ControlsFile, RoundTripsAndRefusesDamage) {
    SavedControls saved;
    bindKey(saved.controls, Action::Reset, KeyR);
    bindPad(saved.controls, Action::Pause, PadControl::Back);
    saved.effectsLevel = 30;
    saved.musicLevel = 0;
    saved.quality = Quality::Low;
    saved.playerName = "Mo ~{Fast}~ 1234";  // 16 characters, the ends of the printable range
    const std::vector<uint8_t> good = encoded(saved);
    const std::optional<SavedControls> back = parseControls(good.data(), good.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(&back->controls, &saved.controls, sizeof saved.controls), 0);
    EXPECT_EQ(back->effectsLevel, 30);
    EXPECT_EQ(back->musicLevel, 0);
    EXPECT_EQ(back->quality, Quality::Low);
    EXPECT_EQ(back->playerName, saved.playerName);

    // Version 1: the same controls and levels, quality high and no name.
    const std::vector<uint8_t> old = versionOne(saved);
    const std::optional<SavedControls> oldBack = parseControls(old.data(), old.size());
    ASSERT_TRUE(oldBack);
    EXPECT_EQ(std::memcmp(&oldBack->controls, &saved.controls, sizeof saved.controls), 0);
    EXPECT_EQ(oldBack->effectsLevel, 30);
    EXPECT_EQ(oldBack->quality, Quality::High);
    EXPECT_EQ(oldBack->playerName, "");

    auto field = [&](size_t at, int32_t value) {
        std::vector<uint8_t> b = good;
        le::store32(b.data() + at, uint32_t(value));
        return resealed(b);
    };
    auto name = [&](std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        bytes.resize(PlayerNameMax);
        std::copy(bytes.begin(), bytes.end(), b.begin() + 76);
        return resealed(b);
    };
    std::vector<uint8_t> flipped = good;
    flipped[20] ^= 1;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> oldAsTwo = old;
    le::store32(oldAsTwo.data() + 4, 2);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"empty", {}},
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"long", longer},
        {"magic", field(0, 0x43565252)},
        {"version 3", field(4, 3)},
        {"version 1 at the size of 2", field(4, 1)},
        {"version 2 at the size of 1", resealed(oldAsTwo)},
        {"checksum", flipped},
        {"level off its steps", field(8, 55)},
        {"level above 100", field(12, 110)},
        {"Escape", field(16, VkEscape)},
        {"unknown key", field(16, 0x5B)},
        {"a key twice", field(16, VkDown)},
        {"unknown pad control", field(44, PadControlCount)},
        {"a pad control twice", field(44, static_cast<int32_t>(PadControl::LeftTrigger))},
        {"unknown quality", field(72, QualityCount)},
        {"negative quality", field(72, -1)},
        {"a control character in the name", name({'M', 'o', '\n'})},
        {"DEL in the name", name({'M', 0x7F})},
        {"a byte above ASCII in the name", name({'J', 'o', 0xC3, 0xAB})},
        {"characters after the name's end", name({'M', 'o', 0, 'x'})},
    };
    for (const auto& d : damaged) {
        EXPECT_FALSE(parseControls(d.bytes.data(), d.bytes.size())) << d.name;
    }
}

// A version 1 file keeps the player's bindings and is written back as version 2.
TEST(ControlsFile, VersionOneIsReadAndRewrittenAsTwo) {
    TempDir dir;
    SettingsPlace place;
    place.path = place.readFrom = dir.file("controls.inf");
    place.kept = true;
    SavedControls saved;
    bindKey(saved.controls, Action::Brake, KeyS);
    dir.write("controls.inf", versionOne(saved));
    program.settings.quality = Quality::Medium;
    std::snprintf(program.settings.playerName, sizeof program.settings.playerName, "left over");
    loadControls(place);
    EXPECT_EQ(program.controls.key(Action::Brake), KeyS);
    EXPECT_EQ(program.settings.quality, Quality::High);
    EXPECT_STREQ(program.settings.playerName, "");

    program.settings.quality = Quality::Low;
    std::snprintf(program.settings.playerName, sizeof program.settings.playerName, "Ana");
    saveControls();
    const std::vector<uint8_t> written = testsupport::readFile(place.path);
    ASSERT_EQ(written.size(), size_t(ControlsFileSize));
    EXPECT_EQ(le::u32(written.data() + 4), ControlsFileVersion);
    const ControlsLoad again = readControlsFile(place.path);
    ASSERT_EQ(again.state, ControlsFileState::Read);
    EXPECT_EQ(again.saved.controls.key(Action::Brake), KeyS);
    EXPECT_EQ(again.saved.quality, Quality::Low);
    EXPECT_EQ(again.saved.playerName, "Ana");

    program.controls = defaultControls();
    program.controlsPath.clear();
    program.settings = Settings{};
}

// A damaged file: the defaults, one message, the file kept aside byte for byte; the next start
// finds no file and says nothing. A second damaged file does not replace the first one kept.
TEST(ControlsFile, DamagedFileIsToldOnceAndKeptAside) {
    TempDir dir;
    std::vector<std::string> messages;
    platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& box) {
        messages.push_back(box.text);
        return platform::MessageAnswer::Ok;
    });
    SettingsPlace place;
    place.path = place.readFrom = dir.file("controls.inf");
    const std::vector<uint8_t> first = {'B', 'R', 'V', 'C', 9};
    const std::vector<uint8_t> second = {'n', 'o', 'p', 'e'};

    dir.write("controls.inf", first);
    program.controls = withKey(defaultControls(), Action::Accelerate, KeyW);
    loadControls(place);
    EXPECT_EQ(program.controls.key(Action::Accelerate), VkUp);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(place.path + ".damaged"), std::string::npos) << messages[0];
    EXPECT_EQ(testsupport::readFile(place.path + ".damaged"), first);

    loadControls(place);
    EXPECT_EQ(messages.size(), 1u);

    dir.write("controls.inf", second);
    const ControlsLoad load = readControlsFile(place.path);
    EXPECT_EQ(load.state, ControlsFileState::Damaged);
    EXPECT_EQ(load.keptAs, place.path + ".damaged-2");
    EXPECT_EQ(testsupport::readFile(place.path + ".damaged"), first);
    EXPECT_EQ(testsupport::readFile(place.path + ".damaged-2"), second);

    // What the player changes afterwards is written to a whole file again.
    bindKey(program.controls, Action::Brake, KeyS);
    program.settings.soundOn = true;
    program.settings.effectsLevel = 60;
    saveControls();
    const ControlsLoad again = readControlsFile(place.path);
    EXPECT_EQ(again.state, ControlsFileState::Read);
    EXPECT_EQ(again.saved.controls.key(Action::Brake), KeyS);
    EXPECT_EQ(again.saved.effectsLevel, 60);
    EXPECT_EQ(testsupport::readFile(place.path + ".damaged"), first);

    platform::setMessageBoxHandler({});
    program.controls = defaultControls();
    program.controlsPath.clear();
    program.settings = Settings{};
}

// The Controls screen as the window procedure drives it: no device, no window.
class ControlsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.controls = defaultControls();
        program.settings.soundOn = program.settings.musicOn = false;
        window.frontEnd = FrontEnd{};
        window.frontEnd.gameState = ControlsScreen;
    }
    void TearDown() override { program.controls = defaultControls(); }

    static int box(Action action, MenuAction kind) {
        const MenuItems items = menuItemsOf(ControlsScreen);
        for (int i = 0; i < items.count; ++i) {
            if (items.items[i].action == kind && items.items[i].control == action) return i;
        }
        return -1;
    }
    FrontEnd& fe = window.frontEnd;
};

TEST_F(ControlsScreenTest, KeyboardMousePadReachEveryBox) {
    // The keyboard: the first key shows the focus on Accelerate's key, Down moves to Brake's.
    menuKeyDown(VkDown, false);
    EXPECT_EQ(focusedMenuItem(fe), box(Action::Accelerate, MenuAction::BindKey));
    menuKeyDown(VkDown, false);
    menuKeyDown(VkReturn, false);
    EXPECT_EQ(fe.bindingBox, box(Action::Brake, MenuAction::BindKey));
    menuKeyDown(VkReturn, true);  // Return held: its repeats are not the new key
    EXPECT_EQ(fe.bindingBox, box(Action::Brake, MenuAction::BindKey));
    menuKeyDown(VkUp, false);  // Accelerate's key: swapped
    EXPECT_EQ(fe.bindingBox, -1);
    EXPECT_EQ(program.controls.key(Action::Brake), VkUp);
    EXPECT_EQ(program.controls.key(Action::Accelerate), VkDown);

    // Escape and a click give up a wait and leave the screen as it was.
    menuKeyDown(VkReturn, false);
    menuKeyDown(VkEscape, false);
    menuKeyUp(VkEscape);
    EXPECT_EQ(fe.bindingBox, -1);
    EXPECT_EQ(fe.gameState, ControlsScreen);
    EXPECT_EQ(program.controls.key(Action::Brake), VkUp);

    // The mouse chooses Pause's pad box; a pad button is bound to it.
    const MenuItem& pauseBox = menuItemsOf(ControlsScreen).items[box(Action::Pause, MenuAction::BindPad)];
    setMenuPointer((pauseBox.x0 + pauseBox.x1) / 2, (pauseBox.y0 + pauseBox.y1) / 2, 800, 600);
    clickMenuBox();
    EXPECT_EQ(fe.bindingBox, box(Action::Pause, MenuAction::BindPad));
    clickMenuBox();
    EXPECT_EQ(fe.bindingBox, -1);
    clickMenuBox();
    padButton(platform::PadButton::North, true);
    padButton(platform::PadButton::North, false);
    EXPECT_EQ(program.controls.pad(Action::Pause), PadControl::North);
    EXPECT_EQ(fe.gameState, ControlsScreen);

    // The pad alone: its focus, South to choose, a trigger bound; East goes back to Options.
    dropMenuFocus();
    setMenuPointer(0, 0, 800, 600);
    padButton(platform::PadButton::DpadDown, true);
    padButton(platform::PadButton::DpadRight, true);
    padButton(platform::PadButton::South, true);
    EXPECT_EQ(fe.bindingBox, box(Action::Accelerate, MenuAction::BindPad));
    padButton(platform::PadButton::South, false);
    padAxis(platform::PadAxis::LeftTrigger, 1.0f);
    padAxis(platform::PadAxis::LeftTrigger, 0.0f);
    EXPECT_EQ(program.controls.pad(Action::Accelerate), PadControl::LeftTrigger);
    EXPECT_EQ(program.controls.pad(Action::Brake), PadControl::RightTrigger);
    EXPECT_FALSE(program.input.padThrottle || program.input.padBrake);

    // Defaults, then back to Options.
    const MenuItems items = menuItemsOf(ControlsScreen);
    for (int i = 0; i < items.count; ++i) {
        if (items.items[i].action == MenuAction::DefaultControls) activateMenuItem(i);
    }
    EXPECT_EQ(program.controls.key(Action::Brake), VkDown);
    EXPECT_EQ(program.controls.pad(Action::Pause), PadControl::Start);
    padButton(platform::PadButton::East, true);
    EXPECT_EQ(fe.gameState, Options);
}

// The bindings drive the player's command: a rebound key does what the old one did, and the old
// one no longer does it.
TEST(ReboundControls, DriveThePlayersCommand) {
    Controls controls = defaultControls();
    bindKey(controls, Action::Accelerate, KeyW);
    bindKey(controls, Action::Left, VkRight);  // swapped: Right arrow left, Left arrow right
    bindKey(controls, Action::Reset, KeyR);
    struct Case {
        int key;
        int pedal, steer;
        bool reset;
    };
    const Case cases[] = {
        {KeyW, 1, 0, false},      {VkUp, 0, 0, false},     {VkDown, -1, 0, false},
        {VkRight, 0, 1, false},   {VkLeft, 0, -1, false},  {KeyR, 0, 0, true},
        {VkSpace, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerInput input;
        input.keyDown[c.key] = input.keyPressed[c.key] = true;
        const DriverCommand command = playerCommand(input, controls, 0, true);
        EXPECT_EQ(command.pedal, c.pedal);
        EXPECT_EQ(command.steerKeys, c.steer);
        EXPECT_EQ(command.reset, c.reset);
    }
    // A letter bound to driving does not hold the reset latch: held K (accelerate) lets the
    // reset key's next press act.
    bindKey(controls, Action::Accelerate, 'K');
    PlayerInput input;
    input.keyDown[KeyR] = true;
    input.keyDown['K'] = true;
    EXPECT_TRUE(playerCommand(input, controls, 0, true).reset);
    input.keyDown[KeyR] = false;
    playerCommand(input, controls, 0, true);
    input.keyDown[KeyR] = true;
    EXPECT_TRUE(playerCommand(input, controls, 0, true).reset);
}

}  // namespace
