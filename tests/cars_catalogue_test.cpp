// The car catalogue as the loading sequence builds it: 75 models with their pictures, the
// handling table, and what a missing or broken file leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display.h"
#include "gl_canvas.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

Ms3dModel* part(CarModelSet& set, int index) {
    Ms3dModel* parts[5] = {&set.car, &set.salon, &set.rull, &set.blend, &set.wheel};
    return parts[index];
}

class CarCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        canvas_ = std::make_unique<testsupport::GlCanvas>(64, 64);
        ASSERT_TRUE(canvas_->ok());
    }
    void TearDown() override { canvas_.reset(); }

    std::unique_ptr<testsupport::GlCanvas> canvas_;
};

TEST_F(CarCatalogue, LoadsEveryModelAndTheHandlingTable) {
    for (const CarSpec& s : carSpecs) {
        EXPECT_EQ(s.acceleration, 0.0f);
        EXPECT_EQ(s.dampingScale, 0.0f);
    }
    loadCarCatalogue();
    for (int k = 0; k < CarCatalogueSize; ++k) {
        for (int p = 0; p < 5; ++p) {
            const Ms3dModel& m = *part(carModelSets[k], p);
            SCOPED_TRACE("car " + std::to_string(k) + " part " + std::to_string(p));
            EXPECT_GT(m.triangleCount, 0);
            for (int i = 0; i < m.materialCount; ++i)
                EXPECT_EQ(m.materials[i].textureId != 0, !m.materials[i].textureFile.empty());
            // Only the glass is flattened into a face list.
            EXPECT_EQ(m.faceCount, p == 3 ? m.triangleCount : 0);
        }
    }
    const CarSpec expected[CarCatalogueSize] = {
        {0.70f, 0.75f, 0.70f, 0.70f}, {0.70f, 0.73f, 0.73f, 0.73f}, {0.75f, 0.74f, 0.73f, 0.70f},
        {0.70f, 0.76f, 0.73f, 0.73f}, {0.79f, 0.77f, 0.75f, 0.70f}, {0.80f, 0.82f, 0.78f, 0.82f},
        {0.83f, 0.82f, 0.83f, 0.84f}, {0.85f, 0.85f, 0.85f, 0.85f}, {0.87f, 0.85f, 0.87f, 0.85f},
        {0.87f, 0.92f, 0.85f, 0.87f}, {0.92f, 0.92f, 0.92f, 0.92f}, {0.95f, 0.93f, 0.91f, 0.93f},
        {0.93f, 0.96f, 0.94f, 0.95f}, {0.97f, 0.96f, 0.93f, 0.96f}, {1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (int k = 0; k < CarCatalogueSize; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(carSpecs[k].acceleration, expected[k].acceleration);
        EXPECT_EQ(carSpecs[k].topSpeed, expected[k].topSpeed);
        EXPECT_EQ(carSpecs[k].torqueScale, expected[k].torqueScale);
        EXPECT_EQ(carSpecs[k].dampingScale, expected[k].dampingScale);
    }
    EXPECT_EQ(carSpecs[5].acceleration, 0.8f);
    EXPECT_EQ(carSpecs[5].topSpeed, 0.82f);
    EXPECT_EQ(carSpecs[5].torqueScale, 0.78f);
    EXPECT_EQ(carSpecs[5].dampingScale, 0.82f);
}

// A copy of base/cars/ made of links to the baked files, with one file replaced.
struct DamagedCase {
    const char* name;
    std::string file;          // below base/cars/
    std::vector<uint8_t> bytes;  // new contents; empty: the file is missing
    int car, part;
};

TEST_F(CarCatalogue, ADamagedFileEmptiesOnlyItsModel) {
    std::vector<uint8_t> wrongMagic = {'M', 'S', '3', 'D', '0', '0', '0', '0', '0', '1', 4, 0, 0, 0};
    std::vector<uint8_t> cut = testsupport::readFile("base/cars/9/salon.ms3d");
    cut.resize(cut.size() / 2);
    const DamagedCase cases[] = {
        {"missing steering wheel", "3/rull.ms3d", {}, 2, 2},
        {"not a model", "6/wheel.ms3d", wrongMagic, 5, 4},
        {"cut short", "9/salon.ms3d", cut, 8, 1},
    };
    const std::string here = fs::current_path().string();
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        for (const auto& entry : fs::recursive_directory_iterator(here + "/base/cars")) {
            if (!entry.is_regular_file()) continue;
            std::string relative = fs::relative(entry.path(), here + "/base/cars").string();
            if (relative == c.file) continue;
            fs::path target = dir.file("base/cars/" + relative);
            fs::create_symlink(entry.path(), target);
        }
        if (!c.bytes.empty()) dir.write("base/cars/" + c.file, c.bytes);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        loadCarCatalogue();
        ASSERT_EQ(chdir(here.c_str()), 0);
        for (int k = 0; k < CarCatalogueSize; ++k)
            for (int p = 0; p < 5; ++p) {
                bool damaged = k == c.car && p == c.part;
                EXPECT_EQ(part(carModelSets[k], p)->triangleCount == 0, damaged)
                    << "car " << k << " part " << p;
            }
        // The handling table does not depend on any file.
        EXPECT_EQ(carSpecs[14].topSpeed, 1.0f);
    }
}

}  // namespace
