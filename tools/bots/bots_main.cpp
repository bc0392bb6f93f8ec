// brumvale-bots: N network clients in one process whose cars the computer driver drives. They
// join a server, are ready at once, race R races and exit 0 when every one of them has seen
// the results of its R races; 1 when one was refused or dropped (the reason is printed).
//
//   brumvale-bots --connect HOST[:PORT] --count N [--races R] [--name TEXT]
//
// Each bot prints the results it received in the race runner's report format.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/net.h"
#include "../tool_support.h"

namespace {

struct Bot {
    net::ClientHandle client;
    int racesSeen = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string host;
    int port = net::DefaultPort, count = 0, races = 1;
    std::string name = "Bot";
    bool ok = true;
    for (int i = 1; i + 1 < argc && ok; i += 2) {
        const char* arg = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(arg, "--connect") == 0) {
            host = value;
            const size_t colon = host.rfind(':');
            if (colon != std::string::npos) {
                ok = parseInt(host.substr(colon + 1).c_str(), 1, 65535, port);
                host.resize(colon);
            }
        } else if (std::strcmp(arg, "--count") == 0) {
            ok = parseInt(value, 1, 1000, count);
        } else if (std::strcmp(arg, "--races") == 0) {
            ok = parseInt(value, 1, 1000000, races);
        } else if (std::strcmp(arg, "--name") == 0) {
            name = value;
        } else {
            ok = false;
        }
    }
    if (!ok || argc % 2 == 0 || host.empty() || count == 0) {
        std::fprintf(stderr, "usage: brumvale-bots --connect HOST[:PORT] --count N [--races R] [--name TEXT]\n");
        return 2;
    }
    std::vector<Bot> bots(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        net::ClientConfig config;
        config.host = host;
        config.port = uint16_t(port);
        config.name = name + " " + std::to_string(i + 1);
        config.car = i % CarCount;
        config.computerDriver = true;
        std::string why;
        bots[size_t(i)].client = net::connectClient(config, nowSeconds(), why);
        if (!bots[size_t(i)].client) {
            std::fprintf(stderr, "brumvale-bots: %s\n", why.c_str());
            return 1;
        }
    }
    int failed = 0;
    for (;;) {
        int done = 0;
        for (size_t i = 0; i < bots.size(); ++i) {
            Bot& bot = bots[i];
            if (!bot.client) {
                ++done;
                continue;
            }
            net::serviceClient(*bot.client, nowSeconds(), DriverCommand{});
            const net::ClientView& view = net::clientView(*bot.client);
            if (view.racesFinished > bot.racesSeen) {
                ++bot.racesSeen;
                std::printf("bot %zu, race %d\n%s", i + 1, bot.racesSeen,
                            net::resultsReport(view.results).c_str());
                std::fflush(stdout);
            }
            if (bot.racesSeen >= races) {
                net::disconnectClient(*bot.client);
                bot.client.reset();
            } else if (view.phase == net::ClientPhase::Closed) {
                std::fprintf(stderr, "brumvale-bots: bot %zu: %s\n", i + 1, view.closeText.c_str());
                ++failed;
                bot.client.reset();
            }
        }
        if (done == count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return failed ? 1 : 0;
}
