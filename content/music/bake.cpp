#include <cstdio>
#include <string>
#include <vector>

#include "audio_writers.h"
#include "pieces.h"

namespace pieces {

bool bake(const std::string& dir, const std::vector<std::string>& files) {
    size_t written = 0;
    for (const Entry& piece : all) {
        bool wanted = files.empty();
        for (const std::string& file : files) wanted = wanted || file == piece.file;
        if (!wanted) continue;
        synth::Stereo audio = piece.make();
        std::vector<float> interleaved(audio.frames() * 2);
        for (size_t i = 0; i < audio.frames(); ++i) {
            interleaved[2 * i] = audio.left[i];
            interleaved[2 * i + 1] = audio.right[i];
        }
        std::vector<uint8_t> ogg = writers::encodeOggVorbis(interleaved.data(), audio.frames(), 2,
                                                            synth::SampleRate, 0.3f);
        std::string path = dir + "/" + piece.file;
        if (ogg.empty() || !writers::writeFile(path, ogg)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        ++written;
    }
    if (written < files.size()) {
        std::fprintf(stderr, "no such piece\n");
        return false;
    }
    return true;
}

}  // namespace pieces
