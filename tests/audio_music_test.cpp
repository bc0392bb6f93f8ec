// Music streams against OpenAL Soft's wave backend: looping, restarting, failures, and the
// decoder callbacks.
#include "audio/audio.h"
#include "audio/ogg_decoding.h"
#include "audio_writers.h"
#include "platform/platform.h"
#include "temp_dir.h"
#include "wave_audio.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

using testsupport::AudioDevice;
using testsupport::TempDir;
using testsupport::WaveFile;
using Clock = std::chrono::steady_clock;

// The sample rate every tone here is encoded at; framesOf, BufferSeconds and all the timing
// tolerances below convert between seconds and frames with it.
constexpr int Rate = 48000;
// One stream buffer of 16-bit stereo at 48000 Hz lasts this long.
constexpr int BufferFrames = MusicStream::BufferBytes / 4;
// Duration of one stream buffer in seconds; the tests wait in multiples of it so that a known
// number of buffers has played out.
constexpr double BufferSeconds = double(BufferFrames) / Rate;

// Stereo Ogg Vorbis of `frames` frames: a 440 Hz tone where `loud(frame)` holds, else silence.
std::vector<uint8_t> oggOf(size_t frames, const std::function<bool(size_t)>& loud) {
    // Interleaved left/right samples, so twice the frame count; both channels get the same value.
    std::vector<float> pcm(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // A peak of 0.6 gives a sine RMS of about 0.42, far above loudSegments' 0.05 threshold,
        // while silence stays at 0.
        float s = loud(i) ? 0.6f * float(std::sin(2 * M_PI * 440.0 * double(i) / Rate)) : 0.0f;
        pcm[2 * i] = pcm[2 * i + 1] = s;
    }
    return writers::encodeOggVorbis(pcm.data(), frames, 2, Rate, 0.4f);
}

// Truncates toward zero: 0.25 s gives 12000 frames, 0.4 s gives 19200.
size_t framesOf(double seconds) { return size_t(seconds * Rate); }

// Loud stretches of the output: [start, end) in seconds, gaps shorter than 30 ms bridged.
std::vector<std::pair<double, double>> loudSegments(const WaveFile& wave) {
    std::vector<std::pair<double, double>> segments;
    // Each 10 ms window is judged loud when its RMS exceeds 0.05, so segment edges are only
    // accurate to one window.
    const double window = 0.01;
    bool inside = false;
    double start = 0, lastLoud = 0;
    // A trailing stretch shorter than one window is never examined.
    for (double t = 0; t + window <= wave.seconds(); t += window) {
        bool loud = testsupport::rmsBetween(wave, t, t + window) > 0.05;
        if (loud && !inside) {
            // A loud window starting within 30 ms of the previous segment's end reopens that
            // segment, so a short dip at a loop seam does not split it.
            if (!segments.empty() && t - segments.back().second < 0.03) {
                start = segments.back().first;
                segments.pop_back();
            } else {
                start = t;
            }
            inside = true;
        }
        // lastLoud marks the end of the latest loud window, so a segment ends where sound was last
        // heard, not where the silence was first noticed.
        if (loud) lastLoud = t + window;
        if (!loud && inside) {
            segments.emplace_back(start, lastLoud);
            inside = false;
        }
    }
    // A segment still open when the file ends is closed at its last loud window.
    if (inside) segments.emplace_back(start, lastLoud);
    return segments;
}

class MusicStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Selects the wave file the device writes to; finish calls it again to get the same file
        // back.
        testsupport::useWaveOutput();
        // Boxes are recorded instead of shown and answered Ok, so tests can count how many a
        // stream raised.
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
            boxes.push_back(box);
            return platform::MessageAnswer::Ok;
        });
    }
    // Restores the default handler so later tests do not push into this fixture's destroyed list.
    void TearDown() override { platform::setMessageBoxHandler(nullptr); }

    // Keeps the stream fed like the frame driver does, every 10 ms for `seconds`.
    static void run(MusicStream& stream, double seconds) {
        // The loop is bounded by wall-clock time, so the number of updates varies with scheduling;
        // the tests therefore compare timings within tolerances.
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            stream.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    static WaveFile finish(AudioDevice& device) {
        // The device is closed before the file is read so its output is complete.
        device.close();
        WaveFile wave;
        EXPECT_TRUE(testsupport::readWaveFile(testsupport::useWaveOutput(), wave));
        return wave;
    }

    // A fresh temporary folder per test holds the generated Ogg files.
    TempDir dir;
    std::vector<platform::MessageBoxRequest> boxes;
};

