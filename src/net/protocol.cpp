// The messages' bytes. Layout: one type byte, then the message's fields in declaration order;
// strings are a length byte and that many bytes; floats IEEE-754 single; rotations unit
// quaternions (x, y, z, w).
#include "net/protocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/little_endian.h"

namespace net {

namespace {

// Positions, velocities and timers beyond this are no race of ours.
constexpr float MaxMagnitude = 1.0e5f;
// A car's progress score counts 100000 a lap.
constexpr float MaxProgress = 1.0e8f;

// ---- Writing ----

struct Writer {
    // Bytes are appended in call order, so the order of the put calls is the wire layout.
    std::vector<uint8_t> out;
    void u8(uint32_t v) { out.push_back(uint8_t(v)); }
    void u16(uint32_t v) { le::put16(out, v); }
    void u32(uint32_t v) { le::put32(out, v); }
    void f32(float f) { le::putF32(out, f); }
    void v3(const neV3& v) {
        for (int i = 0; i < 3; ++i) f32(v[i]);
    }
    // Longer strings are cut, not refused. For example, a 40-byte string with limit 10 writes the
    // byte 10 and then the first 10 bytes. The length has to fit the single length byte.
    void text(const std::string& s, size_t limit) {
        const size_t n = std::min(s.size(), limit);
        u8(uint32_t(n));
        out.insert(out.end(), s.begin(), s.begin() + long(n));
    }
};

// ---- Reading: every read checks the bytes are there; a failed read sticks ----

struct Reader {
    const uint8_t* p;
    size_t left;
    bool ok = true;

