// The car catalogue: its 75 models with their pictures, loaded and emptied car by car, the
// handling table, what a missing or broken file leaves behind, and the crate models.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "platform/platform.h"
#include "render/car_models.h"
#include "gl_canvas.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Part numbers are 0 car, 1 salon, 2 rull, 3 blend and 4 wheel; the tests refer to parts by these
// numbers, e.g. 3 is the only part flattened into a face list.
const DrawnModel* drawnPart(const CarModelSet& set, int index) {
    const DrawnModel* parts[5] = {&set.car, &set.salon, &set.rull, &set.blend, &set.wheel};
    return parts[index];
}
const Ms3dModel* part(const CarModelSet& set, int index) { return &drawnPart(set, index)->model; }
// The texture of material `i` of a drawn model, 0 when none.
uint32_t textureOf(const DrawnModel& drawn, int i) {
    // Materials past the end of the uploaded textures count as untextured and give 0.
    return size_t(i) < drawn.gpu.textures.size() ? drawn.gpu.textures[size_t(i)] : 0;
}

class CatalogueLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Texture uploads need a current GL context, so each test gets a small 64 by 64 canvas.
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas_ = std::make_unique<testsupport::GlCanvas>(64, 64);
        ASSERT_TRUE(canvas_->ok());
        // The lambda captures nothing, so it records into the static boxes list.
        platform::setMessageBoxHandler([](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return platform::MessageAnswer::Ok;
        });
        // Messages from an earlier test do not carry over.
        boxes.clear();
    }
    void TearDown() override {
        canvas_.reset();
        platform::setMessageBoxHandler({});
    }

    std::unique_ptr<testsupport::GlCanvas> canvas_;
    // Static inline so the capture-less handler lambda can reach it.
    static inline std::vector<std::string> boxes;
};

