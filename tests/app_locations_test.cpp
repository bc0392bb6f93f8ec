// Where the game looks for its content and where it keeps the settings, on folders made in
// the test: a build tree, an install and neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/locations.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(Locations, ContentBesideTheBinaryOrInShare) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    fs::create_directories(root + "/build/base");
    fs::create_directories(root + "/prefix/bin");
    fs::create_directories(root + "/prefix/share/brumvale/base");
    // Debian's games layout: /usr/games and /usr/share/games/brumvale.
    fs::create_directories(root + "/usr/games");
    fs::create_directories(root + "/usr/share/games/brumvale/base");
    // A share folder without base/ holds no content.
    fs::create_directories(root + "/empty/games");
    fs::create_directories(root + "/empty/share/games/brumvale");
    fs::create_directories(root + "/lonely/bin");
    // A build tree wins over an install around it.
    fs::create_directories(root + "/both/bin/base");
    fs::create_directories(root + "/both/share/brumvale/base");

    struct Case {
        std::string binaryFolder;
        ContentKind kind;
        std::string folder;
    };
    const Case cases[] = {
        {root + "/build", ContentKind::BuildTree, root + "/build"},
        {root + "/prefix/bin", ContentKind::Installed, root + "/prefix/share/brumvale"},
        {root + "/prefix/bin/", ContentKind::Installed, root + "/prefix/share/brumvale"},
        {root + "/usr/games", ContentKind::Installed, root + "/usr/share/games/brumvale"},
        {root + "/usr/games/", ContentKind::Installed, root + "/usr/share/games/brumvale"},
        {root + "/empty/games", ContentKind::Missing, ""},
        {root + "/both/bin", ContentKind::BuildTree, root + "/both/bin"},
        {root + "/lonely/bin", ContentKind::Missing, ""},
        {root + "/nowhere", ContentKind::Missing, ""},
        {"", ContentKind::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binaryFolder);
        const ContentFolder found = findContent(c.binaryFolder);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(found.folder, c.folder);
    }
}

TEST(Locations, ConfigFolderFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/brumvale"},
        {nullptr, "/home/p", "/home/p/.config/brumvale"},
        {"", "/home/p", "/home/p/.config/brumvale"},
        {"relative/cfg", "/home/p", "/home/p/.config/brumvale"},  // only absolute paths count
        {"/cfg", nullptr, "/cfg/brumvale"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(configFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(Locations, SettingsWhereTheyCanBeWritten) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    const std::string blocker = dir.write("blocker", {1});  // no folder can be made under it
    fs::create_directories(root + "/tree/base");
    fs::create_directories(root + "/blocked/base/menu.inf");  // a folder where the file belongs
    fs::create_directories(root + "/share/brumvale/base");
    const std::string xdg = root + "/xdg";
    const std::string home = root + "/home";
    const std::string blockedXdg = blocker + "/xdg";

    const ContentFolder tree{ContentKind::BuildTree, root + "/tree"};
    const ContentFolder blocked{ContentKind::BuildTree, root + "/blocked"};
    const ContentFolder installed{ContentKind::Installed, root + "/share/brumvale"};
    struct Case {
        const char* name;
        const ContentFolder* content;
        const char* xdg;
        const char* home;
        std::string path;
        bool kept;
    };
    const Case cases[] = {
        {"build tree", &tree, xdg.c_str(), home.c_str(), root + "/tree/base/menu.inf", true},
        {"build tree whose menu.inf cannot be written", &blocked, xdg.c_str(), home.c_str(),
         xdg + "/brumvale/menu.inf", true},
        {"install", &installed, xdg.c_str(), home.c_str(), xdg + "/brumvale/menu.inf", true},
        {"install with only HOME", &installed, nullptr, home.c_str(),
         home + "/.config/brumvale/menu.inf", true},
        {"install, nothing writable", &installed, blockedXdg.c_str(), blocker.c_str(),
         root + "/share/brumvale/base/menu.inf", false},
        {"install, no configuration folder", &installed, nullptr, nullptr,
         root + "/share/brumvale/base/menu.inf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsPlace place = chooseSettingsPlace(*c.content, c.xdg, c.home);
        EXPECT_EQ(place.path, c.path);
        EXPECT_EQ(place.kept, c.kept);
        EXPECT_EQ(place.note.empty(), c.kept) << place.note;
        // A kept place's folder exists, ready for the write at exit.
        if (c.kept) {
            EXPECT_TRUE(fs::is_directory(fs::path(place.path).parent_path()));
        }
    }
}

}  // namespace
