// What the server, the client and discovery share below the public header: ENet's start, the
// sending of one message, and the start of a network race, which both ends must do alike.
#pragma once

#include <enet/enet.h>

#include <string>

#include "net/protocol.h"
#include "race/race.h"

namespace net {

// Starts ENet once per program; false when it cannot.
bool ensureEnet();
// A peer that answers nothing for this long, milliseconds, is dropped (ENet's own default
// waits up to 30 s): a client that vanishes mid-race hands its car to the computer, and a
// server that vanishes brings its clients back to the menus, within these few seconds.
constexpr uint32_t PeerTimeoutMinimumMs = 3000;
constexpr uint32_t PeerTimeoutMaximumMs = 6000;
void setPeerTimeout(ENetPeer* peer);
// Caps what one peer can make a host hold: no message longer than MaxMessageBytes is
// reassembled, and a peer's undelivered data stays under a megabyte.
void limitHost(ENetHost* host);
// Sends `message` on `channel` (reliable on ReliableChannel, unreliable sequenced on
// StreamChannel). Nothing is sent for a peer that is not connected.
void sendMessage(ENetPeer* peer, Channel channel, const Message& message);
// Sends a refusal and closes the connection once it is delivered.
void refusePeer(ENetPeer* peer, Reason reason, const std::string& detail);

// Starts `start`'s race in `race`, every car in its chosen catalogue car, every slot driven by
// commands except the computer's; laps counted by every car (the server decides the results).
// Server and clients start it through here, so they step the same race.
bool startNetRace(RaceState& race, RaceCarry& carry, const RaceStart& start);

// This build's game version.
const char* gameVersion();

}  // namespace net
