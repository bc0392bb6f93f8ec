// Records and ghost laps: which times beat a record, the records file kept across runs and set
// aside when damaged, the ghost file refused when it is not whole, and the laps a race yields.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "records/records.h"
#include "temp_dir.h"

namespace {

using testsupport::TempDir;

// The cases expect offerTime to take an offer only when it is above zero, no more than
// MaxRecordTicks, and strictly below the held ticks, with zero held meaning no record yet. A taken
// offer replaces all four fields (ticks, car, mode, date), and a refused one leaves the held ticks
// as they were.
TEST(Records, OnlyAFasterTimeReplacesARecord) {
    struct Case {
        const char* what;
        int32_t held;      // 0: no record yet
        int32_t offered;
        bool taken;
    } const cases[] = {
        {"the first time", 0, 6000, true},
        {"a faster time", 6000, 5999, true},
        {"the same time", 6000, 6000, false},
        {"a slower time", 6000, 6001, false},
        {"no time at all", 0, 0, false},
        {"beyond the longest record", 0, MaxRecordTicks + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record record;
        // The held record's car, mode and date (3, SingleRace, 100) all differ from the offer's
        // (7, TimeTrial, 200), so the checks below can tell which record survived.
        if (c.held) record = {c.held, 3, RaceMode::SingleRace, 100};
        EXPECT_EQ(offerTime(record, c.offered, 7, RaceMode::TimeTrial, 200), c.taken);
        if (c.taken) {
            EXPECT_EQ(record.ticks, c.offered);
            EXPECT_EQ(record.car, 7);
            EXPECT_EQ(record.mode, RaceMode::TimeTrial);
            EXPECT_EQ(record.date, 200);
        } else {
            EXPECT_EQ(record.ticks, c.held);
        }
    }
}

Records someRecords() {
    Records records;
    // Track 1 gets both a best lap and a best race, and track 20 only a best lap, so a round trip
    // must keep the two kinds apart per track and leave every other slot unset.
    offerTime(records.of(1).bestLap, 4321, 0, RaceMode::SingleRace, 1765000000);
    offerTime(records.of(1).bestRace, 13579, 2, RaceMode::Championship, 1765000100);
    offerTime(records.of(20).bestLap, 9999, 14, RaceMode::TimeTrial, 1765000200);
    return records;
}

void expectSame(const Records& a, const Records& b) {
    for (int track = FirstTrack; track <= LastTrack; ++track) {
        SCOPED_TRACE(track);
        for (const Record* r : {&a.of(track).bestLap, &a.of(track).bestRace}) {
            // Picks b's record of the same kind as the one r points at in a, so best lap is
            // compared with best lap and best race with best race.
            const Record& s = r == &a.of(track).bestLap ? b.of(track).bestLap : b.of(track).bestRace;
            EXPECT_EQ(r->ticks, s.ticks);
            EXPECT_EQ(r->car, s.car);
            EXPECT_EQ(r->mode, s.mode);
            EXPECT_EQ(r->date, s.date);
        }
    }
}

TEST(RecordsFile, RecordsWrittenAreReadBackByTheNextRun) {
    TempDir dir;
    const std::string path = dir.file(RecordsFileName);
    EXPECT_EQ(readRecordsFile(path).state, RecordsFileState::Missing);
    ASSERT_TRUE(writeRecordsFile(path, someRecords()));
    // The written file is exactly RecordsFileSize bytes whatever number of records is set, so the
    // layout has a fixed size.
    EXPECT_EQ(std::filesystem::file_size(path), RecordsFileSize);
    const RecordsLoad load = readRecordsFile(path);
    ASSERT_EQ(load.state, RecordsFileState::Read) << load.why;
    expectSame(load.records, someRecords());
}

TEST(RecordsFile, ADamagedFileIsKeptAsideOnceAndAFreshSetStarts) {
    const std::vector<uint8_t> good = encodeRecords(someRecords());
    // The foreign file has the right size but is all 'x' bytes, so size alone cannot be what
    // rejects it. The longer file is the good bytes plus one zero byte.
    std::vector<uint8_t> flipped = good, otherVersion = good, longer = good, foreign(RecordsFileSize, 'x');
    flipped[40] ^= 0x10;
    otherVersion[8] = 2;
    longer.push_back(0);
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"a bit flipped", flipped},
        {"another version", otherVersion},
        {"longer", longer},
        {"another kind of file", foreign},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.write(RecordsFileName, c.bytes);
        // An older damaged file is never overwritten.
        dir.write(std::string(RecordsFileName) + ".damaged", {1, 2, 3});
        // With ".damaged" already taken, the reader must keep this file under ".damaged-2" with
        // its bytes unchanged, and leave the older copy holding 1, 2, 3.
        const RecordsLoad load = readRecordsFile(path);
        EXPECT_EQ(load.state, RecordsFileState::Damaged);
        EXPECT_FALSE(load.why.empty());
        EXPECT_EQ(load.keptAs, path + ".damaged-2");
        EXPECT_EQ(testsupport::readFile(load.keptAs), c.bytes);
        EXPECT_EQ(testsupport::readFile(path + ".damaged"), (std::vector<uint8_t>{1, 2, 3}));
        // A damaged load hands back a fresh set, so track 1's best lap, which someRecords sets,
        // reads as unset.
        EXPECT_FALSE(load.records.of(1).bestLap.set());
        // The message shown to the player must include the path the file was kept under.
        EXPECT_NE(damagedRecordsMessage(path, load).find(load.keptAs), std::string::npos);
        // Moved aside, it is not found again: the next run starts fresh without a word.
        EXPECT_EQ(readRecordsFile(path).state, RecordsFileState::Missing);
    }
}

