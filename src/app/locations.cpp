#include "app/locations.h"

#include <unistd.h>

#include <filesystem>

#include "common/content_names.h"

#ifndef BRUMVALE_DATA_FROM_BIN
#define BRUMVALE_DATA_FROM_BIN "../share/brumvale"
#endif

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A file that can be written: an existing one we may write, or a missing one in a folder we
// may write (for the temporary file the write goes through as well).
bool writableFile(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) return false;
    if (!fs::exists(file, ec)) return true;
    return fs::is_regular_file(file, ec) && access(file.c_str(), W_OK) == 0;
}

}  // namespace

ContentFolder findContent(const std::string& binaryFolder) {
    if (binaryFolder.empty()) return {};
    std::error_code ec;
    const fs::path bin = fs::absolute(binaryFolder, ec);
    if (ec) return {};
    if (isFolder(bin / "base")) return {ContentKind::BuildTree, bin.lexically_normal().string()};
    // The place this build was configured to install into, then the two layouts an install
    // can have: bin/ beside share/brumvale, and Debian's games/ beside share/games/brumvale.
    for (const char* fromBin : {BRUMVALE_DATA_FROM_BIN, "../share/brumvale", "../share/games/brumvale"}) {
        const fs::path installed = (bin / fromBin).lexically_normal();
        if (isFolder(installed / "base")) return {ContentKind::Installed, installed.string()};
    }
    return {};
}

std::string configFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/brumvale";
    if (home && home[0] != '\0') return std::string(home) + "/.config/brumvale";
    return "";
}

SettingsPlace chooseSettingsPlace(const ContentFolder& content, const char* xdgConfigHome,
                                  const char* home) {
    const fs::path inBase = fs::path(content.folder) / "base" / names::SettingsFile;
    if (content.kind == ContentKind::BuildTree && writableFile(inBase)) return {inBase.string(), true, ""};

    const std::string config = configFolder(xdgConfigHome, home);
    if (!config.empty()) {
        std::error_code ec;
        fs::create_directories(config, ec);
        const fs::path file = fs::path(config) / names::SettingsFile;
        if (writableFile(file)) return {file.string(), true, ""};
    }
    std::string note = "settings will not be kept: ";
    note += config.empty() ? "neither XDG_CONFIG_HOME nor HOME is set"
                           : config + "/ cannot be written";
    if (content.kind == ContentKind::BuildTree) note += ", nor can " + inBase.parent_path().string() + "/";
    return {inBase.string(), false, note};
}
