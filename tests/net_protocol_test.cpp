// The network messages: every type survives its own bytes, the decoder refuses what is cut,
// padded, unknown or out of range, and clamps what a driver could not do.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/protocol.h"

using namespace net;

namespace {

// A car with every carried field away from its default, shifted by seed so that the slots of a
// snapshot differ.
CarState movingCar(float seed) {
    CarState s;
    s.position = neV3(10 + seed, 2.5f, -30);
    s.rotation.RotateXYZ(neV3(0.1f, 1.2f + seed, -0.05f));
    s.velocity = neV3(12, -0.5f, 3);
    s.angularVelocity = neV3(0.01f, 0.4f, -0.02f);
    s.waypointIndex = 7;
    s.lap = 2;
    s.checkpoint = 11;
    s.progress = 305012.5f;  // lap 3: the score counts 100000 a lap
    s.throttle = 4.2f;
    s.steer = -0.3f;
    s.resets = 3;
    s.computerDriven = true;
    s.wheelInWater[2] = true;
    s.carried.reversing = true;
    s.carried.driveDirection = -1;
    s.carried.wheelDrop[1] = 1.6f;
    s.carried.impactTimer = 1.15f;
    return s;
}

// One Message is reused and retyped for each entry. The order is fixed: later tests take index 9
// as the Snapshot and index 10 as the Results.
std::vector<Message> everyType() {
    std::vector<Message> all;
    Message m;
    m.type = MessageType::Hello;
    m.hello.gameVersion = "1.0.0";
    m.hello.contentChecksum = 0xdeadbeef;
    m.hello.name = "Ann";
    m.hello.car = 14;
    all.push_back(m);
    m.type = MessageType::Refusal;
    m.refusal = {Reason::OtherContent, "server 1.0.0"};
    all.push_back(m);
    m.type = MessageType::Lobby;
    m.lobby.phase = RoomPhase::Racing;
    m.lobby.you = 2;
    m.lobby.host = -1;
    m.lobby.track = 20;
    m.lobby.laps = 5;
    m.lobby.slots[0] = {SlotKind::Human, "Bo", 3, true, true};
    m.lobby.slots[1] = {SlotKind::Computer, "Computer", 1, true, true};
    m.lobby.slots[2] = {SlotKind::Human, "Cy", 0, false, false};
    all.push_back(m);
    m.type = MessageType::SetCar;
    m.setCar.car = 9;
    all.push_back(m);
    m.type = MessageType::SetName;
    m.setName.name = "Dee";
    all.push_back(m);
    m.type = MessageType::SetReady;
    m.setReady.ready = true;
    all.push_back(m);
    m.type = MessageType::StartRequest;
    all.push_back(m);
    m.type = MessageType::RaceStart;
    m.raceStart.track = 4;
    m.raceStart.laps = 2;
    for (int i = 0; i < RoomSlots; ++i) m.raceStart.cars[i] = i * 3;
    m.raceStart.computerDriven[3] = true;
    m.raceStart.you = 1;
    all.push_back(m);
    m.type = MessageType::Commands;
    m.commands.firstTick = 1234;
    m.commands.count = 3;
    m.commands.commands[0].pedal = 1;
    m.commands.commands[1] = m.commands.commands[0];  // coded as a repeat
    m.commands.commands[2].steerToTarget = true;
    m.commands.commands[2].steerTarget = -0.25f;
    m.commands.commands[2].direct = true;
    m.commands.commands[2].throttle = 4.7f;
    m.commands.commands[2].reset = true;
    all.push_back(m);
    m.type = MessageType::Snapshot;
    m.snapshot.tick = 900;
    m.snapshot.newestCommandTick = 903;
    for (int i = 0; i < RoomSlots; ++i) m.snapshot.cars[i] = movingCar(float(i));
    m.snapshot.lastCommands[1].steerKeys = -1;
    m.snapshot.computerDriven[2] = true;
    m.snapshot.crateCount = 2;
    m.snapshot.crates[0].index = 4;
    m.snapshot.crates[0].state.rotation.SetIdentity();
    m.snapshot.crates[1].index = 11;
    m.snapshot.crates[1].state.rotation.RotateXYZ(neV3(3.0f, 0.2f, 0.1f));
    m.snapshot.crates[1].state.velocity = neV3(1, 2, 3);
    all.push_back(m);
    m.type = MessageType::Results;
    m.results.track = 3;
    m.results.laps = 2;
    m.results.raceTicks = 15000;
    for (int i = 0; i < RoomSlots; ++i) {
        ResultEntry& e = m.results.places[i];
        // With four slots this counts down 3, 2, 1, 0, so each place names a different slot.
        // ResultsMustNameEverySlotOnce breaks exactly this.
        e.slot = 3 - i;
        e.name = "Car " + std::to_string(i);
        e.car = i;
        e.lapsDone = i < 3 ? 2 : 1;
        e.lapTicks[0] = 7000 + i;
        e.lapTicks[1] = 6900 + i;
        e.finished = i < 3;
        e.computerDriven = i == 1;
    }
    all.push_back(m);
    m.type = MessageType::Goodbye;
    m.goodbye.reason = Reason::Leaving;
    all.push_back(m);
    m.type = MessageType::Probe;
    all.push_back(m);
    m.type = MessageType::ServerInfo;
    m.serverInfo.gameVersion = "1.0.0";
    m.serverInfo.port = 4000;
    m.serverInfo.players = 3;
    m.serverInfo.rooms = 2;
    m.serverInfo.name = "Shed";
    all.push_back(m);
    return all;
}

// Compares component by component, because the rotation rows come back only close to what was
// sent.
void expectNear(const neV3& a, const neV3& b, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance);
}

}  // namespace