TEST_F(MusicStreamTest, FileShorterThanOneBufferLoopsWithoutGaps) {
    std::string path = dir.write("short.ogg", oggOf(framesOf(0.25), [](size_t) { return true; }));
    AudioDevice device;
    ASSERT_TRUE(device.ok());
    MusicStream stream;
    ASSERT_TRUE(stream.open(path, true, true));
    EXPECT_TRUE(stream.holdsDecoder());
    const ALuint source = stream.sourceName();
    EXPECT_TRUE(alIsSource(source));
    stream.play();
    run(stream, 1.6);
    // release must free both the decoder and the OpenAL source; the source name captured before is
    // checked afterwards.
    stream.release();
    EXPECT_FALSE(stream.holdsDecoder());
    EXPECT_FALSE(alIsSource(source));
    WaveFile wave = finish(device);
    auto segments = loudSegments(wave);
    // One unbroken segment: with 0.25 s per loop, 1.6 s spans about six seams, and a gap of 30 ms
    // or more at any of them would split it.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_GT(segments[0].second - segments[0].first, 1.4);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MusicStreamTest, FileEndingOnABufferBoundaryLoopsFromItsStart) {
    // Exactly one buffer long: loud first half, silent second half. Looping must keep that
    // rhythm; a buffer refilled with stale or no data would break it.
    const size_t half = BufferFrames / 2;
    std::string path = dir.write("exact.ogg", oggOf(BufferFrames, [&](size_t i) { return i < half; }));
    AudioDevice device;
    MusicStream stream;
    ASSERT_TRUE(stream.open(path, true, true));
    stream.play();
    // Four buffer lengths plus 0.1 s, so the fourth loud half has sounded in full.
    run(stream, 4 * BufferSeconds + 0.1);
    stream.release();
    WaveFile wave = finish(device);
    auto segments = loudSegments(wave);
    ASSERT_GE(segments.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Onset k must fall k buffer lengths after the first (within 30 ms), and each loud stretch
        // must last half a buffer (within 40 ms).
        EXPECT_NEAR(segments[k].first - segments[0].first, double(k) * BufferSeconds, 0.03);
        EXPECT_NEAR(segments[k].second - segments[k].first, BufferSeconds / 2, 0.04);
    }
}

TEST_F(MusicStreamTest, StopThenPlayStartsFromTheBeginning) {
    // 0.4 s of tone, then 1.6 s of silence (longer than both buffers together).
    std::string path = dir.write("intro.ogg", oggOf(framesOf(2.0), [](size_t i) {
        return i < framesOf(0.4);
    }));
    AudioDevice device;
    MusicStream stream;
    ASSERT_TRUE(stream.open(path, true, true));
    stream.play();
    // After 0.9 s the 0.4 s tone has ended and the stream is in its silent tail.
    run(stream, 0.9);
    stream.stop();
    EXPECT_FALSE(stream.isPlaying());
    // Updates while stopped must not restart playback.
    run(stream, 0.2);
    stream.play();
    run(stream, 0.6);
    stream.release();
    WaveFile wave = finish(device);
    auto segments = loudSegments(wave);
    ASSERT_EQ(segments.size(), 2u);
    for (auto& s : segments) EXPECT_NEAR(s.second - s.first, 0.4, 0.04);
    // The second onset comes about 1.1 s after the first (0.9 s played plus 0.2 s stopped);
    // resuming in the silent tail would leave no second loud segment.
    EXPECT_NEAR(segments[1].first - segments[0].first, 1.1, 0.1);
}

