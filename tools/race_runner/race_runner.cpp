// brumvale-race: runs one race without a player, a window or a display. A computer driver
// drives every car, slot 0 included, through the game's own race start and race tick, and the
// tool reports each car's laps, lap times, place and resets, and the cost of one tick. Exit
// status 0 when every car completed the laps within the bound and none left the world.
//
//   brumvale-race TRACK [--bound SECONDS] [--car N] [--record FILE]
//   brumvale-race --replay FILE
//
// TRACK 1..20; SECONDS the bound of race time after the countdown (1..3600, default 480); N the
// catalogue car of slot 0 (default 0). Times are race seconds, 0.01 per tick, as the race
// clocks count them. Slot 0 counts laps as the others do and the race runs until all four
// are done.
// --record writes the race's replay to FILE. --replay races FILE's commands again, every slot
// driven by the file, prints the same report and exits 0 when every car completed its laps on
// the recorded ticks, 1 when one did not, 2 when the file is refused.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/car_specs.h"
#include "race/race.h"
#include "replay/replay.h"

namespace {

constexpr int LapsToRun = 3;
constexpr float FloorY = -250.0f;       // below this a car has left the world

// Longer bounds only wait for cars that are trapped for good.
constexpr float MaxBoundSeconds = 3600.0f;

struct RunOptions {
    int track = 0;
    // A race on the slowest track takes about 4.5 minutes; 8 leave room for stuck spells
    // and reversing manoeuvres, not for a car trapped for good.
    float boundSeconds = 480.0f;
    int car = 0;
    const char* recordPath = nullptr;  // --record
    const char* replayPath = nullptr;  // --replay: the race comes from the file
};

// Where a car was put back on its wheels; repeated resets at one spot show a trap.
struct ResetSpot {
    float x = 0, z = 0;
    int waypoint = 0;  // the waypoint the driver was heading for
    int count = 0;
};
constexpr int MaxResetSpots = 4;

struct CarReport {
    int lapsDone = 0;
    float lapTimes[LapsToRun] = {};
    float lapStart = 0;
    float finishTime = -1;  // race time at the end of the last lap; -1 while running
    bool leftWorld = false;
    int resetsSeen = 0;
    ResetSpot spots[MaxResetSpots];
    int spotCount = 0;
};

// Counts a reset at the car's position, merged with an earlier spot within 20 units.
void recordReset(CarReport& report, const CarSlot& car) {
    const neV3 p = car.body->GetPos();
    for (int i = 0; i < report.spotCount; ++i) {
        ResetSpot& spot = report.spots[i];
        const float dx = spot.x - p[0], dz = spot.z - p[2];
        if (dx * dx + dz * dz < 20.0f * 20.0f) {
            ++spot.count;
            return;
        }
    }
    if (report.spotCount < MaxResetSpots) {
        report.spots[report.spotCount++] = {p[0], p[2], car.waypointIndex, 1};
    }
}

bool parseNumber(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0';
}

bool parseOptions(int argc, char** argv, RunOptions& o) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--replay") == 0) {
        o.replayPath = argv[2];
        return argc == 3;
    }
    float value = 0;
    if (!parseNumber(argv[1], value)) return false;
    o.track = static_cast<int>(value);
    if (o.track != value || o.track < FirstTrack || o.track > LastTrack) return false;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "--record") == 0) {
            o.recordPath = argv[i + 1];
            continue;
        }
        if (!parseNumber(argv[i + 1], value)) return false;
        if (std::strcmp(argv[i], "--bound") == 0 && value >= 1 && value <= MaxBoundSeconds) {
            o.boundSeconds = value;
        } else if (std::strcmp(argv[i], "--car") == 0 && value >= 0 && value < CarCount &&
                   value == static_cast<int>(value)) {
            o.car = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return true;
}

