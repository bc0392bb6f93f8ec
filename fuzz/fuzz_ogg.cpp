// The music stream on arbitrary bytes, the way the game plays it: MusicStream::open reads the
// file through our vorbisfile callbacks, checks the stream and fills both buffers; a rewind at
// the end of the file, stop (which rewinds and queues the beginning again) and release follow.
// OpenAL runs on its null output, opened once for the whole run.
#include "audio/audio.h"
#include "audio_writers.h"
#include "scratch_file.h"
#include "platform/platform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/codec.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string& scratchPath() {
    static const std::string path = [] {
        std::string p = fuzzing::makeScratchFile(".ogg");
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return p;
    }();
    return path;
}

bool openAudio() {
    static const bool ready = [] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        // OpenAL errors would show the game's error box; here they only count as refusals.
        platform::setMessageBoxHandler(
            [](const platform::MessageBoxRequest&) { return platform::MessageAnswer::Ok; });
        static ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) return false;
        static ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) return false;
        std::atexit([] {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            alcCloseDevice(device);
        });
        return true;
    }();
    return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!openAudio()) std::abort();
    if (!fuzzing::writeScratchFile(scratchPath(), data, size)) return 0;

    MusicStream stream;
    // Looping: a file that ends inside the first buffers is rewound and read again.
    if (stream.open(scratchPath(), true, true)) {
        if (!stream.holdsDecoder() || !stream.isOpen()) std::abort();
        stream.stop();
    }
    stream.release();
    if (stream.holdsDecoder() || stream.sourceName() != 0) std::abort();
    alGetError();
    return 0;
}

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    for (int channels = 1; channels <= 2; ++channels) {
        const size_t frames = 6000;
        std::vector<float> pcm(frames * size_t(channels));
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * float(std::sin(double(i) * 0.05));
        seeds.push_back(writers::encodeOggVorbis(pcm.data(), frames, channels, 22050, 0.1f));
    }
}