    // Once ok is false it stays false. Later reads then return zeros or defaults, so decoding
    // checks ok only once at the end.
    bool need(size_t n) {
        if (!ok || left < n) ok = false;
        return ok;
    }
    uint32_t u8() {
        if (!need(1)) return 0;
        const uint32_t v = *p;
        ++p, --left;
        return v;
    }
    uint32_t u16() {
        if (!need(2)) return 0;
        const uint32_t v = le::u16(p);
        p += 2, left -= 2;
        return v;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        const uint32_t v = le::u32(p);
        p += 4, left -= 4;
        return v;
    }
    // A finite float within `limit`, else the read fails.
    float f32(float limit = MaxMagnitude) {
        if (!need(4)) return 0;
        const float f = le::f32(p);
        p += 4, left -= 4;
        // NaN, infinity and any magnitude above the limit all fail. For example, 2.0e5 fails
        // against the default limit of 1.0e5.
        if (!std::isfinite(f) || std::fabs(f) > limit) ok = false;
        // A failed read yields 0, so no non-finite value is handed on.
        return ok ? f : 0.0f;
    }
    neV3 v3() {
        neV3 v;
        for (int i = 0; i < 3; ++i) v[i] = f32();
        return v;
    }
    // An integer in lo..hi, else the read fails.
    int32_t range(uint32_t raw, int32_t lo, int32_t hi) {
        // Widening first keeps a raw value such as 0xFFFFFFFF from turning negative. It is
        // compared as 4294967295, which is above any int32 bound, so the read fails.
        const int64_t v = int64_t(raw);
        if (v < lo || v > hi) ok = false;
        // On failure, lo is returned, so the value can still be cast to an enum or used as an
        // index without leaving the range.
        return ok ? int32_t(v) : lo;
    }
    int32_t u8In(int32_t lo, int32_t hi) { return range(u8(), lo, hi); }
    // Only 0 and 1 are accepted; any other byte fails the read.
    bool flag() { return u8In(0, 1) == 1; }
    // A string of at most `limit` bytes, cut to its printable characters.
    std::string text(size_t limit) {
        const size_t n = u8();
        // A length above the limit fails even when the bytes are present, and need(n) checks that
        // n bytes remain.
        if (n > limit || !need(n)) {
            ok = false;
            return {};
        }
        std::string s;
        // Non-printable bytes are dropped rather than failing the read, so the string can be
        // shorter than n. The pointer still advances by all n bytes.
        for (size_t i = 0; i < n; ++i)
            if (p[i] >= 0x20 && p[i] <= 0x7e) s.push_back(char(p[i]));
        p += n, left -= n;
        return s;
    }
};

// ---- Rotations as unit quaternions ----

void putRotation(Writer& w, const neM3& m) {
    // m[c][r] is row r of column c.
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // The four branches compute from the square root whichever quaternion component has the
    // largest magnitude, which keeps the divisor s away from zero.
    float q[4];  // x, y, z, w
    // For the identity matrix, trace is 3 and s = sqrt(4)*2 = 4, giving w = 1 and x = y = z = 0.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q[3] = 0.25f * s;
        q[0] = (m[1][2] - m[2][1]) / s;
        q[1] = (m[2][0] - m[0][2]) / s;
        q[2] = (m[0][1] - m[1][0]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q[3] = (m[1][2] - m[2][1]) / s;
        q[0] = 0.25f * s;
        q[1] = (m[1][0] + m[0][1]) / s;
        q[2] = (m[2][0] + m[0][2]) / s;
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q[3] = (m[2][0] - m[0][2]) / s;
        q[0] = (m[1][0] + m[0][1]) / s;
        q[1] = 0.25f * s;
        q[2] = (m[2][1] + m[1][2]) / s;
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q[3] = (m[0][1] - m[1][0]) / s;
        q[0] = (m[2][0] + m[0][2]) / s;
        q[1] = (m[2][1] + m[1][2]) / s;
        q[2] = 0.25f * s;
    }
    for (float f : q) w.f32(f);
}

// A quaternion of length about 1 (0.9..1.1, normalised), else the read fails.
neM3 readRotation(Reader& r) {
    // All four floats are read before any check, each within MaxMagnitude; a failed earlier read
    // makes the later ones return 0.
    float x = r.f32(), y = r.f32(), z = r.f32(), w = r.f32();
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    neM3 m;
    m.SetIdentity();
    // On failure the caller still gets a valid identity matrix, but ok is false, so the message is
    // rejected.
    if (!r.ok || length < 0.9f || length > 1.1f) {
        r.ok = false;
        return m;
    }
    // Dividing by the length makes the quaternion unit length, so the matrix built below is a
    // rotation even when the sent length was, say, 0.95.
    x /= length, y /= length, z /= length, w /= length;
    // The matrix is built one column per m[c], matching putRotation's m[c][r] convention.
    m[0].Set(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w));
    m[1].Set(2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w));
    m[2].Set(2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y));
    return m;
}

// ---- Commands: a flags byte, then the target and the throttle when they are used ----

enum CommandBits : uint32_t {
    // Pedal -1..1 is sent as 0..2; the unused value 3 fails on reading.
    PedalMask = 0x03,       // pedal + 1
    SteerShift = 2,         // steerKeys + 1 in bits 2..3
    SteerMask = 0x0c,
    ToTargetBit = 0x10,
    ResetBit = 0x20,
    DirectBit = 0x40,
    // When set, this bit must stand alone, and no payload follows it.
    SameBit = 0x80,         // the same command as the one before it in the message
};

// The steer target and throttle are compared only when their flag is on, because clampCommand
// zeroes them otherwise.
bool sameCommand(const DriverCommand& a, const DriverCommand& b) {
    return a.pedal == b.pedal && a.steerKeys == b.steerKeys && a.steerToTarget == b.steerToTarget &&
           a.reset == b.reset && a.direct == b.direct &&
           (!a.steerToTarget || a.steerTarget == b.steerTarget) &&
           (!a.direct || a.throttle == b.throttle);
}

