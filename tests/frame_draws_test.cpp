// Drawing a frame changes nothing but the picture: after an update, drawing the same race or
// menu frame twice leaves the game's state as one draw leaves it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/app.h"
#include "shell_window.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes of a value as it stands (pointers included: a draw must not replace them).
template <typename T>
void append(Bytes& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// Everything a race frame could change: the race record itself, the bodies in its world, the
// forest's face order, what carries to the next race, the input and the front end.
Bytes raceSnapshot() {
    Bytes out;
    append(out, race);
    for (const CarSlot& car : race.cars) {
        append(out, car.body->GetTransform());
        append(out, car.body->GetVelocity());
        append(out, car.body->GetAngularMomentum());
    }
    for (const neRigidBody* box : race.world.boxBodies) {
        if (box) append(out, box->GetTransform());
    }
    const Ms3dModel& forest = *race.models.forest;
    for (int i = 0; i < forest.faceCount; ++i) append(out, forest.faces[i].distance);
    append(out, program.carry);
    append(out, program.input);
    append(out, window.frontEnd);
    return out;
}

class FrameDraws : public testsupport::ShellWindowTest {
protected:
    static void SetUpTestSuite() {
        ShellWindowTest::SetUpTestSuite();
        // What the loading frames make for a new window.
        ASSERT_TRUE(loadTextureSet(window.textures));
        buildFonts(window.fonts, window.textures);
        keepCarsLoaded(window.catalogue, CarChoice().set());
        loadCrateModels(window.crates);
    }
};

TEST_F(FrameDraws, RaceFrameDrawnTwiceChangesNothing) {
    window.frontEnd.selectedTrack = 1;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    // Past the release of the cars, with the player driving and steering by mouse.
    program.input.keyDown[VkUp] = true;
    program.input.steerTargetActive = true;
    program.input.steerTarget = 0.3f;
    for (int frame = 0; frame < 700; ++frame) runRaceTicks(1);
    ASSERT_FALSE(race.countdownActive);

    drawRaceFrame(framePose());
    const Bytes once = raceSnapshot();
    drawRaceFrame(framePose());
    EXPECT_TRUE(once == raceSnapshot());

    // The results overlay too.
    race.raceFinished = true;
    race.overlayTimer = 8.0f;
    drawRaceFrame(framePose());
    const Bytes finished = raceSnapshot();
    drawRaceFrame(framePose());
    EXPECT_TRUE(finished == raceSnapshot());
    program.input = PlayerInput{};
}

TEST_F(FrameDraws, MenuFramesDrawnTwiceChangeNothing) {
    for (GameState screen : {MainMenu, CarSelect, TrackSelect, PauseMenu, Options}) {
        SCOPED_TRACE(screen);
        window.frontEnd.gameState = screen;
        window.frontEnd.menuHover[1] = true;
        const MenuFrame frame{window.frontEnd, program.settings, window.textures, window.fonts,
                              window.catalogue, program.controls};
        drawMenus(frame);
        Bytes once;
        append(once, window.frontEnd);
        drawMenus(frame);
        Bytes twice;
        append(twice, window.frontEnd);
        EXPECT_TRUE(once == twice);
    }
    window.frontEnd = FrontEnd{};
}

}  // namespace
