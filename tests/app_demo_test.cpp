// The demo race: the frame figures, and the real game binary running a demo in a window on a
// private X server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/demo.h"
#include "app/options.h"
#include "display.h"
#include "game_process.h"
#include "temp_dir.h"

namespace {

TEST(FrameFigures, MeanMedianPercentileAndWorst) {
    // 1..100 ms in a shuffled order: the 99th percentile by nearest rank is the 99th value.
    std::vector<float> times;
    for (int i = 0; i < 100; ++i) times.push_back(static_cast<float>((i * 37) % 100 + 1));
    const FrameFigures f = frameFigures(times);
    EXPECT_EQ(f.frames, 100);
    EXPECT_DOUBLE_EQ(f.mean, 50.5);
    EXPECT_DOUBLE_EQ(f.median, 50.5);
    EXPECT_DOUBLE_EQ(f.p99, 99);
    EXPECT_DOUBLE_EQ(f.worst, 100);

    const FrameFigures odd = frameFigures({4, 1, 9});
    EXPECT_DOUBLE_EQ(odd.median, 4);
    EXPECT_DOUBLE_EQ(odd.p99, 9);
    EXPECT_EQ(frameFigures({}).frames, 0);
}

TEST(FrameRecord, StageTimedFramesStayOutOfTheFrameTimes) {
    FrameRecord record;
    record.beginFrame(100, false);
    record.endFrame(110);
    record.beginFrame(110, true);
    record.mark(FrameStage::Update, 113);
    record.mark(FrameStage::Forest, 120);
    record.endFrame(125);
    record.beginFrame(125, false);
    record.endFrame(131);
    ASSERT_EQ(record.frameMs.size(), 2u);
    EXPECT_FLOAT_EQ(record.frameMs[0], 10);
    EXPECT_FLOAT_EQ(record.frameMs[1], 6);
    EXPECT_EQ(record.stageTimedFrames, 1);
    EXPECT_DOUBLE_EQ(record.stageMs[static_cast<int>(FrameStage::Update)], 3);
    EXPECT_DOUBLE_EQ(record.stageMs[static_cast<int>(FrameStage::Forest)], 7);
    EXPECT_DOUBLE_EQ(record.stageMs[static_cast<int>(FrameStage::Other)], 5);
}

class DemoTest : public ::testing::Test {
protected:
    // A screen larger than the window, so a display-mode change would show in its size.
    testsupport::XServer x{1024, 768};
    testsupport::GameDir game;
    std::vector<std::string> env() {
        return {"DISPLAY=" + x.display(), "ALSOFT_CONF=" + game.writeAudioConfig("null")};
    }
    std::string output() const {
        const std::vector<uint8_t> bytes = testsupport::readFile(game.dir().file("out.txt"));
        return std::string(bytes.begin(), bytes.end());
    }
    // Waits up to `seconds` for the demo's window; its size, or 0 x 0.
    std::pair<int, int> waitForDemoWindow(double seconds) {
        return testsupport::waitForGameWindow(x.display(), seconds, "Brumvale (demo)");
    }
    // The demo started from its GameDir with `arguments`, its output in out.txt.
    testsupport::Launch demo(std::vector<std::string> arguments) {
        const std::string out = game.dir().file("out.txt");
        return {game.binary(), game.path(), env(), std::move(arguments), out, out};
    }
};

TEST_F(DemoTest, CountedFramesPrintTheFiguresAndLeaveTheSettingsAlone) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(demo({"--demo", "2", "--car", "3", "--frames", "60"}));
    const auto size = waitForDemoWindow(120);
    EXPECT_EQ(size.first, 800);  // in a window of the settings' size, the screen unchanged
    EXPECT_EQ(size.second, 600);
    ASSERT_EQ(run.wait(300), 0) << output();
    const std::string out = output();
    EXPECT_NE(out.find("demo: track 2, car 3, 60 race frames at 800 x 600"), std::string::npos) << out;
    EXPECT_NE(out.find("frame time over 30 plain frames: mean"), std::string::npos) << out;
    EXPECT_NE(out.find("99th percentile"), std::string::npos) << out;
    EXPECT_NE(out.find("stages over 30 stage-timed frames"), std::string::npos) << out;
    for (int s = 0; s < FrameStageCount; ++s)
        EXPECT_NE(out.find(std::string("  ") + frameStageName(static_cast<FrameStage>(s)) + " "),
                  std::string::npos)
            << frameStageName(static_cast<FrameStage>(s));
    EXPECT_NE(out.find("resident memory: "), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(game.settingsPath()));
}

TEST_F(DemoTest, EscapeLeavesTheDemo) {
    ASSERT_TRUE(x.running());
    testsupport::GameProcess run(demo({"--demo", "1"}));
    ASSERT_EQ(waitForDemoWindow(120).first, 800);
    // Pressed again in case the first press came before the window had the focus.
    int status = -1000;
    for (int attempt = 0; attempt < 60 && status == -1000; ++attempt) {
        const std::string command =
            "DISPLAY=" + x.display() + " xdotool search --name 'demo' windowfocus --sync key Escape >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        status = run.wait(2);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output().find("demo:"), std::string::npos);  // without --frames no figures
}

TEST_F(DemoTest, RefusedCommandLineExitsWithTwoAndTheUsage) {
    testsupport::GameProcess run(demo({"--demo", "1", "--bogus"}));
    EXPECT_EQ(run.wait(60), 2);
    const std::string out = output();
    EXPECT_NE(out.find("unknown option '--bogus'"), std::string::npos) << out;
    EXPECT_NE(out.find(usageLine()), std::string::npos) << out;
}

}  // namespace
