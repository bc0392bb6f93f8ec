/*
 * Finds the folder holding base/ from the binary's folder, checks that base/ and its folders can
 * be read and searched, and picks where a settings file is read and written. findContent runs
 * first. Its result feeds contentUnreadable and chooseSettingsPlace, which uses configFolder for
 * the player's folder and followLinks so that a write lands on the end of a chain of symbolic
 * links. The access() checks use the process's real user and group ids. Each filesystem query
 * takes an error_code, so a failure reads as false instead of throwing.
 */
#include "app/locations.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>

#include "common/content_names.h"

#ifndef BRUMVALE_DATA_FROM_BIN
// Relative to the binary's folder. A build can set it to its configured install place, and
// findContent tries it before the two standard layouts.
#define BRUMVALE_DATA_FROM_BIN "../share/brumvale"
#endif

namespace fs = std::filesystem;

namespace {

// A missing path, or one that cannot be searched, gives false rather than an exception.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A file that can be written: an existing one we may write, or a missing one in a folder we
// may write (for the temporary file the write goes through as well). Links are followed.
bool writableFile(const fs::path& place) {
    std::error_code ec;
    const fs::path file = followLinks(place.string());
    const fs::path folder = file.parent_path();
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) return false;
    // A missing file passes on its folder alone. An existing one must also be a regular file, so a
    // folder or device with the settings file's name is refused.
    if (!fs::exists(file, ec)) return true;
    return fs::is_regular_file(file, ec) && access(file.c_str(), W_OK) == 0;
}

// A file this process can open for reading.
bool readableFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && access(file.c_str(), R_OK) == 0;
}

}  // namespace

std::string followLinks(const std::string& path) {
    fs::path at = path;
    // A loop of links such as a -> b -> a never reaches a non-link, so it ends here after 40 hops
    // by returning the path as given.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // symlink_status examines the link itself, not its target. If it fails, the status is not
        // a link, so the current path is returned.
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return path;
        // A relative target is taken from the link's folder: /a/b/menu.inf -> ../c/menu.inf gives
        // /a/b/../c/menu.inf, which is left unnormalised.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

std::string contentUnreadable(const ContentFolder& content) {
    const fs::path base = fs::path(content.folder) / "base";
    auto problem = [](const fs::path& folder) -> std::string {
        // R_OK | X_OK requires the folder to be listable and searchable. On failure, errno still
        // holds access's reason when strerror formats it.
        if (access(folder.c_str(), R_OK | X_OK) == 0) return "";
        return folder.string() + "/: " + std::strerror(errno);
    };
    std::string found = problem(base);
    std::error_code ec;
    // The loop stops at the first problem or at an iteration error. Only direct subfolders of
    // base/ are checked, not deeper ones.
    for (fs::directory_iterator entry(base, ec), end; found.empty() && !ec && entry != end;
         entry.increment(ec)) {
        std::error_code kind;
        // An entry whose kind cannot be read counts as no folder and is skipped.
        if (entry->is_directory(kind)) found = problem(entry->path());
    }
    // An error from opening or walking base/ is reported only when no folder gave a reason first.
    if (found.empty() && ec) found = base.string() + "/: " + ec.message();
    return found;
}

ContentFolder findContent(const std::string& binaryFolder) {
    if (binaryFolder.empty()) return {};
    std::error_code ec;
    // fs::absolute resolves a relative folder against the current directory, so the result depends
    // on the directory the process was started in.
    const fs::path bin = fs::absolute(binaryFolder, ec);
    if (ec) return {};
    // The build tree is tried first: base/ right beside the binary.
    if (isFolder(bin / "base")) return {ContentKind::BuildTree, bin.lexically_normal().string()};
    // The place this build was configured to install into, then the two layouts an install
    // can have: bin/ beside share/brumvale, and Debian's games/ beside share/games/brumvale.
    for (const char* fromBin : {BRUMVALE_DATA_FROM_BIN, "../share/brumvale", "../share/games/brumvale"}) {
        // lexically_normal folds the ../ away: /usr/games with ../share/games/brumvale gives
        // /usr/share/games/brumvale. When BRUMVALE_DATA_FROM_BIN keeps its default, the same place
        // is simply tried twice.
        const fs::path installed = (bin / fromBin).lexically_normal();
        if (isFolder(installed / "base")) return {ContentKind::Installed, installed.string()};
    }
    return {};
}

std::string configFolder(const char* xdgConfigHome, const char* home) {
    // Only an absolute XDG_CONFIG_HOME counts. A relative or empty one falls back to HOME, as the
    // XDG base directory rules require.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/brumvale";
    if (home && home[0] != '\0') return std::string(home) + "/.config/brumvale";
    return "";
}

std::string dataFolder(const char* xdgDataHome, const char* home) {
    // The same rule as configFolder, with XDG_DATA_HOME and .local/share.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/brumvale";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/brumvale";
    return "";
}

SettingsPlace chooseSettingsPlace(const ContentFolder& content, const char* xdgConfigHome,
                                  const char* home, const char* fileName) {
    const fs::path inBase = fs::path(content.folder) / "base" / fileName;
    // A build tree's base/ is the only content folder written to, and only while the file there
    // (or base/, when the file is missing) can be written.
    const bool baseFirst = content.kind == ContentKind::BuildTree && writableFile(inBase);
    const std::string config = configFolder(xdgConfigHome, home);
    const fs::path inConfig = config.empty() ? fs::path() : fs::path(config) / fileName;

    SettingsPlace place;
    if (baseFirst) {
        place.path = inBase.string();
    } else if (!config.empty()) {
        std::error_code ec;
        // Errors are ignored here; the writability check that follows decides.
        fs::create_directories(config, ec);
        if (writableFile(inConfig)) place.path = inConfig.string();
    }
    // Nowhere writable: the base/ path is still given so that reading has a place, and kept is
    // false so nothing is written.
    if (place.path.empty()) {
        place.kept = false;
        place.path = inBase.string();
        place.note = "settings will not be kept: ";
        place.note += config.empty() ? "neither XDG_CONFIG_HOME nor HOME is set"
                                     : config + "/ cannot be written";
        if (content.kind == ContentKind::BuildTree)
            place.note += ", nor can " + inBase.parent_path().string() + "/";
    }
    place.path = followLinks(place.path);

    // When no candidate below is readable, readFrom names the write place, which may not exist
    // yet; reading it then gives the defaults.
    place.readFrom = place.path;
    // Reading prefers the place writes go to, then the config copy, then base/. For example, in an
    // install with no config file yet, base/menu.inf is read while writes go to the config folder.
    // An empty candidate is skipped.
    for (const fs::path& candidate : {baseFirst ? inBase : fs::path(), inConfig, inBase}) {
        if (!candidate.empty() && readableFile(candidate)) {
            place.readFrom = candidate.string();
            break;
        }
    }
    return place;
}
