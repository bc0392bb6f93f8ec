// The records in the game: set by the races the player drives, kept across runs, a damaged
// records file set aside with one message, and the time trial's ghost, which nothing touches.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"
#include "shell_window.h"
#include "temp_dir.h"

namespace {

class RecordsInTheGame : public testsupport::ShellWindowTest {
protected:
    void SetUp() override {
        window.loadingProgress = 2.0f;
        runFrame();
        ASSERT_FALSE(window.loadingPending);
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
            messages.push_back(box.text);
            return platform::MessageAnswer::Ok;
        });
    }
    void TearDown() override {
        platform::setMessageBoxHandler({});
        program.timeTrialMode = false;
        program.records = RecordKeeping{};
        window.frontEnd.gameState = MainMenu;
    }

    // What the player's car did in one race.
    struct Drive {
        std::vector<float> speeds;     // after each group of ticks
        float nearestGhost = 1e9f;     // closest the ghost came to the car, world units
    };
    // A race on `track` with the computer at the player's wheel (the race still counts as the
    // player's), run tick by tick to its end and left as the results leave it.
    Drive race(int track, int car) {
        Drive drive;
        // Every drive starts from the same cars: nothing carried over from a race before.
        program.carry = RaceCarry{};
        window.frontEnd.gameState = Race;
        EXPECT_TRUE(beginRace(track, car));
        ::race.drivers[0] = Driver::Computer;
        bool over = false;
        for (int frame = 0; !over && frame < 10000; ++frame) {
            over = runRaceTicks(10);
            drive.speeds.push_back(::race.playerSpeed);
            const GhostLap& ghost = program.raceRecords.ghost;
            if (ghost.present() && !::race.countdownActive && !::race.raceFinished) {
                const CarPose at = ghostPose(ghost, static_cast<float>(clockTicks(::race.lapClock)));
                const float apart = (at.body.pos - ::race.cars[0].body->GetPos()).Length();
                drive.nearestGhost = std::min(drive.nearestGhost, apart);
            }
        }
        EXPECT_TRUE(over);
        leaveRace();
        return drive;
    }

    std::vector<std::string> messages;
};

TEST_F(RecordsInTheGame, ATimeTrialSetsRecordsThatSurviveARestartAndItsGhostTouchesNothing) {
    testsupport::TempDir dir;
    loadRecords(dir.path());
    program.timeTrialMode = true;
    const Drive first = race(2, 3);
    // Alone on the track; the first laps are records, and the best one the track's ghost.
    EXPECT_TRUE(program.raceRecords.newLapRecord);
    EXPECT_TRUE(program.raceRecords.newRaceRecord);
    const Records set = program.records.records;
    const Record& lap = set.of(2).bestLap;
    ASSERT_TRUE(lap.set());
    EXPECT_EQ(lap.car, 3);
    EXPECT_EQ(lap.mode, RaceMode::TimeTrial);
    EXPECT_EQ(set.of(2).bestRace.mode, RaceMode::TimeTrial);
    EXPECT_GT(set.of(2).bestRace.ticks, 3 * lap.ticks - 1);
    EXPECT_FALSE(set.of(1).bestLap.set());
    EXPECT_EQ(window.frontEnd.gameState, TrackSelect);
    GhostLap saved;
    std::string why;
    ASSERT_TRUE(readGhostFile(dir.file(ghostFileName(2)), saved, why)) << why;
    EXPECT_EQ(saved.lapTicks, lap.ticks);

    // A restart reads them back.
    program.records = RecordKeeping{};
    loadRecords(dir.path());
    EXPECT_EQ(program.records.records.of(2).bestLap.ticks, lap.ticks);
    EXPECT_EQ(program.records.records.of(2).bestRace.ticks, set.of(2).bestRace.ticks);
    EXPECT_EQ(program.records.records.of(2).bestLap.date, lap.date);

    // The same drive again, with the ghost of the best lap on the car's own line: the car
    // drives straight through it as if it were not there, and ties no record.
    const Drive second = race(2, 3);
    EXPECT_LT(second.nearestGhost, 1.0f);
    EXPECT_EQ(second.speeds, first.speeds);
    EXPECT_FALSE(program.raceRecords.newLapRecord);
    EXPECT_FALSE(program.raceRecords.newRaceRecord);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RecordsInTheGame, ADamagedRecordsFileIsKeptAsideTheGameSaysSoOnceAndStartsAFreshOne) {
    testsupport::TempDir dir;
    const std::string path = dir.write(RecordsFileName, std::vector<uint8_t>(RecordsFileSize, 7));
    const std::string ghost = dir.write(ghostFileName(4), {1, 2, 3});
    loadRecords(dir.path());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(path + ".damaged"), std::string::npos) << messages[0];
    EXPECT_EQ(testsupport::readFile(path + ".damaged"), std::vector<uint8_t>(RecordsFileSize, 7));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Nothing else in the folder is touched.
    EXPECT_EQ(testsupport::readFile(ghost), (std::vector<uint8_t>{1, 2, 3}));

    // The fresh records are kept: a single race on track 1 writes them.
    race(1, 0);
    EXPECT_TRUE(program.raceRecords.newLapRecord);
    EXPECT_EQ(program.records.records.of(1).bestLap.mode, RaceMode::SingleRace);
    program.records = RecordKeeping{};
    loadRecords(dir.path());
    EXPECT_TRUE(program.records.records.of(1).bestLap.set());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RecordsInTheGame, ADemoRaceSetsNoRecords) {
    testsupport::TempDir dir;
    loadRecords(dir.path());
    ASSERT_TRUE(beginDemoRace(1, 0));
    bool over = false;
    for (int frame = 0; !over && frame < 10000; ++frame) over = runRaceTicks(10);
    leaveRace();
    EXPECT_FALSE(program.records.records.of(1).bestLap.set());
    EXPECT_FALSE(std::filesystem::exists(dir.file(RecordsFileName)));
}

}  // namespace