TEST_F(CatalogueLoad, LoadsEveryModelAndTheHandlingTable) {
    auto catalogue = std::make_unique<CarCatalogue>();
    // CarChoice().set() with no argument selects every car, as the loop over CarCount relies on.
    keepCarsLoaded(*catalogue, CarChoice().set());
    for (int k = 0; k < CarCount; ++k) {
        for (int p = 0; p < 5; ++p) {
            const Ms3dModel& m = *part((*catalogue)[k], p);
            SCOPED_TRACE("car " + std::to_string(k) + " part " + std::to_string(p));
            // Every part of every car has geometry.
            EXPECT_GT(m.triangleCount, 0);
            for (int i = 0; i < m.materialCount; ++i)
                EXPECT_EQ(textureOf(*drawnPart((*catalogue)[k], p), i) != 0, !m.materials[i].textureFile.empty());
            // Only the glass is flattened into a face list.
            EXPECT_EQ(m.faceCount, p == 3 ? m.triangleCount : 0);
        }
    }
    // One row per car, read as acceleration, topSpeed, torqueScale and dampingScale by the checks
    // below.
    const CarSpec expected[CarCount] = {
        {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
        {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
        {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
        {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
        {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (int k = 0; k < CarCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(carSpec(k).acceleration, expected[k].acceleration);
        EXPECT_EQ(carSpec(k).topSpeed, expected[k].topSpeed);
        EXPECT_EQ(carSpec(k).torqueScale, expected[k].torqueScale);
        EXPECT_EQ(carSpec(k).dampingScale, expected[k].dampingScale);
        // carSpec must return the table entry itself, not a copy.
        EXPECT_EQ(&carSpec(k), &carSpecs[k]);
    }
    EXPECT_EQ(carSpecs[5].acceleration, 0.8f);
    EXPECT_EQ(carSpecs[5].topSpeed, 0.82f);
    EXPECT_EQ(carSpecs[5].torqueScale, 0.78f);
    EXPECT_EQ(carSpecs[5].dampingScale, 0.82f);
}

// Moving from one choice of cars to another loads only the newcomers and empties the cars
// left out, their textures deleted; a car kept keeps its textures.
TEST_F(CatalogueLoad, KeepsOnlyTheWantedCarsLoaded) {
    auto catalogue = std::make_unique<CarCatalogue>();
    // Only cars 2 and 7 are wanted, and loaded records exactly that choice.
    keepCarsLoaded(*catalogue, CarChoice().set(2).set(7));
    EXPECT_EQ(catalogue->loaded, CarChoice().set(2).set(7));
    // Collects the GL texture names of every textured material across all five parts of a car.
    const auto pictures = [&](int car) {
        std::vector<GLuint> ids;
        const CarModelSet& set = (*catalogue)[car];
        for (int p = 0; p < 5; ++p)
            for (int i = 0; i < part(set, p)->materialCount; ++i)
                if (textureOf(*drawnPart(set, p), i)) ids.push_back(textureOf(*drawnPart(set, p), i));
        return ids;
    };
    const std::vector<GLuint> carTwo = pictures(2), carSeven = pictures(7);
    ASSERT_FALSE(carTwo.empty());
    ASSERT_FALSE(carSeven.empty());
    for (int k = 0; k < CarCount; ++k)
        EXPECT_EQ((*catalogue)[k].car.model.triangleCount > 0, k == 2 || k == 7) << "car " << k;

    // Dropping car 2 deletes its textures and empties all five of its parts.
    keepCarsLoaded(*catalogue, CarChoice().set(7));
    for (GLuint id : carTwo) EXPECT_FALSE(glIsTexture(id));
    for (int p = 0; p < 5; ++p) EXPECT_EQ(part((*catalogue)[2], p)->triangleCount, 0);

    keepCarsLoaded(*catalogue, CarChoice().set(7).set(9));
    // Car 7 was kept, so its texture names are unchanged and still live; only car 9 is newly
    // loaded.
    EXPECT_EQ(pictures(7), carSeven);
    for (GLuint id : carSeven) EXPECT_TRUE(glIsTexture(id));
    EXPECT_GT((*catalogue)[9].car.model.triangleCount, 0);
    // An empty choice unloads every car and deletes the textures that remained.
    keepCarsLoaded(*catalogue, CarChoice());
    EXPECT_TRUE(catalogue->loaded.none());
    for (GLuint id : carSeven) EXPECT_FALSE(glIsTexture(id));
}

// A copy of base/cars/ made of links to the baked files, with one file replaced.
struct DamagedCase {
    const char* name;
    std::string file;          // below base/cars/
    std::vector<uint8_t> bytes;  // new contents; empty: the file is missing
    // car is a catalogue index, one less than the folder number (folder 3 is car 2); part -1 means
    // no model should end up empty.
    int car, part;
};

TEST_F(CatalogueLoad, ADamagedFileEmptiesOnlyItsModel) {
    // Fourteen bytes the loader must refuse as a model.
    std::vector<uint8_t> wrongMagic = {'M', 'S', '3', 'D', '0', '0', '0', '0', '0', '1', 4, 0, 0, 0};
    std::vector<uint8_t> cut = testsupport::readFile("base/cars/9/salon.ms3d");
    // Half of a real salon model, so it ends partway through its data.
    cut.resize(cut.size() / 2);
    // A bitmap signature with nothing after it.
    const std::vector<uint8_t> notAPicture = {'B', 'M', 0, 0};
    const DamagedCase cases[] = {
        {"missing steering wheel", "3/rull.ms3d", {}, 2, 2},
        {"not a model", "6/wheel.ms3d", wrongMagic, 5, 4},
        {"cut short", "9/salon.ms3d", cut, 8, 1},
        {"a damaged picture", "4/paint.bmp", notAPicture, 3, -1},
    };
    const std::string here = fs::current_path().string();
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // Every baked file except the replaced one is linked into the temporary tree, so the game
        // reads the real assets apart from that one.
        for (const auto& entry : fs::recursive_directory_iterator(here + "/base/cars")) {
            if (!entry.is_regular_file()) continue;
            std::string relative = fs::relative(entry.path(), here + "/base/cars").string();
            if (relative == c.file) continue;
            fs::path target = dir.file("base/cars/" + relative);
            fs::create_symlink(entry.path(), target);
        }
        // Empty bytes leave the file absent, which gives the missing case.
        if (!c.bytes.empty()) dir.write("base/cars/" + c.file, c.bytes);
        // The catalogue loads from relative paths, so the test switches into the copy and switches
        // back after loading.
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        auto catalogue = std::make_unique<CarCatalogue>();
        PictureReports reports;
        boxes.clear();
        keepCarsLoaded(*catalogue, CarChoice().set(), &reports);
        // One message, naming the file; a car wanted again in the same run says nothing more.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("base/cars/" + c.file), std::string::npos) << boxes[0];
        // Unloading and reloading every car with the same reports must not raise a second box.
        keepCarsLoaded(*catalogue, CarChoice(), &reports);
        keepCarsLoaded(*catalogue, CarChoice().set(), &reports);
        EXPECT_EQ(boxes.size(), 1u);
        ASSERT_EQ(chdir(here.c_str()), 0);
        for (int k = 0; k < CarCount; ++k)
            for (int p = 0; p < 5; ++p) {
                // Only the damaged part ends up empty; for the damaged picture (part -1) no part
                // does.
                bool damaged = k == c.car && p == c.part;
                EXPECT_EQ(part((*catalogue)[k], p)->triangleCount == 0, damaged)
                    << "car " << k << " part " << p;
            }
        // The handling table does not depend on any file.
        EXPECT_EQ(carSpecs[14].topSpeed, 1.0f);
    }
}

TEST_F(CatalogueLoad, CratesLoadByTypeWithTheirPictures) {
    CrateModels crates;
    loadCrateModels(crates);
    const char* const files[ObjectModelCount] = {"base/objects/box.ms3d", "base/objects/box2.ms3d",
                                                 "base/objects/box3.ms3d"};
    for (int type = 0; type < ObjectModelCount; ++type) {
        SCOPED_TRACE(files[type]);
        const Ms3dModel& m = crates.objectModels[type].model;
        Ms3dModel fromFile;
        // The model read straight from its file is the reference for counts and texture names.
        ASSERT_TRUE(fromFile.load(files[type]));
        EXPECT_EQ(m.triangleCount, fromFile.triangleCount);
        EXPECT_EQ(m.vertexCount, fromFile.vertexCount);
        ASSERT_EQ(m.materialCount, fromFile.materialCount);
        for (int i = 0; i < m.materialCount; ++i) {
            EXPECT_EQ(m.materials[i].textureFile, fromFile.materials[i].textureFile);
            EXPECT_EQ(textureOf(crates.objectModels[type], i) != 0, !m.materials[i].textureFile.empty());
        }
    }
}

// -1, CarCount and 100 all stop the game with the same message, both through carSpec and through
// the catalogue's index operator.
TEST(CatalogueDeathTest, NumbersOutsideTheCatalogueStopTheGame) {
    CarCatalogue catalogue;
    for (int car : {-1, CarCount, 100}) {
        SCOPED_TRACE(car);
        EXPECT_DEATH((void)carSpec(car), "catalogue number out of the catalogue");
        EXPECT_DEATH((void)catalogue[car], "catalogue number out of the catalogue");
    }
    // The edges of the range are accepted: the last spec and the first model set resolve to the
    // stored objects.
    EXPECT_EQ(&carSpec(CarCount - 1), &carSpecs[CarCount - 1]);
    EXPECT_EQ(&catalogue[0], &catalogue.carModelSets[0]);
}

}  // namespace