// A lap of `lapTicks` whose samples run along +x, one unit a tick.
GhostLap straightLap(int32_t lapTicks) {
    GhostLap lap;
    lap.track = 4;
    lap.car = 9;
    lap.lapTicks = lapTicks;
    lap.splitTicks[0] = lapTicks / 3;
    lap.splitTicks[1] = 2 * lapTicks / 3;
    // Sample i sits at x = i * GhostSampleTicks, so a sample's x equals its tick within the lap,
    // which lets pose checks compare x directly against time.
    for (int32_t i = 0; i < ghostSampleCount(lapTicks); ++i) {
        GhostSample s;
        s.position[0] = static_cast<float>(i * GhostSampleTicks);
        s.position[1] = 2.5f;
        s.steer = 0.1f;
        lap.samples.push_back(s);
    }
    return lap;
}

TEST(GhostFile, AWholeGhostIsReadBackAndStandsWhereItsLapWas) {
    // The splits come from integer division. For 301 ticks they fall at 301/3 = 100 and 602/3 =
    // 200.
    const GhostLap lap = straightLap(301);
    ASSERT_TRUE(completeGhost(lap));
    const std::vector<uint8_t> bytes = encodeGhost(lap);
    GhostLap read;
    std::string why;
    ASSERT_TRUE(decodeGhost(bytes.data(), bytes.size(), read, why)) << why;
    EXPECT_EQ(read.lapTicks, 301);
    EXPECT_EQ(read.splitTicks[1], lap.splitTicks[1]);
    ASSERT_EQ(read.samples.size(), lap.samples.size());
    // Between samples the pose lies between them; past the lap's end it holds the last.
    EXPECT_NEAR(ghostPose(read, 101.0f).body.pos[0], 101.0f, 1e-3f);
    // Tick 101 falls between samples, so the interpolated x must be 101. Tick 5000 is far past the
    // lap's 301, so the pose is held at the last sample's x.
    EXPECT_NEAR(ghostPose(read, 5000.0f).body.pos[0], lap.samples.back().position[0], 1e-3f);
    EXPECT_TRUE(ghostPose(read, 0).present);
}

