// Network races end to end on loopback: a server and headless bot clients race through a relay
// that gives a 100 ms round trip, 20 ms of jitter and 5 % loss each way. Every client must see
// the results the server decided, also in a room where one client vanishes mid-race. The run
// prints what it measured: each client's bytes per second, the corrections prediction needed
// and the drawn frames that moved a car further than its own motion explains.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "lossy_relay.h"
#include "net/net.h"

using namespace net;

namespace {

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Track 6 has the shortest lap; one lap, and the last cars get 10 s after the first finishes.
ServerConfig shortRaces() {
    ServerConfig config;
    config.port = 0;
    config.loopbackOnly = true;
    config.answerDiscovery = false;
    config.tracks = {6};
    config.laps = 1;
    // Long enough for a connection whose first datagrams were lost to join its room.
    config.latecomerWait = 3.0f;
    config.finishWait = 10.0f;
    return config;
}

constexpr float WorldSecondsPerTick = 0.028f;
constexpr double FrameSeconds = 1.0 / 60;

// A bot and what a window of it would have drawn.
struct Watched {
    ClientHandle client;
    bool live = true;          // serviced; false once cut off
    double lastFrame = 0;
    int ticksSinceFrame = 0;
    bool hadPose = false;
    neV3 drawn[RoomSlots];
    int resets[RoomSlots] = {};
    int frames = 0, jumpFrames = 0;  // frames with a car moved > 1 m beyond its own motion
    double raceStart = 0, raceEnd = 0;  // when it saw its race start and its results
    uint64_t upAtStart = 0, downAtStart = 0, up = 0, down = 0;  // its relay route's bytes in the race
};

void drawFrame(Watched& w, double now) {
    const ClientView& view = clientView(*w.client);
    if (!view.race) {
        w.hadPose = false;
        return;
    }
    const RaceState& race = *view.race;
    const RacePose pose = smoothedPose(*w.client, RaceCarry{});
    for (int i = 0; i < RoomSlots; ++i) {
        const neV3 at = pose.cars[i].body.pos;
        const bool reset = race.carResetCount[i] != w.resets[i];
        if (w.hadPose && !reset) {
            const neV3 motion = race.cars[i].body->GetVelocity() * (w.ticksSinceFrame * WorldSecondsPerTick);
            const neV3 extra = at - w.drawn[i] - motion;
            if (std::sqrt(extra.Dot(extra)) > 1.0f) ++w.jumpFrames;
        }
        w.drawn[i] = at;
        w.resets[i] = race.carResetCount[i];
    }
    w.hadPose = true;
    ++w.frames;
    w.ticksSinceFrame = 0;
    w.lastFrame = now;
}

float percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    const size_t rank = std::min(v.size() - 1, size_t(double(v.size()) * p));
    std::nth_element(v.begin(), v.begin() + long(rank), v.end());
    return v[rank];
}

// The first finished race that names `name`; null when none does.
const Results* raceOf(const std::vector<FinishedRace>& races, const std::string& name) {
    for (const FinishedRace& f : races)
        for (const ResultEntry& e : f.results.places)
            if (e.name == name) return &f.results;
    return nullptr;
}

void expectSameResults(const Results& got, const Results& server) {
    EXPECT_EQ(got.track, server.track);
    EXPECT_EQ(got.raceTicks, server.raceTicks);
    for (int place = 0; place < RoomSlots; ++place) {
        const ResultEntry &a = got.places[place], &b = server.places[place];
        EXPECT_EQ(a.slot, b.slot) << "place " << place + 1;
        EXPECT_EQ(a.lapsDone, b.lapsDone);
        EXPECT_EQ(a.finished, b.finished);
        EXPECT_EQ(a.computerDriven, b.computerDriven);
        for (int lap = 0; lap < a.lapsDone; ++lap) EXPECT_EQ(a.lapTicks[lap], b.lapTicks[lap]);
    }
}

}  // namespace

