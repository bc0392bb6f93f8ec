#include "common/file_bytes.h"

#include <sys/stat.h>

#include <cstdio>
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
