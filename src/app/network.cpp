// The shell's side of network races: hosting, joining, the lobby's requests, and following the
// room from the menus into its races and back.
#include "app/network.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/app.h"
#include "app/input.h"
#include "platform/platform.h"

namespace {

// Seconds of the monotonic clock: the net layer's time, which goes on through window changes.
double networkNow() {
    return static_cast<double>(platform::counterNow()) /
           static_cast<double>(platform::counterFrequency());
}

// Ends what a session holds, keeping `note` for the network menu.
void endSession(const std::string& note) {
    NetworkSession& n = program.network;
    if (n.client) net::disconnectClient(*n.client);
    n = NetworkSession{};
    n.note = note;
}

GameState lobbyScreen(const net::Lobby& lobby) {
    return lobby.host == lobby.you ? HostLobby : GuestLobby;
}

// The player's command reaches the room only as a race's commands; its lobby requests go as
// they are made. A client that cannot be made says why on the network menu.
void connectTo(const std::string& host, uint16_t port) {
    NetworkSession& n = program.network;
    net::ClientConfig config;
    config.host = host;
    config.port = port;
    config.name = shownPlayerName();
    config.car = window.frontEnd.selectedCar;
    std::string why;
    n.client = net::connectClient(config, networkNow(), why);
    n.askedReady = false;
    n.resultsSeen = 0;
    n.note = n.client ? "Joining " + host + "..." : "Cannot join: " + why;
}

// The room's race is loaded into this window: its track's GL objects, the engines, the start
// sound and the race music; the chase camera starts behind the player's car.
void beginNetworkRace(RaceState& netRace, int you) {
    NetworkSession& n = program.network;
    n.racing = true;
    window.frontEnd.gameState = Race;
    releaseTrack(window.track);
    window.sunClearShare = 0;
    uploadTrack(window.track, netRace.models);
    program.input.steerTarget = 0;
    program.input.steerTargetActive = false;
    program.carry.cameraHeight = program.carry.cameraHeightAim = 5.0f;
    n.camera = ChaseCamera{};
    if (netRace.cars[you].body)
        n.camera.view =
            stepChaseCamera(n.camera, program.carry, chaseTargetOf(*netRace.cars[you].body), 1.0f);
    for (DriverCommand& command : program.commands) command = DriverCommand{};
    race.raceMusicIndex = std::rand() % RaceMusicCount;
    for (SoundEffect& engine : program.sounds.engineSounds) engine.play();
    program.sounds.startSound.play();
    if (program.settings.musicOn) program.music.menuMusic.stop();
    program.raceMusicPending = true;
}

// The room's race is over in this window (finished, left or lost): its GL objects and sounds
// go, and the menu music comes back.
void endNetworkRace() {
    NetworkSession& n = program.network;
    if (!n.racing) return;
    n.racing = false;
    releaseTrack(window.track);
    program.sounds.stopEngines();
    if (program.settings.musicOn) {
        program.music.raceMusic[race.raceMusicIndex].stop();
        program.menuMusicPending = true;
    }
}

// The client's view against the screen showing: the lobby once in a room, the race once it
// starts, the lobby with the results when it ends, the network menu with the reason when the
// connection closes.
void followRoom() {
    NetworkSession& n = program.network;
    FrontEnd& fe = window.frontEnd;
    net::NetClient& client = *n.client;
    const net::ClientView& view = net::clientView(client);
    const GameState shown = fe.gameState;
    switch (view.phase) {
        case net::ClientPhase::Connecting: break;
        case net::ClientPhase::Lobby:
            n.inRoom = true;
            if (n.racing) {
                endNetworkRace();
                fe.gameState = lobbyScreen(view.lobby);
                program.sounds.menuClickSound.play();
            }
            if (view.racesFinished != n.resultsSeen) {
                n.resultsSeen = view.racesFinished;
                n.askedReady = false;
                n.note = "Race over";
                for (int place = 0; place < net::RoomSlots; ++place) {
                    const net::ResultEntry& entry = view.results.places[place];
                    if (!view.hasResults || entry.slot != view.lobby.you) continue;
                    n.note = std::string("Race over: you came ") + placeName(place + 1) +
                             (entry.finished ? "" : " (did not finish)");
                }
            }
            if (fe.gameState == NetworkMenu) {
                fe.gameState = lobbyScreen(view.lobby);
                n.note = fe.gameState == HostLobby ? "Your room: start the race when all are in"
                                                   : "In the room: the host starts the race";
            }
            // The host of a room can change (the first host left): the screen follows.
            if (isLobby(fe.gameState)) fe.gameState = lobbyScreen(view.lobby);
            break;
        case net::ClientPhase::Racing:
            if (!n.racing && view.race) beginNetworkRace(*net::predictedRace(client), view.you);
            break;
        case net::ClientPhase::Closed: {
            const bool wasRacing = n.racing;
            endNetworkRace();
            // A refusal or no answer at all comes before the room.
            const std::string why = view.closeReason == net::Reason::Leaving ? std::string()
                                    : n.inRoom ? "Disconnected: " + view.closeText
                                               : "Cannot join: " + view.closeText;
            endSession(why);
            if (wasRacing || isNetworkScreen(fe.gameState) || fe.gameState == PauseMenu) {
                fe.gameState = NetworkMenu;
                clearMenuHover();
                program.sounds.menuClickSound.play();
            }
            break;
        }
    }
    if (fe.gameState != shown) stopEditing();
}

// The next car in the catalogue, round, that the player has won.
int nextAvailableCar(int car) {
    for (int step = 1; step <= CarCount; ++step) {
        const int next = (car + step) % CarCount;
        if (window.frontEnd.carAvailable[next]) return next;
    }
    return car;
}

}  // namespace

