// Where the game looks for its content and where it keeps the settings, on folders made in
// the test: a build tree, an install and neither.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "app/locations.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs `body` as an ordinary user: in a child process as nobody (65534) when the test runs as
// root, who may read and write anything; else as this user. True when the body returned true.
bool asOrdinaryUser(const std::function<bool()>& body) {
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether `got` is `expected`, saying which differs on stderr (the body may run in a child).
bool same(const std::string& what, const std::string& got, const std::string& expected) {
    if (got == expected) return true;
    std::fprintf(stderr, "%s: %s, expected %s\n", what.c_str(), got.c_str(), expected.c_str());
    return false;
}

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

TEST(Locations, DataFolderFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/brumvale"},
        {nullptr, "/home/p", "/home/p/.local/share/brumvale"},
        {"relative/data", "/home/p", "/home/p/.local/share/brumvale"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataFolder(c.xdg, c.home), c.folder)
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

// A base/ whose menu.inf the player may read but not write (another user's build, a packaged
// install): the settings start from it and go to the configuration folder, which serves from
// then on.
TEST(Locations, SettingsReadFromTheFirstReadablePlaceWrittenToTheFirstWritable) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    fs::permissions(root, fs::perms(0755));
    const std::string inBase = dir.write("tree/base/menu.inf", testsupport::littleEndianInts({1, 32, 24, 1, 1, 7}));
    fs::permissions(inBase, fs::perms(0444));
    fs::permissions(root + "/tree/base", fs::perms(0555));
    fs::create_directories(root + "/xdg");
    fs::permissions(root + "/xdg", fs::perms(0777));
    const std::string xdg = root + "/xdg";
    const std::string inConfig = xdg + "/brumvale/menu.inf";
    const ContentFolder tree{ContentKind::BuildTree, root + "/tree"};

    EXPECT_TRUE(asOrdinaryUser([&] {
        SettingsPlace place = chooseSettingsPlace(tree, xdg.c_str(), nullptr);
        bool ok = same("written to", place.path, inConfig) && same("read from", place.readFrom, inBase);
        Settings s = readSettingsFile(place.readFrom.c_str());
        ok = same("sensitivity", std::to_string(s.mouseSensitivity), "7") && ok;
        s.mouseSensitivity = 8;
        ok = writeSettingsFile(place.path.c_str(), s) && ok;
        place = chooseSettingsPlace(tree, xdg.c_str(), nullptr);
        ok = same("then read from", place.readFrom, inConfig) && ok;
        return same("then sensitivity",
                    std::to_string(readSettingsFile(place.readFrom.c_str()).mouseSensitivity), "8") && ok;
    }));
    EXPECT_EQ(testsupport::readFile(inBase), testsupport::littleEndianInts({1, 32, 24, 1, 1, 7}));

    // Nothing writable: read from base/ all the same, kept nowhere.
    const std::string blocker = dir.write("blocker", {1});
    EXPECT_TRUE(asOrdinaryUser([&] {
        const SettingsPlace place = chooseSettingsPlace(tree, (blocker + "/xdg").c_str(), nullptr);
        return same("read from", place.readFrom, inBase) && !place.kept;
    }));
    // A writable base/ comes first; its missing menu.inf gives way to the configuration's.
    fs::permissions(root + "/tree/base", fs::perms(0777));
    fs::permissions(inBase, fs::perms(0666));
    fs::remove(inBase);
    EXPECT_TRUE(asOrdinaryUser([&] {
        const SettingsPlace place = chooseSettingsPlace(tree, xdg.c_str(), nullptr);
        return same("written to", place.path, inBase) && same("read from", place.readFrom, inConfig);
    }));
}

// A linked menu.inf is written where the link points; the link stays a link.
TEST(Locations, LinkedSettingsAreWrittenThrough) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    const std::string real = dir.write("dotfiles/menu.inf", testsupport::littleEndianInts({1, 32, 24, 1, 1, 3}));
    fs::create_directories(root + "/tree/base");
    const std::string link = root + "/tree/base/menu.inf";
    fs::create_symlink("../../dotfiles/menu.inf", link);
    const ContentFolder tree{ContentKind::BuildTree, root + "/tree"};

    const SettingsPlace place = chooseSettingsPlace(tree, nullptr, nullptr);
    EXPECT_EQ(fs::canonical(place.path), fs::canonical(real));
    EXPECT_EQ(readSettingsFile(place.readFrom.c_str()).mouseSensitivity, 3);
    Settings s;
    s.mouseSensitivity = 9;
    ASSERT_TRUE(writeSettingsFile(link.c_str(), s));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testsupport::readFile(real), testsupport::littleEndianInts({1, 32, 24, 1, 1, 9}));

    // A link to a file not made yet, and a loop of links.
    fs::create_symlink(root + "/dotfiles/later.inf", root + "/dangling");
    EXPECT_EQ(followLinks(root + "/dangling"), root + "/dotfiles/later.inf");
    ASSERT_TRUE(writeSettingsFile((root + "/dangling").c_str(), s));
    EXPECT_TRUE(fs::is_symlink(root + "/dangling"));
    EXPECT_EQ(testsupport::readFile(root + "/dotfiles/later.inf").size(), 24u);
    fs::create_symlink(root + "/loop", root + "/loop");
    EXPECT_EQ(followLinks(root + "/loop"), root + "/loop");
}

// Content that cannot be read ends the game with a message, not a white window.
TEST(Locations, UnreadableContentIsNamed) {
    testsupport::TempDir dir;
    const std::string root = dir.path();
    fs::permissions(root, fs::perms(0755));
    dir.write("tree/base/textures/tex00.bmp", {1});
    dir.write("tree/base/maps/1/level.ai", {1});
    const ContentFolder tree{ContentKind::BuildTree, root + "/tree"};
    EXPECT_TRUE(asOrdinaryUser([&] { return same("readable", contentUnreadable(tree), ""); }));
    const struct {
        const char* folder;
        const char* named;
    } cases[] = {{"/tree/base", "/tree/base/"}, {"/tree/base/textures", "/tree/base/textures/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::permissions(root + c.folder, fs::perms::none);
        EXPECT_TRUE(asOrdinaryUser([&] {
            return same("unreadable", contentUnreadable(tree),
                        root + c.named + ": Permission denied");
        }));
        fs::permissions(root + c.folder, fs::perms(0755));
    }
}

}  // namespace
