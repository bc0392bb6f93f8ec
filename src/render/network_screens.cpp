// The network screens' text: the address typed and the servers found, the lobby's slots, the
// Options screen's name, and the drivers' names in a network race.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "render/gl_passes.h"
#include "render/screen_space.h"
#include "render/screens.h"

namespace {

constexpr int GlyphAdvance = 10;  // the small font, screen units a character

// Screen space is y up: the text row of a box whose top edge lies at menu y `top` (y down),
// for a box `height` units high and the small font's 16-unit glyphs.
int textRow(int top, int height) { return static_cast<int>(ScreenSpaceHeight) - top - (height + 16) / 2; }

// The text typed into a box at (x, row), with the caret after it while it takes the keys.
void drawTyped(const Font& font, int x, int row, const std::string& text, bool editing,
               bool caretShown) {
    printText(font, x, row, editing ? 1 : 0, "%s", text.c_str());
    if (editing && caretShown)
        printText(font, x + GlyphAdvance * static_cast<int>(text.size()), row, 1, "_");
}

const MenuItem* boxOf(const FrontEnd& frontEnd, MenuAction action, int row = 0) {
    for (const MenuItem& item : menuItemsOf(frontEnd.gameState))
        if (item.action == action && item.row == row) return &item;
    return nullptr;
}

bool editing(const FrontEnd& frontEnd, const MenuItem* box) {
    return box && frontEnd.editingBox == box - menuItemsOf(frontEnd.gameState).items;
}

// The line of the network screens that says what happened last, centred on its well.
void drawStatusLine(const Font& font, const std::string& note) {
    if (note.empty()) return;
    const int x = 400 - GlyphAdvance * static_cast<int>(note.size()) / 2;
    printText(font, x < 46 ? 46 : x, textRow(444, 26), 1, "%.70s", note.c_str());
}

void drawNetworkMenu(const FrontEnd& frontEnd, const NetworkFrame& network, const Fonts& fonts) {
    const Font& small = fonts.smallFont;
    if (const MenuItem* box = boxOf(frontEnd, MenuAction::EditAddress)) {
        const bool typing = editing(frontEnd, box);
        if (frontEnd.address.empty() && !typing)
            printText(small, box->x0 + 8, textRow(box->y0, box->y1 - box->y0 + 1), 0, "-");
        drawTyped(small, box->x0 + 8, textRow(box->y0, box->y1 - box->y0 + 1), frontEnd.address,
                  typing, network.caretShown);
    }
    const int found = network.found ? static_cast<int>(network.found->size()) : 0;
    for (int row = 0; row < FoundServerRows; ++row) {
        const MenuItem* box = boxOf(frontEnd, MenuAction::JoinFound, row);
        if (!box) continue;
        const int y = textRow(box->y0, box->y1 - box->y0 + 1);
        if (row >= found) {
            if (row == 0) printText(small, box->x0 + 12, y, 0, "Looking for servers...");
            continue;
        }
        const net::FoundServer& server = (*network.found)[static_cast<size_t>(row)];
        printText(small, box->x0 + 12, y, 1, "%.28s", server.name.c_str());
        printText(small, box->x0 + 312, y, 0, "%.21s:%u", server.host.c_str(),
                  static_cast<unsigned>(server.port));
        if (server.sameVersion) {
            printText(small, box->x0 + 560, y, 0, "%3i %s", server.players,
                      server.players == 1 ? "DRIVER" : "DRIVERS");
        } else {
            printText(small, box->x0 + 560, y, 1, "OTHER GAME");
        }
    }
    // Between the servers' panel and the status line.
    const std::string you = "You race as " + network.playerName;
    printText(small, 400 - GlyphAdvance * static_cast<int>(you.size()) / 2, 172, 0, "%s",
              you.c_str());
    drawStatusLine(small, network.note);
}

// The whole race time of a result: its laps' ticks added up, as m:ss.hh.
void formatRaceTime(char (&text)[16], const net::ResultEntry& entry) {
    int64_t ticks = 0;
    for (int lap = 0; lap < entry.lapsDone && lap < net::MaxResultLaps; ++lap)
        ticks += entry.lapTicks[lap];
    const int64_t hundredths = ticks * TickMs / 10;
    std::snprintf(text, sizeof text, "%d*%02d#%02d", static_cast<int>(hundredths / 6000),
                  static_cast<int>(hundredths / 100 % 60), static_cast<int>(hundredths % 100));
}

void drawLobby(const FrontEnd& frontEnd, const NetworkFrame& network, const Fonts& fonts) {
    const Font& small = fonts.smallFont;
    const net::Lobby* lobby = network.lobby;
    if (lobby) {
        for (int slot = 0; slot < net::RoomSlots; ++slot) {
            const net::LobbySlot& s = lobby->slots[slot];
            const int y = textRow(120 + 52 * slot, 44);
            const bool you = slot == lobby->you;
            if (s.kind == net::SlotKind::Human) {
                printText(small, 96, y, you ? 1 : 0, "%s%s", s.name.c_str(),
                          slot == lobby->host ? " (HOST)" : "");
                if (s.car >= 0 && s.car < CarCount)
                    printText(small, 330, y, 0, "%s", names::CarDisplayNames[s.car]);
                printText(small, 668, y, s.ready ? 1 : 0, "%s", s.ready ? "READY" : "-");
            } else {
                // An empty place races with a computer driver.
                printText(small, 96, y, 0, "COMPUTER");
                printText(small, 668, y, 0, "READY");
            }
            if (!network.results) continue;
            for (int place = 0; place < net::RoomSlots; ++place) {
                const net::ResultEntry& entry = network.results->places[place];
                if (entry.slot != slot) continue;
                char time[16];
                formatRaceTime(time, entry);
                printText(small, 520, y, 0, "%s %s", placeName(place + 1),
                          entry.finished ? time : "OUT");
            }
        }
        printText(small, 300, 600 - 64, 0, "TRACK %i   %i LAPS", lobby->track, lobby->laps);
    }
    if (const MenuItem* box = boxOf(frontEnd, MenuAction::LobbyCar)) {
        const int car = frontEnd.selectedCar;
        if (car >= 0 && car < CarCount) {
            const char* name = names::CarDisplayNames[car];
            printText(small, (box->x0 + box->x1 + 1) / 2 - 5 * static_cast<int>(std::strlen(name)),
                      textRow(box->y0, box->y1 - box->y0 + 1), 0, "%s", name);
        }
    }
    drawStatusLine(small, network.note);
}

void drawOptionsName(const FrontEnd& frontEnd, const NetworkFrame& network, const Fonts& fonts) {
    const MenuItem* box = boxOf(frontEnd, MenuAction::EditName);
    if (!box) return;
    drawTyped(fonts.smallFont, box->x0 + 8, textRow(box->y0, box->y1 - box->y0 + 1),
              network.playerName, editing(frontEnd, box), network.caretShown);
}

}  // namespace

