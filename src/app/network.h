// Network races in the game: the server this process hosts, the client in a room, the search
// for servers on the local network while the network menu shows, and the menus' and the
// race's part in them. The net layer does the talking and the predicting; this is the shell's
// side of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/net.h"
#include "race/race.h"
#include "render/screens.h"

// Everything of network play (program lifetime). Whatever a session holds is let go whole
// when it ends: `network = NetworkSession{}` keeps only the note saying why.
struct NetworkSession {
    net::ServerHandle server;        // while this process hosts a race
    net::ClientHandle client;        // from a join until the room is left
    net::DiscoveryHandle discovery;  // while the network menu shows
    std::vector<net::FoundServer> found;
    std::string note;                // the network screens' line: what happened last
    bool inRoom = false;             // the server took the player into a room
    bool askedReady = false;         // what this player asked the room for
    bool racing = false;             // the room's race is loaded in the game
    int resultsSeen = 0;             // the client's racesFinished when last looked at
    // The chase camera behind the player's car, whatever its slot (the race's own follows
    // slot 0), and where it stood a tick before.
    ChaseCamera camera;
    // Asked for on the command line and carried out on the first frame after loading.
    bool hostAtStart = false;
    std::string joinAtStart;
};

// An address as typed: "HOST" or "HOST:PORT" (a port 1..65535; without one, the game's port).
// False when the host is empty or the port is not a number in range.
bool parseServerAddress(const std::string& text, std::string& host, uint16_t& port);

// The name the player is shown by: the one typed in Options, else the login name (made
// printable and cut to fit), else "Driver".
std::string shownPlayerName();

// ---- The menus' part (app/network.cpp) ----

// The network menu (the search for servers runs while it shows).
void openNetworkMenu();
// Starts a server in this process and joins it; on failure the network menu says why.
void hostNetworkRace();
// Joins the server at `address` ("HOST[:PORT]"); on failure the network menu says why.
void joinNetworkRace(const std::string& address);
// Leaves the room (and stops the server this process hosts) for the network menu.
void leaveNetworkRace();
// The lobby's car box: the next car the player may take.
void nextLobbyCar();
void toggleReady();
// The host's start.
void startNetworkRace();

// ---- Every frame ----

// Serves the hosted server, hears the room and follows it: into the lobby, into the race it
// starts, back to the lobby with its results, and out to the network menu with the reason when
// the connection ends. `command` drives the player's car in a race. Returns the race ticks
// the client stepped.
int serviceNetwork(const DriverCommand& command);
// Whether the race showing is a network race.
bool networkRacing();
// The network race as the game shows it: the predicted race (null when none).
RaceState* networkRace();
// The player's slot in the room, and the room (null outside one).
int networkPlayerSlot();
const net::Lobby* networkLobby();
// The chase camera after `ticks` more ticks behind the player's car.
void followNetworkCamera(int ticks);
// Where a frame draws the network race: every car at its predicted place plus the correction
// still being smoothed away, seen from the player's chase camera.
RacePose networkPose();
// What the network screens and the Options' name show this frame; `nowMs` blinks the caret.
NetworkFrame networkFrame(int64_t nowMs);
// Ends everything of network play (the game is closing).
void closeNetwork();
