// Replays: a race recorded with a player's commands and carried state races again the same
// from its file, and the reader refuses every file that is not one this game wrote.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "replay/replay.h"
#include "temp_dir.h"

namespace {

constexpr int Track = 2;

// Slot 0's player for a stretch of race: pedals, keys, a mouse target swept to and fro and a
// reset now and then, so the file holds every kind of command, not just the computer's.
DriverCommand playerCommand(int64_t tick) {
    DriverCommand c;
    c.pedal = tick % 900 < 700 ? 1 : tick % 900 < 800 ? -1 : 0;
    c.steerKeys = tick % 400 < 60 ? 1 : tick % 400 < 90 ? -1 : 0;
    c.steerToTarget = tick % 400 >= 200;
    if (c.steerToTarget) c.steerTarget = SteeringLock * float((tick / 25) % 9 - 4) / 4.0f;
    c.reset = tick % 1500 == 1499;
    return c;
}

// Where every car stands after a race, to the bit.
struct Positions {
    float v[RaceCarCount][3];
    bool operator==(const Positions& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
Positions positionsOf(const RaceState& race) {
    Positions p;
    for (int i = 0; i < RaceCarCount; ++i)
        for (int k = 0; k < 3; ++k) p.v[i][k] = race.cars[i].body ? race.cars[i].body->GetPos()[k] : 0.0f;
    return p;
}

// Records `ticks` ticks of a race on `Track`: the player in slot 0 and the computer drivers,
// started from `carry` (which the race then leaves as it ends); a time trial has one entrant.
Replay recordRace(RaceCarry& carry, int64_t ticks, Positions& end, int entrants = RaceCarCount) {
    RaceState race;
    EXPECT_EQ(startRace(race, carry, Track, 4, entrants), TrackError::None);
    Replay replay;
    beginReplay(replay, race);
    DriverCommand commands[RaceCarCount];
    while (race.tickCount < ticks) {
        commands[0] = playerCommand(race.tickCount);
        stepRace(race, carry, commands);
        EXPECT_TRUE(recordTick(replay, race, commands));
    }
    end = positionsOf(race);
    closeRace(race, carry);
    return replay;
}

// Races `replay` again from a fresh program's carry.
Positions replayRace(const Replay& replay, Replay& again) {
    RaceState race;
    RaceCarry carry;
    std::string why;
    EXPECT_TRUE(startReplayRace(race, carry, replay.start, why)) << why;
    beginReplay(again, race);
    ReplayCursor cursor;
    DriverCommand commands[RaceCarCount];
    while (nextReplayTick(replay, cursor, commands)) {
        stepRace(race, carry, commands);
        recordTick(again, race, commands);
    }
    const Positions end = positionsOf(race);
    closeRace(race, carry);
    return end;
}

bool sameRuns(const Replay& a, const Replay& b) {
    for (int i = 0; i < RaceCarCount; ++i) {
        if (a.runs[i].size() != b.runs[i].size()) return false;
        for (size_t k = 0; k < a.runs[i].size(); ++k) {
            const CommandRun &x = a.runs[i][k], &y = b.runs[i][k];
            const DriverCommand &p = x.command, &q = y.command;
            if (x.ticks != y.ticks || p.pedal != q.pedal || p.steerKeys != q.steerKeys ||
                p.steerToTarget != q.steerToTarget || p.reset != q.reset || p.direct != q.direct ||
                std::memcmp(&p.steerTarget, &q.steerTarget, sizeof(float)) != 0 ||
                std::memcmp(&p.throttle, &q.throttle, sizeof(float)) != 0)
                return false;
        }
    }
    return true;
}

// A second race, started from what the first left in the carry, recorded and written; read
// back, it races the same in a program that never ran the first.
struct RecordedRace {
    Replay replay;
    Positions end;
    std::vector<uint8_t> bytes;
};
const RecordedRace& recordedRace() {
    static const RecordedRace recorded = [] {
        RecordedRace r;
        RaceCarry carry;
        Positions first;
        recordRace(carry, 1200, first);
        r.replay = recordRace(carry, 3000, r.end);
        r.bytes = encodeReplay(r.replay);
        return r;
    }();
    return recorded;
}

TEST(Replay, ARecordedRaceRacesTheSameFromItsFile) {
    const RecordedRace& recorded = recordedRace();
    testsupport::TempDir dir;
    const std::string path = dir.file("race.replay");
    std::string why;
    ASSERT_TRUE(writeReplay(path.c_str(), recorded.replay, why)) << why;
    Replay read;
    ASSERT_TRUE(readReplay(path.c_str(), read, why)) << why;

    EXPECT_EQ(read.start.track, Track);
    EXPECT_EQ(read.start.cars[0], 4);
    EXPECT_TRUE(read.start.playerInSlot0);
    EXPECT_FALSE(read.start.computerDriven[0]);
    EXPECT_TRUE(read.start.computerDriven[3]);
    EXPECT_EQ(read.tickCount, 3000);
    EXPECT_TRUE(sameRuns(read, recorded.replay));
    // The carried state is what the first race left, not a fresh car's.
    EXPECT_EQ(std::memcmp(read.start.carried[1].wheelDrop, recorded.replay.start.carried[1].wheelDrop,
                          sizeof(float) * WheelCount), 0);
    EXPECT_NE(read.start.carried[1].wheelDrop[0], SensorLength);

    Replay again;
    EXPECT_TRUE(replayRace(read, again) == recorded.end);
    for (int i = 0; i < RaceCarCount; ++i) EXPECT_EQ(again.lapTicks[i], recorded.replay.lapTicks[i]) << i;
    // Played back and recorded again, the commands are the same runs.
    EXPECT_TRUE(sameRuns(again, recorded.replay));
}

// A time trial races slot 0 alone; its replay starts it alone again and drives the same.
TEST(Replay, ATimeTrialReplaysWithItsOneCar) {
    RaceCarry carry;
    Positions end;
    const Replay recorded = recordRace(carry, 2000, end, 1);
    const std::vector<uint8_t> bytes = encodeReplay(recorded);
    Replay read;
    std::string why;
    ASSERT_TRUE(decodeReplay(bytes.data(), bytes.size(), read, why)) << why;
    EXPECT_EQ(read.start.entrants, 1);
    EXPECT_EQ(recordedRace().replay.start.entrants, RaceCarCount);
    Replay again;
    EXPECT_TRUE(replayRace(read, again) == end);
    EXPECT_EQ(again.start.entrants, 1);
    EXPECT_TRUE(sameRuns(again, recorded));
}

// A computer car knocked off the world is put back where its driver had got to, and its replay
// puts it back at the same place: playback keeps the computer driver's waypoints as it went.
TEST(Replay, AFallenComputerCarComesBackTheSameInItsReplay) {
    constexpr int64_t DropTick = 1500, Ticks = 2500;
    constexpr int Slot = 2;
    RaceCarry carry;
    RaceState race;
    ASSERT_EQ(startRace(race, carry, Track, 4), TrackError::None);
    Replay replay;
    beginReplay(replay, race);
    DriverCommand commands[RaceCarCount];
    neV3 dropAt;
    Positions recovered{};
    while (race.tickCount < Ticks) {
        if (race.tickCount == DropTick) {
            // Below the waypoint it steers for: the nearest waypoint is not the one it last
            // reached, which is where its driver carries on from.
            const Waypoint& w = race.tables.waypoints[race.cars[Slot].waypointIndex];
            dropAt = neV3(w.x, -200.0f, w.z);
            race.cars[Slot].body->SetPos(dropAt);
        }
        commands[0] = playerCommand(race.tickCount);
        stepRace(race, carry, commands);
        recordTick(replay, race, commands);
        if (race.tickCount == DropTick + 1) recovered = positionsOf(race);
    }
    ASSERT_GT(recovered.v[Slot][1], -100.0f);
    const Positions end = positionsOf(race);
    closeRace(race, carry);

    RaceState again;
    RaceCarry freshCarry;
    std::string why;
    ASSERT_TRUE(startReplayRace(again, freshCarry, replay.start, why)) << why;
    ReplayCursor cursor;
    while (nextReplayTick(replay, cursor, commands)) {
        if (again.tickCount == DropTick) again.cars[Slot].body->SetPos(dropAt);
        stepRace(again, freshCarry, commands);
        if (again.tickCount == DropTick + 1) EXPECT_TRUE(positionsOf(again) == recovered);
    }
    EXPECT_TRUE(positionsOf(again) == end);
    closeRace(again, freshCarry);
}

TEST(Replay, WritingReplacesTheFileAndLeavesNothingBeside) {
    testsupport::TempDir dir;
    const std::string path = dir.write("race.replay", {1, 2, 3});
    std::string why;
    ASSERT_TRUE(writeReplay(path.c_str(), recordedRace().replay, why)) << why;
    EXPECT_EQ(testsupport::readFile(path), recordedRace().bytes);
    int entries = 0;
    DIR* folder = opendir(dir.path().c_str());
    while (dirent* e = readdir(folder)) entries += e->d_name[0] != '.';
    closedir(folder);
    EXPECT_EQ(entries, 1);
    // A folder that is not there: refused with the file's name, nothing written.
    const std::string nowhere = dir.file("missing") + "/race.replay";
    EXPECT_FALSE(writeReplay(nowhere.c_str(), recordedRace().replay, why));
    EXPECT_NE(why.find(nowhere), std::string::npos) << why;
}

uint32_t crc32(const std::vector<uint8_t>& bytes, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
// The bytes with their checksum made right again, so the reader looks past it.
std::vector<uint8_t> resealed(std::vector<uint8_t> bytes) {
    le::store32(&bytes[bytes.size() - 4], crc32(bytes, bytes.size() - 4));
    return bytes;
}

// Where the start's fields sit: after magic, format version and the game version.
size_t startAt(const std::vector<uint8_t>& bytes) { return 8 + 2 + 1 + bytes[10]; }
// Carried state per car: 8 floats, two bytes, 5 floats.
constexpr size_t CarriedBytes = 8 * 4 + 2 + 5 * 4;
size_t tickCountAt(const std::vector<uint8_t>& bytes) {
    return startAt(bytes) + 7 + RaceCarCount * CarriedBytes;
}

TEST(Replay, TheReaderRefusesWhatThisGameDidNotWrite) {
    const std::vector<uint8_t>& good = recordedRace().bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;  // part of the reason given
    };
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = good;
        std::copy(with.begin(), with.end(), b.begin() + long(at));
        return b;
    };
    Replay foreignGame = recordedRace().replay;
    foreignGame.start.gameVersion = "0.9.1";
    std::vector<uint8_t> trailing = good;
    trailing.insert(trailing.end() - 4, 0);
    // Claims a two-hour race, and the runs of slot 0 end long before it.
    std::vector<uint8_t> longClaim = good;
    le::store32(&longClaim[tickCountAt(good)], uint32_t(MaxReplayTicks));
    std::vector<uint8_t> tooLongClaim = good;
    le::store32(&tooLongClaim[tickCountAt(good)], uint32_t(MaxReplayTicks + 1));
    std::vector<uint8_t> shortClaim = good;
    le::store32(&shortClaim[tickCountAt(good)], 10);

    const Case cases[] = {
        {"empty", {}, "magic"},
        {"another file", testsupport::littleEndianInts({0x424d, 40, 1, 1}), "magic"},
        {"foreign magic", patched(0, {'B', 'R', 'M', 'V', 'G', 'H', 'S', 'T'}), "magic"},
        {"a later format", patched(8, {2, 0}), "format version 2"},
        {"another game version", encodeReplay(foreignGame), "game version 0.9.1"},
        {"only the header", std::vector<uint8_t>(good.begin(), good.begin() + 12), "checksum"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 40), "checksum"},
        {"a flipped bit", patched(good.size() / 2, {uint8_t(good[good.size() / 2] ^ 0x10)}), "checksum"},
        {"track 0", resealed(patched(startAt(good), {0})), "track out of range"},
        {"track 21", resealed(patched(startAt(good), {21})), "track out of range"},
        {"car 15", resealed(patched(startAt(good) + 2, {15})), "car out of range"},
        {"no laps", resealed(patched(startAt(good) + 5, {0})), "laps out of range"},
        {"unknown flags", resealed(patched(startAt(good) + 6, {0x80})), "flags out of range"},
        {"a NaN wheel drop", resealed(patched(startAt(good) + 7, {0, 0, 0xc0, 0x7f})), "wheel drop"},
        {"drive direction 2", resealed(patched(startAt(good) + 7 + 33, {2})), "drive direction"},
        // Whatever the bytes after slot 0's runs decode to, nothing is made for the claim.
        {"a two-hour claim", resealed(longClaim), ""},
        {"a claim beyond two hours", resealed(tooLongClaim), "tick count out of range"},
        {"runs longer than the race", resealed(shortClaim), "out of range"},
        {"bytes after the commands", resealed(trailing), "bytes after the commands"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay replay;
        replay.tickCount = 7;  // refused reads leave an empty replay
        std::string why;
        EXPECT_FALSE(decodeReplay(c.bytes.data(), c.bytes.size(), replay, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(replay.tickCount, 0);
        EXPECT_TRUE(replay.runs[0].empty());
    }

    // Every shorter piece of the file, and a flipped bit in every byte, is refused.
    std::string why;
    Replay replay;
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(decodeReplay(good.data(), size, replay, why)) << size;
    std::vector<uint8_t> flipped = good;
    for (size_t at = 0; at < good.size(); ++at) {
        flipped[at] ^= uint8_t(1 << at % 8);
        EXPECT_FALSE(decodeReplay(flipped.data(), flipped.size(), replay, why)) << at;
        flipped[at] = good[at];
    }
    EXPECT_TRUE(decodeReplay(good.data(), good.size(), replay, why)) << why;
}

TEST(Replay, AFileThatCannotBeReadIsNamed) {
    testsupport::TempDir dir;
    const std::string damaged = dir.write("damaged.replay", {'B', 'R', 'M', 'V', 'R', 'P', 'L', 'Y', 1, 0, 5});
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.file("missing.replay"), "cannot be read"},
        {dir.path(), "cannot be read"},
        {damaged, "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Replay replay;
        std::string why;
        EXPECT_FALSE(readReplay(c.path.c_str(), replay, why));
        EXPECT_EQ(why.rfind(c.path + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