const char* placeName(int place) {
    static const char* const names[] = {"1ST", "2ND", "3RD", "4TH"};
    return place >= 1 && place <= 4 ? names[place - 1] : "-";
}

void drawNetworkValues(const FrontEnd& frontEnd, const NetworkFrame& network, const Fonts& fonts) {
    switch (frontEnd.gameState) {
        case NetworkMenu: drawNetworkMenu(frontEnd, network, fonts); break;
        case HostLobby:
        case GuestLobby: drawLobby(frontEnd, network, fonts); break;
        case Options: drawOptionsName(frontEnd, network, fonts); break;
        default: break;
    }
}

namespace {

// The chase camera's perspective: 75 degrees from the bottom of the view to its top (as
// setRaceView sets it).
constexpr float HalfFieldOfView = 37.5f * 3.14159265f / 180.0f;
// A name floats this far above its car's body, world units.
constexpr float NameHeight = 2.2f;
// Names of cars further away than this are not shown, world units.
constexpr float NameReach = 150.0f;

// Where a world point lies on the screen space the viewport shows (y up); false when it lies
// behind the eye or outside the view.
bool project(const ChaseView& view, const ScreenEdges& edges, const neV3& point, float& x,
             float& y, float& distance) {
    neV3 forward = view.centre - view.eye;
    forward.Normalize();
    neV3 up;
    up.Set(0, 1, 0);
    neV3 right = forward.Cross(up);
    right.Normalize();
    const neV3 cameraUp = right.Cross(forward);
    const neV3 d = point - view.eye;
    distance = d.Dot(forward);
    if (distance < 1.0f) return false;
    const float halfHeight = distance * std::tan(HalfFieldOfView);
    const float aspect = (edges.right - edges.left) / (edges.top - edges.bottom);
    const float nx = d.Dot(right) / (halfHeight * aspect);
    const float ny = d.Dot(cameraUp) / halfHeight;
    if (std::fabs(nx) > 1.0f || std::fabs(ny) > 1.0f) return false;
    x = (edges.left + edges.right) / 2 + nx * (edges.right - edges.left) / 2;
    y = (edges.bottom + edges.top) / 2 + ny * (edges.top - edges.bottom) / 2;
    return true;
}

}  // namespace

void drawNetworkRaceNames(const NetworkRaceFrame& frame) {
    glpass::screen();
    const ScreenSpace screen;
    const ScreenEdges edges = screenEdges();
    const Font& small = frame.fonts.smallFont;
    for (int slot = 0; slot < RaceCarCount; ++slot) {
        const CarPose& car = frame.pose.cars[slot];
        if (slot == frame.you || !car.present) continue;
        neV3 above = car.body.pos;
        above[1] += NameHeight;
        float x = 0, y = 0, distance = 0;
        if (!project(frame.pose.view, edges, above, x, y, distance) || distance > NameReach)
            continue;
        const std::string& name = frame.lobby.slots[slot].name;
        const char* shown = frame.lobby.slots[slot].kind == net::SlotKind::Human ? name.c_str()
                                                                                  : "COMPUTER";
        const int width = GlyphAdvance * static_cast<int>(std::strlen(shown));
        printText(small, static_cast<int>(x) - width / 2, static_cast<int>(y), 0, "%s", shown);
    }
    // The standings, first to last, under the clocks at the right.
    const int x = static_cast<int>(edges.right) - 200;
    const int top = static_cast<int>(edges.top) - 90;
    for (int place = 0; place < RaceCarCount; ++place) {
        const int slot = frame.race.standings[place].carIndex;
        if (slot < 0 || slot >= RaceCarCount) continue;
        const net::LobbySlot& s = frame.lobby.slots[slot];
        printText(small, x, top - 18 * place, slot == frame.you ? 1 : 0, "%s %.14s",
                  placeName(place + 1), s.kind == net::SlotKind::Human ? s.name.c_str() : "COMPUTER");
    }
}
