// The replay file. Little-endian throughout:
//
//   8   magic "BRMVRPLY"
//   u16 format version (ReplayFormatVersion)
//   u8  n = length of the game version (1..MaxGameVersionLength), then its n bytes
//   u8  track 1..LastTrack; u8 x4 catalogue car by slot, 0..CarCount-1; u8 laps 1..MaxReplayLaps
//   u8  flags: bit 0 playerInSlot0, bit 1+i slot i computer-driven, bits 5..6 the slots
//       without a car (RaceCarCount - entrants: 0 in a race, 3 in a time trial); bit 7 zero
//   x4  carried state: f32 wheelDrop x4, rearSlip, wheelSpin, slowTime, stuckTime; u8 reversing
//       0/1; i8 driveDirection -1..1; f32 impactTimer, crashSoundTimer, frontWheelDirection x3
//   u32 tick count, 0..MaxReplayTicks
//   x4  u8 lap count (<= MaxReplayLapTicks), then that many u32 ticks, ascending, 1..tick count
//   x4  the slot's runs, until their ticks add up to the tick count:
//         u8 controls: bits 0-1 pedal, 2-3 steerKeys (0 = 0, 1 = +1, 2 = -1), bit 4
//            steerToTarget, bit 5 reset, bit 6 direct, bit 7 a values byte follows
//         u8 values (when flagged, not 0): bit 0 steerTarget follows, bit 1 throttle follows;
//            bits 2..7 zero
//         f32 steerTarget, f32 throttle when they follow; else the slot's previous run's
//            (0 before the first)
//         ticks as an unsigned LEB128 varint, 1..tick count, at most 4 bytes
//   u32 CRC-32 (IEEE) of every byte before it
//
// The magic and format version are read before the checksum, so that a file of another format
// is named as such whatever its checksum is.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/checksum.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"
#include "replay/replay.h"

namespace {

constexpr char Magic[8] = {'B', 'R', 'M', 'V', 'R', 'P', 'L', 'Y'};
constexpr size_t ChecksumBytes = 4;
constexpr int MaxVarintBytes = 4;  // 28 bits, beyond MaxReplayTicks
static_assert(MaxReplayTicks < (int64_t(1) << (7 * MaxVarintBytes)), "tick runs fit a varint");
static_assert(LastTrack <= 255 && CarCount <= 256 && MaxReplayLaps <= 255 &&
                  MaxReplayLapTicks <= 255 && MaxGameVersionLength <= 255,
              "the start's fields fit a byte");
static_assert(RaceCarCount <= 4, "the flags byte holds a bit per slot");

// Controls byte.
constexpr uint8_t ToTargetBit = 1 << 4, ResetBit = 1 << 5, DirectBit = 1 << 6, ValuesBit = 1 << 7;
// Values byte.
constexpr uint8_t SteerTargetFollows = 1 << 0, ThrottleFollows = 1 << 1;

// Largest magnitude of the carried state's free floats (timers, spin): far beyond any race.
constexpr float MaxCarriedValue = 1e7f;

uint32_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

uint8_t keyCode(int8_t v) { return v == 1 ? 1 : v == -1 ? 2 : 0; }

void putCarried(std::vector<uint8_t>& out, const CarCarriedState& c) {
    for (float drop : c.wheelDrop) le::putF32(out, drop);
    le::putF32(out, c.rearSlip);
    le::putF32(out, c.wheelSpin);
    le::putF32(out, c.slowTime);
    le::putF32(out, c.stuckTime);
    out.push_back(c.reversing ? 1 : 0);
    out.push_back(uint8_t(int8_t(c.driveDirection)));
    le::putF32(out, c.impactTimer);
    le::putF32(out, c.crashSoundTimer);
    for (int k = 0; k < 3; ++k) le::putF32(out, c.frontWheelDirection[k]);
}

void putRuns(std::vector<uint8_t>& out, const std::vector<CommandRun>& runs) {
    uint32_t steerTarget = 0, throttle = 0;  // bits of the values in force
    for (const CommandRun& run : runs) {
        const DriverCommand& c = run.command;
        uint8_t values = 0;
        if (floatBits(c.steerTarget) != steerTarget) values |= SteerTargetFollows;
        if (floatBits(c.throttle) != throttle) values |= ThrottleFollows;
        uint8_t controls = uint8_t(keyCode(c.pedal) | keyCode(c.steerKeys) << 2);
        if (c.steerToTarget) controls |= ToTargetBit;
        if (c.reset) controls |= ResetBit;
        if (c.direct) controls |= DirectBit;
        if (values) controls |= ValuesBit;
        out.push_back(controls);
        if (values) out.push_back(values);
        if (values & SteerTargetFollows) le::put32(out, steerTarget = floatBits(c.steerTarget));
        if (values & ThrottleFollows) le::put32(out, throttle = floatBits(c.throttle));
        for (uint32_t t = uint32_t(run.ticks); ; t >>= 7) {
            out.push_back(uint8_t((t & 0x7f) | (t > 0x7f ? 0x80 : 0)));
            if (t <= 0x7f) break;
        }
    }
}

// Reads fields in order; the first failure keeps its reason and every later read fails.
struct Reader {
    Reader(const uint8_t* bytes, size_t length) : data(bytes), size(length) {}