TEST(GhostFile, AGhostThatIsNotWholeIsRefused) {
    const std::vector<uint8_t> good = encodeGhost(straightLap(300));
    std::vector<uint8_t> flipped = good, otherVersion = good, badSplit = good;
    flipped[good.size() / 2] ^= 0x04;
    otherVersion[8] = 9;
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"truncated in the samples", std::vector<uint8_t>(good.begin(), good.end() - 30), "checksum"},
        {"truncated in the header", std::vector<uint8_t>(good.begin(), good.begin() + 14), "truncated"},
        {"a bit flipped", flipped, "checksum"},
        {"another version", otherVersion, "another version"},
        {"not a ghost", std::vector<uint8_t>(good.size(), 0), "not a ghost"},
        {"empty", {}, "not a ghost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each decode starts from a ghost that already holds samples, to show that a refused read
        // clears it rather than leaving the old lap.
        GhostLap ghost = straightLap(10);
        std::string why;
        EXPECT_FALSE(decodeGhost(c.bytes.data(), c.bytes.size(), ghost, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_FALSE(ghost.present());
        EXPECT_TRUE(ghost.samples.empty());
    }
    // A file that is missing is refused by name.
    TempDir dir;
    GhostLap ghost;
    std::string why;
    // The reason must include the file name that ghostFileName gives for track 3.
    EXPECT_FALSE(readGhostFile(dir.file(ghostFileName(3)), ghost, why));
    EXPECT_NE(why.find("track-03.ghost"), std::string::npos);
}

TEST(LapWatch, ALapDrivenBecomesAWholeGhostOfItsTime) {
    RaceCarry carry;
    auto race = std::make_unique<RaceState>();
    // The last argument gives one entrant, and the computer drives slot 0, so laps complete with
    // no commands. The 40000-tick cap keeps the loop from running forever.
    ASSERT_EQ(startRace(*race, carry, 1, 5, 1), TrackError::None);
    race->drivers[0] = Driver::Computer;
    DriverCommand commands[RaceCarCount];
    LapWatch watch;
    std::vector<LapNews> laps, splits;
    while (laps.size() < 2 && race->tickCount < 40000) {
        stepRace(*race, carry, commands);
        const LapNews news = watchLap(watch, *race);
        // A split index of zero or more marks a tick that crossed a split; lapDone marks the tick
        // that finished a lap.
        if (news.split >= 0) splits.push_back(news);
        if (news.lapDone) {
            laps.push_back(news);
            // The lap the race counted is the lap the watch saw.
            EXPECT_TRUE(completeGhost(watch.finished));
            EXPECT_EQ(watch.finished.lapTicks, news.lapTicks);
            EXPECT_EQ(watch.finished.car, 5);
            EXPECT_EQ(watch.finished.track, 1);
            if (laps.size() == 1) {
                // After the first lap, bestLapClock can only hold that lap, so its tick count must
                // match what the watch reported.
                EXPECT_EQ(news.lapTicks, clockTicks(race->bestLapClock));
            }
        }
    }
    ASSERT_EQ(laps.size(), 2u);
    ASSERT_EQ(splits.size(), 2u * SplitCount);
    EXPECT_EQ(splits[0].split, 0);
    EXPECT_EQ(splits[1].split, 1);
    // The second split reported belongs to the first lap, so it comes before that lap's end.
    EXPECT_LT(splits[1].splitTicks, laps[0].lapTicks);
    // The ghost of the second lap stands at its end where the car crossed the line.
    const GhostLap& ghost = watch.finished;
    const CarPose end = ghostPose(ghost, static_cast<float>(ghost.lapTicks));
    const neV3 car = race->cars[0].body->GetPos();
    // The loop stops on the tick the second lap ends, so the car still stands where it crossed the
    // line when the ghost's end pose is compared with it.
    EXPECT_LT((end.body.pos - car).Length(), 15.0f);
    closeRace(*race, carry);
}

}  // namespace
