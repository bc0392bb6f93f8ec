// A file for targets whose reader opens a path: made once per process, in memory-backed
// /dev/shm where there is one (every input is written to it), removed at exit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// `suffix` ends the name (the music stream only opens names ending in .ogg).
inline std::string makeScratchFile(const std::string& suffix) {
    for (const char* dir : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(dir) + "/brumvale-fuzz-XXXXXX" + suffix;
        int fd = mkstemps(&pattern[0], int(suffix.size()));
        if (fd < 0) continue;
        close(fd);
        return pattern;
    }
    std::abort();
}

// Replaces the file's contents with `size` bytes of `data`.
inline bool writeScratchFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzzing
