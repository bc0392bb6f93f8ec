// Screenshots: the key takes the frame as shown into a PNG named after the time, in the
// player's pictures folder, and a note tells whether it was saved. The PNG is read back with
// libpng and compared with the frame read from GL.
#include <png.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/png_file.h"
#include "app/screenshot.h"
#include "app/shell.h"
#include "render/render.h"
#include "shell_window.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The PNG at `path` as an RgbImage (rows bottom first); false when it is not an 8-bit RGB PNG.
bool readPng(const std::string& path, RgbImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.format != PNG_FORMAT_RGB) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A negative stride stores the rows bottom first.
    const int stride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr) != 0;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScreenshotPlace, FolderAndFileName) {
    struct Folder {
        const char* pictures;
        const char* home;
        const char* folder;
    };
    const Folder folders[] = {
        {"/data/Bilder", "/home/ann", "/data/Bilder/Brumvale"},
        {nullptr, "/home/ann", "/home/ann/Pictures/Brumvale"},
        {"", "/home/ann", "/home/ann/Pictures/Brumvale"},
        {"Pictures", "/home/ann", "/home/ann/Pictures/Brumvale"},  // relative: not a folder
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.folder);
        EXPECT_EQ(screenshotFolder(f.pictures, f.home), f.folder);
    }
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 3;
    at.tm_hour = 4;
    at.tm_min = 5;
    at.tm_sec = 9;
    EXPECT_EQ(screenshotFileName(at, 1), "brumvale-2026-12-03-04-05-09.png");
    EXPECT_EQ(screenshotFileName(at, 2), "brumvale-2026-12-03-04-05-09-2.png");
    EXPECT_EQ(screenshotFileName(at, 12), "brumvale-2026-12-03-04-05-09-12.png");
}

