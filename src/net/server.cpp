// The server: rooms of four slots, each running one race at a time on its own 10 ms clock.
// The server steps every race itself; clients only send their drivers' commands and see the
// confirmed state in snapshots. Whatever a client sends is decoded by the protocol's checked
// decoder, rate-limited and judged against the room's state before it changes anything.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "net/enet_link.h"
#include "net/net.h"

namespace net {

namespace {

// A snapshot every this many ticks (10 per second).
constexpr int SnapshotInterval = 10;
// Commands kept per slot, by tick: a client may run this far ahead of the server.
constexpr int CommandRing = 64;
// Crates at rest are sent one per snapshot in turn; moving ones every snapshot.
constexpr float CrateRestingSpeed = 0.05f;
// ENet's own limits on each peer.
constexpr size_t MaxPeers = 4096;
// Seconds a connection may stay without a hello.
constexpr double HelloTimeout = 5.0;
// A room whose race runs this many ticks late gives up the lost time instead of racing it.
constexpr int MaxCatchUpTicks = 50;

struct Client {
    ENetPeer* peer = nullptr;
    bool greeted = false;          // a hello was accepted
    double connectedAt = 0;
    int room = -1, slot = -1;
    // Token bucket of messages: refilled at maxMessagesPerSecond, at most a second's worth.
    double tokens = 0;
    double refilledAt = 0;
};

// The commands a human slot sent, by tick.
struct SlotInput {
    DriverCommand ring[CommandRing];
    int64_t tickOf[CommandRing];
    int64_t newest = -1;           // newest tick received
    DriverCommand last;            // the command the car drove with last
    SlotInput() { std::fill(tickOf, tickOf + CommandRing, -1); }
};

// One running race of a room (race lifetime).
struct RoomRace {
    RaceState race;
    RaceCarry carry;
    RaceStart start;
    SlotInput inputs[RoomSlots];
    double startedAt = 0;          // when tick 0 was due
    int64_t raceTicks = 0;         // ticks since the cars were released
    int64_t firstFinish = -1;      // raceTicks when the first car finished
    int lapsDone[RoomSlots] = {};
    int64_t lapStart[RoomSlots] = {};
    int32_t lapTicks[RoomSlots][MaxResultLaps] = {};
    int64_t finishTick[RoomSlots] = {-1, -1, -1, -1};
    int nextRestingCrate = 0;
    bool inRace[RoomSlots] = {};   // a connected human drives the slot's car
};

struct Room {
    LobbySlot slots[RoomSlots];
    int client[RoomSlots] = {-1, -1, -1, -1};  // the client in each human slot
    RoomPhase phase = RoomPhase::Lobby;
    int host = -1;                 // hosted servers: the first human to join
    int rotation = 0;              // index into the track rotation of the next race
    double lastJoin = 0;
    bool startAsked = false;
    std::unique_ptr<RoomRace> race;
};

}  // namespace

struct NetServer {
    ServerConfig config;
    ENetHost* host = nullptr;
    ENetSocket discovery = ENET_SOCKET_NULL;
    uint32_t checksum = 0;
    std::vector<Client> clients;   // indexed by the peer's data (index + 1)
    std::vector<Room> rooms;
    std::vector<FinishedRace> finished;
    ServerStats stats;

