// Network races: a server that owns the races, the client core the game and the bots share,
// and LAN discovery. ENet carries the messages of net/protocol.h; nothing above this folder
// sees a socket.
//
// Time is passed in by the caller as seconds of a monotonic clock, so a server and its
// clients can run in one process and tests can drive them.
//
// Server:  startServer, then serviceServer as often as possible (it sleeps at most the
//          timeout given), takeFinishedRaces for the log; the NetServer's end closes it.
// Client:  connectClient, then once per frame serviceClient with the player's command for the
//          ticks it steps; read clientView for the lobby, the predicted race, corrections,
//          results and the reason of a close. setCar/setName/setReady/requestStart in the lobby.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "race/race.h"

namespace net {

// ---- Server ----

struct ServerConfig {
    uint16_t port = DefaultPort;    // 0 picks a free port (see serverPort)
    bool loopbackOnly = false;      // bind 127.0.0.1 instead of every address
    int maxRaces = 100;             // rooms, each one race of up to four cars at a time
    std::vector<int> tracks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                               11, 12, 13, 14, 15, 16, 17, 18, 19, 20};  // rotation per room
    int laps = 3;                   // 1..MaxLaps
    // A hosted server (in the game) starts a race when its host asks; a dedicated one when
    // every connected player is ready, after LatecomerWait for others to join.
    bool dedicated = true;
    float latecomerWait = 3.0f;     // seconds
    // After the first car finishes, the others have this long before the race is decided.
    float finishWait = 60.0f;       // seconds of race time
    int maxConnectionsPerAddress = 8;
    int maxMessagesPerSecond = 200; // per client, averaged over a second; beyond it: Flooding
    bool answerDiscovery = true;    // reply to LAN discovery probes
    std::string name = "Brumvale server";
};

// A finished race as the server decided it.
struct FinishedRace {
    int room = 0;
    Results results;
};

// Counters for measurements.
struct ServerStats {
    int clients = 0;
    int racesRunning = 0;
    int64_t ticksStepped = 0;       // race ticks over all rooms
    int64_t ticksBehind = 0;        // ticks a room stepped late, a full tick or more behind
    uint64_t bytesSent = 0, bytesReceived = 0;  // ENet's totals, protocol headers included
};

struct NetServer;
struct NetServerDeleter { void operator()(NetServer* server) const; };
using ServerHandle = std::unique_ptr<NetServer, NetServerDeleter>;

// Null with the reason when the port cannot be bound or the content cannot be read.
ServerHandle startServer(const ServerConfig& config, double now, std::string& why);
// Receives, answers and steps every room that is due at `now`; waits for network events up
// to `waitMs` when nothing is due.
void serviceServer(NetServer& server, double now, uint32_t waitMs = 0);
uint16_t serverPort(const NetServer& server);
// Races finished since the last call, oldest first.
std::vector<FinishedRace> takeFinishedRaces(NetServer& server);
ServerStats serverStats(const NetServer& server);
// The text brumvale-server prints for a finished race: the race runner's report lines.
std::string resultsReport(const Results& results);

// ---- Client ----

struct ClientConfig {
    std::string host = "127.0.0.1";
    uint16_t port = DefaultPort;
    std::string name = "Driver";
    int car = 0;
    // A bot: the computer driver drives the own car (serviceClient's command is not used) and
    // the client is ready in every lobby at once.
    bool computerDriver = false;
    // Load for measuring a server: the client keeps the race's clock but not the race, and
    // drives with serviceClient's command on every tick it would have stepped; ready at once
    // like a bot. ClientView::race stays null; nothing is predicted or corrected.
    bool blind = false;
};

enum class ClientPhase : uint8_t {
    Connecting,  // waiting for the server's answer
    Lobby,       // in a room; lobby holds it
    Racing,      // race holds the predicted race
    Closed,      // refused, dropped or left; closeReason/closeText say why
};

// How far the game should draw each car from its predicted place: the jump the last
// corrections made, fading out. Add it to the car's pose; decayed by serviceClient.
struct CarCorrection {
    neV3 offset;           // world units
    float lastJump = 0;    // length of the newest correction, world units
};

struct ClientView {
    ClientPhase phase = ClientPhase::Connecting;
    Lobby lobby;               // valid from ClientPhase::Lobby on
    bool hasResults = false;   // results of the room's last race
    Results results;
    int racesFinished = 0;     // results received since connecting
    const RaceState* race = nullptr;  // the predicted race while Racing, else null
    int you = 0;               // own slot
    CarCorrection corrections[RoomSlots];
    Reason closeReason = Reason::None;
    std::string closeText;     // a sentence for the player
};

struct NetClient;
struct NetClientDeleter { void operator()(NetClient* client) const; };
using ClientHandle = std::unique_ptr<NetClient, NetClientDeleter>;

// Starts connecting; null with the reason when the address does not resolve.
ClientHandle connectClient(const ClientConfig& config, double now, std::string& why);
// Receives, then steps the predicted race up to where `now` says it should be, driving the
// own car with `command` for each tick stepped; returns the ticks stepped.
int serviceClient(NetClient& client, double now, const DriverCommand& command);
const ClientView& clientView(const NetClient& client);
// The predicted race while Racing (else null), for a game that draws it: drawing sorts the
// forest's faces and drains the race's events for the sounds, which the prediction never reads.
RaceState* predictedRace(NetClient& client);
// The race the client predicts, with every car drawn at its smoothed place (the predicted pose
// plus its correction offset); only while Racing.
RacePose smoothedPose(const NetClient& client, const RaceCarry& carry);
void setCar(NetClient& client, int car);
void setName(NetClient& client, const std::string& name);
void setReady(NetClient& client, bool ready);
// Only the room's host (lobby.host == lobby.you) is heard.
void requestStart(NetClient& client);
// Says goodbye and closes; the view turns Closed with Reason::Leaving.
void disconnectClient(NetClient& client);

constexpr size_t MaxRecordedCorrections = 100000;
struct ClientStats {
    uint64_t bytesSent = 0, bytesReceived = 0;  // ENet's totals
    int64_t snapshots = 0;
    int64_t newestSnapshotTick = 0;  // of the current race
    int64_t ticksResimulated = 0;
    // Size of each correction of a car's predicted position, world units, by own/other: four
    // a snapshot, the first MaxRecordedCorrections of each kept.
    std::vector<float> ownCorrections, otherCorrections;
};
const ClientStats& clientStats(const NetClient& client);

// ---- LAN discovery ----

struct FoundServer {
    std::string host;   // dotted address
    uint16_t port = 0;  // the game port
    std::string name;
    int players = 0;
    int rooms = 0;
    bool sameVersion = false;  // same game version and content
};

struct Discovery;
struct DiscoveryDeleter { void operator()(Discovery* discovery) const; };
using DiscoveryHandle = std::unique_ptr<Discovery, DiscoveryDeleter>;

// Broadcasts a probe on the LAN (and to `alsoAsk`, e.g. "127.0.0.1") every second while
// polled; null when no socket can be opened.
DiscoveryHandle startDiscovery(double now, const std::string& alsoAsk = "");
// Sends due probes and collects answers; the list holds each server once.
const std::vector<FoundServer>& pollDiscovery(Discovery& discovery, double now);

}  // namespace net
