// Replay driver for the fuzz targets in the normal (g++) build: feeds each target its own
// valid seed inputs and every file of the corpus folders named on the command line (the
// minimized corpus kept in fuzz/corpus/, found by `make fuzz`), then a deterministic stream of
// mutations of them (flips, truncations, splices, random words), so every test run exercises
// the readers on malformed data and on the paths the coverage-guided search reached.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A target may define this to add well-formed inputs to start the mutations from.
extern "C" __attribute__((weak)) void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds);

namespace {

std::vector<uint8_t> mutate(const std::vector<uint8_t>& in, std::mt19937& rng) {
    std::vector<uint8_t> out = in;
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 6) {
            case 0:  // flip a bit
                if (!out.empty()) out[rng() % out.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // truncate
                if (!out.empty()) out.resize(rng() % out.size());
                break;
            case 2:  // overwrite a 16- or 32-bit word with an extreme value
                if (out.size() >= 4) {
                    static const uint32_t extremes[] = {0u, 1u, 0x7fu, 0xffu, 0x7fffu, 0xffffu,
                                                        0x7fffffffu, 0x80000000u, 0xffffffffu};
                    uint32_t v = extremes[rng() % (sizeof extremes / sizeof extremes[0])];
                    size_t at = rng() % (out.size() - 3);
                    std::memcpy(&out[at], &v, (rng() % 2) ? 4 : 2);
                }
                break;
            case 3:  // insert random bytes
            {
                size_t at = out.empty() ? 0 : rng() % out.size();
                size_t n = 1 + rng() % 16;
                for (size_t i = 0; i < n; ++i)
                    out.insert(out.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
                break;
            }
            case 4:  // random byte
                if (!out.empty()) out[rng() % out.size()] = static_cast<uint8_t>(rng());
                break;
            default:  // duplicate a chunk
                if (out.size() > 8) {
                    size_t from = rng() % (out.size() / 2);
                    size_t n = 1 + rng() % (out.size() - from);
                    std::vector<uint8_t> chunk(out.begin() + static_cast<long>(from),
                                               out.begin() + static_cast<long>(from + n));
                    out.insert(out.end(), chunk.begin(), chunk.end());
                }
                break;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<uint8_t>> seeds;
    if (fuzzSeeds) fuzzSeeds(seeds);
    // `--write-seeds DIR` hands the target's own seeds to the libFuzzer runs of `make fuzz`.
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::filesystem::path(argv[2]) / ("seed-" + std::to_string(i)),
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()),
                      static_cast<std::streamsize>(seeds[i].size()));
            if (!out) return 1;
        }
        return 0;
    }
    seeds.push_back({});
    size_t corpusFiles = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        // A reader that has no kept corpus yet has only its seeds and their mutations.
        if (!std::filesystem::exists(argv[i], error)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        if (error) {
            std::fprintf(stderr, "cannot read the corpus folder %s\n", argv[i]);
            return 1;
        }
        std::sort(files.begin(), files.end());  // a fixed order keeps the mutations repeatable
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            ++corpusFiles;
        }
    }

    std::mt19937 rng(12345);
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());

    // Bounded by count and by wall time so the test stays quick on a slow machine.
    const auto start = std::chrono::steady_clock::now();
    long runs = 0;
    for (; runs < 200000; ++runs) {
        if ((runs & 255) == 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::seconds(8))
            break;
        const auto& base = seeds[rng() % seeds.size()];
        std::vector<uint8_t> input = mutate(base, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs from %zu seeds (%zu from the corpus), no crash\n",
                runs + static_cast<long>(seeds.size()), seeds.size(), corpusFiles);
    return 0;
}
