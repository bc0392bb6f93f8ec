// The ghost of a lap: its poses between samples, and its file read strictly.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/checksum.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"
#include "records/records.h"

namespace {

// Turns a recorded lap (track, car, lap length, split times and pose samples) into a little-endian
// byte image ending in a CRC-32, and reads such images back strictly. Decoding checks the magic,
// the version, the checksum, the header's ranges and split order, the exact sample count and each
// sample's values, and rejects the whole file on the first failure. ghostPose gives a car pose at
// any tick of the lap by blending the two nearest samples. readGhostFile and writeGhostFile wrap
// decoding and encoding with whole-file reads and writes.
constexpr char Magic[8] = {'B', 'R', 'M', 'V', 'G', 'H', 'S', 'T'};
// Magic, version, track, car, lap ticks, the split ticks and the sample count, in the order
// encodeGhost writes them; the trailing checksum is not included.
constexpr size_t HeaderBytes = 8 + 2 + 1 + 1 + 4 + 4 * SplitCount + 4;
// A rotation column counts as unit length, and two as square, within this.
constexpr float AxisTolerance = 1e-3f;

// Only two rotation columns are stored; the third is rebuilt as their cross product, which is a
// true rotation only because soundSample has already required x and y to be unit length and square
// to each other.
CarPose poseOf(const GhostSample& s) {
    CarPose p;
    p.present = true;
    const neV3 x(s.axisX[0], s.axisX[1], s.axisX[2]), y(s.axisY[0], s.axisY[1], s.axisY[2]);
    p.body.pos = neV3(s.position[0], s.position[1], s.position[2]);
    p.body.rot[0] = x;
    p.body.rot[1] = y;
    p.body.rot[2] = x.Cross(y);
    p.steer = s.steer;
    p.wheelSpin = s.wheelSpin;
    for (int w = 0; w < WheelCount; ++w) p.wheelDrop[w] = s.wheelDrop[w];
    return p;
}

// Reads fields in order; the first failure keeps its reason and every later read fails.
struct Fields {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    std::string why;
    // Checking size - at < n rather than at + n > size cannot overflow, since at never passes
    // size.
    const uint8_t* take(size_t n) {
        if (!why.empty()) return nullptr;
        if (size - at < n) {
            why = "truncated";
            return nullptr;
        }
        const uint8_t* p = data + at;
        at += n;
        return p;
    }
};

// NaN and the infinities fail isfinite, so the magnitude test only ever sees real numbers.
bool finiteWithin(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

bool soundSample(const GhostSample& s) {
    for (float v : s.position)
        if (!finiteWithin(v, MaxGhostCoordinate)) return false;
    for (int k = 0; k < 3; ++k)
        if (!finiteWithin(s.axisX[k], 1.01f) || !finiteWithin(s.axisY[k], 1.01f)) return false;
    const neV3 x(s.axisX[0], s.axisX[1], s.axisX[2]), y(s.axisY[0], s.axisY[1], s.axisY[2]);
    if (std::fabs(x.Dot(x) - 1) > AxisTolerance || std::fabs(y.Dot(y) - 1) > AxisTolerance ||
        std::fabs(x.Dot(y)) > AxisTolerance)
        return false;
    // wheelSpin may be up to 360 either way because ghostSample stores it with fmod, which keeps
    // the sign.
    if (!finiteWithin(s.steer, SteeringLock) || !finiteWithin(s.wheelSpin, 360.0f)) return false;
    for (float d : s.wheelDrop)
        if (!std::isfinite(d) || d < 0 || d > 2 * SensorLength) return false;
    return true;
}

}  // namespace

// Rounds up, then adds one, so there is a sample at tick 0 and one at or past the lap's end: with
// samples 5 ticks apart, a 12-tick lap needs 3 + 1 = 4 samples, at 0, 5, 10 and 15.
int32_t ghostSampleCount(int32_t lapTicks) {
    return (lapTicks + GhostSampleTicks - 1) / GhostSampleTicks + 1;
}

bool completeGhost(const GhostLap& lap) {
    if (lap.lapTicks < 1 || lap.lapTicks > MaxGhostLapTicks) return false;
    int32_t last = 0;
    for (int32_t split : lap.splitTicks) {
        // last starts at 0, so the splits must be strictly rising, the first at least 1 and every
        // one before the lap's end.
        if (split <= last || split >= lap.lapTicks) return false;
        last = split;
    }
    return lap.samples.size() == size_t(ghostSampleCount(lap.lapTicks));
}

GhostSample ghostSample(const CarPose& pose) {
    GhostSample s;
    for (int k = 0; k < 3; ++k) {
        s.position[k] = pose.body.pos[k];
        s.axisX[k] = pose.body.rot[0][k];
        s.axisY[k] = pose.body.rot[1][k];
    }
    s.steer = pose.steer;
    s.wheelSpin = std::fmod(pose.wheelSpin, 360.0f);
    for (int w = 0; w < WheelCount; ++w) s.wheelDrop[w] = pose.wheelDrop[w];
    return s;
}

CarPose ghostPose(const GhostLap& ghost, float ticks) {
    const size_t count = ghost.samples.size();
    if (count == 0) return CarPose{};
    // Negative ticks count as 0. With samples 5 ticks apart, ticks 12 gives at 2.4, which blends
    // samples 2 and 3 at 0.4.
    const float at = std::fmax(ticks, 0.0f) / GhostSampleTicks;
    const size_t before = static_cast<size_t>(at);
    // At or past the last sample, the last pose is held.
    if (before + 1 >= count) return poseOf(ghost.samples[count - 1]);
    return blendCarPoses(poseOf(ghost.samples[before]), poseOf(ghost.samples[before + 1]),
                         at - static_cast<float>(before));
}

std::vector<uint8_t> encodeGhost(const GhostLap& ghost) {
    std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
    le::put16(out, GhostFormatVersion);
    out.push_back(uint8_t(ghost.track));
    out.push_back(uint8_t(ghost.car));
    le::put32(out, uint32_t(ghost.lapTicks));
    for (int32_t split : ghost.splitTicks) le::put32(out, uint32_t(split));
    le::put32(out, uint32_t(ghost.samples.size()));
    for (const GhostSample& s : ghost.samples) {
        for (float v : s.position) le::putF32(out, v);
        for (float v : s.axisX) le::putF32(out, v);
        for (float v : s.axisY) le::putF32(out, v);
        le::putF32(out, s.steer);
        le::putF32(out, s.wheelSpin);
        for (float v : s.wheelDrop) le::putF32(out, v);
    }
    // The checksum covers every byte before it, header and samples alike.
    le::put32(out, crc32(out.data(), out.size()));
    return out;
}

bool decodeGhost(const uint8_t* data, size_t size, GhostLap& ghost, std::string& why) {
    ghost = GhostLap{};
    // The size test comes first, so the version read at offset 8 stays in bounds.
    if (size < sizeof Magic + 2 || std::memcmp(data, Magic, sizeof Magic) != 0) {
        why = "not a ghost file";
        return false;
    }
    if (le::u16(data + 8) != GhostFormatVersion) {
        why = "a ghost of another version of the game";
        return false;
    }
    // The checksum is verified before any field after the version is trusted.
    if (size < HeaderBytes + 4 || le::u32(data + size - 4) != crc32(data, size - 4)) {
        why = size < HeaderBytes + 4 ? "truncated" : "checksum does not match";
        return false;
    }
    Fields in{data, size - 4, 0, ""};
    // Steps past the magic and version, which are already checked.
    in.take(10);
    GhostLap read;
    const uint8_t* head = in.take(HeaderBytes - 10);
    if (!head) {
        why = in.why;
        return false;
    }
    read.track = head[0];
    read.car = head[1];
    read.lapTicks = int32_t(le::u32(head + 2));
    // Kept unsigned so that a value with its top bit set, negative as int32, fails the upper bound
    // instead of slipping past the lower one.
    const uint32_t lapTicks = le::u32(head + 2);
    const uint32_t samples = le::u32(head + 6 + 4 * SplitCount);
    if (read.track < FirstTrack || read.track > LastTrack || read.car >= CarCount || lapTicks < 1 ||
        lapTicks > uint32_t(MaxGhostLapTicks)) {
        why = "a lap out of range";
        return false;
    }
    uint32_t last = 0;
    for (int k = 0; k < SplitCount; ++k) {
        const uint32_t split = le::u32(head + 6 + 4 * k);
        if (split <= last || split >= lapTicks) {
            why = "split times out of order";
            return false;
        }
        read.splitTicks[k] = int32_t(last = split);
    }
    if (samples != uint32_t(ghostSampleCount(read.lapTicks))) {
        why = "the samples do not cover the lap";
        return false;
    }
    // The bytes left before the checksum must be exactly the samples, which also tells a short
    // file apart from one with trailing bytes.
    if (in.size - in.at != size_t(samples) * GhostSampleBytes) {
        why = in.size - in.at < size_t(samples) * GhostSampleBytes ? "truncated"
                                                                   : "bytes after the samples";
        return false;
    }
    read.samples.resize(samples);
    for (GhostSample& s : read.samples) {
        // This cannot fail, because the remaining length was matched exactly above.
        const uint8_t* p = in.take(GhostSampleBytes);
        float v[15];
        for (int k = 0; k < 15; ++k) v[k] = le::f32(p + 4 * k);
        std::memcpy(s.position, v, sizeof s.position);
        std::memcpy(s.axisX, v + 3, sizeof s.axisX);
        std::memcpy(s.axisY, v + 6, sizeof s.axisY);
        s.steer = v[9];
        s.wheelSpin = v[10];
        std::memcpy(s.wheelDrop, v + 11, sizeof s.wheelDrop);
        if (!soundSample(s)) {
            why = "a pose out of range";
            return false;
        }
    }
    // `ghost` is replaced only on success; every failure leaves it as the empty lap set on entry.
    ghost = std::move(read);
    return true;
}

std::string ghostFileName(int track) {
    char name[32];
    // Track 7 gives ghosts/track-07.ghost.
    std::snprintf(name, sizeof name, "ghosts/track-%02d.ghost", track);
    return name;
}

bool readGhostFile(const std::string& path, GhostLap& ghost, std::string& why) {
    ghost = GhostLap{};
    std::vector<uint8_t> bytes;
    // The size cap stops an oversized file before it is decoded.
    if (!readWholeFile(path.c_str(), bytes, MaxGhostFileBytes)) {
        why = path + ": cannot be read, or too large for a ghost";
        return false;
    }
    if (!decodeGhost(bytes.data(), bytes.size(), ghost, why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

bool writeGhostFile(const std::string& path, const GhostLap& ghost) {
    const std::vector<uint8_t> bytes = encodeGhost(ghost);
    int error = 0;
    // The error code is dropped; only success or failure is returned.
    return writeWholeFile(path, bytes.data(), bytes.size(), error);
}
