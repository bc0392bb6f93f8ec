/*
 * Lets tests hear what OpenAL plays: a configuration sends OpenAL Soft's mixed output to a WAV
 * file, an AudioDevice opens and later closes the default device so that file is written and
 * completed, and readWaveFile loads its samples as floats for rmsBetween and firstSoundAt to
 * measure. useWaveOutput must run before the first OpenAL call, because the configuration is read
 * only at that call.
 */
#include "wave_audio.h"

#include "temp_dir.h"

#include "common/little_endian.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace testsupport {

void writeWaveOutputConfig(const std::string& configPath, const std::string& wavePath,
                           const std::string& sampleType) {
    std::ofstream out(configPath);
    out << "[general]\n"
           "drivers = wave\n"
           "channels = stereo\n"
           "sample-type = "
        << sampleType
        << "\n"
           "frequency = 48000\n"
           "hrtf = false\n"
           "[wave]\n"
           "file = "
        << wavePath << "\n";
}

const std::string& useWaveOutput() {
    static TempDir dir;
    // Function-local statics run this set-up once per process; the folder lives until exit and is
    // removed then.
    static const std::string wavePath = [] {
        std::string wave = dir.file("out.wav");
        std::string config = dir.file("alsoft.conf");
        writeWaveOutputConfig(config, wave);
        // Overwrites any ALSOFT_CONF already set, so this configuration is the one read.
        setenv("ALSOFT_CONF", config.c_str(), 1);
        return wave;
    }();
    return wavePath;
}

AudioDevice::AudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On any failure the partly opened device and context are released, and device_ stays null so
    // ok() reports it.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    // Clears any pending OpenAL error, so a test's later alGetError sees only errors from its own
    // calls.
    alGetError();
    device_ = device;
    context_ = context;
}

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::close() {
    // A null device_ makes close() a no-op, so the destructor may follow an explicit close().
    if (!device_) return;
    // The context is made non-current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    device_ = nullptr;
    context_ = nullptr;
}

double WaveFile::seconds() const {
    if (rate <= 0 || channels <= 0) return 0;
    // 96000 stereo samples at 48000 Hz give 1 second.
    return double(samples.size()) / channels / rate;
}

bool readWaveFile(const std::string& path, WaveFile& out) {
    std::vector<uint8_t> bytes = readFile(path);
    // Reset first, so a failed read leaves an empty WaveFile.
    out = WaveFile();
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int encoding = 0, bits = 0;
    size_t at = 12;
    // Walks chunk by chunk while a full 8-byte chunk header remains after the 12-byte RIFF header.
    while (bytes.size() - at >= 8) {
        const uint8_t* chunk = bytes.data() + at;
        size_t length = le::u32(chunk + 4);
        size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16 && length <= available) {
            encoding = le::u16(chunk + 8);
            out.channels = le::u16(chunk + 10);
            out.rate = int(le::u32(chunk + 12));
            // Field offsets are 8 past the format chunk's own offsets: format tag 0, channels 2,
            // rate 4, bits per sample 14.
            bits = le::u16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE: the real encoding is the first word of the sub-format.
            if (encoding == 0xFFFE && length >= 26) encoding = le::u16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A writer that did not finish leaves the length unset: take what is there.
            if (length == 0 || length > available) length = available;
            const uint8_t* data = chunk + 8;
            // A data chunk before any fmt chunk leaves encoding 0 and is rejected below.
            if (encoding == 1 && bits == 16) {
                for (size_t i = 0; i + 2 <= length; i += 2)
                    out.samples.push_back(float(int16_t(le::u16(data + i))) / 32768.0f);
            } else if (encoding == 3 && bits == 32) {
                for (size_t i = 0; i + 4 <= length; i += 4) out.samples.push_back(le::f32(data + i));
            } else {
                return false;
            }
            return out.channels > 0 && out.rate > 0;
        }
        if (length > available) return false;
        // Chunks of odd length are followed by a pad byte: a length of 5 advances 14 bytes.
        at += 8 + length + (length & 1);
    }
    return false;
}

double rmsBetween(const WaveFile& wave, double fromSeconds, double toSeconds) {
    if (wave.channels <= 0 || wave.rate <= 0) return 0;
    size_t frames = wave.samples.size() / size_t(wave.channels);
    auto frameAt = [&](double t) {
        double f = std::floor(t * wave.rate);
        // Times are floored to frames and clamped to 0..frames; at 48000 Hz, 0.5 to 1.0 seconds
        // covers frames 24000 to 48000.
        return f <= 0 ? size_t(0) : f >= double(frames) ? frames : size_t(f);
    };
    size_t first = frameAt(fromSeconds), last = frameAt(toSeconds);
    if (last <= first) return 0;
    double sum = 0;
    for (size_t i = first * wave.channels; i < last * wave.channels; ++i)
        sum += double(wave.samples[i]) * wave.samples[i];
    return std::sqrt(sum / double((last - first) * wave.channels));
}

double firstSoundAt(const WaveFile& wave, float threshold) {
    if (wave.channels <= 0 || wave.rate <= 0) return -1;
    for (size_t i = 0; i < wave.samples.size(); ++i)
        if (std::fabs(wave.samples[i]) > threshold)
            return double(i / size_t(wave.channels)) / wave.rate;
    return -1;
}

}  // namespace testsupport