// Clamping here means the bytes written always carry values the reader will accept.
void putCommand(Writer& w, const DriverCommand& raw, const DriverCommand* before) {
    const DriverCommand c = clampCommand(raw);
    if (before && sameCommand(c, *before)) {
        w.u8(SameBit);
        return;
    }
    // For example, pedal 1, steerKeys -1 and steerToTarget give 2 | 0 << 2 | 0x10 = 0x12, followed
    // by the 4-byte target.
    w.u8(uint32_t(c.pedal + 1) | uint32_t(c.steerKeys + 1) << SteerShift |
         (c.steerToTarget ? uint32_t(ToTargetBit) : 0u) | (c.reset ? uint32_t(ResetBit) : 0u) |
         (c.direct ? uint32_t(DirectBit) : 0u));
    if (c.steerToTarget) w.f32(c.steerTarget);
    if (c.direct) w.f32(c.throttle);
}

DriverCommand readCommand(Reader& r, const DriverCommand* before) {
    const uint32_t bits = r.u8();
    if (bits & SameBit) {
        // SameBit combined with any other bit, or on the first command of a message, fails the
        // read. The previous command is still returned so the caller has a value.
        if (bits != SameBit || !before) r.ok = false;
        return before ? *before : DriverCommand{};
    }
    DriverCommand c;
    // A 2-bit field value of 3 fails through range.
    c.pedal = int8_t(r.range(bits & PedalMask, 0, 2) - 1);
    c.steerKeys = int8_t(r.range((bits & SteerMask) >> SteerShift, 0, 2) - 1);
    c.steerToTarget = bits & ToTargetBit;
    c.reset = bits & ResetBit;
    c.direct = bits & DirectBit;
    if (c.steerToTarget) c.steerTarget = r.f32();
    if (c.direct) c.throttle = r.f32();
    // Clamping again limits the steer target to SteeringLock, which is tighter than the
    // MaxMagnitude check in f32.
    return clampCommand(c);
}

// ---- Cars and crates ----

void putCar(Writer& w, const CarState& s) {
    w.v3(s.position);
    putRotation(w, s.rotation);
    w.v3(s.velocity);
    w.v3(s.angularVelocity);
    // One byte each. readCar accepts waypoint and checkpoint below MaxWaypoints, and lap in
    // 0..255.
    w.u8(uint32_t(s.waypointIndex));
    w.u8(uint32_t(s.lap));
    w.u8(uint32_t(s.checkpoint));
    w.f32(s.progress);
    w.f32(s.throttle);
    w.f32(s.steer);
    // Resets are clamped to 0..65535 so the two-byte field cannot wrap.
    w.u16(uint32_t(std::clamp<int32_t>(s.resets, 0, 0xffff)));
    // Bit 0 is computerDriven, bit 1 is reversing, and wheel i uses bit 2+i. The reader accepts
    // values up to 63, so only bits 0..5 may be set.
    uint32_t flags = (s.computerDriven ? 1 : 0) | (s.carried.reversing ? 2 : 0);
    for (int i = 0; i < WheelCount; ++i) flags |= s.wheelInWater[i] ? 4u << i : 0;
    w.u8(flags);
    // driveDirection -1..1 is sent as 0..2.
    w.u8(uint32_t(s.carried.driveDirection + 1));
    for (float drop : s.carried.wheelDrop) w.f32(drop);
    w.f32(s.carried.rearSlip);
    w.f32(s.carried.wheelSpin);
    w.f32(s.carried.slowTime);
    w.f32(s.carried.stuckTime);
    w.f32(s.carried.impactTimer);
    w.f32(s.carried.crashSoundTimer);
}

