// A UDP relay for tests of network races: it stands between clients and a server on loopback
// and gives every datagram a one-way delay with jitter and a chance of being lost, so a race
// over it sees a round trip of about twice the delay. It counts each client's bytes both ways
// and can cut one client off without a word, as a pulled cable would.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

struct RelayLink {
    double delaySeconds = 0.05;   // one way
    double jitterSeconds = 0.02;  // each datagram's delay is delay +- jitter / 2
    double loss = 0.05;           // chance of losing each datagram, each way
};

class LossyRelay {
public:
    // Relays to the server at 127.0.0.1:serverPort; clients send to port().
    LossyRelay(uint16_t serverPort, const RelayLink& link, uint32_t seed);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    uint16_t port() const { return port_; }
    // Moves what has arrived into the delay line and delivers what is due at `now` (seconds).
    void pump(double now);

    // One client: the address it sends from, in the order clients first spoke.
    struct Route {
        sockaddr_in client{};
        int upstream = -1;               // the relay's socket toward the server for it
        uint64_t bytesUp = 0, bytesDown = 0;  // UDP payload, before any loss
        bool cut = false;                // everything to and from it is dropped
    };
    const std::vector<Route>& routes() const { return routes_; }
    void cut(size_t route) { routes_[route].cut = true; }

private:
    struct Datagram {
        double due = 0;
        size_t route = 0;
        bool toServer = true;
        std::vector<uint8_t> bytes;
    };
    void schedule(double now, size_t route, bool toServer, const uint8_t* data, size_t size);

    int listener_ = -1;
    uint16_t port_ = 0;
    sockaddr_in server_{};
    RelayLink link_;
    std::mt19937 random_;
    std::vector<Route> routes_;
    std::deque<Datagram> line_;  // in order of arrival; delivered when due
};
