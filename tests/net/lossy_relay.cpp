/*
 * Implements the lossy loopback relay: pump drains the listening socket and every client's
 * upstream socket and hands each datagram to schedule. schedule drops the datagram or queues it
 * with a delay, and pump then sends everything that is due. Each client, told apart by address and
 * port, gets its own upstream socket, so the server sees one distinct peer per client, and that
 * client's replies come back on that socket. Loss and jitter come from one seeded generator, so
 * the same traffic with the same seed gives the same drops and delays. Datagrams move only while
 * the test calls pump.
 */
#include "lossy_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

int loopbackSocket(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("relay: no socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("relay: bind");
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

}  // namespace

// Only the listener exists at first; pump makes an upstream socket for each client when it first
// speaks.
LossyRelay::LossyRelay(uint16_t serverPort, const RelayLink& link, uint32_t seed)
    : link_(link), random_(seed) {
    listener_ = loopbackSocket(port_);
    server_.sin_family = AF_INET;
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server_.sin_port = htons(serverPort);
}

LossyRelay::~LossyRelay() {
    for (const Route& r : routes_) close(r.upstream);
    close(listener_);
}

// The loss draw is skipped for a cut route, and the delay draw for a lost datagram, so the
// generator's sequence depends on the traffic. With the default link, a delay draw of 0.9 gives
// 0.05 + 0.4 * 0.02 = 0.058 seconds.
void LossyRelay::schedule(double now, size_t route, bool toServer, const uint8_t* data, size_t size) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (routes_[route].cut || unit(random_) < link_.loss) return;
    const double delay = link_.delaySeconds + (unit(random_) - 0.5) * link_.jitterSeconds;
    line_.push_back({now + delay, route, toServer, std::vector<uint8_t>(data, data + size)});
}

void LossyRelay::pump(double now) {
    uint8_t data[2048];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(listener_, data, sizeof data, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) break;
        // The loop stops at routes_.size() for a new sender, which is exactly the index push_back
        // gives its route below.
        size_t route = 0;
        while (route < routes_.size() && (routes_[route].client.sin_port != from.sin_port ||
                                          routes_[route].client.sin_addr.s_addr != from.sin_addr.s_addr))
            ++route;
        if (route == routes_.size()) {
            Route r;
            r.client = from;
            uint16_t unused = 0;
            r.upstream = loopbackSocket(unused);
            routes_.push_back(r);
        }
        routes_[route].bytesUp += uint64_t(got);
        schedule(now, route, true, data, size_t(got));
    }
    for (size_t route = 0; route < routes_.size(); ++route) {
        for (;;) {
            const ssize_t got = recv(routes_[route].upstream, data, sizeof data, 0);
            if (got < 0) break;
            routes_[route].bytesDown += uint64_t(got);
            schedule(now, route, false, data, size_t(got));
        }
    }
    // Jitter reorders the line, so every due datagram goes, wherever it stands.
    for (auto it = line_.begin(); it != line_.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        // The cut flag is read again at delivery, so datagrams already queued when cut() is called
        // are dropped as well.
        const Route& r = routes_[it->route];
        if (!r.cut) {
            // Upstream traffic leaves from the client's own socket. Downstream traffic leaves from
            // the listener, so the client sees replies from the port it sent to.
            if (it->toServer)
                sendto(r.upstream, it->bytes.data(), it->bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&server_), sizeof server_);
            else
                sendto(listener_, it->bytes.data(), it->bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&r.client), sizeof r.client);
        }
        it = line_.erase(it);
    }
}
