// Where the game finds its content and keeps the player's settings.
#pragma once

#include <string>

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

// Where menu.inf is read and written.
struct SettingsPlace {
    std::string path;  // the file to read (may not exist yet)
    bool kept = true;  // false: nowhere writable, so the settings are not written at exit
    std::string note;  // why they are not kept, for one line on stderr
};
// The build tree's base/menu.inf while it (or, when missing, base/) is writable. Otherwise,
// and always for an installed game, menu.inf in configFolder(), whose folders are made here.
// When that cannot be written either, the settings are read from base/menu.inf if present and
// not kept.
SettingsPlace chooseSettingsPlace(const ContentFolder& content, const char* xdgConfigHome,
                                  const char* home);