// The gain scales a playing stream at once and stays through a restart; a gain set before a
// stream opens holds once it does.
TEST_F(MusicStreamTest, GainScalesTheStream) {
    std::string path = dir.write("tone.ogg", oggOf(framesOf(2.0), [](size_t) { return true; }));
    AudioDevice device;
    // early gets its gain before it is opened.
    MusicStream stream, early;
    early.setGain(0.3f);
    ASSERT_TRUE(stream.open(path, true, true));
    ASSERT_TRUE(early.open(path, true, true));
    // 0.6 s at full gain, 0.4 s lowered, 0.4 s lowered after a restart, then the other
    // stream for 0.4 s.
    stream.play();
    run(stream, 0.6);
    stream.setGain(0.3f);
    run(stream, 0.4);
    stream.stop();
    stream.play();
    run(stream, 0.4);
    stream.stop();
    early.play();
    run(early, 0.4);
    stream.release();
    early.release();
    WaveFile wave = finish(device);
    // Measurements are taken relative to the first sound, so device start-up latency drops out.
    const double start = testsupport::firstSoundAt(wave);
    ASSERT_GE(start, 0.0);
    // Reference level from the full-gain stretch, skipping its first 0.1 s.
    const double full = testsupport::rmsBetween(wave, start + 0.1, start + 0.5);
    ASSERT_GT(full, 0.1);
    // Windows at 0.7, 1.1 and 1.5 s lie in the lowered, restarted and early stretches (0.6–1.0,
    // 1.0–1.4 and 1.4–1.8 s); gain scales amplitude linearly, so each RMS should be 0.3 of the
    // reference.
    for (double at : {0.7, 1.1, 1.5}) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(testsupport::rmsBetween(wave, start + at, start + at + 0.2) / full, 0.3, 0.04);
    }
}

TEST_F(MusicStreamTest, StreamThatDoesNotLoopPlaysOnceAndCanBePlayedAgain) {
    std::string path = dir.write("once.ogg", oggOf(framesOf(0.3), [](size_t) { return true; }));
    AudioDevice device;
    MusicStream stream;
    ASSERT_TRUE(stream.open(path, false, true));
    stream.play();
    // 0.6 s is twice the file's length, so a stream that does not loop has stopped by then.
    run(stream, 0.6);
    EXPECT_FALSE(stream.isPlaying());
    stream.play();
    run(stream, 0.6);
    stream.release();
    WaveFile wave = finish(device);
    auto segments = loudSegments(wave);
    ASSERT_EQ(segments.size(), 2u);
    for (auto& s : segments) EXPECT_NEAR(s.second - s.first, 0.3, 0.04);
}

TEST_F(MusicStreamTest, StreamStarvedDuringALongStallResumes) {
    std::string path = dir.write("long.ogg", oggOf(framesOf(4.0), [](size_t) { return true; }));
    AudioDevice device;
    MusicStream stream;
    ASSERT_TRUE(stream.open(path, true, true));
    stream.play();
    // No updates for longer than both buffers last: the source runs dry and stops.
    std::this_thread::sleep_for(std::chrono::duration<double>(2 * BufferSeconds + 0.2));
    // A single update after the stall must notice that the source has stopped and start it again.
    stream.update();
    EXPECT_TRUE(stream.isPlaying());
    run(stream, 0.3);
    stream.release();
    WaveFile wave = finish(device);
    auto segments = loudSegments(wave);
    ASSERT_FALSE(segments.empty());
    // The last segment shows that playback went on for most of the 0.3 s after resuming.
    EXPECT_GT(segments.back().second - segments.back().first, 0.25);
}