    ~NetServer() {
        if (host) {
            for (size_t i = 0; i < host->peerCount; ++i)
                if (host->peers[i].state == ENET_PEER_STATE_CONNECTED)
                    enet_peer_disconnect_now(&host->peers[i], uint32_t(Reason::ServerClosing));
            enet_host_destroy(host);
        }
        if (discovery != ENET_SOCKET_NULL) enet_socket_destroy(discovery);
    }
};

void NetServerDeleter::operator()(NetServer* server) const { delete server; }

namespace {

int clientIndex(ENetPeer* peer) { return int(reinterpret_cast<intptr_t>(peer->data)) - 1; }

Lobby lobbyFor(const NetServer& s, const Room& room, int you) {
    Lobby l;
    l.phase = room.phase;
    l.you = you;
    l.host = s.config.dedicated ? -1 : room.host;
    const std::vector<int>& tracks = s.config.tracks;
    l.track = room.race ? room.race->start.track : tracks[size_t(room.rotation) % tracks.size()];
    l.laps = s.config.laps;
    for (int i = 0; i < RoomSlots; ++i) l.slots[i] = room.slots[i];
    return l;
}

void sendLobby(NetServer& s, Room& room) {
    Message m;
    m.type = MessageType::Lobby;
    for (int i = 0; i < RoomSlots; ++i) {
        if (room.client[i] < 0) continue;
        m.lobby = lobbyFor(s, room, i);
        sendMessage(s.clients[size_t(room.client[i])].peer, ReliableChannel, m);
    }
}

int humansIn(const Room& room) {
    int n = 0;
    for (int c : room.client) n += c >= 0;
    return n;
}

// A slot a newcomer may take: an open one, or during a race a car the computer drives from the
// start (the newcomer takes it over from the next race on).
bool joinable(const Room& room, int slot) {
    const SlotKind kind = room.slots[slot].kind;
    return kind == SlotKind::Open || (room.phase == RoomPhase::Racing && kind == SlotKind::Computer);
}

bool hasOpenSlot(const Room& room) {
    for (int i = 0; i < RoomSlots; ++i)
        if (joinable(room, i)) return true;
    return false;
}

// The room a newcomer joins: one in its lobby with a free slot, else a new one, else one whose
// race runs (the newcomer waits in its lobby for the next race); -1 when all are full.
int roomForNewcomer(NetServer& s, double now) {
    for (size_t i = 0; i < s.rooms.size(); ++i)
        if (s.rooms[i].phase == RoomPhase::Lobby && hasOpenSlot(s.rooms[i])) return int(i);
    for (size_t i = 0; i < s.rooms.size(); ++i)
        if (s.rooms[i].phase == RoomPhase::Lobby && humansIn(s.rooms[i]) == 0) return int(i);
    if (int(s.rooms.size()) < s.config.maxRaces) {
        s.rooms.emplace_back();
        s.rooms.back().rotation = int(s.rooms.size() - 1);
        s.rooms.back().lastJoin = now;
        return int(s.rooms.size() - 1);
    }
    for (size_t i = 0; i < s.rooms.size(); ++i)
        if (hasOpenSlot(s.rooms[i])) return int(i);
    return -1;
}

void log(const char* format, const std::string& a, const std::string& b = "") {
    std::fprintf(stderr, format, a.c_str(), b.c_str());
}

std::string peerAddress(const ENetPeer* peer) {
    char text[64] = "?";
    enet_address_get_host_ip(&peer->address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(peer->address.port);
}

void acceptHello(NetServer& s, int index, const Hello& hello, double now) {
    Client& c = s.clients[size_t(index)];
    if (hello.protocol != ProtocolVersion || hello.gameVersion != gameVersion()) {
        const std::string detail = std::string("server ") + gameVersion() + ", client " +
                                   (hello.gameVersion.empty() ? "?" : hello.gameVersion);
        log("brumvale-server: refused %s: other version (%s)\n", peerAddress(c.peer), detail);
        refusePeer(c.peer, Reason::OtherVersion, detail);
        return;
    }
    if (hello.contentChecksum != s.checksum) {
        char detail[80];
        std::snprintf(detail, sizeof detail, "server content %08x, client %08x", s.checksum,
                      hello.contentChecksum);
        log("brumvale-server: refused %s: other content (%s)\n", peerAddress(c.peer), detail);
        refusePeer(c.peer, Reason::OtherContent, detail);
        return;
    }
    const int r = roomForNewcomer(s, now);
    if (r < 0) {
        refusePeer(c.peer, Reason::ServerFull, "");
        return;
    }
    Room& room = s.rooms[size_t(r)];
    int slot = 0;
    while (!joinable(room, slot)) ++slot;
    room.slots[slot] = {SlotKind::Human, cleanName(hello.name), hello.car, false, true};
    room.client[slot] = index;
    if (room.host < 0 || room.client[room.host] < 0) room.host = slot;
    room.lastJoin = now;
    c.greeted = true;
    c.room = r;
    c.slot = slot;
    sendLobby(s, room);
}

// A human leaves: in the lobby the slot opens; in a race a computer drives the car to the end.
void leaveRoom(NetServer& s, Client& c) {
    if (c.room < 0) return;
    Room& room = s.rooms[size_t(c.room)];
    room.client[c.slot] = -1;
    if (room.race && room.race->inRace[c.slot]) {
        room.race->race.drivers[c.slot] = Driver::Computer;
        room.race->inRace[c.slot] = false;
        room.slots[c.slot].connected = false;
    } else if (room.race) {
        // A newcomer waiting for the next race: the computer goes on driving its car.
        room.slots[c.slot] = {SlotKind::Computer, "Computer", c.slot, true, true};
    } else {
        room.slots[c.slot] = LobbySlot{};
    }
    if (room.host == c.slot) {
        room.host = -1;
        for (int i = 0; i < RoomSlots; ++i)
            if (room.client[i] >= 0 && room.host < 0) room.host = i;
    }
    c.room = c.slot = -1;
    sendLobby(s, room);
}

void startRoomRace(NetServer& s, Room& room, double now) {
    auto rr = std::make_unique<RoomRace>();
    RaceStart& start = rr->start;
    start.track = s.config.tracks[size_t(room.rotation) % s.config.tracks.size()];
    start.laps = s.config.laps;
    for (int i = 0; i < RoomSlots; ++i) {
        LobbySlot& slot = room.slots[i];
        if (slot.kind != SlotKind::Human) slot = {SlotKind::Computer, "Computer", i, true, true};
        start.cars[i] = slot.car;
        start.computerDriven[i] = slot.kind == SlotKind::Computer;
        rr->inRace[i] = !start.computerDriven[i];
    }
    if (!startNetRace(rr->race, rr->carry, start)) {
        std::fprintf(stderr, "brumvale-server: track %d cannot be loaded; skipped\n", start.track);
        ++room.rotation;
        return;
    }
    rr->startedAt = now;
    room.race = std::move(rr);
    room.phase = RoomPhase::Racing;
    room.startAsked = false;
    ++s.stats.racesRunning;
    Message m;
    m.type = MessageType::RaceStart;
    m.raceStart = start;
    for (int i = 0; i < RoomSlots; ++i) {
        if (room.client[i] < 0) continue;
        m.raceStart.you = i;
        sendMessage(s.clients[size_t(room.client[i])].peer, ReliableChannel, m);
    }
    sendLobby(s, room);
}

void applyMessage(NetServer& s, int index, const Message& m, double now) {
    Client& c = s.clients[size_t(index)];
    if (!c.greeted) {
        if (m.type == MessageType::Hello) {
            acceptHello(s, index, m.hello, now);
        } else {
            refusePeer(c.peer, Reason::Malformed, "a hello comes first");
        }
        return;
    }
    if (c.room < 0) return;
    Room& room = s.rooms[size_t(c.room)];
    LobbySlot& slot = room.slots[c.slot];
    const bool inLobby = room.phase == RoomPhase::Lobby;
    switch (m.type) {
    case MessageType::SetCar:
        if (inLobby && slot.car != m.setCar.car) {
            slot.car = m.setCar.car;
            sendLobby(s, room);
        }
        break;
    case MessageType::SetName:
        if (inLobby && slot.name != m.setName.name) {
            slot.name = m.setName.name;
            sendLobby(s, room);
        }
        break;
    case MessageType::SetReady:
        if (inLobby && slot.ready != m.setReady.ready) {
            slot.ready = m.setReady.ready;
            sendLobby(s, room);
        }
        break;
    case MessageType::StartRequest:
        if (inLobby && !s.config.dedicated && room.host == c.slot) room.startAsked = true;
        break;
    case MessageType::Commands: {
        if (!room.race || !room.race->inRace[c.slot]) break;
        RoomRace& rr = *room.race;
        SlotInput& in = rr.inputs[c.slot];
        const int64_t raced = rr.race.tickCount;
        for (int i = 0; i < m.commands.count; ++i) {
            const int64_t tick = int64_t(m.commands.firstTick) + i;
            // Ticks already raced, and ticks too far ahead for the ring, are dropped.
            if (tick < raced || tick >= raced + CommandRing) continue;
            in.ring[tick % CommandRing] = m.commands.commands[i];
            in.tickOf[tick % CommandRing] = tick;
            in.newest = std::max(in.newest, tick);
        }
        break;
    }
    case MessageType::Goodbye:
        enet_peer_disconnect_later(c.peer, uint32_t(Reason::Leaving));
        break;
    default:
        // Messages only a server sends, or a second hello: ignored.
        break;
    }
}

void sendSnapshot(NetServer& s, Room& room) {
    RoomRace& rr = *room.race;
    RaceState& race = rr.race;
    Message m;
    m.type = MessageType::Snapshot;
    Snapshot& snap = m.snapshot;
    snap.tick = uint32_t(race.tickCount);
    for (int i = 0; i < RoomSlots; ++i) {
        snap.cars[i] = captureCar(race, i);
        snap.lastCommands[i] = rr.inputs[i].last;
        snap.computerDriven[i] = race.drivers[i] == Driver::Computer;
    }
    const int crates = std::min<int>(race.tables.trackObjectCount, MaxPlacedObjects);
    const int resting = crates > 0 ? rr.nextRestingCrate++ % crates : -1;
    for (int i = 0; i < crates; ++i) {
        CrateUpdate& u = snap.crates[snap.crateCount];
        if (!captureCrate(race, i, u.state)) continue;
        const bool moving = u.state.velocity.Length() > CrateRestingSpeed ||
                            u.state.angularVelocity.Length() > CrateRestingSpeed;
        if (!moving && i != resting) continue;
        u.index = i;
        ++snap.crateCount;
    }
    for (int i = 0; i < RoomSlots; ++i) {
        if (room.client[i] < 0 || !rr.inRace[i]) continue;
        snap.newestCommandTick = uint32_t(std::max<int64_t>(rr.inputs[i].newest, 0));
        sendMessage(s.clients[size_t(room.client[i])].peer, StreamChannel, m);
    }
}

// Places: finishers by their finishing tick, then the others as the race stands.
Results decideResults(const Room& room) {
    const RoomRace& rr = *room.race;
    Results res;
    res.track = rr.start.track;
    res.laps = rr.start.laps;
    res.raceTicks = int32_t(rr.raceTicks);
    int order[RoomSlots];
    for (int i = 0; i < RoomSlots; ++i) order[i] = rr.race.standings[i].carIndex;
    std::stable_sort(order, order + RoomSlots, [&](int a, int b) {
        const int64_t ta = rr.finishTick[a], tb = rr.finishTick[b];
        if (ta >= 0 && tb >= 0) return ta < tb;
        return ta >= 0 && tb < 0;
    });
    for (int place = 0; place < RoomSlots; ++place) {
        const int i = order[place];
        ResultEntry& e = res.places[place];
        e.slot = i;
        e.name = room.slots[i].name;
        e.car = rr.start.cars[i];
        e.lapsDone = rr.lapsDone[i];
        for (int lap = 0; lap < e.lapsDone; ++lap) e.lapTicks[lap] = rr.lapTicks[i][lap];
        e.finished = rr.finishTick[i] >= 0;
        e.computerDriven = rr.race.drivers[i] == Driver::Computer;
    }
    return res;
}

void finishRoomRace(NetServer& s, Room& room, int roomIndex) {
    Message m;
    m.type = MessageType::Results;
    m.results = decideResults(room);
    s.finished.push_back({roomIndex, m.results});
    room.race.reset();
    room.phase = RoomPhase::Lobby;
    ++room.rotation;
    --s.stats.racesRunning;
    for (int i = 0; i < RoomSlots; ++i) {
        LobbySlot& slot = room.slots[i];
        if (room.client[i] < 0) {
            slot = LobbySlot{};
            continue;
        }
        slot.ready = false;
        sendMessage(s.clients[size_t(room.client[i])].peer, ReliableChannel, m);
    }
    room.lastJoin = 0;
    sendLobby(s, room);
}

// One tick of a room's race: the commands, the step, the laps; true when the race is decided.
bool stepRoom(NetServer& s, Room& room) {
    RoomRace& rr = *room.race;
    RaceState& race = rr.race;
    const int64_t tick = race.tickCount;
    DriverCommand commands[RoomSlots];
    for (int i = 0; i < RoomSlots; ++i) {
        SlotInput& in = rr.inputs[i];
        // A command that has not arrived is taken to be the last one again.
        if (in.tickOf[tick % CommandRing] == tick) in.last = in.ring[tick % CommandRing];
        commands[i] = in.last;
    }
    const bool held = race.countdownActive;
    stepRace(race, rr.carry, commands);
    for (int i = 0; i < RoomSlots; ++i)
        if (race.drivers[i] == Driver::Computer) rr.inputs[i].last = commands[i];
    ++s.stats.ticksStepped;
    if (held) return false;
    ++rr.raceTicks;
    for (int i = 0; i < RoomSlots; ++i) {
        const CarSlot& car = race.cars[i];
        while (rr.finishTick[i] < 0 && car.lap - 1 > rr.lapsDone[i] && rr.lapsDone[i] < MaxResultLaps) {
            rr.lapTicks[i][rr.lapsDone[i]++] = int32_t(rr.raceTicks - rr.lapStart[i]);
            rr.lapStart[i] = rr.raceTicks;
            if (rr.lapsDone[i] == rr.start.laps) {
                rr.finishTick[i] = rr.raceTicks;
                if (rr.firstFinish < 0) rr.firstFinish = rr.raceTicks;
            }
        }
    }
    int finishedCars = 0, humans = 0;
    for (int i = 0; i < RoomSlots; ++i) {
        finishedCars += rr.finishTick[i] >= 0;
        humans += rr.inRace[i];
    }
    // Nobody left to watch it: the race is decided as it stands.
    if (finishedCars == RoomSlots || humans == 0) return true;
    // The last cars get finishWait after the first; a race nobody finishes ends after a bound
    // of three minutes a lap.
    if (rr.firstFinish >= 0 &&
        rr.raceTicks - rr.firstFinish >= int64_t(s.config.finishWait * TicksPerSecond))
        return true;
    return rr.raceTicks >= int64_t(rr.start.laps) * 180 * TicksPerSecond;
}

void serviceRooms(NetServer& s, double now) {
    // Loading a track takes a good part of a second, so one race starts per service: the
    // network and the other races are served between two loads.
    bool loaded = false;
    for (size_t r = 0; r < s.rooms.size(); ++r) {
        Room& room = s.rooms[r];
        if (room.phase == RoomPhase::Lobby) {
            const int humans = humansIn(room);
            if (humans == 0) continue;
            bool allReady = true;
            for (int i = 0; i < RoomSlots; ++i)
                if (room.client[i] >= 0 && !room.slots[i].ready) allReady = false;
            const bool full = humans == RoomSlots;
            const bool go = s.config.dedicated
                                ? allReady && (full || now - room.lastJoin >= s.config.latecomerWait)
                                : room.startAsked;
            if (go && !loaded) {
                startRoomRace(s, room, now);
                loaded = true;
            }
            continue;
        }
        RoomRace& rr = *room.race;
        int64_t due = int64_t((now - rr.startedAt) * TicksPerSecond);
        if (due - rr.race.tickCount > MaxCatchUpTicks) {
            s.stats.ticksBehind += due - rr.race.tickCount - MaxCatchUpTicks;
            rr.startedAt += double(due - rr.race.tickCount - MaxCatchUpTicks) / TicksPerSecond;
            due = rr.race.tickCount + MaxCatchUpTicks;
        }
        while (rr.race.tickCount < due) {
            if (stepRoom(s, room)) {
                finishRoomRace(s, room, int(r));
                break;
            }
            if (rr.race.tickCount % SnapshotInterval == 0) sendSnapshot(s, room);
        }
    }
}

void answerDiscovery(NetServer& s) {
    if (s.discovery == ENET_SOCKET_NULL) return;
    uint8_t data[256];
    for (int budget = 0; budget < 64; ++budget) {
        ENetAddress from;
        ENetBuffer buffer{data, sizeof data};
        const int got = enet_socket_receive(s.discovery, &from, &buffer, 1);
        if (got <= 0) return;
        Message probe;
        if (!decodeMessage(data, size_t(got), probe) || probe.type != MessageType::Probe) continue;
        Message m;
        m.type = MessageType::ServerInfo;
        ServerInfo& info = m.serverInfo;
        info.gameVersion = gameVersion();
        info.contentChecksum = s.checksum;
        info.port = s.host->address.port;
        info.name = s.config.name;
        for (const Room& room : s.rooms) {
            info.players += humansIn(room);
            if (humansIn(room) < RoomSlots) ++info.rooms;
        }
        info.rooms += s.config.maxRaces - int(s.rooms.size());
        const std::vector<uint8_t> bytes = encodeMessage(m);
        ENetBuffer reply{const_cast<uint8_t*>(bytes.data()), bytes.size()};
        enet_socket_send(s.discovery, &from, &reply, 1);
    }
}

// Connections accepted from `host` so far (a refused one never gets the client's index).
int peersFrom(const NetServer& s, enet_uint32 host) {
    int n = 0;
    for (size_t i = 0; i < s.host->peerCount; ++i) {
        const ENetPeer& p = s.host->peers[i];
        if (p.data && p.address.host == host) ++n;
    }
    return n;
}

void handleEvent(NetServer& s, const ENetEvent& e, double now) {
    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT: {
        if (peersFrom(s, e.peer->address.host) >= s.config.maxConnectionsPerAddress) {
            refusePeer(e.peer, Reason::TooManyFromAddress, "");
            return;
        }
        size_t index = 0;
        while (index < s.clients.size() && s.clients[index].peer) ++index;
        if (index == s.clients.size()) s.clients.emplace_back();
        Client& c = s.clients[index] = Client{};
        c.peer = e.peer;
        c.connectedAt = c.refilledAt = now;
        c.tokens = s.config.maxMessagesPerSecond;
        e.peer->data = reinterpret_cast<void*>(intptr_t(index + 1));
        setPeerTimeout(e.peer);
        ++s.stats.clients;
        return;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        const int index = clientIndex(e.peer);
        if (index < 0) return;
        leaveRoom(s, s.clients[size_t(index)]);
        s.clients[size_t(index)] = Client{};
        e.peer->data = nullptr;
        --s.stats.clients;
        return;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        const int index = clientIndex(e.peer);
        if (index >= 0) {
            Client& c = s.clients[size_t(index)];
            const double rate = s.config.maxMessagesPerSecond;
            c.tokens = std::min(rate, c.tokens + (now - c.refilledAt) * rate);
            c.refilledAt = now;
            Message m;
            if (--c.tokens < 0) {
                log("brumvale-server: dropped %s: %s\n", peerAddress(e.peer), reasonText(Reason::Flooding));
                refusePeer(e.peer, Reason::Flooding, "");
            } else if (!decodeMessage(e.packet->data, e.packet->dataLength, m)) {
                log("brumvale-server: dropped %s: %s\n", peerAddress(e.peer), reasonText(Reason::Malformed));
                refusePeer(e.peer, Reason::Malformed, "");
            } else {
                applyMessage(s, index, m, now);
            }
        }
        enet_packet_destroy(e.packet);
        return;
    }
    case ENET_EVENT_TYPE_NONE: return;
    }
}

}  // namespace

ServerHandle startServer(const ServerConfig& config, double now, std::string& why) {
    (void)now;
    if (!ensureEnet()) {
        why = "the network cannot be started";
        return nullptr;
    }
    ServerHandle s(new NetServer);
    s->config = config;
    s->config.laps = std::clamp(config.laps, 1, MaxLaps);
    s->config.maxRaces = std::max(config.maxRaces, 1);
    s->config.tracks.erase(std::remove_if(s->config.tracks.begin(), s->config.tracks.end(),
                                          [](int t) { return t < FirstTrack || t > LastTrack; }),
                           s->config.tracks.end());
    if (s->config.tracks.empty()) {
        why = "no track to race";
        return nullptr;
    }
    s->checksum = contentChecksum();
    if (s->checksum == 0) {
        why = "the tracks under base/ cannot be read";
        return nullptr;
    }
    ENetAddress address;
    address.host = config.loopbackOnly ? ENET_HOST_TO_NET_32(0x7f000001) : ENET_HOST_ANY;
    address.port = config.port;
    const size_t peers = std::min(MaxPeers, size_t(s->config.maxRaces) * RoomSlots * 2);
    s->host = enet_host_create(&address, peers, ChannelCount, 0, 0);
    if (!s->host) {
        why = "port " + std::to_string(config.port) + " cannot be opened";
        return nullptr;
    }
    limitHost(s->host);
    // ENet drops connections beyond the cap silently; the one just over it is still let in, to
    // be told why it is refused.
    s->host->duplicatePeers = size_t(std::max(config.maxConnectionsPerAddress, 1)) + 1;
    if (config.answerDiscovery) {
        s->discovery = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        ENetAddress any{ENET_HOST_ANY, DiscoveryPort};
        if (s->discovery != ENET_SOCKET_NULL) {
            enet_socket_set_option(s->discovery, ENET_SOCKOPT_REUSEADDR, 1);
            enet_socket_set_option(s->discovery, ENET_SOCKOPT_NONBLOCK, 1);
            // Without the discovery port the server still serves; it is only not found.
            if (enet_socket_bind(s->discovery, &any) != 0) {
                enet_socket_destroy(s->discovery);
                s->discovery = ENET_SOCKET_NULL;
            }
        }
    }
    return s;
}

void serviceServer(NetServer& s, double now, uint32_t waitMs) {
    ENetEvent e;
    // Each wait ends at the first event; the rest are drained without waiting.
    if (enet_host_service(s.host, &e, waitMs) > 0) {
        handleEvent(s, e, now);
        while (enet_host_check_events(s.host, &e) > 0) handleEvent(s, e, now);
        while (enet_host_service(s.host, &e, 0) > 0) handleEvent(s, e, now);
    }
    for (Client& c : s.clients)
        if (c.peer && !c.greeted && now - c.connectedAt > HelloTimeout) {
            enet_peer_disconnect(c.peer, uint32_t(Reason::TimedOut));
            c.connectedAt = now;  // once
        }
    serviceRooms(s, now);
    answerDiscovery(s);
    enet_host_flush(s.host);
    s.stats.bytesSent = s.host->totalSentData;
    s.stats.bytesReceived = s.host->totalReceivedData;
}

uint16_t serverPort(const NetServer& s) { return s.host->address.port; }

std::vector<FinishedRace> takeFinishedRaces(NetServer& s) {
    std::vector<FinishedRace> out;
    out.swap(s.finished);
    return out;
}

ServerStats serverStats(const NetServer& s) { return s.stats; }

std::string resultsReport(const Results& r) {
    auto clock = [](int32_t ticks) {
        char text[32];
        const int minutes = ticks / (60 * TicksPerSecond);
        const double seconds = double(ticks - minutes * 60 * TicksPerSecond) / TicksPerSecond;
        std::snprintf(text, sizeof text, "%d:%05.2f", minutes, seconds);
        return std::string(text);
    };
    std::string out = "track " + std::to_string(r.track) + ": " + std::to_string(r.laps) +
                      " laps, " + clock(r.raceTicks) + "\n";
    int finished = 0;
    for (int place = 0; place < RoomSlots; ++place) {
        const ResultEntry& e = r.places[place];
        finished += e.finished;
        char line[96];
        std::snprintf(line, sizeof line, "car %d (model %2d): place %d, laps %d, lap times", e.slot,
                      e.car, place + 1, e.lapsDone);
        out += line;
        int32_t best = 0;
        for (int lap = 0; lap < e.lapsDone; ++lap) {
            out += " " + clock(e.lapTicks[lap]);
            if (lap == 0 || e.lapTicks[lap] < best) best = e.lapTicks[lap];
        }
        if (e.lapsDone > 0) out += ", best " + clock(best);
        out += ", " + e.name + (e.computerDriven ? " (computer)" : "") + "\n";
    }
    out += "finished " + std::to_string(finished) + "/" + std::to_string(RoomSlots) + "\n";
    return out;
}

}  // namespace net