TEST(PngFile, RefusesWhatItCannotWrite) {
    RgbImage empty;
    RgbImage short_;
    short_.width = 4;
    short_.height = 2;
    short_.pixels.resize(4 * 2 * 3 - 1);
    RgbImage fine;
    fine.width = 64;
    fine.height = 64;
    fine.pixels.assign(64 * 64 * 3, 200);
    struct Case {
        const RgbImage& image;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {empty, "/dev/null", "empty or malformed"},
        {short_, "/dev/null", "empty or malformed"},
        // A full disk is told as the system tells it.
        {fine, "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::FILE* file = std::fopen(c.path, "wb");
        ASSERT_NE(file, nullptr);
        std::setvbuf(file, nullptr, _IONBF, 0);
        std::string error;
        EXPECT_FALSE(writePng(file, c.image, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::fclose(file);
    }
}

// The game's window with its pictures loaded, and the player's pictures folder in a fresh
// temporary folder for each test.
class ScreenshotWindow : public testsupport::ShellWindowTest {
protected:
    static void SetUpTestSuite() {
        ShellWindowTest::SetUpTestSuite();
        program.fixedFrameFactor = 1.0f;
        for (int frame = 0; frame < 1000 && window.loadingPending; ++frame) runFrame();
        ASSERT_FALSE(window.loadingPending);
    }
    void SetUp() override {
        setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
        window.frontEnd.gameState = MainMenu;
    }
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }
    std::string folder() const { return pictures.path() + "/Brumvale"; }
    static RgbImage frameShown() { return readFrame(program.clientWidth, program.clientHeight); }

    testsupport::TempDir pictures;
};

// Where two frames of the test window differ: how many bytes, and the lowest and highest
// row (from the bottom) holding one.
struct Difference {
    int bytes = 0;
    int lowestRow = 240;
    int highestRow = -1;
};
Difference difference(const RgbImage& a, const RgbImage& b) {
    Difference d;
    const size_t row = static_cast<size_t>(a.width) * 3;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        ++d.bytes;
        d.lowestRow = std::min(d.lowestRow, static_cast<int>(i / row));
        d.highestRow = std::max(d.highestRow, static_cast<int>(i / row));
    }
    return d;
}

// The note's band spans 112..148 of the 600 units of screen space: rows 44..59 of 240.
constexpr int NoteLowestRow = 44, NoteHighestRow = 59;

// F12 through the window procedure, on a menu and then in a race: the next frame is written
// as it was drawn, under a name that tells the time, in the pictures folder. The note comes
// on the frames after, over what they draw, and never into a screenshot.
TEST_F(ScreenshotWindow, KeyTakesTheFrameAsShown) {
    auto pressKey = [] {
        platform::Message key;
        key.kind = platform::MessageKind::KeyDown;
        key.key = program.controls.key(Action::Screenshot);
        windowProcedure(key);
        key.kind = platform::MessageKind::KeyUp;
        windowProcedure(key);
    };
    auto theShot = [this](const std::string& folder) {
        finishScreenshots();
        RgbImage saved;
        const std::vector<std::string> files = filesIn(folder);
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return saved;
        EXPECT_TRUE(std::regex_match(
            files[0], std::regex(R"(brumvale-\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.png)")))
            << files[0];
        EXPECT_TRUE(readPng(folder + "/" + files[0], saved));
        EXPECT_EQ(saved.width, 320);
        EXPECT_EQ(saved.height, 240);
        return saved;
    };

    // The race is loaded first, so that the note of the menu's shot still shows in it.
    ASSERT_TRUE(beginRace(1, 0));
    window.frontEnd.gameState = MainMenu;

    // A menu, no note showing: the file holds the very frame.
    pressKey();
    runFrame();
    const RgbImage menu = frameShown();
    const RgbImage menuShot = theShot(folder());
    EXPECT_TRUE(menuShot.pixels == menu.pixels);
    // The menu stands still: the next frame differs only by the note's band.
    runFrame();
    const Difference noted = difference(frameShown(), menu);
    EXPECT_GT(noted.bytes, 500);
    EXPECT_GE(noted.lowestRow, NoteLowestRow);
    EXPECT_LE(noted.highestRow, NoteHighestRow);

    // A race, while the note still shows: the file holds the frame without it.
    testsupport::TempDir elsewhere;
    setenv("XDG_PICTURES_DIR", elsewhere.path().c_str(), 1);
    window.frontEnd.gameState = Race;
    runFrame();
    pressKey();
    runFrame();
    const RgbImage racing = frameShown();
    const RgbImage raceShot = theShot(elsewhere.path() + "/Brumvale");
    const Difference withoutNote = difference(raceShot, racing);
    EXPECT_GT(withoutNote.bytes, 500);
    EXPECT_GE(withoutNote.lowestRow, NoteLowestRow);
    EXPECT_LE(withoutNote.highestRow, NoteHighestRow);
    endRace();
}

// Two shots in one second, written side by side: each gets a file of its own, one of them
// with a suffix. The note tells of the last write for two seconds from the moment it is
// collected.
TEST_F(ScreenshotWindow, ShotsOfOneSecondKeepTheirOwnFiles) {
    runFrame();
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 13;
    at.tm_hour = 14;
    at.tm_min = 5;
    at.tm_sec = 9;
    at.tm_isdst = -1;
    const std::time_t second = std::mktime(&at);
    Screenshots shots;
    for (int shot = 0; shot < 2; ++shot) {
        shots.request();
        shots.takeIfRequested(program.clientWidth, program.clientHeight, second);
    }
    shots.takeIfRequested(program.clientWidth, program.clientHeight, second);  // not asked for
    shots.finish(10.0);
    const std::vector<std::string> expected = {"brumvale-2026-12-13-14-05-09-2.png",
                                               "brumvale-2026-12-13-14-05-09.png"};
    EXPECT_EQ(filesIn(folder()), expected);
    for (const std::string& name : expected) {
        RgbImage saved;
        EXPECT_TRUE(readPng(folder() + "/" + name, saved)) << name;
    }
    const std::string note = shots.note(11.9);
    EXPECT_TRUE(note == "Screenshot saved: " + expected[0] ||
                note == "Screenshot saved: " + expected[1])
        << note;
    EXPECT_EQ(shots.note(12.1), "");
}

// A pictures folder that cannot be made: nothing is written, and the note says why for five
// seconds.
TEST_F(ScreenshotWindow, AFolderThatCannotBeMadeIsTold) {
    const std::string blocker = pictures.write("not-a-folder", {1, 2, 3});
    setenv("XDG_PICTURES_DIR", blocker.c_str(), 1);
    runFrame();
    Screenshots shots;
    shots.request();
    shots.takeIfRequested(program.clientWidth, program.clientHeight, std::time(nullptr));
    shots.finish(10.0);
    const std::string note = shots.note(14.9);
    EXPECT_EQ(note.rfind("Screenshot not saved: " + blocker + "/Brumvale: ", 0), 0u) << note;
    EXPECT_NE(note.find("Not a directory"), std::string::npos) << note;
    EXPECT_EQ(shots.note(15.1), "");
    EXPECT_EQ(filesIn(pictures.path()), std::vector<std::string>{"not-a-folder"});
}

}  // namespace
