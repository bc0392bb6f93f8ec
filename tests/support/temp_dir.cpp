/*
 * A temporary folder per object, created under the system temp directory and removed with its
 * contents on destruction, plus helpers to read whole files and build little-endian test bytes.
 */
#include "temp_dir.h"

#include "common/file_bytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/little_endian.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "brumvale-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so path_ names a new, unique
    // folder; failure throws instead of leaving an empty path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& relative) const {
    fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    return p.string();
}

std::string TempDir::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::string p = file(relative);
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A missing file and an empty file both come back as no bytes.
    if (!readWholeFile(path.c_str(), bytes)) bytes.clear();
    return bytes;
}

std::vector<uint8_t> littleEndianInts(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    // The cast keeps the two's complement bits, so {1, -1} gives 01 00 00 00 FF FF FF FF.
    for (int32_t v : values) le::put32(out, static_cast<uint32_t>(v));
    return out;
}

}  // namespace testsupport
