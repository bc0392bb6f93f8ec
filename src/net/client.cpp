// The client core: the lobby as the server tells it, and the race predicted ahead of the
// server. Every car is predicted, not interpolated: the client runs the whole race on its own
// clock, ahead of the server by a round trip and a margin, so the own car answers in the very
// tick its command is made and the others move by the same physics (a computer car exactly,
// since its driver's state comes with every snapshot; a human's with its last command). When a
// snapshot arrives the client puts every car back to the server's confirmed tick and races the
// ticks since again with its own recorded commands; the difference it makes to each car's
// place becomes an offset the game draws and lets fade.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "net/enet_link.h"
#include "net/net.h"

namespace net {

namespace {

// Ticks of history: how far the client may run ahead of the last snapshot it can use.
constexpr int HistoryTicks = 256;
// Commands go out every this many ticks, each message carrying the last CommandRedundancy
// ticks, so a lost message loses no command while the next one arrives.
constexpr int CommandSendInterval = 4;
constexpr int CommandRedundancy = 8;
static_assert(CommandRedundancy <= MaxCommandsPerMessage, "a message holds the redundant ticks");
// Ticks stepped at most per service; a client further behind catches up over several.
constexpr int MaxTicksPerService = 25;
// The lead over the server beyond the round trip, in ticks: it starts here and follows the
// server's report of how early the commands arrive.
constexpr double StartMargin = 6;
constexpr double MinMargin = 3, MaxMargin = 40;
// Drawn offsets fade with this time constant, seconds, but no faster than MaxOffsetSpeed
// (units per second: 0.67 a frame at 60 frames a second), so a big correction takes a few
// more frames instead of a leap. A jump longer than TeleportJump (a reset, a recovery) is
// shown at once.
constexpr float OffsetFadeSeconds = 0.1f;
constexpr float MaxOffsetSpeed = 40.0f;
constexpr float TeleportJump = 12.0f;
// Seconds to wait for the server's first answer.
constexpr double ConnectTimeout = 8.0;

// The race's fields that are not cars: restored with them to re-simulate.
struct RaceClocks {
    int64_t tickCount = 0;
    RaceClock raceClock, lapClock, bestLapClock;
    bool countdownActive = true;
    bool raceFinished = false;
    float overlayTimer = 0;
    int playerPlace = 4;
    StandingEntry standings[RaceCarCount];
    float playerSpeed = 0;
};

RaceClocks clocksOf(const RaceState& r) {
    RaceClocks c;
    c.tickCount = r.tickCount;
    c.raceClock = r.raceClock;
    c.lapClock = r.lapClock;
    c.bestLapClock = r.bestLapClock;
    c.countdownActive = r.countdownActive;
    c.raceFinished = r.raceFinished;
    c.overlayTimer = r.overlayTimer;
    c.playerPlace = r.playerPlace;
    std::copy(r.standings, r.standings + RaceCarCount, c.standings);
    c.playerSpeed = r.playerSpeed;
    return c;
}

void restoreClocks(RaceState& r, const RaceClocks& c) {
    r.tickCount = c.tickCount;
    r.raceClock = c.raceClock;
    r.lapClock = c.lapClock;
    r.bestLapClock = c.bestLapClock;
    r.countdownActive = c.countdownActive;
    r.raceFinished = c.raceFinished;
    r.overlayTimer = c.overlayTimer;
    r.playerPlace = c.playerPlace;
    std::copy(c.standings, c.standings + RaceCarCount, r.standings);
    r.playerSpeed = c.playerSpeed;
}

// What only looks: kept through a re-simulation so that smoke, spray, sounds and the camera
// do not run twice.
struct Looks {
    SmokeParticle smoke[SmokeTableSize];
    SprayDrop spray[SprayTableSize];
    int32_t nextSprayDrop = 0;
    RaceEvents events;
    ChaseCamera camera;
    RaceCarry carry;
};

// The computer driver's own state for a bot's car; the server's copy of it never moves, as the
// server drives the car by the bot's commands.
struct Brain {
    int32_t waypointIndex = 0;
    float slowTime = 0, stuckTime = 0;
    bool reversing = false;
};

// One predicted race (race lifetime).
struct ClientRace {
    RaceState race;
    RaceCarry carry;
    RaceStart start;
    DriverCommand own[HistoryTicks];       // own commands by tick
    RaceClocks clocks[HistoryTicks];       // the race's clocks at the start of each tick
    DriverCommand others[RoomSlots];       // the last command each human drove with
    Snapshot pending;                      // newest snapshot not yet applied
    bool hasPending = false;
    uint32_t appliedTick = 0;              // tick of the last snapshot applied
    bool timed = false;                    // offset set from a snapshot
    double offset = 0;                     // target tick = now * TicksPerSecond + offset
    double margin = StartMargin;
    Brain brain;
};

}  // namespace

struct NetClient {
    ClientConfig config;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    double connectedAt = 0;
    double lastService = 0;
    ClientView view;
    ClientStats stats;
    std::unique_ptr<ClientRace> race;