CarState readCar(Reader& r) {
    CarState s;
    s.position = r.v3();
    s.rotation = readRotation(r);
    s.velocity = r.v3();
    s.angularVelocity = r.v3();
    s.waypointIndex = r.u8In(0, MaxWaypoints - 1);
    s.lap = r.u8In(0, 255);
    s.checkpoint = r.u8In(0, MaxWaypoints - 1);
    // Progress gets the larger limit because it grows every lap. Three laps already give 300000,
    // which is above MaxMagnitude.
    s.progress = r.f32(MaxProgress);
    s.throttle = r.f32();
    // Steer and wheel drops that are out of range are clamped rather than failing the read.
    s.steer = std::clamp(r.f32(), -SteeringLock, SteeringLock);
    s.resets = int32_t(r.u16());
    const uint32_t flags = r.u8In(0, 63);
    s.computerDriven = flags & 1;
    s.carried.reversing = flags & 2;
    for (int i = 0; i < WheelCount; ++i) s.wheelInWater[i] = flags & (4u << i);
    s.carried.driveDirection = r.u8In(0, 2) - 1;
    for (float& drop : s.carried.wheelDrop) drop = std::clamp(r.f32(), 0.0f, SensorLength);
    s.carried.rearSlip = r.f32();
    s.carried.wheelSpin = r.f32();
    s.carried.slowTime = r.f32();
    s.carried.stuckTime = r.f32();
    s.carried.impactTimer = r.f32();
    s.carried.crashSoundTimer = r.f32();
    return s;
}

void putCrate(Writer& w, const CrateUpdate& c) {
    w.u8(uint32_t(c.index));
    w.v3(c.state.position);
    putRotation(w, c.state.rotation);
    w.v3(c.state.velocity);
    w.v3(c.state.angularVelocity);
}

CrateUpdate readCrate(Reader& r) {
    CrateUpdate c;
    // The crate index is accepted only below MaxPlacedObjects.
    c.index = r.u8In(0, MaxPlacedObjects - 1);
    c.state.position = r.v3();
    c.state.rotation = readRotation(r);
    c.state.velocity = r.v3();
    c.state.angularVelocity = r.v3();
    return c;
}

// Bit i stands for slot i.
uint32_t slotMask(const bool (&set)[RoomSlots]) {
    uint32_t mask = 0;
    for (int i = 0; i < RoomSlots; ++i) mask |= set[i] ? 1u << i : 0;
    return mask;
}

void readSlotMask(Reader& r, bool (&set)[RoomSlots]) {
    // A mask with a bit above the last slot fails the read.
    const uint32_t mask = r.u8In(0, (1 << RoomSlots) - 1);
    for (int i = 0; i < RoomSlots; ++i) set[i] = mask & (1u << i);
}

int32_t readTrack(Reader& r) { return r.u8In(FirstTrack, LastTrack); }
int32_t readLaps(Reader& r) { return r.u8In(1, MaxLaps); }
// The unused int only distinguishes this car-index reader from the CarState overload.
int32_t readCar(Reader& r, int) { return r.u8In(0, CarCount - 1); }
// Up to 255 bytes are read; cleanName then cuts the name to MaxNameLength, trims spaces and falls
// back to a default name.
std::string readName(Reader& r) { return cleanName(r.text(255)); }

// ---- Messages ----

