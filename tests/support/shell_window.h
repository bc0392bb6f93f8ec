// Tests of the shell with a real game window: one 320 x 240 window for the whole suite,
// sound and music off; whatever race a test leaves is closed with the window.
#pragma once

#include <gtest/gtest.h>

#include "app/app.h"
#include "display.h"

namespace testsupport {

class ShellWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(requireDisplay());
        ASSERT_TRUE(createWindow("Brumvale", 320, 240, 32, false, 24));
        program.settings.soundOn = program.settings.musicOn = false;
        program.sounds.setEnabled(false);
    }
    static void TearDownTestSuite() {
        closeRace(race, program.carry);
        destroyWindow();
    }
};

}  // namespace testsupport
