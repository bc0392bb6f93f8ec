// The network message decoder on arbitrary bytes: a message it accepts holds only values in
// range (commands a driver can make, printable names, slots that exist), and the encoder's
// bytes of it are accepted again as the same message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/protocol.h"

using namespace net;

namespace {

// Plain char may be signed or unsigned; either way a byte of 0x80 or above fails one of the two
// bounds. The empty string passes, so Hello tests emptiness separately.
bool printable(const std::string& s, size_t limit) {
    if (s.size() > limit) return false;
    for (char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Comparisons with NaN are false, so a NaN steerTarget or throttle makes the command out of range.
bool commandInRange(const DriverCommand& c) {
    return c.pedal >= -1 && c.pedal <= 1 && c.steerKeys >= -1 && c.steerKeys <= 1 &&
           std::fabs(c.steerTarget) <= SteeringLock && std::fabs(c.throttle) <= MaxCommandThrottle;
}

// Aborts when a decoded message of a checked type holds a value outside its range; other types
// pass through the default case.
void checkRanges(const Message& m) {
    switch (m.type) {
    case MessageType::Hello:
        if (!printable(m.hello.name, MaxNameLength) || m.hello.name.empty() || m.hello.car < 0 ||
            m.hello.car >= CarCount)
            std::abort();
        break;
    case MessageType::Lobby:
        for (const LobbySlot& s : m.lobby.slots)
            if (!printable(s.name, MaxNameLength) || s.car < 0 || s.car >= CarCount) std::abort();
        // The host may be -1, while the receiving slot must exist.
        if (m.lobby.you < 0 || m.lobby.you >= RoomSlots || m.lobby.host < -1 || m.lobby.host >= RoomSlots)
            std::abort();
        break;
    case MessageType::Commands:
        if (m.commands.count < 1 || m.commands.count > MaxCommandsPerMessage) std::abort();
        // Only the first count commands are checked; the rest of the array is ignored.
        for (int i = 0; i < m.commands.count; ++i)
            if (!commandInRange(m.commands.commands[i])) std::abort();
        break;
    case MessageType::Snapshot:
        if (m.snapshot.crateCount < 0 || m.snapshot.crateCount > MaxPlacedObjects) std::abort();
        for (const CarState& car : m.snapshot.cars)
            if (!std::isfinite(car.position[0]) || std::fabs(car.steer) > SteeringLock) std::abort();
        for (const DriverCommand& c : m.snapshot.lastCommands)
            if (!commandInRange(c)) std::abort();
        break;
    case MessageType::Results:
        for (const ResultEntry& e : m.results.places)
            if (e.lapsDone < 0 || e.lapsDone > m.results.laps || e.slot < 0 || e.slot >= RoomSlots)
                std::abort();
        break;
    default:
        break;
    }
}

}  // namespace

// Decodes, checks ranges, re-encodes and decodes again; the second pass must succeed with the same
// type and also be in range, though its other fields are not compared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Message m;
    if (!decodeMessage(data, size, m)) return 0;
    checkRanges(m);
    const std::vector<uint8_t> again = encodeMessage(m);
    Message second;
    if (!decodeMessage(again.data(), again.size(), second) || second.type != m.type) std::abort();
    checkRanges(second);
    return 0;
}

// One message of every type, as the game sends them.
extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    const MessageType types[] = {MessageType::Hello, MessageType::Refusal, MessageType::Lobby,
                                 MessageType::SetCar, MessageType::SetName, MessageType::SetReady,
                                 MessageType::StartRequest, MessageType::RaceStart,
                                 MessageType::Commands, MessageType::Snapshot, MessageType::Results,
                                 MessageType::Goodbye, MessageType::Probe, MessageType::ServerInfo};
    // Every pass fills the parts of all types; which of them reach the bytes is up to
    // encodeMessage for m.type.
    for (MessageType type : types) {
        Message m;
        m.type = type;
        m.hello.name = "Ann";
        m.lobby.slots[0] = {SlotKind::Human, "Bo", 2, true, true};
        m.commands.count = 4;
        m.commands.commands[1].pedal = 1;
        m.commands.commands[2].direct = true;
        m.commands.commands[2].throttle = 4.5f;
        m.commands.commands[3].steerToTarget = true;
        m.commands.commands[3].steerTarget = 0.3f;
        for (CarState& car : m.snapshot.cars) car.rotation.SetIdentity();
        m.snapshot.crateCount = 1;
        m.snapshot.crates[0].state.rotation.SetIdentity();
        for (int i = 0; i < RoomSlots; ++i) {
            m.results.places[i].slot = i;
            m.results.places[i].lapsDone = 1;
            // Slot i gets 6000 + i ticks, so the entries differ.
            m.results.places[i].lapTicks[0] = 6000 + i;
        }
        seeds.push_back(encodeMessage(m));
    }
}
