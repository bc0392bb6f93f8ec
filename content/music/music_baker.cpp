// Music baker: renders the named pieces (all when none is named) and writes them as Ogg
// Vorbis files into the output folder. Usage: music_baker <out dir> [file name ...]
#include "audio_writers.h"
#include "pieces.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out dir> [piece file ...]\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[1];
    int written = 0;
    for (const pieces::Entry& piece : pieces::all) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], piece.file) == 0;
        if (!wanted) continue;
        synth::Stereo audio = piece.make();
        std::vector<float> interleaved(audio.frames() * 2);
        for (size_t i = 0; i < audio.frames(); ++i) {
            interleaved[2 * i] = audio.left[i];
            interleaved[2 * i + 1] = audio.right[i];
        }
        std::vector<uint8_t> ogg = writers::encodeOggVorbis(interleaved.data(), audio.frames(), 2,
                                                            synth::SampleRate, 0.3f);
        std::string path = outDir + "/" + piece.file;
        if (ogg.empty() || !writers::writeFile(path, ogg)) {
            std::fprintf(stderr, "music_baker: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "music_baker: no such piece\n");
        return 2;
    }
    return 0;
}