// Two rooms at once: room 0 with three bots to the end, room 1 with three bots of which one
// is cut off 20 s into the race.
TEST(NetRace, EveryClientSeesTheServersResultsThroughALossyLink) {
    std::string why;
    double now = nowSeconds();
    ServerHandle server = startServer(shortRaces(), now, why);
    ASSERT_TRUE(server) << why;
    LossyRelay relay(serverPort(*server), RelayLink{}, 24);

    std::vector<Watched> bots(6);
    auto connect = [&](size_t i) {
        ClientConfig config;
        config.port = relay.port();
        config.name = "Bot " + std::to_string(i + 1);
        config.car = int(i) * 2 % CarCount;
        config.computerDriver = true;
        bots[i].client = connectClient(config, nowSeconds(), why);
        ASSERT_TRUE(bots[i].client) << why;
        // Its first datagram reaches the relay before the next bot's, so route i is bot i.
        serviceClient(*bots[i].client, nowSeconds(), DriverCommand{});
        relay.pump(nowSeconds());
        ASSERT_EQ(relay.routes().size(), i + 1);
    };
    for (size_t i = 0; i < 3; ++i) connect(i);

    const size_t dropped = 4;  // the second bot of room 1
    bool roomOneJoined = false;
    std::vector<FinishedRace> finished;
    const double start = now, deadline = now + 300;
    while (now < deadline) {
        now = nowSeconds();
        relay.pump(now);
        serviceServer(*server, now, 0);
        for (FinishedRace& f : takeFinishedRaces(*server)) finished.push_back(f);
        bool allDone = roomOneJoined;
        for (size_t i = 0; i < bots.size(); ++i)
            if (bots[i].live && !raceOf(finished, "Bot " + std::to_string(i + 1))) allDone = false;
        for (size_t i = 0; i < bots.size(); ++i) {
            Watched& w = bots[i];
            if (!w.client || !w.live) continue;
            w.ticksSinceFrame += serviceClient(*w.client, now, DriverCommand{});
            if (now - w.lastFrame >= FrameSeconds) drawFrame(w, now);
            const ClientView& view = clientView(*w.client);
            ASSERT_NE(view.phase, ClientPhase::Closed) << "bot " << i + 1 << ": " << view.closeText;
            const LossyRelay::Route& route = relay.routes()[i];
            if (view.phase == ClientPhase::Racing && w.raceStart == 0) {
                w.raceStart = now;
                w.upAtStart = route.bytesUp;
                w.downAtStart = route.bytesDown;
            }
            if (view.racesFinished == 1 && w.raceEnd == 0) {
                w.raceEnd = now;
                w.up = route.bytesUp - w.upAtStart;
                w.down = route.bytesDown - w.downAtStart;
            }
            if (view.racesFinished == 0) allDone = false;
            // Cut off without a goodbye 20 s into the race (after the 6 s countdown).
            if (i == dropped && view.race && view.race->tickCount > 2600) {
                relay.cut(i);
                w.live = false;
            }
        }
        if (!roomOneJoined && bots[0].raceStart != 0) {
            for (size_t i = 3; i < 6; ++i) connect(i);
            roomOneJoined = true;
        }
        if (allDone) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (size_t i = 0; i < bots.size(); ++i) {
        if (!bots[i].live) continue;
        SCOPED_TRACE("bot " + std::to_string(i + 1));
        const Results* server = raceOf(finished, "Bot " + std::to_string(i + 1));
        ASSERT_TRUE(server) << "no finished race after " << now - start << " s";
        const ClientView& view = clientView(*bots[i].client);
        ASSERT_EQ(view.racesFinished, 1);
        expectSameResults(view.results, *server);
        // A car of the race finished its lap.
        EXPECT_TRUE(server->places[0].finished);
    }
    // The vanished bot's car went on with the computer driver and its race ended for the
    // others, whom the server still names as their own drivers.
    const Results* cutRace = raceOf(finished, "Bot " + std::to_string(dropped + 1));
    ASSERT_TRUE(cutRace);
    for (const ResultEntry& e : cutRace->places) {
        if (e.name == "Bot " + std::to_string(dropped + 1)) {
            EXPECT_TRUE(e.computerDriven);
        } else if (e.name.rfind("Bot ", 0) == 0) {
            EXPECT_FALSE(e.computerDriven) << e.name;
        }
    }

    // What it cost and how it looked, for the record.
    std::vector<float> own, other;
    int frames = 0, jumps = 0;
    for (size_t i = 0; i < bots.size(); ++i) {
        const ClientStats& s = clientStats(*bots[i].client);
        own.insert(own.end(), s.ownCorrections.begin(), s.ownCorrections.end());
        other.insert(other.end(), s.otherCorrections.begin(), s.otherCorrections.end());
        frames += bots[i].frames;
        jumps += bots[i].jumpFrames;
    }
    // Each bot's bytes through the relay from its race's start to its results.
    for (size_t i = 0; i < bots.size(); ++i) {
        const Watched& w = bots[i];
        if (!w.live) continue;
        const double seconds = w.raceEnd - w.raceStart;
        std::printf("client %zu: %.0f B/s up, %.0f B/s down (UDP payload) over %.0f s of race\n",
                    i + 1, double(w.up) / seconds, double(w.down) / seconds, seconds);
        EXPECT_LT(double(w.up) / seconds, 2000);
        EXPECT_LT(double(w.down) / seconds, 8000);
    }
    for (auto [name, v] : {std::pair{"own car", &own}, std::pair{"other cars", &other}})
        std::printf("corrections of the %s: %zu, median %.4f, 90%% %.4f, 99%% %.4f, max %.4f units\n",
                    name, v->size(), percentile(*v, 0.5), percentile(*v, 0.9), percentile(*v, 0.99),
                    percentile(*v, 1.0));
    std::printf("drawn frames: %d, moved a car > 1 m beyond its motion: %d\n", frames, jumps);
    std::printf("wall time %.1f s\n", nowSeconds() - start);
}

// A server hosted in a game: the first to join hosts and alone can start; a player who joins
// during the race waits in the lobby; when the server goes, every client is told why.
TEST(NetRace, HostStartsLatecomerWaitsAndAVanishedServerIsReported) {
    ServerConfig config = shortRaces();
    config.dedicated = false;
    config.maxRaces = 1;
    std::string why;
    ServerHandle server = startServer(config, nowSeconds(), why);
    ASSERT_TRUE(server) << why;
    auto join = [&](const char* name) {
        ClientConfig c;
        c.port = serverPort(*server);
        c.name = name;
        c.car = 7;
        ClientHandle client = connectClient(c, nowSeconds(), why);
        EXPECT_TRUE(client) << why;
        return client;
    };
    std::vector<ClientHandle> clients;
    clients.push_back(join("Host"));
    clients.push_back(join("Guest"));
    // Runs everything until `done` holds, at most `seconds`.
    auto runUntil = [&](double seconds, auto done) {
        for (const double end = nowSeconds() + seconds; nowSeconds() < end;) {
            const double now = nowSeconds();
            if (server) serviceServer(*server, now, 0);
            for (ClientHandle& c : clients) serviceClient(*c, now, DriverCommand{});
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    auto lobbyOf = [&](size_t i) { return clientView(*clients[i]).lobby; };
    ASSERT_TRUE(runUntil(5, [&] {
        return clientView(*clients[1]).phase == ClientPhase::Lobby && lobbyOf(1).slots[1].kind == SlotKind::Human;
    }));
    EXPECT_EQ(lobbyOf(1).host, 0);
    EXPECT_EQ(lobbyOf(1).you, 1);
    EXPECT_EQ(lobbyOf(1).slots[0].name, "Host");
    EXPECT_EQ(lobbyOf(1).slots[1].car, 7);
    // The guest cannot start it; the host can, ready or not.
    requestStart(*clients[1]);
    EXPECT_FALSE(runUntil(1.0, [&] { return clientView(*clients[1]).phase == ClientPhase::Racing; }));
    requestStart(*clients[0]);
    ASSERT_TRUE(runUntil(5, [&] { return clientView(*clients[1]).phase == ClientPhase::Racing; }));
    EXPECT_EQ(clientView(*clients[0]).race->cars[1].carModel, 7);

    clients.push_back(join("Late"));
    ASSERT_TRUE(runUntil(5, [&] { return clientView(*clients[2]).phase == ClientPhase::Lobby; }));
    EXPECT_EQ(lobbyOf(2).phase, RoomPhase::Racing);
    EXPECT_EQ(lobbyOf(2).slots[lobbyOf(2).you].name, "Late");
    EXPECT_FALSE(clientView(*clients[2]).race);

    server.reset();
    ASSERT_TRUE(runUntil(8, [&] {
        for (ClientHandle& c : clients)
            if (clientView(*c).phase != ClientPhase::Closed) return false;
        return true;
    }));
    for (ClientHandle& c : clients) {
        EXPECT_EQ(clientView(*c).closeReason, Reason::ServerClosing);
        EXPECT_FALSE(clientView(*c).closeText.empty());
        EXPECT_FALSE(clientView(*c).race);
    }
}

// One address may hold only so many connections; the one over the cap is told why.
TEST(NetRace, ConnectionsPerAddressAreCapped) {
    ServerConfig config = shortRaces();
    config.maxConnectionsPerAddress = 2;
    std::string why;
    ServerHandle server = startServer(config, nowSeconds(), why);
    ASSERT_TRUE(server) << why;
    std::vector<ClientHandle> clients;
    for (int i = 0; i < 3; ++i) {
        ClientConfig c;
        c.port = serverPort(*server);
        clients.push_back(connectClient(c, nowSeconds(), why));
        ASSERT_TRUE(clients.back()) << why;
    }
    for (const double end = nowSeconds() + 5; nowSeconds() < end;) {
        const double now = nowSeconds();
        serviceServer(*server, now, 0);
        int settled = 0;
        for (ClientHandle& c : clients) {
            serviceClient(*c, now, DriverCommand{});
            settled += clientView(*c).phase == ClientPhase::Lobby || clientView(*c).phase == ClientPhase::Closed;
        }
        if (settled == 3) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int inLobby = 0, refused = 0;
    for (ClientHandle& c : clients) {
        inLobby += clientView(*c).phase == ClientPhase::Lobby;
        refused += clientView(*c).closeReason == Reason::TooManyFromAddress;
    }
    EXPECT_EQ(inLobby, 2);
    EXPECT_EQ(refused, 1);
}