void printClock(float seconds) {
    const int minutes = static_cast<int>(seconds / 60);
    std::printf("%d:%05.2f", minutes, seconds - 60.0f * minutes);
}

void printTicks(const std::vector<int64_t>& ticks) {
    std::printf("[");
    for (size_t k = 0; k < ticks.size(); ++k) std::printf("%s%lld", k ? " " : "", static_cast<long long>(ticks[k]));
    std::printf("]");
}

// Whether every car completed its laps on the ticks `recorded` holds; names the cars that did not.
bool lapsAsRecorded(const Replay& replayed, const Replay& recorded) {
    bool same = true;
    for (int i = 0; i < RaceCarCount; ++i) {
        if (replayed.lapTicks[i] == recorded.lapTicks[i]) continue;
        same = false;
        std::printf("car %d differs: laps completed at ticks ", i);
        printTicks(replayed.lapTicks[i]);
        std::printf(", recorded ");
        printTicks(recorded.lapTicks[i]);
        std::printf("\n");
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: brumvale-race TRACK(1..20) [--bound SECONDS(1..3600)]"
                     " [--car N(0..14)] [--record FILE]\n"
                     "       brumvale-race --replay FILE\n");
        return 2;
    }

    RaceState race;
    RaceCarry carry;
    Replay recorded;  // the file's race when replaying
    if (options.replayPath) {
        std::string why;
        if (!readReplay(options.replayPath, recorded, why) ||
            !startReplayRace(race, carry, recorded.start, why)) {
            std::fprintf(stderr, "brumvale-race: refused replay %s\n", why.c_str());
            return 2;
        }
        options.track = race.track;
        options.car = race.cars[0].carModel;
    } else {
        if (startRace(race, carry, options.track, options.car) != TrackError::None) {
            std::printf("track %d: cannot be loaded\n", options.track);
            return 1;
        }
        race.playerInSlot0 = false;
        race.drivers[0] = Driver::Computer;
    }
    DriverCommand commands[RaceCarCount];
    // This run's own recording: written with --record, compared with the file with --replay.
    Replay replay;
    beginReplay(replay, race);
    ReplayCursor cursor;

    CarReport cars[RaceCarCount];
    float raceTime = 0;            // since the cars were released
    double updateSeconds = 0, worstSeconds = 0;
    std::vector<float> costs;  // seconds per race update
    costs.reserve(static_cast<size_t>((options.boundSeconds + CountdownSeconds + 1) * TicksPerSecond));
    long frames = 0;
    bool anyLeft = false;
    auto allDone = [&] {
        for (const CarReport& c : cars) {
            if (c.finishTime < 0 && !c.leftWorld) return false;
        }
        return true;
    };

    // A replay runs exactly its recorded ticks.
    while (options.replayPath ? nextReplayTick(recorded, cursor, commands)
                              : raceTime <= options.boundSeconds && !allDone()) {
        const auto start = std::chrono::steady_clock::now();
        // The tick that releases the cars still counts to the countdown.
        const bool held = race.countdownActive;
        stepRace(race, carry, commands);
        const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - start;
        recordTick(replay, race, commands);
        updateSeconds += cost.count();
        worstSeconds = std::max(worstSeconds, cost.count());
        costs.push_back(static_cast<float>(cost.count()));
        ++frames;

        if (held) continue;
        raceTime += 0.01f;
        for (int i = 0; i < RaceCarCount; ++i) {
            CarReport& report = cars[i];
            const CarSlot& car = race.cars[i];
            while (report.resetsSeen < race.carResetCount[i]) {
                ++report.resetsSeen;
                recordReset(report, car);
            }
            if (car.body->GetPos()[1] < FloorY) {
                report.leftWorld = anyLeft = true;
                continue;
            }
            while (report.finishTime < 0 && car.lap - 1 > report.lapsDone) {
                report.lapTimes[report.lapsDone] = raceTime - report.lapStart;
                report.lapStart = raceTime;
                if (++report.lapsDone == LapsToRun) report.finishTime = raceTime;
            }
        }
    }

    // Places: finishers by finishing time, then the rest by the race standings.
    int order[RaceCarCount];
    for (int i = 0; i < RaceCarCount; ++i) order[i] = race.standings[i].carIndex;
    std::stable_sort(order, order + RaceCarCount, [&](int a, int b) {
        const float ta = cars[a].finishTime, tb = cars[b].finishTime;
        if (ta >= 0 && tb >= 0) return ta < tb;
        return ta >= 0 && tb < 0;
    });

    std::printf("track %d: %d waypoints, %d crates, frame factor %.2f, bound %.0f s\n",
                options.track, race.tables.waypointCount, race.tables.trackObjectCount, 1.0,
                options.boundSeconds);
    int finished = 0;
    float bestOverall = 0;
    for (int place = 0; place < RaceCarCount; ++place) {
        const int i = order[place];
        const CarReport& report = cars[i];
        if (report.finishTime >= 0) ++finished;
        std::printf("car %d (model %2d): place %d, laps %d, resets %d, lap times", i,
                    race.cars[i].carModel, place + 1, report.lapsDone, race.carResetCount[i]);
        float best = 0;
        for (int lap = 0; lap < report.lapsDone; ++lap) {
            std::printf(" ");
            printClock(report.lapTimes[lap]);
            if (lap == 0 || report.lapTimes[lap] < best) best = report.lapTimes[lap];
        }
        if (report.lapsDone > 0) {
            std::printf(", best ");
            printClock(best);
            if (bestOverall == 0 || best < bestOverall) bestOverall = best;
        }
        if (report.leftWorld) std::printf(", LEFT THE WORLD");
        std::printf("\n");
        for (int s = 0; s < report.spotCount; ++s) {
            const ResetSpot& spot = report.spots[s];
            std::printf("    %d reset(s) at (%.0f, %.0f) heading for waypoint %d\n", spot.count,
                        spot.x, spot.z, spot.waypoint);
        }
    }
    const double meanMicros = frames ? updateSeconds / static_cast<double>(frames) * 1e6 : 0;
    // The worst frame is mostly the machine's doing; the 99th percentile shows the race's.
    double p99Micros = 0;
    if (!costs.empty()) {
        const size_t rank = costs.size() * 99 / 100;
        std::nth_element(costs.begin(), costs.begin() + static_cast<long>(rank), costs.end());
        p99Micros = costs[rank] * 1e6;
    }
    std::printf("race update: mean %.1f us, 99%% below %.1f us, worst %.1f us over %ld frames\n",
                meanMicros, p99Micros, worstSeconds * 1e6, frames);
    const bool ok = finished == RaceCarCount && !anyLeft;
    std::printf("%s: track %d, %d/%d cars finished %d laps in ", ok ? "PASS" : "FAIL",
                options.track, finished, RaceCarCount, LapsToRun);
    printClock(raceTime);
    std::printf(", best lap ");
    printClock(bestOverall);
    std::printf(", update mean %.1f us\n", meanMicros);
    closeRace(race, carry);

    if (options.replayPath) {
        const bool same = lapsAsRecorded(replay, recorded);
        std::printf("%s: replay %s, %lld ticks\n", same ? "REPLAY MATCHES" : "REPLAY DIFFERS",
                    options.replayPath, static_cast<long long>(recorded.tickCount));
        return same ? 0 : 1;
    }
    if (options.recordPath) {
        std::string why;
        if (!writeReplay(options.recordPath, replay, why)) {
            std::fprintf(stderr, "brumvale-race: %s\n", why.c_str());
            return 1;
        }
        std::printf("recorded %lld ticks to %s, %zu bytes\n",
                    static_cast<long long>(replay.tickCount), options.recordPath,
                    encodeReplay(replay).size());
    }
    return ok ? 0 : 1;
}
