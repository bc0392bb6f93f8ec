// The game's frames look as they did when every model went vertex by vertex through
// immediate mode, the forest face by face with its mask and picture in two passes, the text
// of the HUD glyph by glyph, the menus' backgrounds through their masks and the glare from a
// depth read in the middle of the frame. Each case draws a frame the game's way and the same
// frame that plain way, at 800 x 600, and compares them pixel by pixel. The plain way uses
// copies of the models without display lists or shared textures, and the drawing code that
// is kept here.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "render/gl_passes.h"
#include "display.h"
#include "render/sun_glare.h"
#include "render/screen_space.h"
#include "platform/platform.h"

namespace {

constexpr int Width = 800, Height = 600;

using Picture = std::vector<unsigned char>;

Picture readScreen() {
    Picture p(size_t(Width) * Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// How far two pictures are apart: the largest channel difference of each pixel.
struct Difference {
    int pixels = 0;
    int over2 = 0, over8 = 0, over24 = 0;  // pixels whose difference exceeds 2, 8, 24
    int worst = 0;
    double mean = 0;  // mean of the pixels' differences
};

Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    d.pixels = Width * Height;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
        sum += largest;
        d.worst = std::max(d.worst, largest);
        d.over2 += largest > 2;
        d.over8 += largest > 8;
        d.over24 += largest > 24;
    }
    d.mean = sum / d.pixels;
    return d;
}

// The same picture within rounding: almost every pixel within 2 levels, a few edge pixels
// further off, none by much.
void expectSamePicture(const Picture& game, const Picture& plain, const std::string& what) {
    const Difference d = compare(game, plain);
    std::printf("%s: mean %.4f, worst %d, over 2: %d, over 8: %d, over 24: %d pixels\n",
                what.c_str(), d.mean, d.worst, d.over2, d.over8, d.over24);
    EXPECT_LT(d.mean, 0.05) << what;
    EXPECT_LE(d.over2, d.pixels / 500) << what;   // 0.2 %
    EXPECT_LE(d.over8, d.pixels / 5000) << what;  // 0.02 %
    EXPECT_EQ(d.over24, 0) << what;
}

// ---- The plain way ----

// A model as loaded before display lists, shared textures and 16-bit pictures: its own
// textures at full precision, vertices sent one by one, the forest's faces drawn one by one,
// and never left out as out of view.
void loadPlain(Ms3dModel& model, ModelGpu& gpu, const std::string& path, bool flatten) {
    model.load(path.c_str());
    loadModelTextures(gpu, model, nullptr, FullPictures);
    if (flatten) model.buildFaces();
    model.boundRadius = std::numeric_limits<float>::infinity();
}

// Speedometer, needle, steering graphic, top band and the HUD's lines, glyph by glyph.
void drawPlainHud(const RaceHudFrame& frame) {
    const TextureSet& textures = frame.textures;
    const RaceState& race = frame.race;
    {
        glpass::screen();
        glEnable(GL_BLEND);
        const ScreenSpace screen;
        glPushMatrix();
        glTranslatef(10, -20, 0);
        drawMaskedQuad(textures[names::DialMask], textures[names::DialPicture], 600, 0, 800, 200);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(710, 80, 0);
        glRotatef(150.0f - 8.0f * race.playerSpeed, 0, 0, 1);
        drawMaskedQuad(textures[names::NeedleMask], textures[names::NeedlePicture], -10, -5, 10, 70);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(400, -130, 0);
        glRotatef(75.0f * frame.steer, 0, 0, 1);
        glBlendFunc(GL_ONE, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, textures[names::SteeringPicture]);
        drawQuad(-200, -200, 200, 200);
        glPopMatrix();
        glColor4f(1, 1, 1, 0.3f);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, textures[names::TopBand]);
        drawQuad(0, 536, 800, 600);
    }
    const Font& large = frame.fonts.largeFont;
    const Font& small = frame.fonts.smallFont;
    const auto clock = [&small](int y, const char* label, const RaceClock& c) {
        printText(small, 590, y, 1, "%s%2i", label, c.minutes);
        printText(small, 590, y, 0, "              *%02i", c.seconds);
        printText(small, 590, y, 0, "                 #%02i", static_cast<int>(c.hundredths));
    };
    printText(large, 13, 565, 1, "Lap   /");
    printText(large, 13, 565, 0, "    %2i", race.cars[0].lap);
    printText(large, 13, 565, 1, "      %2i", race.raceLaps);
    clock(575, "Race time   ", race.raceClock);
    clock(557, "Current lap ", race.lapClock);
    clock(539, "Best lap    ", race.bestLapClock);
    printText(large, 13, 543, 1, "Place  /");
    printText(large, 13, 543, 0, "     %2i", race.playerPlace);
    printText(large, 13, 543, 1, "       %2i", RaceCarCount);
}

