#include "common/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>

bool readWholeFile(const char* path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    // Only regular files have a size to trust (a folder opens too, but reads nothing).
    struct stat info {};
    bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) &&
              uint64_t(info.st_size) <= maxBytes;
    if (ok) {
        try {
            bytes.resize(size_t(info.st_size));
            ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
        } catch (const std::bad_alloc&) {
            ok = false;  // larger than the memory we can have
        }
    }
    std::fclose(f);
    return ok;
}

bool writeWholeFile(const std::string& path, const uint8_t* bytes, size_t size, int& error) {
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    error = 0;
    for (size_t done = 0; error == 0 && done < size;) {
        const ssize_t wrote = write(fd, bytes + done, size - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
        } else if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote == 0) {
            error = EIO;
        }
    }
    // The bytes reach the disk before the rename makes them the file.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself is made durable by flushing the folder that holds the name.
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

std::string keepAside(const std::string& path) {
    for (int n = 1; n <= 99; ++n) {
        const std::string aside = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST) continue;
        // A file system without RENAME_NOREPLACE: look first, then rename.
        if (errno != EINVAL && errno != ENOSYS) return "";
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : "";
    }
    return "";
}

