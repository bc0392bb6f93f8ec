// How many four-car races one brumvale-server process holds at the full tick rate. For each
// count of races it starts a server, fills its rooms with load clients from this process (four
// a room, each sending commands on every tick as a player's game would, without predicting),
// and over a measuring window reads the server's CPU time and memory from /proc and the tick
// rate every room kept from the snapshots' ticks.
//
//   net_server_bench [SECONDS] [RACES...]     (default 10 s, 25 50 100 150)
//
// Prints per count: CPU per race-second, the server's resident memory per race, and the
// slowest room's tick rate as a share of the full 100 per second ("held" when >= 0.98).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/net.h"

namespace {

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// utime + stime of a process, seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            in >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

pid_t startServerProcess(int port, int races) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string portText = std::to_string(port), rooms = std::to_string(races),
                          perAddress = std::to_string(races * 4 + 8);
        // Quiet: its results are not the point here.
        freopen("/dev/null", "w", stdout);
        execl("./brumvale-server", "brumvale-server", "--loopback", "--port", portText.c_str(),
              "--rooms", rooms.c_str(), "--per-address", perAddress.c_str(), "--laps", "3",
              static_cast<char*>(nullptr));
        std::perror("brumvale-server");
        std::_Exit(127);
    }
    return pid;
}

struct Load {
    std::vector<net::ClientHandle> clients;
    DriverCommand command;
};

void service(Load& load, double now) {
    for (net::ClientHandle& c : load.clients) net::serviceClient(*c, now, load.command);
}

bool measure(int races, double seconds, int port) {
    const pid_t server = startServerProcess(port, races);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // it reads the tracks' checksum
    const double idleMiB = residentMiB(server);
    Load load;
    load.command.pedal = 1;
    for (int i = 0; i < races * 4; ++i) {
        net::ClientConfig config;
        config.port = uint16_t(port);
        config.name = "Load " + std::to_string(i + 1);
        config.blind = true;
        std::string why;
        load.clients.push_back(net::connectClient(config, nowSeconds(), why));
        if (!load.clients.back()) {
            std::fprintf(stderr, "net_server_bench: %s\n", why.c_str());
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            return false;
        }
    }
    // Until every client races (the server loads one track at a time), then a second for the
    // rooms to settle.
    const double giveUp = nowSeconds() + 30 + races;
    for (;;) {
        const double now = nowSeconds();
        service(load, now);
        int racing = 0;
        for (const net::ClientHandle& c : load.clients)
            racing += net::clientView(*c).phase == net::ClientPhase::Racing;
        if (racing == races * 4 || now > giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (double end = nowSeconds() + 1; nowSeconds() < end;) {
        service(load, nowSeconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<int64_t> ticksBefore;
    for (const net::ClientHandle& c : load.clients)
        ticksBefore.push_back(net::clientStats(*c).newestSnapshotTick);
    const double cpuBefore = cpuSeconds(server), start = nowSeconds();
    while (nowSeconds() - start < seconds) {
        service(load, nowSeconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double elapsed = nowSeconds() - start, cpu = cpuSeconds(server) - cpuBefore;
    const double busyMiB = residentMiB(server);
    // How far each room's race went in the window, by the newest snapshot its clients saw.
    double slowest = 1e9;
    for (size_t i = 0; i < load.clients.size(); ++i) {
        const double rate = double(net::clientStats(*load.clients[i]).newestSnapshotTick - ticksBefore[i]) /
                            elapsed / TicksPerSecond;
        slowest = std::min(slowest, rate);
    }
    std::printf("%4d races: %.2f ms CPU per race-second, %.2f MiB per race (%.0f MiB idle), "
                "slowest room at %.3f of the tick rate%s\n",
                races, cpu / (races * elapsed) * 1000, (busyMiB - idleMiB) / races, idleMiB, slowest,
                slowest >= 0.98 ? " (held)" : " (NOT held)");
    std::fflush(stdout);
    load.clients.clear();
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    std::vector<int> counts;
    if (argc > 1) seconds = std::atof(argv[1]);
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {25, 50, 100, 150};
    if (seconds <= 0 || std::any_of(counts.begin(), counts.end(), [](int n) { return n < 1; })) {
        std::fprintf(stderr, "usage: net_server_bench [SECONDS] [RACES...]\n");
        return 2;
    }
    // The bench runs from bench/ under make bench; the server and base/ are one folder up.
    if (access("./brumvale-server", X_OK) != 0 && chdir("..") != 0) return 2;
    int port = 28100;
    for (int races : counts)
        if (!measure(races, seconds, port++)) return 1;
    return 0;
}
