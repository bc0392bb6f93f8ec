// LAN discovery: a probe broadcast to the discovery port, answered by every server that hears
// it with a ServerInfo datagram. Plain UDP through ENet's socket calls; nothing connects.
#include <algorithm>

#include "net/enet_link.h"
#include "net/net.h"

namespace net {

namespace {

// Probes go out at most once per this interval, and only while pollDiscovery is being called;
// polls in between only read answers.
constexpr double ProbeInterval = 1.0;  // seconds

}  // namespace

// Owned through DiscoveryHandle. The destructor closes the socket, so every early null return in
// startDiscovery after the socket exists still releases it.
struct Discovery {
    ENetSocket socket = ENET_SOCKET_NULL;
    std::vector<ENetAddress> targets;   // the broadcast address and any asked by name
    // Starting far in the past makes the first pollDiscovery send a probe at once, whatever value
    // the caller's clock starts from.
    double lastProbe = -1e9;
    // Holds one entry per host and advertised port. A newer answer from the same server replaces
    // its entry; entries are never removed.
    std::vector<FoundServer> found;

    ~Discovery() {
        if (socket != ENET_SOCKET_NULL) enet_socket_destroy(socket);
    }
};

void DiscoveryDeleter::operator()(Discovery* discovery) const { delete discovery; }

DiscoveryHandle startDiscovery(double now, const std::string& alsoAsk) {
    (void)now;
    if (!ensureEnet()) return nullptr;
    DiscoveryHandle d(new Discovery);
    d->socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (d->socket == ENET_SOCKET_NULL) return nullptr;
    enet_socket_set_option(d->socket, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(d->socket, ENET_SOCKOPT_BROADCAST, 1);
    ENetAddress any{ENET_HOST_ANY, 0};
    // Port 0 lets the system pick the source port, and the servers' answers come back to that
    // port.
    if (enet_socket_bind(d->socket, &any) != 0) return nullptr;
    d->targets.push_back({ENET_HOST_BROADCAST, DiscoveryPort});
    ENetAddress extra{0, DiscoveryPort};
    // If the name does not resolve, it is dropped without an error; the broadcast target alone
    // remains.
    if (!alsoAsk.empty() && enet_address_set_host(&extra, alsoAsk.c_str()) == 0)
        d->targets.push_back(extra);
    return d;
}

const std::vector<FoundServer>& pollDiscovery(Discovery& d, double now) {
    if (now - d.lastProbe >= ProbeInterval) {
        d.lastProbe = now;
        Message probe;
        probe.type = MessageType::Probe;
        const std::vector<uint8_t> bytes = encodeMessage(probe);
        for (const ENetAddress& target : d.targets) {
            ENetBuffer buffer{const_cast<uint8_t*>(bytes.data()), bytes.size()};
            enet_socket_send(d.socket, &target, &buffer, 1);
        }
    }
    uint8_t data[512];
    // At most 64 datagrams are read per poll, so a busy network cannot hold up the caller's frame;
    // the rest wait for the next poll.
    for (int budget = 0; budget < 64; ++budget) {
        ENetAddress from;
        ENetBuffer buffer{data, sizeof data};
        const int got = enet_socket_receive(d.socket, &from, &buffer, 1);
        if (got <= 0) break;
        Message m;
        // Anything that does not decode, or is not a ServerInfo (such as a Probe heard on the
        // broadcast), is skipped.
        if (!decodeMessage(data, size_t(got), m) || m.type != MessageType::ServerInfo) continue;
        const ServerInfo& info = m.serverInfo;
        char host[64] = "";
        enet_address_get_host_ip(&from, host, sizeof host);
        FoundServer s;
        s.host = host;
        s.port = info.port;
        s.name = info.name;
        s.players = info.players;
        s.rooms = info.rooms;
        // A server counts as compatible only when all three match: protocol number, game version
        // string and content checksum.
        s.sameVersion = info.protocol == ProtocolVersion && info.gameVersion == gameVersion() &&
                        info.contentChecksum == contentChecksum();
        // Entries are keyed by the sender's IP and the port the server advertises, not by the
        // datagram's source port.
        auto same = [&](const FoundServer& f) { return f.host == s.host && f.port == s.port; };
        auto it = std::find_if(d.found.begin(), d.found.end(), same);
        if (it == d.found.end()) d.found.push_back(s);
        else *it = s;
    }
    return d.found;
}

}  // namespace net