    const uint8_t* data;
    size_t size;  // where the fields end
    size_t at = 0;
    std::string why;

    bool ok() const { return why.empty(); }
    bool fail(const std::string& reason) {
        if (ok()) why = reason;
        return false;
    }
    const uint8_t* take(size_t n, const char* what) {
        if (!ok()) return nullptr;
        if (size - at < n) {
            fail(std::string("truncated in ") + what);
            return nullptr;
        }
        const uint8_t* p = data + at;
        at += n;
        return p;
    }
    uint8_t u8(const char* what) {
        const uint8_t* p = take(1, what);
        return p ? *p : 0;
    }
    uint32_t u32(const char* what) {
        const uint8_t* p = take(4, what);
        return p ? le::u32(p) : 0;
    }
    // A float with |value| <= limit (NaN is out of every range).
    float f32(const char* what, float limit) {
        const uint8_t* p = take(4, what);
        if (!p) return 0;
        const float v = le::f32(p);
        if (!(std::fabs(v) <= limit)) fail(std::string(what) + " out of range");
        return v;
    }
    // An integer field within lo..hi.
    int32_t within(int64_t v, int64_t lo, int64_t hi, const char* what) {
        if (ok() && (v < lo || v > hi)) fail(std::string(what) + " out of range");
        return int32_t(v);
    }
};

int8_t keyValue(Reader& r, uint8_t code, const char* what) {
    if (code == 3) r.fail(std::string(what) + " out of range");
    return code == 1 ? 1 : code == 2 ? -1 : 0;
}

void readCarried(Reader& r, CarCarriedState& c) {
    for (float& drop : c.wheelDrop) {
        drop = r.f32("wheel drop", SensorLength);
        if (drop < MinWheelDrop) r.fail("wheel drop out of range");
    }
    c.rearSlip = r.f32("rear slip", 1.0f);
    c.wheelSpin = r.f32("wheel spin", MaxCarriedValue);
    c.slowTime = r.f32("slow time", MaxCarriedValue);
    c.stuckTime = r.f32("stuck time", MaxCarriedValue);
    c.reversing = r.within(r.u8("reversing"), 0, 1, "reversing") == 1;
    c.driveDirection = r.within(int8_t(r.u8("drive direction")), -1, 1, "drive direction");
    c.impactTimer = r.f32("impact timer", MaxCarriedValue);
    c.crashSoundTimer = r.f32("crash sound timer", MaxCarriedValue);
    float direction[3];
    for (float& v : direction) v = r.f32("front wheel direction", 1.5f);
    c.frontWheelDirection = neV3(direction[0], direction[1], direction[2]);
}

void readRuns(Reader& r, int64_t tickCount, std::vector<CommandRun>& runs) {
    runs.clear();
    float steerTarget = 0, throttle = 0;
    int64_t covered = 0;
    while (r.ok() && covered < tickCount) {
        const uint8_t controls = r.u8("commands");
        CommandRun run;
        DriverCommand& c = run.command;
        c.pedal = keyValue(r, controls & 3, "pedal");
        c.steerKeys = keyValue(r, (controls >> 2) & 3, "steering keys");
        c.steerToTarget = controls & ToTargetBit;
        c.reset = controls & ResetBit;
        c.direct = controls & DirectBit;
        if (controls & ValuesBit) {
            const uint8_t values = r.u8("commands");
            r.within(values, 1, SteerTargetFollows | ThrottleFollows, "command values flags");
            if (values & SteerTargetFollows) steerTarget = r.f32("steering target", SteeringLock);
            if (values & ThrottleFollows) throttle = r.f32("throttle", MaxReplayThrottle);
        }
        c.steerTarget = steerTarget;
        c.throttle = throttle;
        uint32_t ticks = 0;
        for (int k = 0; r.ok(); ++k) {
            if (k == MaxVarintBytes) {
                r.fail("command run length too long");
                break;
            }
            const uint8_t b = r.u8("command run length");
            ticks |= uint32_t(b & 0x7f) << (7 * k);
            if (!(b & 0x80)) break;
        }
        run.ticks = r.within(ticks, 1, tickCount - covered, "command run length");
        if (!r.ok()) break;
        covered += run.ticks;
        // Each run took at least two bytes of the file, so the runs never outgrow it.
        runs.push_back(run);
    }
}

}  // namespace