// The main menu: its picture through its mask, the buttons, the pointer.
void drawPlainMainMenu(const FrontEnd& frontEnd, const TextureSet& textures) {
    glpass::screen();
    {
        const ScreenSpace screen;
        glEnable(GL_BLEND);
        drawMaskedQuad(textures[names::BackgroundMask], textures[names::MainMenuPicture], 0, 0,
                       ScreenSpaceWidth, ScreenSpaceHeight);
        glDisable(GL_BLEND);
        for (const MenuItem& item : menuItemsOf(MainMenu)) {
            if (item.hover < 0) continue;
            const bool lit = frontEnd.menuHover[item.hover];
            glBindTexture(GL_TEXTURE_2D, textures[lit ? item.litPicture : item.picture]);
            drawQuad(item.drawX, item.drawY, item.drawX + 192, item.drawY + 48);
        }
    }
    glpass::screen();
    const ScreenSpace screen;
    glBindTexture(GL_TEXTURE_2D, textures[names::Pointer]);
    glTranslatef(static_cast<float>(frontEnd.menuMouseX), static_cast<float>(580 - frontEnd.menuMouseY), 0);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0.5f, 1);
    glVertex2f(0, 20);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(15, 5);
    glEnd();
}

// One car of the catalogue loaded the plain way.
void loadPlainCar(CarCatalogue& catalogue, int car) {
    const std::string folder = names::carFolder(car);
    CarModelSet& set = catalogue.carModelSets[car];
    DrawnModel* parts[] = {&set.car, &set.salon, &set.rull, &set.blend, &set.wheel};
    for (int part = 0; part < names::CarPartCount; ++part)
        if (parts[part]->model.triangleCount == 0)
            loadPlain(parts[part]->model, parts[part]->gpu, folder + names::CarPartFiles[part],
                      part == names::CarGlass);
}

// The models of a race drawn the plain way: the track's and the four cars'.
struct PlainRaceModels {
    TrackModels track;
    TrackGpu trackGpu;
    std::unique_ptr<CarCatalogue> catalogue = std::make_unique<CarCatalogue>();
    CrateModels crates;

    explicit PlainRaceModels(const RaceState& race) {
        track.ground = std::make_unique<Ms3dModel>();
        track.forest = std::make_unique<Ms3dModel>();
        loadPlain(*track.ground, trackGpu.ground, trackFile(race.track, names::GroundModelFile), false);
        loadPlain(*track.forest, trackGpu.forest, trackFile(race.track, names::ForestModelFile), true);
        for (const CarSlot& car : race.cars) loadPlainCar(*catalogue, car.carModel);
        for (int type = 0; type < ObjectModelCount; ++type)
            loadPlain(crates.objectModels[type].model, crates.objectModels[type].gpu,
                      names::crateModelPath(type), false);
    }
    ~PlainRaceModels() {
        releaseTrack(trackGpu);
        deleteGlObjects(*catalogue);
        deleteGlObjects(crates);
    }
};

class FramePictures : public ::testing::Test {
protected:
    // The picture set at full precision, for the plain frames.
    static inline TextureSet plainTextures;
    static void SetUpTestSuite() {
        ASSERT_TRUE(testsupport::requireDisplay());
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        program.settings.soundOn = program.settings.musicOn = false;
        program.sounds.setEnabled(false);
        ASSERT_TRUE(createWindow("Brumvale", Width, Height, 32, false, 24));
        ASSERT_TRUE(loadTextureSet(window.textures));
        ASSERT_TRUE(loadTextureSet(plainTextures, nullptr, FullPictures));
        buildFonts(window.fonts, window.textures);
        keepCarsLoaded(window.catalogue, CarChoice().set());
        loadCrateModels(window.crates);
        window.loadingPending = false;
    }
    static void TearDownTestSuite() {
        deleteTextureSet(plainTextures);
        closeRace(race, program.carry);
        destroyWindow();
        platform::setMessageBoxHandler({});
    }