bool parseServerAddress(const std::string& text, std::string& host, uint16_t& port) {
    const size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = net::DefaultPort;
    if (host.empty() || host.find_first_of(" :") != std::string::npos) return false;
    if (colon == std::string::npos) return true;
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value < 1 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

std::string shownPlayerName() {
    if (program.settings.playerName[0] != '\0') return program.settings.playerName;
    std::string login;
    if (const char* user = std::getenv("USER")) login = user;
    if (login.empty())
        if (const passwd* entry = getpwuid(getuid())) login = entry->pw_name;
    std::string name;
    typeInto(name, login.c_str(), PlayerNameMax);
    return name.empty() ? "Driver" : name;
}

void openNetworkMenu() { window.frontEnd.gameState = NetworkMenu; }

void hostNetworkRace() {
    endSession("");
    NetworkSession& n = program.network;
    net::ServerConfig config;
    config.dedicated = false;
    config.maxRaces = 1;
    config.tracks.assign(1, window.frontEnd.selectedTrack);
    for (int track = 1; track <= MenuTrackCount; ++track)
        if (track != window.frontEnd.selectedTrack && window.frontEnd.trackAvailable[track])
            config.tracks.push_back(track);
    config.name = shownPlayerName() + "'s race";
    std::string why;
    n.server = net::startServer(config, networkNow(), why);
    // The game's port is taken (another game hosts on this machine): any free port does, as
    // the search for servers tells others which.
    if (!n.server) {
        config.port = 0;
        n.server = net::startServer(config, networkNow(), why);
    }
    if (!n.server) {
        n.note = "Cannot host: " + why;
        return;
    }
    connectTo("127.0.0.1", net::serverPort(*n.server));
}

void joinNetworkRace(const std::string& address) {
    std::string host;
    uint16_t port = 0;
    if (!parseServerAddress(address, host, port)) {
        program.network.note = "Type an address: a name or number, then :port if not 27810";
        return;
    }
    endSession("");
    connectTo(host, port);
}

void leaveNetworkRace() {
    endNetworkRace();
    endSession("");
    openNetworkMenu();
}

void nextLobbyCar() {
    FrontEnd& fe = window.frontEnd;
    fe.selectedCar = nextAvailableCar(fe.selectedCar);
    if (program.network.client) net::setCar(*program.network.client, fe.selectedCar);
}

void toggleReady() {
    NetworkSession& n = program.network;
    if (!n.client) return;
    const net::ClientView& view = net::clientView(*n.client);
    n.askedReady = !view.lobby.slots[view.lobby.you].ready;
    net::setReady(*n.client, n.askedReady);
}

void startNetworkRace() {
    if (program.network.client) net::requestStart(*program.network.client);
}

int serviceNetwork(const DriverCommand& command) {
    NetworkSession& n = program.network;
    if (n.hostAtStart || !n.joinAtStart.empty()) {
        const bool host = n.hostAtStart;
        const std::string address = n.joinAtStart;
        n.hostAtStart = false;
        n.joinAtStart.clear();
        openNetworkMenu();
        window.frontEnd.address = address;
        if (host) {
            hostNetworkRace();
        } else {
            joinNetworkRace(address);
        }
    }
    const double now = networkNow();
    if (n.server) net::serviceServer(*n.server, now, 0);
    // The search for servers runs while the network menu shows; servers on this machine
    // answer too, for a second game started beside this one.
    if (window.frontEnd.gameState != NetworkMenu) {
        n.discovery.reset();
    } else if (!n.discovery) {
        n.discovery = net::startDiscovery(now, "127.0.0.1");
    }
    if (n.discovery) n.found = net::pollDiscovery(*n.discovery, now);
    if (!n.client) return 0;
    const int ticks = net::serviceClient(*n.client, now, command);
    followRoom();
    return n.racing ? ticks : 0;
}

bool networkRacing() { return program.network.racing; }

RaceState* networkRace() {
    NetworkSession& n = program.network;
    return n.racing && n.client ? net::predictedRace(*n.client) : nullptr;
}

int networkPlayerSlot() {
    const NetworkSession& n = program.network;
    return n.client ? net::clientView(*n.client).you : 0;
}

const net::Lobby* networkLobby() {
    const NetworkSession& n = program.network;
    if (!n.client) return nullptr;
    const net::ClientView& view = net::clientView(*n.client);
    return view.phase == net::ClientPhase::Lobby || view.phase == net::ClientPhase::Racing
               ? &view.lobby
               : nullptr;
}

void followNetworkCamera(int ticks) {
    NetworkSession& n = program.network;
    const RaceState* netRace = networkRace();
    if (!netRace) return;
    const neRigidBody* body = netRace->cars[networkPlayerSlot()].body;
    if (!body) return;
    for (int i = 0; i < ticks; ++i)
        n.camera.view = stepChaseCamera(n.camera, program.carry, chaseTargetOf(*body), 1.0f);
}

RacePose networkPose() {
    NetworkSession& n = program.network;
    RacePose pose = net::smoothedPose(*n.client, program.carry);
    pose.view = n.camera.view;
    pose.eye = program.carry.cameraPosition;
    return pose;
}

NetworkFrame networkFrame(int64_t nowMs) {
    const NetworkSession& n = program.network;
    NetworkFrame frame;
    frame.playerName = shownPlayerName();
    frame.found = &n.found;
    frame.lobby = networkLobby();
    if (n.client) {
        const net::ClientView& view = net::clientView(*n.client);
        if (view.hasResults) frame.results = &view.results;
    }
    frame.note = n.note;
    // The caret shows for half of every second.
    frame.caretShown = nowMs % 1000 < 500;
    return frame;
}

void closeNetwork() {
    endNetworkRace();
    endSession("");
}