TEST_F(MusicStreamTest, StreamsThatFailToOpenDoNothing) {
    std::vector<uint8_t> tone = oggOf(framesOf(0.2), [](size_t) { return true; });
    // The first 40 bytes of a valid file: the header begins correctly but the data is cut off.
    std::vector<uint8_t> damaged(tone.begin(), tone.begin() + 40);
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", dir.file("missing.ogg")},
        {"not ogg by name", dir.write("music.wav", tone)},
        {"not ogg inside", dir.write("text.ogg", {'h', 'e', 'l', 'l', 'o'})},
        {"truncated", dir.write("cut.ogg", damaged)},
        {"empty", dir.write("empty.ogg", {})},
    };
    AudioDevice device;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicStream stream;
        // After a failed open every call below must do nothing, releasing twice included, and must
        // leave no OpenAL error.
        EXPECT_FALSE(stream.open(c.path, true, true));
        EXPECT_FALSE(stream.isOpen());
        stream.play();
        stream.update();
        stream.stop();
        EXPECT_FALSE(stream.isPlaying());
        ALuint source = stream.sourceName();
        stream.release();
        stream.release();
        // The name may be 0 when no source was made; if not, it must no longer name a source.
        EXPECT_FALSE(source != 0 && alIsSource(source));
        EXPECT_FALSE(stream.holdsDecoder());
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
    // A failed open raises no error box.
    EXPECT_TRUE(boxes.empty());
    WaveFile wave = finish(device);
    // Nothing audible reached the output.
    EXPECT_LT(testsupport::rmsBetween(wave, 0, wave.seconds()), 0.001);
}

TEST_F(MusicStreamTest, OpenAlErrorsShowTheErrorBox) {
    AudioDevice device;
    // No error is pending before the deliberate one.
    EXPECT_TRUE(checkAlError());
    EXPECT_TRUE(boxes.empty());
    alSourcePlay(0xdead);  // not a source
    // checkAlError returns false and raises exactly one box describing the error.
    EXPECT_FALSE(checkAlError());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "OpenAL error: " + std::string(alGetString(AL_INVALID_NAME)));
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::Ok);
    // Reading the error cleared it, so the next check passes.
    EXPECT_TRUE(checkAlError());
}

TEST(OggFileCallbacks, SeekTellReadAndCloseWorkOnTheStreamFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    using namespace audio_detail;
    // The struct must point at exactly these four functions, so the direct calls below test what
    // the decoder uses.
    ov_callbacks callbacks = oggFileCallbacks();
    EXPECT_EQ(callbacks.read_func, &oggFileRead);
    EXPECT_EQ(callbacks.seek_func, &oggFileSeek);
    EXPECT_EQ(callbacks.close_func, &oggFileClose);
    EXPECT_EQ(callbacks.tell_func, &oggFileTell);

    // whence 0, 1 and 2 are the C SEEK_SET, SEEK_CUR and SEEK_END values; any other value is
    // refused.
    struct Seek {
        ogg_int64_t offset;
        int whence;
        int result;
        long position;
    } seeks[] = {
        {10, 0, 0, 10},    // from the start
        {5, 1, 0, 15},     // from the current position
        {-20, 2, 0, 80},   // from the end
        {0, 3, -1, 80},    // unknown whence: refused, position kept
        {-1, 7, -1, 80},
        {-5, 0, -1, 80},   // before the start
    };
    // Cases run in order, each starting where the one before left the file; every refused seek
    // must keep the position at 80.
    for (const Seek& s : seeks) {
        SCOPED_TRACE(s.whence);
        EXPECT_EQ(oggFileSeek(file, s.offset, s.whence), s.result);
        EXPECT_EQ(oggFileTell(file), s.position);
    }

    uint8_t out[64] = {};
    // Reading from 80, so the first byte read is 80.
    EXPECT_EQ(oggFileRead(out, 1, 8, file), 8u);
    EXPECT_EQ(out[0], 80);
    // 3 items of 4 bytes give 12 bytes, starting at 88.
    EXPECT_EQ(oggFileRead(out, 4, 3, file), 12u);  // bytes, not items
    EXPECT_EQ(out[0], 88);
    // 80 + 8 + 12 = 100 is the end of the file, so nothing is read and end-of-file is set.
    EXPECT_EQ(oggFileRead(out, 1, 64, file), 0u);
    EXPECT_TRUE(std::feof(file));
    // A seek clears the end-of-file state, and closing through the decoder keeps the file.
    EXPECT_EQ(oggFileSeek(file, 0, 0), 0);
    EXPECT_FALSE(std::feof(file));
    EXPECT_EQ(oggFileClose(file), 0);
    // The read still succeeds after oggFileClose, showing the file stayed open.
    EXPECT_EQ(oggFileRead(out, 1, 4, file), 4u);
    // The test closes the file itself.
    std::fclose(file);
}

}  // namespace