    ~NetClient() {
        if (peer) enet_peer_disconnect_now(peer, uint32_t(Reason::Leaving));
        if (host) enet_host_destroy(host);
    }
};

void NetClientDeleter::operator()(NetClient* client) const { delete client; }

namespace {

void send(NetClient& c, const Message& m, Channel channel = ReliableChannel) {
    if (c.view.phase != ClientPhase::Closed) sendMessage(c.peer, channel, m);
}

void close(NetClient& c, Reason reason, const std::string& detail) {
    if (c.view.phase == ClientPhase::Closed) return;
    c.view.phase = ClientPhase::Closed;
    c.view.closeReason = reason;
    c.view.closeText = reasonText(reason);
    if (!detail.empty()) c.view.closeText += " (" + detail + ")";
    c.view.race = nullptr;
    c.race.reset();
}

double roundTripTicks(const NetClient& c) {
    return c.peer ? c.peer->roundTripTime * (TicksPerSecond / 1000.0) : 0;
}

void startClientRace(NetClient& c, const RaceStart& start, double now) {
    auto cr = std::make_unique<ClientRace>();
    cr->start = start;
    if (!c.config.blind && !startNetRace(cr->race, cr->carry, start)) {
        close(c, Reason::OtherContent, "track " + std::to_string(start.track) + " cannot be loaded");
        return;
    }
    // The server started the race as it sent the start, half a round trip ago.
    cr->offset = -now * TicksPerSecond + 1.5 * roundTripTicks(c) + cr->margin;
    c.race = std::move(cr);
    c.view.you = start.you;
    c.view.phase = ClientPhase::Racing;
    c.view.race = c.config.blind ? nullptr : &c.race->race;
    for (CarCorrection& k : c.view.corrections) k = CarCorrection{};
}

void applySnapshotTiming(NetClient& c, const Snapshot& snap, double now) {
    ClientRace& cr = *c.race;
    // Commands that arrive after the server needed them were replaced by the last one: lead
    // more. Commands far ahead of need only delay the confirmation: lead a little less.
    const int64_t early = int64_t(snap.newestCommandTick) - int64_t(snap.tick);
    if (snap.newestCommandTick > 0) {
        if (early < 2) cr.margin = std::min(MaxMargin, cr.margin + 2);
        else if (early > CommandSendInterval + 8) cr.margin = std::max(MinMargin, cr.margin - 0.25);
    }
    const double sample = double(snap.tick) + roundTripTicks(c) + cr.margin - now * TicksPerSecond;
    if (!cr.timed || std::fabs(sample - cr.offset) > 25) cr.offset = sample;
    else cr.offset += (sample - cr.offset) * 0.1;
    cr.timed = true;
}

void receive(NetClient& c, const Message& m, double now) {
    switch (m.type) {
    case MessageType::Refusal:
        close(c, m.refusal.reason, m.refusal.detail);
        break;
    case MessageType::Lobby:
        c.view.lobby = m.lobby;
        c.view.you = m.lobby.you;
        if (c.view.phase == ClientPhase::Connecting) c.view.phase = ClientPhase::Lobby;
        if ((c.config.computerDriver || c.config.blind) && m.lobby.phase == RoomPhase::Lobby &&
            !m.lobby.slots[m.lobby.you].ready)
            setReady(c, true);
        break;
    case MessageType::RaceStart:
        startClientRace(c, m.raceStart, now);
        break;
    case MessageType::Snapshot:
        if (!c.race || m.snapshot.tick <= c.race->appliedTick) break;
        if (c.race->hasPending && m.snapshot.tick <= c.race->pending.tick) break;
        c.race->pending = m.snapshot;
        c.race->hasPending = true;
        ++c.stats.snapshots;
        c.stats.newestSnapshotTick = m.snapshot.tick;
        applySnapshotTiming(c, m.snapshot, now);
        break;
    case MessageType::Results:
        c.view.results = m.results;
        c.view.hasResults = true;
        ++c.view.racesFinished;
        c.race.reset();
        c.view.race = nullptr;
        if (c.view.phase == ClientPhase::Racing) c.view.phase = ClientPhase::Lobby;
        break;
    case MessageType::Goodbye:
        close(c, m.goodbye.reason, "");
        break;
    default:
        // Messages only a client sends: ignored.
        break;
    }
}

void pump(NetClient& c, double now) {
    ENetEvent e;
    while (c.host && enet_host_service(c.host, &e, 0) > 0) {
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            Message m;
            m.type = MessageType::Hello;
            m.hello.gameVersion = gameVersion();
            m.hello.contentChecksum = contentChecksum();
            m.hello.name = cleanName(c.config.name);
            m.hello.car = std::clamp(c.config.car, 0, CarCount - 1);
            send(c, m);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            c.peer = nullptr;
            close(c, e.data > 0 && e.data < ReasonCount ? Reason(e.data) : Reason::TimedOut,
                  "");
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            Message m;
            // A server that sends what we cannot read is left.
            if (decodeMessage(e.packet->data, e.packet->dataLength, m)) {
                receive(c, m, now);
            } else {
                refusePeer(c.peer, Reason::Malformed, "");
                close(c, Reason::Malformed, "");
            }
            enet_packet_destroy(e.packet);
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

std::unique_ptr<Looks> saveLooks(const ClientRace& cr) {
    auto l = std::make_unique<Looks>();
    std::copy(cr.race.smokeParticles, cr.race.smokeParticles + SmokeTableSize, l->smoke);
    std::copy(cr.race.spray, cr.race.spray + SprayTableSize, l->spray);
    l->nextSprayDrop = cr.race.nextSprayDrop;
    l->events = cr.race.events;
    l->camera = cr.race.camera;
    l->carry = cr.carry;
    return l;
}

void restoreLooks(ClientRace& cr, const Looks& l) {
    std::copy(l.smoke, l.smoke + SmokeTableSize, cr.race.smokeParticles);
    std::copy(l.spray, l.spray + SprayTableSize, cr.race.spray);
    cr.race.nextSprayDrop = l.nextSprayDrop;
    cr.race.events = l.events;
    cr.race.camera = l.camera;
    cr.carry = l.carry;
}

// One tick of the predicted race with the own command of that tick from the history.
void stepPredicted(ClientRace& cr, int you) {
    RaceState& race = cr.race;
    const int64_t tick = race.tickCount;
    cr.clocks[tick % HistoryTicks] = clocksOf(race);
    DriverCommand commands[RoomSlots];
    for (int i = 0; i < RoomSlots; ++i) commands[i] = cr.others[i];
    commands[you] = cr.own[tick % HistoryTicks];
    stepRace(race, cr.carry, commands);
}

// Puts the race back to the snapshot's tick and races the ticks since again.
void applySnapshot(NetClient& c) {
    ClientRace& cr = *c.race;
    RaceState& race = cr.race;
    const Snapshot& snap = cr.pending;
    const int64_t now = race.tickCount;
    if (int64_t(snap.tick) > now) return;  // the client is behind: it waits for its own ticks
    cr.hasPending = false;
    cr.appliedTick = snap.tick;
    if (now - int64_t(snap.tick) >= HistoryTicks) return;  // too old to re-simulate from

    neV3 before[RoomSlots];
    for (int i = 0; i < RoomSlots; ++i) before[i] = race.cars[i].body->GetPos();
    const std::unique_ptr<Looks> looks = saveLooks(cr);

    restoreClocks(race, cr.clocks[snap.tick % HistoryTicks]);
    for (int i = 0; i < RoomSlots; ++i) {
        restoreCar(race, i, snap.cars[i]);
        // A human's car the server hands to the computer stays with it.
        if (i != c.view.you || snap.computerDriven[i])
            race.drivers[i] = snap.computerDriven[i] ? Driver::Computer : Driver::Commands;
        cr.others[i] = snap.lastCommands[i];
    }
    for (int k = 0; k < snap.crateCount; ++k) restoreCrate(race, snap.crates[k].index, snap.crates[k].state);
    while (race.tickCount < now) {
        stepPredicted(cr, c.view.you);
        ++c.stats.ticksResimulated;
    }
    restoreLooks(cr, *looks);

    for (int i = 0; i < RoomSlots; ++i) {
        const neV3 jump = before[i] - race.cars[i].body->GetPos();
        const float length = std::sqrt(jump.Dot(jump));
        CarCorrection& k = c.view.corrections[i];
        k.lastJump = length;
        k.offset = length > TeleportJump ? neV3() : k.offset + jump;
        std::vector<float>& record = i == c.view.you ? c.stats.ownCorrections : c.stats.otherCorrections;
        if (record.size() < MaxRecordedCorrections) record.push_back(length);
    }
}

// The own command of the next tick: the player's, or the computer driver's for a bot.
DriverCommand nextOwnCommand(NetClient& c, const DriverCommand& player) {
    if (!c.config.computerDriver) return clampCommand(player);
    ClientRace& cr = *c.race;
    CarSlot& car = cr.race.cars[c.view.you];
    const Brain kept{car.waypointIndex, car.slowTime, car.stuckTime, car.reversing};
    car.waypointIndex = cr.brain.waypointIndex;
    car.slowTime = cr.brain.slowTime;
    car.stuckTime = cr.brain.stuckTime;
    car.reversing = cr.brain.reversing;
    const DriverCommand command = computerCommand(cr.race, car, 1.0f);
    cr.brain = {car.waypointIndex, car.slowTime, car.stuckTime, car.reversing};
    car.waypointIndex = kept.waypointIndex;
    car.slowTime = kept.slowTime;
    car.stuckTime = kept.stuckTime;
    car.reversing = kept.reversing;
    return clampCommand(command);
}

void sendCommands(NetClient& c) {
    ClientRace& cr = *c.race;
    const int64_t last = cr.race.tickCount - 1;
    const int64_t first = std::max<int64_t>(0, last - CommandRedundancy + 1);
    Message m;
    m.type = MessageType::Commands;
    m.commands.firstTick = uint32_t(first);
    m.commands.count = int32_t(last - first + 1);
    for (int64_t t = first; t <= last; ++t) m.commands.commands[t - first] = cr.own[t % HistoryTicks];
    send(c, m, StreamChannel);
}

void fadeCorrections(NetClient& c, double now) {
    const float seconds = float(now - c.lastService);
    const float keep = std::exp(-seconds / OffsetFadeSeconds);
    for (CarCorrection& k : c.view.corrections) {
        const float length = std::sqrt(k.offset.Dot(k.offset));
        const float removed = std::min(length * (1 - keep), MaxOffsetSpeed * seconds);
        k.offset *= length > 0 ? (length - removed) / length : 0.0f;
    }
}

}  // namespace

ClientHandle connectClient(const ClientConfig& config, double now, std::string& why) {
    if (!ensureEnet()) {
        why = "the network cannot be started";
        return nullptr;
    }
    ClientHandle c(new NetClient);
    c->config = config;
    c->config.name = cleanName(config.name);
    ENetAddress address;
    if (enet_address_set_host(&address, config.host.c_str()) != 0) {
        why = "no address for " + config.host;
        return nullptr;
    }
    address.port = config.port;
    c->host = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    if (!c->host) {
        why = "no network socket";
        return nullptr;
    }
    limitHost(c->host);
    c->peer = enet_host_connect(c->host, &address, ChannelCount, 0);
    if (!c->peer) {
        why = "cannot connect to " + config.host;
        return nullptr;
    }
    setPeerTimeout(c->peer);
    c->connectedAt = c->lastService = now;
    return c;
}

int serviceClient(NetClient& c, double now, const DriverCommand& command) {
    pump(c, now);
    fadeCorrections(c, now);
    c.lastService = now;
    if (c.view.phase == ClientPhase::Connecting && now - c.connectedAt > ConnectTimeout)
        close(c, Reason::TimedOut, "no answer from " + c.config.host);
    if (c.host) {
        c.stats.bytesSent = c.host->totalSentData;
        c.stats.bytesReceived = c.host->totalReceivedData;
    }
    if (!c.race) {
        if (c.host) enet_host_flush(c.host);
        return 0;
    }
    ClientRace& cr = *c.race;
    const int64_t target = int64_t(std::floor(now * TicksPerSecond + cr.offset));
    int stepped = 0;
    if (c.config.blind) {
        cr.hasPending = false;
        for (; cr.race.tickCount < target && stepped < MaxTicksPerService; ++stepped) {
            cr.own[cr.race.tickCount % HistoryTicks] = clampCommand(command);
            if (++cr.race.tickCount % CommandSendInterval == 0) sendCommands(c);
        }
        enet_host_flush(c.host);
        return stepped;
    }
    if (cr.hasPending) applySnapshot(c);
    while (cr.race.tickCount < target && stepped < MaxTicksPerService) {
        const int64_t tick = cr.race.tickCount;
        cr.own[tick % HistoryTicks] = nextOwnCommand(c, command);
        stepPredicted(cr, c.view.you);
        ++stepped;
        if (cr.race.tickCount % CommandSendInterval == 0) sendCommands(c);
        if (cr.hasPending && cr.pending.tick == uint32_t(cr.race.tickCount)) applySnapshot(c);
    }
    enet_host_flush(c.host);
    return stepped;
}

const ClientView& clientView(const NetClient& c) { return c.view; }

RaceState* predictedRace(NetClient& c) { return c.race ? &c.race->race : nullptr; }

RacePose smoothedPose(const NetClient& c, const RaceCarry& carry) {
    RacePose pose = racePose(c.race->race, carry);
    for (int i = 0; i < RoomSlots; ++i) pose.cars[i].body.pos += c.view.corrections[i].offset;
    return pose;
}

void setCar(NetClient& c, int car) {
    Message m;
    m.type = MessageType::SetCar;
    m.setCar.car = std::clamp(car, 0, CarCount - 1);
    send(c, m);
}

void setName(NetClient& c, const std::string& name) {
    Message m;
    m.type = MessageType::SetName;
    m.setName.name = cleanName(name);
    send(c, m);
}

void setReady(NetClient& c, bool ready) {
    Message m;
    m.type = MessageType::SetReady;
    m.setReady.ready = ready;
    send(c, m);
}

void requestStart(NetClient& c) {
    Message m;
    m.type = MessageType::StartRequest;
    send(c, m);
}

void disconnectClient(NetClient& c) {
    if (c.peer && c.view.phase != ClientPhase::Closed) {
        Message m;
        m.type = MessageType::Goodbye;
        m.goodbye.reason = Reason::Leaving;
        sendMessage(c.peer, ReliableChannel, m);
        enet_peer_disconnect_later(c.peer, uint32_t(Reason::Leaving));
        enet_host_flush(c.host);
    }
    close(c, Reason::Leaving, "");
}

const ClientStats& clientStats(const NetClient& c) { return c.stats; }

}  // namespace net