    static void clearScreen() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // What a race frame draws, the game's way. The glare shows what the frame before showed
    // of the sun: the same frame is drawn twice.
    static Picture gameRaceFrame() {
        sortForest(race, program.carry.cameraPosition);
        for (int twice = 0; twice < 2; ++twice) {
            clearScreen();
            drawRaceScene(race, racePose(race, program.carry),
                          {window.catalogue, window.crates, window.track, window.textures});
            drawSunGlare(window.sunClearShare);
            const RaceHudFrame hud{race, program.input.steerTarget, window.textures, window.fonts};
            drawHud(hud);
            if (countdownShowing(race)) drawCountdown(hud);
            if (race.raceFinished) drawResults(hud);
            window.sunClearShare = sunClearShare();
        }
        return readScreen();
    }

    // The same frame the plain way.
    static Picture plainRaceFrame(PlainRaceModels& plain) {
        clearScreen();
        plain.track.forest->sortFaces(program.carry.cameraPosition[0], program.carry.cameraPosition[1],
                                      program.carry.cameraPosition[2]);
        std::swap(race.models, plain.track);
        drawRaceScene(race, racePose(race, program.carry),
                      {*plain.catalogue, plain.crates, plain.trackGpu, plainTextures});
        std::swap(race.models, plain.track);
        drawSunGlare(sunClearShare());
        const RaceHudFrame hud{race, program.input.steerTarget, plainTextures, window.fonts};
        drawPlainHud(hud);
        if (countdownShowing(race)) drawCountdown(hud);
        if (race.raceFinished) drawResults(hud);
        return readScreen();
    }
};

TEST_F(FramePictures, RaceFrames) {
    // Track 1's hills and track 5's autumn forest, each at the release (the sun ahead, the
    // cars bunched) and further into the race, with the player's car driven by a computer.
    for (int track : {1, 5}) {
        window.frontEnd.selectedTrack = track;
        window.frontEnd.selectedCar = 2;
        ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
        race.drivers[0] = Driver::Computer;
        program.input.steerTarget = -0.2f;
        PlainRaceModels plain(race);
        int frame = 0;
        for (int until : {640, 1800}) {
            for (; frame < until; ++frame)
                runRaceTicks(1);
            const std::string what = "track " + std::to_string(track) + ", frame " + std::to_string(frame);
            const Picture game = gameRaceFrame();
            expectSamePicture(game, plainRaceFrame(plain), what);
        }
        endRace();
    }
    program.input = PlayerInput{};
}

// Cars and crates are left out only when wholly out of view: turning the camera around on
// the grid sweeps every one of them across the edges of the view.
TEST_F(FramePictures, ModelsAtTheEdgesOfTheView) {
    window.frontEnd.selectedTrack = 3;
    window.frontEnd.selectedCar = 9;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    PlainRaceModels plain(race);
    const ChaseView& view = race.camera.view;
    for (int frame = 0; frame < 650; ++frame)
        runRaceTicks(1);
    const auto draw = [](const CarCatalogue& catalogue, const CrateModels& crates, float yaw, float pitch) {
        clearScreen();
        const neV3& eye = race.camera.view.eye;
        gluLookAt(eye[0], eye[1], eye[2], eye[0] + std::cos(yaw) * std::cos(pitch),
                  eye[1] + std::sin(pitch), eye[2] + std::sin(yaw) * std::cos(pitch), 0, 1, 0);
        drawTrackObjects(race, racePose(race, program.carry), crates);
        drawCars(race, racePose(race, program.carry), catalogue, window.textures);
        return readScreen();
    };
    ASSERT_GT((view.centre - view.eye).Length(), 0.0f);
    for (int step = 0; step < 48; ++step) {
        const float yaw = 6.2831853f * static_cast<float>(step) / 48;
        for (float pitch : {-0.6f, 0.0f}) {
            const std::string what = "yaw step " + std::to_string(step) + ", pitch " + std::to_string(pitch);
            const Picture game = draw(window.catalogue, window.crates, yaw, pitch);
            const Difference d = compare(game, draw(*plain.catalogue, plain.crates, yaw, pitch));
            EXPECT_EQ(d.over2, 0) << what;
        }
    }
    endRace();
}

