// The sound-effect WAV loader on arbitrary bytes: the structural check must refuse whatever
// ALUT could misread, and whatever it lets through must decode within the file's data.
#include "audio/wav_loading.h"
#include "audio_writers.h"
#include "scratch_file.h"


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string& scratchPath() {
    static const std::string path = [] {
        std::string p = fuzzing::makeScratchFile(".wav");
        std::atexit([] { std::remove(scratchPath().c_str()); });
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!audio_detail::isPlayableWav(data, size)) return 0;
    if (!fuzzing::writeScratchFile(scratchPath(), data, size)) return 0;
    audio_detail::WavPcm pcm;
    if (audio_detail::loadWavPcm(scratchPath().c_str(), pcm)) {
        if (size_t(pcm.size) > size) std::abort();
        // Touch every decoded byte so a short allocation shows under the sanitizers.
        unsigned sum = 0;
        for (ALsizei i = 0; i < pcm.size; ++i) sum += static_cast<const uint8_t*>(pcm.data)[i];
        if (sum == 0xffffffffu) std::puts("");
        audio_detail::freeWavPcm(pcm);
    }
    return 0;
}

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    std::vector<int16_t> mono, stereo;
    for (int i = 0; i < 400; ++i) {
        auto s = int16_t(std::lround(12000 * std::sin(i * 0.07)));
        mono.push_back(s);
        stereo.push_back(s);
        stereo.push_back(int16_t(-s));
    }
    seeds.push_back(writers::encodeWav16(mono, 1, 22050));
    seeds.push_back(writers::encodeWav16(stereo, 2, 44100));
    // An extra chunk of odd length (padded) before the data.
    std::vector<uint8_t> withList = writers::encodeWav16(mono, 1, 11025);
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    withList.insert(withList.begin() + 36, list, list + sizeof list);
    seeds.push_back(withList);
}
