// Settings files written so that a crash or a full disk never leaves a damaged one.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/locations.h"

bool writeFileAtomically(const std::string& place, const uint8_t* bytes, size_t size) {
    // A linked file is written where the link points, the link kept.
    const std::string target = followLinks(place);
    const std::string temporary = target + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t wrote = write(fd, bytes + done, size - done);
        ok = wrote > 0;
        if (ok) done += static_cast<size_t>(wrote);
    }
    // The bytes reach the disk before the rename makes them the file.
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
