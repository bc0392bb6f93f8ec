/*
 * Checks the 24-byte settings file of six little-endian ints (resolution index, colour bits, depth
 * bits, sound flag, music flag, mouse sensitivity). Parsing keeps each readable field and gives
 * every missing or refused one its default, while writing goes through a temporary file and leaves
 * the old file alone when it fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "temp_dir.h"

namespace {

using testsupport::littleEndianInts;

// One row of expectations: the bytes handed to parseSettings and the value each Settings field
// must then hold, with width and height following the resolution index rather than the file.
struct SettingsCase {
    const char* name;
    std::vector<uint8_t> file;
    int resolutionIndex, width, height, colourBits, depthBits;
    bool soundOn, musicOn;
    int sensitivity;
};

TEST(SettingsFile, ReadsEachFieldOrItsDefault) {
    // The missing-file row shows the defaults: index 1 (800 x 600), 32 and 24 bits, both flags on,
    // sensitivity 5. Index 3, colour 24, depth 32, sensitivity 0 and 11 and the negatives here
    // each fall back to their own default alone. Any non-zero flag, such as 2 or -7, reads as
    // true. Two bytes make no whole field, so that row keeps index 1.
    const SettingsCase cases[] = {
        {"stored values", littleEndianInts({1, 32, 24, 1, 0, 5}), 1, 800, 600, 32, 24, true, false, 5},
        {"small screen", littleEndianInts({0, 16, 16, 0, 1, 10}), 0, 640, 480, 16, 16, false, true, 10},
        {"large screen", littleEndianInts({2, 32, 24, 1, 1, 1}), 2, 1024, 768, 32, 24, true, true, 1},
        {"non-zero flags are true", littleEndianInts({1, 32, 24, 2, -7, 5}), 1, 800, 600, 32, 24, true, true, 5},
        {"missing file", {}, 1, 800, 600, 32, 24, true, true, 5},
        {"short file keeps the fields it has", littleEndianInts({0, 16}), 0, 640, 480, 16, 24, true, true, 5},
        {"half a field", {2, 0}, 1, 800, 600, 32, 24, true, true, 5},
        {"out of range", littleEndianInts({3, 24, 32, 0, 0, 11}), 1, 800, 600, 32, 24, false, false, 5},
        {"negative", littleEndianInts({-1, -32, -24, 1, 1, 0}), 1, 800, 600, 32, 24, true, true, 5},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is a byte count, so an empty vector means no data at all.
        Settings s = parseSettings(c.file.data(), c.file.size());
        EXPECT_EQ(s.resolutionIndex, c.resolutionIndex);
        EXPECT_EQ(s.screenWidth, c.width);
        EXPECT_EQ(s.screenHeight, c.height);
        EXPECT_EQ(s.colourBits, c.colourBits);
        EXPECT_EQ(s.depthBits, c.depthBits);
        EXPECT_EQ(s.soundOn, c.soundOn);
        EXPECT_EQ(s.musicOn, c.musicOn);
        EXPECT_EQ(s.mouseSensitivity, c.sensitivity);
    }
}

TEST(SettingsFile, WritesTwentyFourBytesWithFlagsAsOne) {
    testsupport::TempDir dir;
    // The sound flag is stored as 2 and read as true, and true is written back as 1.
    std::string path = dir.write("menu.inf", littleEndianInts({1, 32, 24, 2, 0, 5}));
    Settings s = readSettingsFile(path.c_str());
    ASSERT_TRUE(writeSettingsFile(path.c_str(), s));
    EXPECT_EQ(testsupport::readFile(path), littleEndianInts({1, 32, 24, 1, 0, 5}));
}

TEST(SettingsFile, MissingFileIsCreatedWithDefaults) {
    testsupport::TempDir dir;
    std::string path = dir.file("menu.inf");
    Settings s = readSettingsFile(path.c_str());
    ASSERT_TRUE(writeSettingsFile(path.c_str(), s));
    EXPECT_EQ(testsupport::readFile(path), littleEndianInts({1, 32, 24, 1, 1, 5}));
}

TEST(SettingsFile, UnappliedResolutionIsNotSaved) {
    // The Options screen changes the size; the index follows only when the window is re-created.
    testsupport::TempDir dir;
    std::string path = dir.file("menu.inf");
    // The temporary vector lives to the end of the full expression, so its data stays valid while
    // parseSettings reads it.
    Settings s = parseSettings(littleEndianInts({1, 32, 24, 1, 1, 5}).data(), 24);
    s.screenWidth = 1024;
    s.screenHeight = 768;
    ASSERT_TRUE(writeSettingsFile(path.c_str(), s));
    // The write stores resolutionIndex, not screenWidth, so the unapplied 1024 stays out of the
    // file.
    EXPECT_EQ(readSettingsFile(path.c_str()).resolutionIndex, 1);
    // 1024 maps to index 2, which the next write then stores.
    s.resolutionIndex = resolutionIndexOfWidth(s.screenWidth);
    ASSERT_TRUE(writeSettingsFile(path.c_str(), s));
    EXPECT_EQ(readSettingsFile(path.c_str()).resolutionIndex, 2);
}

TEST(SettingsFile, FailedWriteKeepsTheOldFile) {
    testsupport::TempDir dir;
    std::string path = dir.write("menu.inf", littleEndianInts({2, 16, 16, 0, 0, 3}));
    // A folder in the way of the temporary file makes the write fail before the rename.
    dir.file("menu.inf.new/blocker");
    // Default settings, so the check is that none of them reach the file.
    Settings s;
    EXPECT_FALSE(writeSettingsFile(path.c_str(), s));
    EXPECT_EQ(testsupport::readFile(path), littleEndianInts({2, 16, 16, 0, 0, 3}));
}

}  // namespace
