// The network race's messages and their bytes. Encoding and decoding are pure functions on
// byte buffers; nothing here touches a socket. A decoder trusts nothing: every length, count,
// index and enumeration is checked, commands are clamped to what a driver can do, names are
// cut to printable characters, and a message of an unknown type or with bytes left over is
// refused. All numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "race/race.h"

namespace net {

// Bumped whenever a message changes; peers of other protocols refuse each other.
constexpr uint16_t ProtocolVersion = 1;
constexpr uint16_t DefaultPort = 27810;
// Servers answer LAN discovery probes on this UDP port.
constexpr uint16_t DiscoveryPort = 27811;

// ENet channels: lobby, start, results and goodbyes go reliable and in order; driver commands
// and race snapshots unreliable and sequenced (a late one is dropped, never waited for).
enum Channel : uint8_t { ReliableChannel = 0, StreamChannel = 1, ChannelCount = 2 };

constexpr int RoomSlots = RaceCarCount;
// A player's name: 1..MaxNameLength printable ASCII characters (0x20..0x7e).
constexpr int MaxNameLength = 16;
constexpr int MaxVersionLength = 31;
constexpr int MaxReasonLength = 120;
// A commands message carries the commands of 1..MaxCommandsPerMessage consecutive ticks.
constexpr int MaxCommandsPerMessage = 16;
// A computer driver's throttle stays inside this (the pedals never leave it either).
constexpr float MaxCommandThrottle = 6.0f;
constexpr int MaxLaps = 20;
// Laps recorded per car in the results.
constexpr int MaxResultLaps = MaxLaps;
// Longest message: a snapshot with every crate.
constexpr size_t MaxMessageBytes = 4096;

enum class MessageType : uint8_t {
    Hello = 1,       // client -> server, first message: who and what it is
    Refusal = 2,     // server -> client, then the connection closes; also client -> server
    Lobby = 3,       // server -> client: the room's slots, sent on every change
    SetCar = 4,      // client -> server
    SetName = 5,     // client -> server
    SetReady = 6,    // client -> server
    StartRequest = 7,  // client -> server, from the room's host only
    RaceStart = 8,   // server -> client: the race begins at tick 0
    Commands = 9,    // client -> server: the driver's commands of consecutive ticks
    Snapshot = 10,   // server -> client: the confirmed state of a tick
    Results = 11,    // server -> client: the finished race's places and lap times
    Goodbye = 12,    // either way: leaving on purpose
    Probe = 13,      // LAN discovery: a client asks who is there (a UDP datagram, no ENet)
    ServerInfo = 14, // LAN discovery: a server's answer
};

// Why a peer is refused or left; both sides show it.
enum class Reason : uint8_t {
    None = 0,
    OtherVersion = 1,     // another game version or protocol
    OtherContent = 2,     // other baked tracks or cars
    ServerFull = 3,       // every room is racing or full
    TooManyFromAddress = 4,
    Flooding = 5,         // over the message rate limit
    Malformed = 6,        // a message the decoder refused
    ServerClosing = 7,
    Leaving = 8,          // the peer quit
    TimedOut = 9,         // no answer in time (no hello, no acknowledgement)
};
constexpr int ReasonCount = 10;
// A sentence naming the reason, for messages to the player and the server's log.
const char* reasonText(Reason reason);

struct Hello {
    uint16_t protocol = ProtocolVersion;
    std::string gameVersion;
    uint32_t contentChecksum = 0;
    std::string name;
    int32_t car = 0;  // catalogue number 0..CarCount-1
};

struct Refusal {
    Reason reason = Reason::None;
    std::string detail;  // e.g. "server 1.0.0, client 0.9.0"; printable, <= MaxReasonLength
};

enum class SlotKind : uint8_t { Open = 0, Human = 1, Computer = 2 };
enum class RoomPhase : uint8_t { Lobby = 0, Racing = 1 };

struct LobbySlot {
    SlotKind kind = SlotKind::Open;
    std::string name;   // empty for Open
    int32_t car = 0;
    bool ready = false;
    bool connected = true;  // false for a human who left mid-race (a computer drives on)
};

struct Lobby {
    RoomPhase phase = RoomPhase::Lobby;
    int32_t you = 0;        // the receiver's slot 0..3
    int32_t host = 0;       // the slot that may start the race; -1 on a dedicated server
    int32_t track = 1;      // next (or running) race
    int32_t laps = 3;
    LobbySlot slots[RoomSlots];
};

struct SetCar { int32_t car = 0; };
struct SetName { std::string name; };
struct SetReady { bool ready = false; };

struct RaceStart {
    int32_t track = 1;
    int32_t laps = 3;
    int32_t cars[RoomSlots] = {};
    bool computerDriven[RoomSlots] = {};
    int32_t you = 0;  // the receiver's slot
};

// Commands for ticks firstTick .. firstTick + count - 1 (the tick a command drives is the
// race's tickCount before the step).
struct Commands {
    uint32_t firstTick = 0;
    int32_t count = 0;
    DriverCommand commands[MaxCommandsPerMessage];
};

// A crate's motion in a snapshot.
struct CrateUpdate {
    int32_t index = 0;  // 0..MaxPlacedObjects-1
    CrateState state;
};

// The server's race at the start of tick `tick` (race.tickCount == tick): every car, the
// crates that move (and one resting crate in turn), the command each car last drove with,
// and the newest tick of the receiver's commands that had arrived.
struct Snapshot {
    uint32_t tick = 0;
    uint32_t newestCommandTick = 0;  // 0 when none arrived yet
    CarState cars[RoomSlots];
    DriverCommand lastCommands[RoomSlots];
    bool computerDriven[RoomSlots] = {};
    int32_t crateCount = 0;
    CrateUpdate crates[MaxPlacedObjects];
};

struct ResultEntry {
    int32_t slot = 0;
    std::string name;
    int32_t car = 0;
    int32_t lapsDone = 0;
    // Race ticks of each completed lap (after the countdown), lapsDone of them.
    int32_t lapTicks[MaxResultLaps] = {};
    bool finished = false;
    bool computerDriven = false;  // a computer drove the car at the end
};

// Places first to last.
struct Results {
    int32_t track = 1;
    int32_t laps = 3;
    int32_t raceTicks = 0;  // ticks from release to the end
    ResultEntry places[RoomSlots];
};

struct Goodbye { Reason reason = Reason::Leaving; };

struct Probe { uint16_t protocol = ProtocolVersion; };

struct ServerInfo {
    uint16_t protocol = ProtocolVersion;
    std::string gameVersion;
    uint32_t contentChecksum = 0;
    uint16_t port = DefaultPort;  // the game port (ENet)
    int32_t players = 0;          // 0..255
    int32_t rooms = 0;            // rooms with a free slot, 0..255
    std::string name;             // printable, <= MaxReasonLength
};

// One decoded message; `type` says which member holds it.
struct Message {
    MessageType type = MessageType::Goodbye;
    Hello hello;
    Refusal refusal;
    Lobby lobby;
    SetCar setCar;
    SetName setName;
    SetReady setReady;
    RaceStart raceStart;
    Commands commands;
    Snapshot snapshot;
    Results results;
    Goodbye goodbye;
    Probe probe;
    ServerInfo serverInfo;
};

// The bytes of `message` (its `type` member only).
std::vector<uint8_t> encodeMessage(const Message& message);
// Decodes one message. False (and `message` unspecified) for anything but exactly one
// well-formed message of a known type: truncation, excess bytes, an out-of-range field.
// Commands are clamped, not refused; names lose their unprintable characters and are cut.
bool decodeMessage(const uint8_t* data, size_t size, Message& message);

// A command as the other side will see it: clamped to a driver's range. Clients drive their
// own prediction with it so both sides step the very same command.
DriverCommand clampCommand(const DriverCommand& command);
// A name cut to MaxNameLength printable characters; "Driver" when nothing is left.
std::string cleanName(const std::string& name);

// The checksum of everything the race reads from base/ (each track's waypoints, crates and
// ground model) and of the cars' handling; 0 when a file is missing. Reads the files once.
uint32_t contentChecksum();

}  // namespace net