void encodeBody(Writer& w, const Message& m) {
    // Each case writes its fields in the order decodeBody reads them. A change on one side needs
    // the same change on the other, or decoding fails or misreads the fields.
    switch (m.type) {
    case MessageType::Hello:
        w.u16(m.hello.protocol);
        w.text(m.hello.gameVersion, MaxVersionLength);
        w.u32(m.hello.contentChecksum);
        w.text(cleanName(m.hello.name), MaxNameLength);
        w.u8(uint32_t(m.hello.car));
        break;
    case MessageType::Refusal:
        w.u8(uint32_t(m.refusal.reason));
        w.text(m.refusal.detail, MaxReasonLength);
        break;
    case MessageType::Lobby: {
        const Lobby& l = m.lobby;
        w.u8(uint32_t(l.phase));
        w.u8(uint32_t(l.you));
        // The host is sent plus one, so -1 (no host) fits in the unsigned byte as 0; the decoder
        // subtracts the one again.
        w.u8(uint32_t(l.host + 1));
        w.u8(uint32_t(l.track));
        w.u8(uint32_t(l.laps));
        for (const LobbySlot& s : l.slots) {
            w.u8(uint32_t(s.kind));
            // Open slots always send an empty name.
            w.text(s.kind == SlotKind::Open ? std::string() : cleanName(s.name), MaxNameLength);
            w.u8(uint32_t(s.car));
            w.u8((s.ready ? 1u : 0u) | (s.connected ? 2u : 0u));
        }
        break;
    }
    case MessageType::SetCar: w.u8(uint32_t(m.setCar.car)); break;
    case MessageType::SetName: w.text(cleanName(m.setName.name), MaxNameLength); break;
    case MessageType::SetReady: w.u8(m.setReady.ready ? 1 : 0); break;
    case MessageType::StartRequest: break;
    case MessageType::RaceStart:
        w.u8(uint32_t(m.raceStart.track));
        w.u8(uint32_t(m.raceStart.laps));
        for (int32_t car : m.raceStart.cars) w.u8(uint32_t(car));
        w.u8(slotMask(m.raceStart.computerDriven));
        w.u8(uint32_t(m.raceStart.you));
        break;
    case MessageType::Commands: {
        const Commands& c = m.commands;
        w.u32(c.firstTick);
        w.u8(uint32_t(c.count));
        // Each command is compared with the one before it in the array, so runs of repeated
        // commands cost one byte each. The first command is always written in full.
        for (int i = 0; i < c.count; ++i)
            putCommand(w, c.commands[i], i ? &c.commands[i - 1] : nullptr);
        break;
    }
    case MessageType::Snapshot: {
        const Snapshot& s = m.snapshot;
        w.u32(s.tick);
        w.u32(s.newestCommandTick);
        w.u8(slotMask(s.computerDriven));
        for (const CarState& car : s.cars) putCar(w, car);
        // These commands have no predecessor, so each is written in full.
        for (const DriverCommand& c : s.lastCommands) putCommand(w, c, nullptr);
        w.u8(uint32_t(s.crateCount));
        for (int i = 0; i < s.crateCount; ++i) putCrate(w, s.crates[i]);
        break;
    }
    case MessageType::Results: {
        const Results& r = m.results;
        w.u8(uint32_t(r.track));
        w.u8(uint32_t(r.laps));
        w.u32(uint32_t(r.raceTicks));
        for (const ResultEntry& e : r.places) {
            w.u8(uint32_t(e.slot));
            w.text(cleanName(e.name), MaxNameLength);
            w.u8(uint32_t(e.car));
            w.u8(uint32_t(e.lapsDone));
            // Only lapsDone lap times are written, and the decoder reads exactly that many.
            for (int lap = 0; lap < e.lapsDone; ++lap) w.u32(uint32_t(e.lapTicks[lap]));
            w.u8((e.finished ? 1u : 0u) | (e.computerDriven ? 2u : 0u));
        }
        break;
    }
    case MessageType::Goodbye: w.u8(uint32_t(m.goodbye.reason)); break;
    case MessageType::Probe: w.u16(m.probe.protocol); break;
    case MessageType::ServerInfo: {
        const ServerInfo& i = m.serverInfo;
        w.u16(i.protocol);
        w.text(i.gameVersion, MaxVersionLength);
        w.u32(i.contentChecksum);
        w.u16(i.port);
        // Counts are clamped to 0..255 to fit one byte.
        w.u8(uint32_t(std::clamp(i.players, 0, 255)));
        w.u8(uint32_t(std::clamp(i.rooms, 0, 255)));
        w.text(i.name, MaxReasonLength);
        break;
    }
    }
}

