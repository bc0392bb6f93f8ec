// Where the game finds its content and keeps the player's settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/content_names.h"

// The folder holding base/. The build tree keeps base/ beside the binary; an install keeps it
// where it was configured to (by default the binary's ../share/brumvale), in ../share/brumvale
// beside bin/, or in ../share/games/brumvale beside games/ (Debian's layout for games).
enum class ContentKind { BuildTree, Installed, Missing };
struct ContentFolder {
    ContentKind kind = ContentKind::Missing;
    std::string folder;  // absolute, without a trailing slash; empty when Missing
};
ContentFolder findContent(const std::string& binaryFolder);

// The folder for the game's own files in the player's configuration: $XDG_CONFIG_HOME/brumvale
// when that is an absolute path, else $HOME/.config/brumvale; empty when neither is set.
std::string configFolder(const char* xdgConfigHome, const char* home);

// The folder for what the game keeps for the player (saved replays): $XDG_DATA_HOME/brumvale
// when that is an absolute path, else $HOME/.local/share/brumvale; empty when neither is set.
std::string dataFolder(const char* xdgDataHome, const char* home);
// Where menu.inf is read and written.
struct SettingsPlace {
    std::string path;      // the file written at exit, symbolic links followed
    std::string readFrom;  // the file the settings are read from (may not exist: defaults)
    bool kept = true;      // false: nowhere writable, so the settings are not written at exit
    std::string note;      // why they are not kept, for one line on stderr
};
// The places, in order: the build tree's base/menu.inf while it (or, when missing, base/) is
// writable; menu.inf in configFolder(), whose folders are made here; base/menu.inf that cannot
// be written. The settings are written to the first writable place and read from the first
// readable one, so a read-only base/menu.inf serves until the player's own copy exists.
// `fileName` is the settings file placed: menu.inf, or the controls file beside it.
SettingsPlace chooseSettingsPlace(const ContentFolder& content, const char* xdgConfigHome,
                                  const char* home, const char* fileName = names::SettingsFile);

// The file a write to `path` must replace: the end of its chain of symbolic links (relative
// links taken from the link's folder), or `path` itself when it is no link. A chain longer
// than 40 links gives `path`.
std::string followLinks(const std::string& path);

// Why the game content cannot be read ("<folder>/: <reason>"), or empty when it can: base/
// and every folder in it must be readable and searchable by this process.
std::string contentUnreadable(const ContentFolder& content);

// Writes `size` bytes to a temporary file beside the end of `place`'s links, flushes them to
// the disk and renames the file over that end, so an interrupted write leaves the old file or
// the new one, never a mix; the links stay. False (and no temporary file left) on failure.
bool writeFileAtomically(const std::string& place, const uint8_t* bytes, size_t size);
