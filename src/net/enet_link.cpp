/*
 * Implements the shared network helpers: ENet is started once, each peer gets the same short
 * timeout, and each host gets the same size limits. sendMessage turns one Message into one ENet
 * packet, and refusePeer builds on it to refuse and close a peer. startNetRace wraps startRace and
 * then overrides the cars, laps and drivers, so server and clients build the race alike.
 */
#include "net/enet_link.h"

#include "assets/car_specs.h"

#ifndef BRUMVALE_VERSION
#error "BRUMVALE_VERSION must be defined by the build"
#endif

namespace net {

bool ensureEnet() {
    // ENet's start only sets up the platform's sockets; it is never undone, so the program's
    // hosts may come and go.
    static const bool started = enet_initialize() == 0;
    return started;
}

void setPeerTimeout(ENetPeer* peer) {
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, PeerTimeoutMinimumMs, PeerTimeoutMaximumMs);
}

void limitHost(ENetHost* host) {
    host->maximumPacketSize = MaxMessageBytes;
    // 1u << 20 is 1048576 bytes.
    host->maximumWaitingData = 1u << 20;
}

void sendMessage(ENetPeer* peer, Channel channel, const Message& message) {
    // A peer that is null, not yet connected or already disconnecting gets nothing, and no error
    // is reported.
    if (!peer || peer->state != ENET_PEER_STATE_CONNECTED) return;
    const std::vector<uint8_t> bytes = encodeMessage(message);
    const enet_uint32 flags = channel == ReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // ENet takes the packet only when enet_peer_send succeeds; on failure it is destroyed here so
    // it does not leak.
    if (packet && enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void refusePeer(ENetPeer* peer, Reason reason, const std::string& detail) {
    Message m;
    m.type = MessageType::Refusal;
    m.refusal.reason = reason;
    // The detail is cut to the same length the encoder would write.
    m.refusal.detail = detail.substr(0, MaxReasonLength);
    sendMessage(peer, ReliableChannel, m);
    // The disconnect waits until queued packets are sent, so the refusal arrives first; the reason
    // also travels as the disconnect's data.
    enet_peer_disconnect_later(peer, uint32_t(reason));
}

bool startNetRace(RaceState& race, RaceCarry& carry, const RaceStart& start) {
    // The carry is reset so nothing from an earlier race reaches this one.
    carry = RaceCarry{};
    // startRace already puts cars[0] in slot 0, which is why the loop below starts at slot 1.
    if (startRace(race, carry, start.track, start.cars[0]) != TrackError::None) return false;
    // The world gives slot i catalogue car i; each car then takes its driver's choice.
    for (int i = 1; i < RaceCarCount; ++i) {
        race.cars[i].carModel = start.cars[i];
        race.cars[i].handling = carSpec(start.cars[i]);
    }
    race.raceLaps = start.laps;
    // No slot is the local player's; the loop below makes every slot either computer-driven or
    // driven by received commands.
    race.playerInSlot0 = false;
    for (int i = 0; i < RaceCarCount; ++i)
        race.drivers[i] = start.computerDriven[i] ? Driver::Computer : Driver::Commands;
    return true;
}

const char* gameVersion() { return BRUMVALE_VERSION; }

}  // namespace net
