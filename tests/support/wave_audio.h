// Test helpers for listening to what OpenAL plays: OpenAL Soft's "wave" backend writes the
// mixed output to a WAV file, which the helpers below read and measure.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Writes an OpenAL Soft configuration to `configPath` that sends all output to `wavePath`
// as stereo at 48000 Hz in `sampleType` ("int16", or "float32", which nothing clamps). A
// child process uses it through ALSOFT_CONF=configPath.
void writeWaveOutputConfig(const std::string& configPath, const std::string& wavePath,
                           const std::string& sampleType = "int16");

// Makes this process write its OpenAL output to a WAV file and returns that file's path.
// OpenAL Soft reads its configuration once, at the first OpenAL call of the process, so call
// this before any. Every device opened afterwards rewrites the same file; it is complete
// once the device is closed.
const std::string& useWaveOutput();

// The default OpenAL device with a current context, closed (and its wave file completed)
// by close() or the destructor.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool ok() const { return device_ != nullptr; }
    void close();

private:
    void* device_ = nullptr;
    void* context_ = nullptr;
};

// PCM of a WAV file (16-bit integer or 32-bit float), interleaved, scaled to -1..1.
struct WaveFile {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    double seconds() const;
};
// False when the file is missing or not a PCM WAV file.
bool readWaveFile(const std::string& path, WaveFile& out);

// Root mean square over all channels between two times in seconds (clamped to the file);
// 0 for an empty range.
double rmsBetween(const WaveFile& wave, double fromSeconds, double toSeconds);
// Time in seconds of the first sample whose magnitude exceeds `threshold`; -1 if none.
double firstSoundAt(const WaveFile& wave, float threshold = 0.01f);

}  // namespace testsupport
