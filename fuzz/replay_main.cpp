// Replay driver for the fuzz targets in the normal (g++) build: feeds each target its own
// valid seed inputs and a deterministic stream of mutations of them (flips, truncations,
// splices, random words), so every test run exercises the readers on malformed data.
// The coverage-guided search itself runs with `make fuzz` (clang, libFuzzer).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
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

int main() {
    std::vector<std::vector<uint8_t>> seeds;
    if (fuzzSeeds) fuzzSeeds(seeds);
    seeds.push_back({});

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
    std::printf("%ld inputs from %zu seeds, no crash\n", runs + static_cast<long>(seeds.size()),
                seeds.size());
    return 0;
}
