// Test helpers: a temporary folder removed with everything in it when the object dies.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of a file inside the folder; parent folders of `relative` are created.
    std::string file(const std::string& relative) const;
    // Writes `bytes` to `relative` inside the folder and returns its full path.
    std::string write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::string path_;
};

std::vector<uint8_t> readFile(const std::string& path);

// The bytes of 32-bit integers stored little-endian, one after another.
std::vector<uint8_t> littleEndianInts(std::initializer_list<int32_t> values);

}  // namespace testsupport