TEST(NetProtocol, EveryTypeSurvivesItsBytes) {
    for (const Message& sent : everyType()) {
        SCOPED_TRACE(int(sent.type));
        const std::vector<uint8_t> bytes = encodeMessage(sent);
        Message got;
        // ASSERT stops the case here, so no later line reads a message that failed to decode.
        ASSERT_TRUE(decodeMessage(bytes.data(), bytes.size(), got));
        ASSERT_EQ(got.type, sent.type);
        // The same message again gives the same bytes; a snapshot's rotations pass through a
        // matrix and come back rounded (checked on their own below).
        if (sent.type != MessageType::Snapshot) {
            EXPECT_EQ(encodeMessage(got), bytes);
        }
    }
}

TEST(NetProtocol, SnapshotCarriesTheCarsExactlyButTheRotationToRounding) {
    // The assert catches everyType being reordered under this index.
    const Message sent = everyType()[9];
    ASSERT_EQ(sent.type, MessageType::Snapshot);
    const std::vector<uint8_t> bytes = encodeMessage(sent);
    Message got;
    ASSERT_TRUE(decodeMessage(bytes.data(), bytes.size(), got));
    for (int i = 0; i < RoomSlots; ++i) {
        const CarState &a = sent.snapshot.cars[i], &b = got.snapshot.cars[i];
        // Positions, velocities, counters and flags must match bit for bit; only rotations get a
        // tolerance.
        EXPECT_EQ(a.position[0], b.position[0]);
        EXPECT_EQ(a.velocity[2], b.velocity[2]);
        EXPECT_EQ(a.throttle, b.throttle);
        EXPECT_EQ(a.lap, b.lap);
        EXPECT_EQ(a.resets, b.resets);
        EXPECT_EQ(a.wheelInWater[2], b.wheelInWater[2]);
        EXPECT_EQ(a.carried.driveDirection, b.carried.driveDirection);
        EXPECT_EQ(a.carried.reversing, b.carried.reversing);
        for (int c = 0; c < 3; ++c) expectNear(a.rotation[c], b.rotation[c], 1e-6f);
    }
    EXPECT_EQ(got.snapshot.crates[1].index, 11);
    for (int c = 0; c < 3; ++c)
        expectNear(sent.snapshot.crates[1].state.rotation[c], got.snapshot.crates[1].state.rotation[c], 1e-6f);
    // Sized for the measured budget: four cars and a crate in about 500 bytes.
    EXPECT_LT(bytes.size(), 600u);
}

