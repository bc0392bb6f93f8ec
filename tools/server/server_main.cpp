// brumvale-server: the dedicated server. Runs races for network clients until it has run
// --max-races of them in total (or forever), printing each finished race's results in the
// race runner's report format.
//
//   brumvale-server [--port N] [--max-races R] [--rooms N] [--tracks 3,5,7] [--laps L]
//                   [--per-address N] [--loopback] [--name TEXT]
//
// --rooms caps the races run at once (default 100); --max-races stops the server after that
// many races have finished (default: never). Exit status 0, or 2 on a bad argument or a port
// that cannot be opened.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "net/net.h"
#include "../tool_support.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

bool parseTracks(const char* text, std::vector<int>& tracks) {
    tracks.clear();
    std::string all = text;
    size_t at = 0;
    while (at <= all.size()) {
        const size_t comma = std::min(all.find(',', at), all.size());
        int track = 0;
        if (!parseInt(all.substr(at, comma - at).c_str(), FirstTrack, LastTrack, track)) return false;
        tracks.push_back(track);
        at = comma + 1;
    }
    return !tracks.empty();
}

}  // namespace

int main(int argc, char** argv) {
    net::ServerConfig config;
    int maxRaces = 0;  // finished races before the server stops; 0 never
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int number = 0;
        if (std::strcmp(arg, "--loopback") == 0) {
            config.loopbackOnly = true;
            continue;
        }
        if (!value) {
            ok = false;
            break;
        }
        ++i;
        if (std::strcmp(arg, "--port") == 0 && parseInt(value, 0, 65535, number)) config.port = uint16_t(number);
        else if (std::strcmp(arg, "--max-races") == 0 && parseInt(value, 1, 1000000000, number)) maxRaces = number;
        else if (std::strcmp(arg, "--rooms") == 0 && parseInt(value, 1, 1000, number)) config.maxRaces = number;
        else if (std::strcmp(arg, "--laps") == 0 && parseInt(value, 1, net::MaxLaps, number)) config.laps = number;
        else if (std::strcmp(arg, "--tracks") == 0 && parseTracks(value, config.tracks)) {}
        else if (std::strcmp(arg, "--per-address") == 0 && parseInt(value, 1, 100000, number)) config.maxConnectionsPerAddress = number;
        else if (std::strcmp(arg, "--name") == 0) config.name = value;
        else ok = false;
    }
    if (!ok) {
        std::fprintf(stderr,
                     "usage: brumvale-server [--port N] [--max-races R] [--rooms N]"
                     " [--tracks 3,5,7] [--laps L(1..%d)] [--per-address N] [--loopback]"
                     " [--name TEXT]\n",
                     net::MaxLaps);
        return 2;
    }
    std::string why;
    net::ServerHandle server = net::startServer(config, nowSeconds(), why);
    if (!server) {
        std::fprintf(stderr, "brumvale-server: %s\n", why.c_str());
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("brumvale-server: listening on port %u\n", net::serverPort(*server));
    std::fflush(stdout);
    int finished = 0;
    while (!stopRequested && (maxRaces == 0 || finished < maxRaces)) {
        net::serviceServer(*server, nowSeconds(), 1);
        for (const net::FinishedRace& race : net::takeFinishedRaces(*server)) {
            ++finished;
            std::printf("room %d, race %d\n%s", race.room, finished,
                        net::resultsReport(race.results).c_str());
            std::fflush(stdout);
        }
    }
    // A last round so the results reach the clients before the goodbyes.
    for (int i = 0; i < 20; ++i) net::serviceServer(*server, nowSeconds(), 5);
    return 0;
}