// Reads follow encodeBody's order. A known type returns true even after a failed read;
// decodeMessage then checks r.ok. Only an unknown type returns false here.
bool decodeBody(Reader& r, Message& m) {
    switch (m.type) {
    case MessageType::Hello:
        m.hello.protocol = uint16_t(r.u16());
        m.hello.gameVersion = r.text(MaxVersionLength);
        m.hello.contentChecksum = r.u32();
        m.hello.name = readName(r);
        m.hello.car = readCar(r, 0);
        return true;
    case MessageType::Refusal:
        m.refusal.reason = Reason(r.u8In(0, ReasonCount - 1));
        m.refusal.detail = r.text(MaxReasonLength);
        return true;
    case MessageType::Lobby: {
        Lobby& l = m.lobby;
        l.phase = RoomPhase(r.u8In(0, 1));
        l.you = r.u8In(0, RoomSlots - 1);
        // The byte must be 0..RoomSlots, which gives host -1..RoomSlots-1.
        l.host = r.u8In(0, RoomSlots) - 1;
        l.track = readTrack(r);
        l.laps = readLaps(r);
        for (LobbySlot& s : l.slots) {
            s.kind = SlotKind(r.u8In(0, 2));
            s.name = r.text(255);
            // The name of an open slot is discarded, matching what the encoder sends for open
            // slots.
            s.name = s.kind == SlotKind::Open ? std::string() : cleanName(s.name);
            s.car = readCar(r, 0);
            const uint32_t flags = r.u8In(0, 3);
            s.ready = flags & 1;
            s.connected = flags & 2;
        }
        return true;
    }
    case MessageType::SetCar: m.setCar.car = readCar(r, 0); return true;
    case MessageType::SetName: m.setName.name = readName(r); return true;
    case MessageType::SetReady: m.setReady.ready = r.flag(); return true;
    case MessageType::StartRequest: return true;
    case MessageType::RaceStart:
        m.raceStart.track = readTrack(r);
        m.raceStart.laps = readLaps(r);
        for (int32_t& car : m.raceStart.cars) car = readCar(r, 0);
        readSlotMask(r, m.raceStart.computerDriven);
        m.raceStart.you = r.u8In(0, RoomSlots - 1);
        return true;
    case MessageType::Commands: {
        Commands& c = m.commands;
        c.firstTick = r.u32();
        // Zero commands or more than MaxCommandsPerMessage fail the read, so the loop below stays
        // within the array.
        c.count = r.u8In(1, MaxCommandsPerMessage);
        // The loop stops at the first failed read instead of decoding leftover bytes.
        for (int i = 0; r.ok && i < c.count; ++i)
            c.commands[i] = readCommand(r, i ? &c.commands[i - 1] : nullptr);
        return true;
    }
    case MessageType::Snapshot: {
        Snapshot& s = m.snapshot;
        s.tick = r.u32();
        s.newestCommandTick = r.u32();
        readSlotMask(r, s.computerDriven);
        for (CarState& car : s.cars) car = readCar(r);
        for (DriverCommand& c : s.lastCommands) c = readCommand(r, nullptr);
        // The count may be 0..MaxPlacedObjects, and the loop below reads only that many crates.
        s.crateCount = r.u8In(0, MaxPlacedObjects);
        for (int i = 0; r.ok && i < s.crateCount; ++i) s.crates[i] = readCrate(r);
        return true;
    }
    case MessageType::Results: {
        Results& res = m.results;
        res.track = readTrack(r);
        res.laps = readLaps(r);
        res.raceTicks = r.range(r.u32(), 0, INT32_MAX);
        bool seen[RoomSlots] = {};
        for (ResultEntry& e : res.places) {
            e.slot = r.u8In(0, RoomSlots - 1);
            // Each slot may appear once in the places. For slots 2, 0, 2, the third entry fails
            // the read.
            if (seen[e.slot]) r.ok = false;
            seen[e.slot] = true;
            e.name = readName(r);
            e.car = readCar(r, 0);
            // lapsDone cannot exceed the race's laps, so at most res.laps lap times are read.
            e.lapsDone = r.u8In(0, res.laps);
            for (int lap = 0; r.ok && lap < e.lapsDone; ++lap)
                e.lapTicks[lap] = r.range(r.u32(), 1, INT32_MAX);
            const uint32_t flags = r.u8In(0, 3);
            e.finished = flags & 1;
            e.computerDriven = flags & 2;
            // A car marked finished must have completed every lap.
            if (e.finished && e.lapsDone != res.laps) r.ok = false;
        }
        return true;
    }
    case MessageType::Goodbye: m.goodbye.reason = Reason(r.u8In(0, ReasonCount - 1)); return true;
    case MessageType::Probe: m.probe.protocol = uint16_t(r.u16()); return true;
    case MessageType::ServerInfo: {
        ServerInfo& i = m.serverInfo;
        i.protocol = uint16_t(r.u16());
        i.gameVersion = r.text(MaxVersionLength);
        i.contentChecksum = r.u32();
        // Port 0 fails the read.
        i.port = uint16_t(r.range(r.u16(), 1, 65535));
        i.players = int32_t(r.u8());
        i.rooms = int32_t(r.u8());
        i.name = r.text(MaxReasonLength);
        return true;
    }
    }
    return false;  // an unknown type
}

}  // namespace

