// The settings reader on arbitrary bytes: every result is a usable configuration.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/app.h"

// One seed: the default Settings encoded into the fixed-size file form.
extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    Settings s;
    uint8_t bytes[SettingsFileSize];
    encodeSettings(s, bytes);
    seeds.emplace_back(bytes, bytes + SettingsFileSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // parseSettings has no failure path, so every input, even an empty one, must yield values from
    // these sets, such as width 640, 800 or 1024 and sensitivity 1 to 10.
    Settings s = parseSettings(data, size);
    bool usable = s.resolutionIndex >= 0 && s.resolutionIndex <= 2 &&
                  (s.colourBits == 16 || s.colourBits == 32) &&
                  (s.depthBits == 16 || s.depthBits == 24) && s.mouseSensitivity >= 1 &&
                  s.mouseSensitivity <= 10 &&
                  (s.screenWidth == 640 || s.screenWidth == 800 || s.screenWidth == 1024);
    if (!usable) std::abort();
    return 0;
}