// A car drawn where it turns coarser on high looks like the full car: at the distance each
// level starts, seen from behind, from the side and from ahead, a few pixels at most differ
// visibly. The other cars are left out of these frames.
TEST_F(FramePictures, CarsTurnCoarserUnseen) {
    window.frontEnd.selectedTrack = 2;
    window.frontEnd.selectedCar = 4;
    ASSERT_TRUE(beginRace(window.frontEnd.selectedTrack, window.frontEnd.selectedCar));
    for (int frame = 0; frame < 650; ++frame)
        runRaceTicks(1);
    RacePose pose = racePose(race, program.carry);
    for (int slot = 0; slot < RaceCarCount; ++slot) pose.cars[slot].present = slot == 1;
    const CarModelSet& models = window.catalogue[race.cars[1].carModel];
    const neT3& body = pose.cars[1].body;
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const float pixelsPerUnit = 0.5f * Height * projection[5];
    const float reach = models.car.model.boundRadius * 0.6f;
    const auto draw = [&](const neV3& eye, float detailPixels) {
        clearScreen();
        gluLookAt(eye[0], eye[1], eye[2], body.pos[0], body.pos[1], body.pos[2], 0, 1, 0);
        drawCars(race, pose, window.catalogue, window.textures, detailPixels);
        return readScreen();
    };
    const float detailPixels = qualityLevel(Quality::High).detailPixels;
    for (int level = 1; level < names::CarDetailLevels; ++level) {
        // Just past the distance the level starts at on high.
        const float distance = carLevelError(models, level) * pixelsPerUnit / detailPixels * 1.01f + reach;
        ASSERT_EQ(carDetailLevel(models, distance - reach, pixelsPerUnit, detailPixels), level);
        for (const neV3& way : {neV3(-1, 0.3f, 0), neV3(0, 0.3f, 1), neV3(1, 0.3f, 0.2f)}) {
            neV3 direction = body.rot * way;
            direction.Normalize();
            const neV3 eye = body.pos + direction * distance;
            const Difference d = compare(draw(eye, detailPixels), draw(eye, 0.0f));
            std::printf("level %d at %.1f units: %d pixels over 8, %d over 24, worst %d\n", level,
                        distance, d.over8, d.over24, d.worst);
            EXPECT_LE(d.over24, 6) << "level " << level;
            EXPECT_LE(d.over8, 30) << "level " << level;
        }
    }
    endRace();
}

TEST_F(FramePictures, MenuFrames) {
    FrontEnd& fe = window.frontEnd;
    fe.menuMouseX = 300;
    fe.menuMouseY = 200;
    fe.menuHover[0] = true;
    const MenuFrame frame{fe, program.settings, window.textures, window.fonts, window.catalogue,
                          program.controls};

    fe.gameState = MainMenu;
    clearScreen();
    drawMenus(frame);
    const Picture game = readScreen();
    clearScreen();
    drawPlainMainMenu(fe, window.textures);
    expectSamePicture(game, readScreen(), "main menu");

    // The car selection with its car on the turntable.
    fe.gameState = CarSelect;
    fe.selectedCar = 5;
    fe.carAvailable[5] = true;
    fe.previewAngle = 250;
    keepCarsLoaded(window.catalogue, CarChoice().set(5));  // as the menu update does
    auto plainCatalogue = std::make_unique<CarCatalogue>();
    loadPlainCar(*plainCatalogue, 5);
    clearScreen();
    drawMenus(frame);
    const Picture gameCar = readScreen();
    clearScreen();
    drawMenus({fe, program.settings, window.textures, window.fonts, *plainCatalogue,
               program.controls});
    expectSamePicture(gameCar, readScreen(), "car selection");
    deleteGlObjects(*plainCatalogue);
    fe = FrontEnd{};
}

}  // namespace
