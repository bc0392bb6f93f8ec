// The network screens' logic: their tables and focus, the text boxes, the addresses and the
// command line; and the shell following a room it hosts, a second player and a server that
// goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/input.h"
#include "app/network.h"
#include "app/options.h"
#include "frontend/frontend.h"
#include "platform/platform.h"

namespace {

// The boxes of a screen with `action`, in table order.
std::vector<int> boxesWith(GameState state, MenuAction action) {
    std::vector<int> found;
    const MenuItems items = menuItemsOf(state);
    for (int i = 0; i < items.count; ++i)
        if (items.items[i].action == action) found.push_back(i);
    return found;
}

TEST(NetworkScreens, EveryBoxIsReachedByTheFocusAndBackLeaves) {
    struct Case {
        GameState state;
        MenuAction home;  // where the keyboard's focus starts
        MenuAction back;  // what Escape and the pad's East press
        int boxes;
    };
    const Case cases[] = {
        {NetworkMenu, MenuAction::EditAddress, MenuAction::NetworkBack, 3 + 1 + FoundServerRows},
        {HostLobby, MenuAction::LobbyCar, MenuAction::LeaveLobby, 4},
        {GuestLobby, MenuAction::LobbyCar, MenuAction::LeaveLobby, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const MenuItems items = menuItemsOf(c.state);
        ASSERT_EQ(items.count, c.boxes);
        EXPECT_EQ(items.items[menuHomeFocus(c.state)].action, c.home);
        EXPECT_EQ(items.items[menuBackItem(c.state)].action, c.back);
        // Tab goes round every box once.
        std::vector<bool> seen(static_cast<size_t>(items.count));
        int at = menuHomeFocus(c.state);
        for (int i = 0; i < items.count; ++i) {
            seen[static_cast<size_t>(at)] = true;
            at = menuFocusStep(c.state, at, FocusMove::Next);
        }
        EXPECT_EQ(at, menuHomeFocus(c.state));
        for (bool s : seen) EXPECT_TRUE(s);
    }
    // Only the host's lobby starts the race; the found servers are rows 0..3 from the top.
    EXPECT_EQ(boxesWith(GuestLobby, MenuAction::StartNetworkRace).size(), 0u);
    EXPECT_EQ(boxesWith(HostLobby, MenuAction::StartNetworkRace).size(), 1u);
    const std::vector<int> rows = boxesWith(NetworkMenu, MenuAction::JoinFound);
    ASSERT_EQ(rows.size(), static_cast<size_t>(FoundServerRows));
    for (int r = 0; r < FoundServerRows; ++r) {
        const MenuItem& box = menuItemsOf(NetworkMenu).items[rows[static_cast<size_t>(r)]];
        EXPECT_EQ(box.row, r);
        if (r > 0) {
            EXPECT_EQ(menuFocusStep(NetworkMenu, rows[static_cast<size_t>(r - 1)], FocusMove::Down),
                      rows[static_cast<size_t>(r)]);
        }
    }
    // The main menu leads to the network menu; the name box is on the Options screen.
    EXPECT_EQ(boxesWith(MainMenu, MenuAction::NetworkRace).size(), 1u);
    EXPECT_EQ(boxesWith(Options, MenuAction::EditName).size(), 1u);
}

TEST(NetworkScreens, TypedTextKeepsPrintableCharactersUpToItsLimit) {
    struct Case {
        const char* before;
        const char* typed;
        size_t limit;
        const char* after;
        bool taken;
    };
    const Case cases[] = {
        {"", "abc", 16, "abc", true},
        {"ab", "c d~", 16, "abc d~", true},
        {"", "\t\n\x7f", 16, "", false},            // control characters
        {"", "\xc3\xa9t\xc3\xa9", 16, "t", true},   // UTF-8 beyond ASCII is dropped
        {"abcd", "efg", 5, "abcde", true},          // the rest is dropped
        {"abcde", "f", 5, "abcde", false},
        {"", nullptr, 5, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        std::string text = c.before;
        EXPECT_EQ(typeInto(text, c.typed, c.limit), c.taken);
        EXPECT_EQ(text, c.after);
    }
    std::string text = "ab";
    EXPECT_TRUE(eraseLast(text));
    EXPECT_TRUE(eraseLast(text));
    EXPECT_FALSE(eraseLast(text));
    EXPECT_EQ(text, "");
}

TEST(NetworkScreens, AddressesAndTheCommandLine) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"192.168.1.20", true, "192.168.1.20", net::DefaultPort},
        {"kitchen-pc:4000", true, "kitchen-pc", 4000},
        {"localhost:65535", true, "localhost", 65535},
        {"", false, "", 0},
        {":4000", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:12x", false, "", 0},
        {"host:-1", false, "", 0},
        {"two words", false, "", 0},
        {"a:b:1", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host;
        uint16_t port = 0;
        ASSERT_EQ(parseServerAddress(c.text, host, port), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }

    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "brumvale");
        return parseCommandLine(static_cast<int>(args.size()), args.data());
    };
    const CommandLine host = parse({"--windowed", "--host"});
    EXPECT_EQ(host.action, CommandLine::Action::Play);
    EXPECT_TRUE(host.host);
    const CommandLine join = parse({"--join", "10.0.0.2:27900"});
    EXPECT_EQ(join.action, CommandLine::Action::Play);
    EXPECT_EQ(join.join, "10.0.0.2:27900");
    for (const std::vector<const char*>& refused :
         std::vector<std::vector<const char*>>{{"--join"},
                                               {"--join", "host:99999"},
                                               {"--host", "--join", "a"},
                                               {"--demo", "1", "--host"}}) {
        SCOPED_TRACE(refused.back());
        EXPECT_EQ(parse(refused).action, CommandLine::Action::Error);
    }
}

// The shell's side against a real server on loopback, without a window: the screens the room
// leads to and the lines the network menu shows.
class NetworkShell : public ::testing::Test {
protected:
    void SetUp() override {
        window.frontEnd = FrontEnd{};
        std::snprintf(program.settings.playerName, sizeof program.settings.playerName, "Ada");
        // Message boxes would wait for a person.
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
    }
    void TearDown() override {
        closeNetwork();
        window.frontEnd = FrontEnd{};
        platform::setMessageBoxHandler({});
    }
    // Serves the shell's side (and `other`, a second player) until `done` or five seconds.
    template <typename Done>
    bool serveUntil(Done done, net::NetClient* other = nullptr) {
        for (int i = 0; i < 500; ++i) {
            serviceNetwork(DriverCommand{});
            if (other) net::serviceClient(*other, seconds(), DriverCommand{});
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static double seconds() {
        return static_cast<double>(platform::counterNow()) /
               static_cast<double>(platform::counterFrequency());
    }
};

TEST_F(NetworkShell, HostingLeadsToTheHostsLobbyWhereASecondPlayerJoins) {
    openNetworkMenu();
    hostNetworkRace();
    ASSERT_TRUE(program.network.server) << program.network.note;
    ASSERT_TRUE(serveUntil([] { return window.frontEnd.gameState == HostLobby; }));
    const net::Lobby* lobby = networkLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->slots[lobby->you].name, "Ada");
    EXPECT_EQ(lobby->host, lobby->you);

    // A second player joins: the lobby shows two humans and two places for the computer.
    std::string why;
    net::ClientConfig config;
    config.port = net::serverPort(*program.network.server);
    config.name = "Bea";
    config.car = 3;
    net::ClientHandle bea = net::connectClient(config, seconds(), why);
    ASSERT_TRUE(bea) << why;
    auto humans = [] {
        int count = 0;
        for (const net::LobbySlot& s : networkLobby()->slots) count += s.kind == net::SlotKind::Human;
        return count;
    };
    ASSERT_TRUE(serveUntil([&] { return humans() == 2; }, bea.get()));
    EXPECT_EQ(net::clientView(*bea).lobby.host, lobby->you);

    // Ready, then not: the room says so.
    toggleReady();
    ASSERT_TRUE(serveUntil([] { return networkLobby()->slots[networkLobby()->you].ready; }, bea.get()));
    toggleReady();
    ASSERT_TRUE(serveUntil([] { return !networkLobby()->slots[networkLobby()->you].ready; }, bea.get()));

    // The host leaves: the guest's server is gone with its room.
    leaveNetworkRace();
    EXPECT_EQ(window.frontEnd.gameState, NetworkMenu);
    EXPECT_FALSE(program.network.server);
    for (int i = 0; i < 500 && net::clientView(*bea).phase != net::ClientPhase::Closed; ++i) {
        net::serviceClient(*bea, seconds(), DriverCommand{});
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(net::clientView(*bea).phase, net::ClientPhase::Closed);
}

TEST_F(NetworkShell, AServerThatGoesAwayLeavesTheLobbyForTheNetworkMenuWithTheReason) {
    std::string why;
    net::ServerConfig config;
    config.port = 0;
    config.loopbackOnly = true;
    config.dedicated = false;
    config.answerDiscovery = false;
    net::ServerHandle server = net::startServer(config, seconds(), why);
    ASSERT_TRUE(server) << why;
    openNetworkMenu();
    joinNetworkRace("127.0.0.1:" + std::to_string(net::serverPort(*server)));
    auto serveBoth = [&] {
        net::serviceServer(*server, seconds(), 0);
        return isLobby(window.frontEnd.gameState);
    };
    ASSERT_TRUE(serveUntil(serveBoth));
    server.reset();
    ASSERT_TRUE(serveUntil([] { return window.frontEnd.gameState == NetworkMenu; }));
    EXPECT_EQ(program.network.note.rfind("Disconnected: ", 0), 0u) << program.network.note;
    EXPECT_FALSE(program.network.client);

    // An address that is no address is refused on the menu, not joined.
    joinNetworkRace("host:99999");
    EXPECT_FALSE(program.network.client);
    EXPECT_NE(program.network.note.find("address"), std::string::npos);
}

}  // namespace