const char* reasonText(Reason reason) {
    switch (reason) {
    case Reason::None: return "no reason given";
    case Reason::OtherVersion: return "the server runs another version of the game";
    case Reason::OtherContent: return "the server's tracks or cars differ from this game's";
    case Reason::ServerFull: return "the server is full";
    case Reason::TooManyFromAddress: return "too many connections from this address";
    case Reason::Flooding: return "too many messages";
    case Reason::Malformed: return "a message the other side could not read";
    case Reason::ServerClosing: return "the server closed";
    case Reason::Leaving: return "left";
    case Reason::TimedOut: return "the connection was lost";
    }
    // This covers byte values outside the enum's cases.
    return "no reason given";
}

// Unused or non-finite steer targets and throttles become 0, so commands that differ only in
// unused fields compare equal and encode alike. For example, direct with a NaN throttle gives
// throttle 0.
DriverCommand clampCommand(const DriverCommand& in) {
    DriverCommand c = in;
    c.pedal = int8_t(std::clamp<int>(c.pedal, -1, 1));
    c.steerKeys = int8_t(std::clamp<int>(c.steerKeys, -1, 1));
    c.steerTarget = std::isfinite(c.steerTarget) && c.steerToTarget
                        ? std::clamp(c.steerTarget, -SteeringLock, SteeringLock)
                        : 0.0f;
    c.throttle = std::isfinite(c.throttle) && c.direct
                     ? std::clamp(c.throttle, -MaxCommandThrottle, MaxCommandThrottle)
                     : 0.0f;
    return c;
}

std::string cleanName(const std::string& name) {
    std::string out;
    for (char ch : name) {
        // Only printable ASCII is kept, up to MaxNameLength characters. The count is taken before
        // trimming, so trimming can leave the name shorter.
        if (ch >= 0x20 && ch <= 0x7e && out.size() < size_t(MaxNameLength)) out.push_back(ch);
    }
    // Leading and trailing spaces would make names that look alike.
    const size_t first = out.find_first_not_of(' ');
    // An empty name, or one made only of spaces, becomes "Driver". A name such as "  Ann  "
    // becomes "Ann".
    if (first == std::string::npos) return "Driver";
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return out;
}

std::vector<uint8_t> encodeMessage(const Message& message) {
    Writer w;
    // The type byte comes first, followed by the body in encodeBody's order.
    w.u8(uint32_t(message.type));
    encodeBody(w, message);
    return std::move(w.out);
}

bool decodeMessage(const uint8_t* data, size_t size, Message& message) {
    // Null, empty or oversized input is rejected before anything is read. The type byte is taken
    // as it is; decodeBody returns false for an unknown type.
    if (!data || size == 0 || size > MaxMessageBytes) return false;
    Reader r{data, size};
    message.type = MessageType(r.u8());
    if (!decodeBody(r, message)) return false;
    // Trailing bytes make the message fail, so a valid message is consumed exactly to its end.
    return r.ok && r.left == 0;
}

}  // namespace net
