// The game as `make install` lays it out (cmake --install into a staging DESTDIR): every part
// in place, the manual page included, the desktop entry and metainfo accepted by their
// validators, and the installed game started from / keeping its settings in the player's
// configuration folder. Beside it, the build tree's layouts, so that every place the settings
// can go is compared in one table.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "game_process.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string AppId = BRUMVALE_TEST_APP_ID;

// The output of a shell command and its exit status.
int shell(const std::string& command, std::string& output) {
    output.clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) output.append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Width and height from a PNG's header; 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::vector<uint8_t> b = testsupport::readFile(path);
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin())) return {0, 0};
    auto be32 = [&b](size_t at) { return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]); };
    return {be32(16), be32(20)};
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        staging = std::make_unique<testsupport::TempDir>();
        std::string output;
        installStatus = shell("DESTDIR='" + staging->path() + "' cmake --install '" +
                                  fs::current_path().string() + "'",
                              output);
        if (installStatus != 0) std::fprintf(stderr, "%s\n", output.c_str());
    }
    static void TearDownTestSuite() { staging.reset(); }

    void SetUp() override { ASSERT_EQ(installStatus, 0); }

    static std::string staged(const std::string& installedPath) { return staging->path() + installedPath; }
    static std::string binary() { return staged(BRUMVALE_TEST_BINDIR "/brumvale"); }
    static std::string data() { return staged(BRUMVALE_TEST_DATADIR); }

    static std::unique_ptr<testsupport::TempDir> staging;
    static int installStatus;
};
std::unique_ptr<testsupport::TempDir> Installed::staging;
int Installed::installStatus = -1;

TEST_F(Installed, EveryPartInItsPlace) {
    struct stat st{};
    ASSERT_EQ(stat(binary().c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXOTH);
    for (const char* file : {"textures/tex00.bmp", "textures/tex80.bmp", "stats.html"}) {
        EXPECT_TRUE(fs::is_regular_file(data() + "/brumvale/base/" + file)) << file;
    }
    // The content folder holds no player's settings, even when the build tree has some.
    EXPECT_FALSE(fs::exists(data() + "/brumvale/base/menu.inf"));

    const std::string desktop = text(data() + "/applications/" + AppId + ".desktop");
    EXPECT_NE(desktop.find("\nExec=" BRUMVALE_TEST_BINDIR "/brumvale\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=" + AppId + "\n"), std::string::npos);
    const std::string metainfo = text(data() + "/metainfo/" + AppId + ".metainfo.xml");
    EXPECT_NE(metainfo.find("<id>" + AppId + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + AppId + ".desktop</launchable>"),
              std::string::npos);

    const std::string manual = text(staged(BRUMVALE_TEST_MANDIR "/man6/brumvale.6"));
    EXPECT_EQ(manual.rfind(".TH BRUMVALE 6 ", 0), 0u) << manual.substr(0, 80);
    EXPECT_EQ(manual.find('@'), std::string::npos) << "a placeholder left unfilled";

    for (int size : {BRUMVALE_TEST_ICON_SIZES}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto drawn = pngSize(data() + "/icons/hicolor/" + name + "/apps/" + AppId + ".png");
        EXPECT_EQ(drawn.first, size) << name;
        EXPECT_EQ(drawn.second, size) << name;
    }
}

TEST_F(Installed, DesktopEntryAndMetainfoAreValid) {
    std::string output;
    EXPECT_EQ(shell("desktop-file-validate '" + data() + "/applications/" + AppId + ".desktop'", output), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(shell("appstreamcli validate --no-net '" + data() + "/metainfo/" + AppId + ".metainfo.xml'", output), 0)
        << output;
}

// Where the settings go, for each layout the game can run from. The game starts with
// --windowed on a private display, shows its window, is terminated as a desktop would end it,
// and leaves its settings (or none) behind.
TEST_F(Installed, SettingsGoWhereTheyCanBeKept) {
    testsupport::XServer x{800, 600};
    ASSERT_TRUE(x.running());
    testsupport::TempDir scratch;
    const std::string blocker = scratch.write("blocker", {1});  // a file no folder fits under
    const std::string audioConfig = "drivers=null\n";
    const std::string audio = scratch.write("alsoft.conf", {audioConfig.begin(), audioConfig.end()});

    enum class Layout { Installed, BuildTree, BuildTreeMenuBlocked };
    struct Case {
        const char* name;
        Layout layout;
        bool xdgSet;           // XDG_CONFIG_HOME=<scratch>/<case>/xdg, else unset
        bool homeWritable;     // HOME=<scratch>/<case>/home, else the blocker file
        const char* expected;  // where menu.inf ends up: "xdg", "home", "base" or "" for nowhere
    };
    const Case cases[] = {
        {"installed with XDG_CONFIG_HOME", Layout::Installed, true, true, "xdg"},
        {"installed with a fresh HOME", Layout::Installed, false, true, "home"},
        {"installed, nothing writable", Layout::Installed, false, false, ""},
        {"build tree", Layout::BuildTree, true, true, "base"},
        {"build tree whose menu.inf cannot be written", Layout::BuildTreeMenuBlocked, true, true, "xdg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = scratch.path() + "/" + std::to_string(&c - cases);
        fs::create_directories(folder + "/home");
        const std::string xdg = folder + "/xdg";
        const std::string home = c.homeWritable ? folder + "/home" : blocker;
        std::unique_ptr<testsupport::GameDir> tree;
        testsupport::Launch launch;
        launch.workingDir = "/";
        launch.binary = binary();
        if (c.layout != Layout::Installed) {
            tree = std::make_unique<testsupport::GameDir>();
            launch.binary = tree->binary();
            if (c.layout == Layout::BuildTreeMenuBlocked) fs::create_directories(tree->settingsPath());
        }
        launch.arguments = {"--windowed"};
        launch.environment = {"DISPLAY=" + x.display(), "ALSOFT_CONF=" + audio, "HOME=" + home,
                              c.xdgSet ? "XDG_CONFIG_HOME=" + xdg : "XDG_CONFIG_HOME"};
        launch.errorFile = folder + "/stderr.txt";
        {
            testsupport::GameProcess run(launch);
            EXPECT_EQ(testsupport::waitForGameWindow(x.display(), 60).first, 800);
            run.terminate();
            EXPECT_EQ(run.wait(60), 0);
        }
        const std::string places[][2] = {{"xdg", xdg + "/brumvale/menu.inf"},
                                         {"home", folder + "/home/.config/brumvale/menu.inf"},
                                         {"base", tree ? tree->settingsPath() : ""},
                                         {"installed base", data() + "/brumvale/base/menu.inf"}};
        for (const auto& place : places) {
            if (place[1].empty()) continue;
            const bool expectedHere = place[0] == std::string(c.expected);
            EXPECT_EQ(fs::is_regular_file(place[1]), expectedHere) << place[0];
            if (expectedHere) {
                EXPECT_EQ(testsupport::readFile(place[1]),
                          testsupport::littleEndianInts({1, 32, 24, 1, 1, 5}));
            }
        }
        // Said once when nothing can be kept, and not at all otherwise.
        const std::string err = text(launch.errorFile);
        const std::string notice = "settings will not be kept";
        const size_t first = err.find(notice);
        EXPECT_EQ(first != std::string::npos, std::string(c.expected).empty()) << err;
        if (first != std::string::npos) {
            EXPECT_EQ(err.find(notice, first + 1), std::string::npos) << err;
        }
    }
}

}  // namespace