TEST(NetProtocol, RefusesCutPaddedUnknownAndOutOfRange) {
    for (const Message& sent : everyType()) {
        SCOPED_TRACE(int(sent.type));
        std::vector<uint8_t> bytes = encodeMessage(sent);
        Message got;
        // Every strict prefix, from zero bytes up to one byte short, must fail. So must the whole
        // message with one extra zero byte: the decoder accepts exactly the bytes of one message.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(decodeMessage(bytes.data(), cut, got)) << "cut to " << cut;
        bytes.push_back(0);
        EXPECT_FALSE(decodeMessage(bytes.data(), bytes.size(), got));
    }
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The Commands cases lay out a type byte, four bytes of first tick, a count byte, and then
    // each command starting with its flag byte. A flag of 0x80 marks a repeat, which needs a
    // command before it.
    const Case cases[] = {
        {"unknown type", {0x7f}},
        {"type zero", {0x00}},
        {"car beyond the catalogue", {uint8_t(MessageType::SetCar), uint8_t(CarCount)}},
        {"ready neither 0 nor 1", {uint8_t(MessageType::SetReady), 2}},
        {"no commands", {uint8_t(MessageType::Commands), 0, 0, 0, 0, 0}},
        {"too many commands", {uint8_t(MessageType::Commands), 0, 0, 0, 0, MaxCommandsPerMessage + 1}},
        {"pedal code 3", {uint8_t(MessageType::Commands), 0, 0, 0, 0, 1, 0x03}},
        {"repeat with nothing before", {uint8_t(MessageType::Commands), 0, 0, 0, 0, 1, 0x80}},
        {"NaN throttle", {uint8_t(MessageType::Commands), 0, 0, 0, 0, 1, 0x45, 0x00, 0x00, 0xc0, 0x7f}},
        {"track 0", {uint8_t(MessageType::RaceStart), 0, 3, 0, 1, 2, 3, 0, 0}},
        {"unknown reason", {uint8_t(MessageType::Goodbye), ReasonCount}},
        {"name longer than its bytes", {uint8_t(MessageType::SetName), 5, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        Message got;
        EXPECT_FALSE(decodeMessage(c.bytes.data(), c.bytes.size(), got)) << c.what;
    }
    Message got;
    // A null pointer with zero length is refused. So is anything longer than MaxMessageBytes, even
    // when its first byte is a valid type.
    EXPECT_FALSE(decodeMessage(nullptr, 0, got));
    std::vector<uint8_t> huge(MaxMessageBytes + 1, uint8_t(MessageType::StartRequest));
    EXPECT_FALSE(decodeMessage(huge.data(), huge.size(), got));
}

TEST(NetProtocol, CommandsAreClampedToWhatADriverCanDo) {
    // Every field of this command lies outside what a driver can send.
    DriverCommand wild;
    wild.pedal = 90;
    wild.steerKeys = -7;
    wild.steerToTarget = true;
    wild.steerTarget = 3.0f;
    wild.direct = true;
    wild.throttle = 1e4f;
    DriverCommand c = clampCommand(wild);
    EXPECT_EQ(c.pedal, 1);
    EXPECT_EQ(c.steerKeys, -1);
    EXPECT_EQ(c.steerTarget, SteeringLock);
    EXPECT_EQ(c.throttle, MaxCommandThrottle);
    wild.steerTarget = std::numeric_limits<float>::quiet_NaN();
    wild.direct = false;  // a target or throttle that is not used travels as 0
    c = clampCommand(wild);
    EXPECT_EQ(c.steerTarget, 0.0f);
    EXPECT_EQ(c.throttle, 0.0f);
    // A huge throttle on the wire arrives clamped, not refused.
    Message m;
    m.type = MessageType::Commands;
    m.commands.count = 1;
    // A type byte, first tick 1 in four little-endian bytes and a count of 1. Then comes one
    // command whose throttle bytes hold a value above MaxCommandThrottle.
    std::vector<uint8_t> bytes = {uint8_t(MessageType::Commands), 1, 0, 0, 0, 1, 0x45, 0, 0, 0x48, 0x42};
    ASSERT_TRUE(decodeMessage(bytes.data(), bytes.size(), m));
    EXPECT_EQ(m.commands.commands[0].throttle, MaxCommandThrottle);
    EXPECT_EQ(m.commands.firstTick, 1u);
}

TEST(NetProtocol, NamesArePrintableAndShort) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Ann", "Ann"},
        {"  Bo  ", "Bo"},
        {"A\x01" "b\n\x7f" "c", "Abc"},
        {"", "Driver"},
        {"\x1b[31m", "[31m"},
        {"\x01\x02", "Driver"},
        {std::string(40, 'x'), std::string(MaxNameLength, 'x')},
        {"\xc3\xa9t\xc3\xa9", "t"},
    };
    // Names are trimmed and lose control bytes and every byte from 0x7f up. They are cut to
    // MaxNameLength and become "Driver" when nothing is left. The escape byte goes, but the
    // printable "[31m" after it stays.
    for (const auto& c : cases) EXPECT_EQ(cleanName(c.in), c.out) << c.in;
    // The decoder cleans what arrives.
    const std::vector<uint8_t> bytes = {uint8_t(MessageType::SetName), 4, 'Z', 0x07, 'o', 0xff};
    Message m;
    ASSERT_TRUE(decodeMessage(bytes.data(), bytes.size(), m));
    EXPECT_EQ(m.setName.name, "Zo");
}

TEST(NetProtocol, ResultsMustNameEverySlotOnce) {
    // Copying place 0's slot into place 1 leaves one slot named twice and another not at all. The
    // encoder still writes it, and the decoder must refuse it.
    Message m = everyType()[10];
    ASSERT_EQ(m.type, MessageType::Results);
    m.results.places[1].slot = m.results.places[0].slot;
    const std::vector<uint8_t> bytes = encodeMessage(m);
    Message got;
    EXPECT_FALSE(decodeMessage(bytes.data(), bytes.size(), got));
}
