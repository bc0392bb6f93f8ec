// The ghost reader on arbitrary bytes: a ghost it accepts is a whole lap whose poses can be
// drawn anywhere along it, and comes back the same from its own encoding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/records.h"
#include "sealed.h"

namespace {

void check(const uint8_t* data, size_t size) {
    GhostLap ghost;
    std::string why;
    if (!decodeGhost(data, size, ghost, why)) {
        if (why.empty() || ghost.present() || !ghost.samples.empty()) std::abort();
        return;
    }
    if (!completeGhost(ghost)) std::abort();
    for (float at : {-1.0f, 0.0f, 0.5f * float(ghost.lapTicks), float(ghost.lapTicks) + 0.5f, 1e9f}) {
        const CarPose pose = ghostPose(ghost, at);
        if (!pose.present) std::abort();
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(pose.body.pos[k]) || !std::isfinite(pose.body.rot[2][k])) std::abort();
    }
    const std::vector<uint8_t> again = encodeGhost(ghost);
    if (std::vector<uint8_t>(data, data + size) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkAsIsAndSealed(data, size, check);
    return 0;
}

// Short laps, straight and turning.
extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    for (int32_t lapTicks : {3, 40}) {
        GhostLap lap;
        lap.track = 2;
        lap.car = 6;
        lap.lapTicks = lapTicks;
        lap.splitTicks[0] = 1;
        lap.splitTicks[1] = 2;
        for (int32_t i = 0; i < ghostSampleCount(lapTicks); ++i) {
            GhostSample s;
            const float turn = 0.1f * float(i);
            s.position[0] = float(i);
            s.axisX[0] = std::cos(turn);
            s.axisX[2] = std::sin(turn);
            s.steer = 0.2f;
            s.wheelSpin = float(i * 10);
            lap.samples.push_back(s);
        }
        seeds.push_back(encodeGhost(lap));
    }
}