std::vector<uint8_t> encodeReplay(const Replay& replay) {
    const ReplayStart& s = replay.start;
    std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
    le::put16(out, ReplayFormatVersion);
    out.push_back(uint8_t(s.gameVersion.size()));
    out.insert(out.end(), s.gameVersion.begin(), s.gameVersion.end());
    out.push_back(uint8_t(s.track));
    for (int32_t car : s.cars) out.push_back(uint8_t(car));
    out.push_back(uint8_t(s.laps));
    uint8_t flags = s.playerInSlot0 ? 1 : 0;
    for (int i = 0; i < RaceCarCount; ++i)
        if (s.computerDriven[i]) flags |= uint8_t(2 << i);
    flags |= uint8_t((RaceCarCount - s.entrants) << (1 + RaceCarCount));
    out.push_back(flags);
    for (const CarCarriedState& c : s.carried) putCarried(out, c);
    le::put32(out, uint32_t(replay.tickCount));
    for (const std::vector<int64_t>& laps : replay.lapTicks) {
        out.push_back(uint8_t(laps.size()));
        for (int64_t tick : laps) le::put32(out, uint32_t(tick));
    }
    for (const std::vector<CommandRun>& runs : replay.runs) putRuns(out, runs);
    le::put32(out, crc32(out.data(), out.size()));
    return out;
}

bool decodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string& why) {
    replay = Replay{};
    Reader r(data, size);
    const uint8_t* magic = r.take(sizeof Magic, "magic");
    if (!magic || std::memcmp(magic, Magic, sizeof Magic) != 0) {
        why = "not a replay file (no replay magic)";
        return false;
    }
    const uint8_t* version = r.take(2, "format version");
    if (version && le::u16(version) != ReplayFormatVersion) {
        why = "replay format version " + std::to_string(le::u16(version)) + ", this game reads " +
              std::to_string(ReplayFormatVersion);
        return false;
    }
    if (r.ok() && (size - r.at < ChecksumBytes ||
                   crc32(data, size - ChecksumBytes) != le::u32(data + size - ChecksumBytes))) {
        why = "checksum mismatch (damaged or truncated)";
        return false;
    }
    r.size = size - std::min(size, ChecksumBytes);  // the fields end where the checksum starts

    ReplayStart& s = replay.start;
    const int versionLength = r.within(r.u8("game version"), 1, MaxGameVersionLength, "game version length");
    if (const uint8_t* text = r.take(size_t(versionLength), "game version"))
        s.gameVersion.assign(reinterpret_cast<const char*>(text), size_t(versionLength));
    if (r.ok() && s.gameVersion != BRUMVALE_VERSION) {
        why = "recorded by game version " + s.gameVersion + ", this is " + BRUMVALE_VERSION;
        return false;
    }
    s.track = r.within(r.u8("track"), FirstTrack, LastTrack, "track");
    for (int32_t& car : s.cars) car = r.within(r.u8("car"), 0, CarCount - 1, "car");
    s.laps = r.within(r.u8("laps"), 1, MaxReplayLaps, "laps");
    const uint8_t flags = r.u8("flags");
    r.within(flags >> (3 + RaceCarCount), 0, 0, "flags");
    s.entrants = RaceCarCount - ((flags >> (1 + RaceCarCount)) & 3);
    s.playerInSlot0 = flags & 1;
    for (int i = 0; i < RaceCarCount; ++i) s.computerDriven[i] = flags & (2 << i);
    for (CarCarriedState& c : s.carried) readCarried(r, c);
    replay.tickCount = r.within(r.u32("tick count"), 0, MaxReplayTicks, "tick count");
    for (std::vector<int64_t>& laps : replay.lapTicks) {
        const int count = r.u8("lap count");
        for (int k = 0; k < count && r.ok(); ++k) {
            const int64_t after = laps.empty() ? 0 : laps.back();
            laps.push_back(r.within(r.u32("lap ticks"), after + 1, replay.tickCount, "lap tick"));
        }
    }
    for (std::vector<CommandRun>& runs : replay.runs) readRuns(r, replay.tickCount, runs);
    if (r.ok() && r.at != r.size) r.fail("bytes after the commands");
    if (!r.ok()) {
        why = r.why;
        replay = Replay{};
        return false;
    }
    return true;
}

bool writeReplay(const char* path, const Replay& replay, std::string& why) {
    const std::vector<uint8_t> bytes = encodeReplay(replay);
    int error = 0;
    if (!writeWholeFile(path, bytes.data(), bytes.size(), error)) {
        why = std::string(path) + ": cannot write: " + std::strerror(error);
        return false;
    }
    return true;
}

bool readReplay(const char* path, Replay& replay, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, MaxReplayFileBytes)) {
        replay = Replay{};
        why = std::string(path) + ": cannot be read (missing, not a file, or larger than " +
              std::to_string(MaxReplayFileBytes >> 20) + " MB)";
        return false;
    }
    if (!decodeReplay(bytes.data(), bytes.size(), replay, why)) {
        why = std::string(path) + ": " + why;
        return false;
    }
    return true;
}
