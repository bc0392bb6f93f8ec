/*
 * Lists every music file the game loads along with the function that composes it, and bakes a
 * share of them to Ogg Vorbis. all() puts the menu theme first, then race piece n for race music
 * file n. bake() picks the entries whose index modulo `runs` equals `run`, so separate processes
 * can split the work. Each picked piece is rendered, interleaved, encoded and written below the
 * base folder.
 */
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "audio_writers.h"
#include "common/content_names.h"
#include "pieces.h"

namespace pieces {

namespace {

// Race music file n holds race piece n.
constexpr synth::Stereo (*RacePieces[])() = {synthRock, drumAndBass, electro, funk, chiptune, bigBeat};
// Adding a race music file without a matching piece fails to compile.
static_assert(std::size(RacePieces) == names::RaceMusicCount, "one piece for each race music file");

}  // namespace

std::vector<Entry> all() {
    std::vector<Entry> pieces{{names::MenuMusicFile, menuTheme}};
    for (int race = 0; race < names::RaceMusicCount; ++race)
        pieces.push_back({names::raceMusicFile(race), RacePieces[race]});
    return pieces;
}

bool bake(const std::string& baseFolder, int run, int runs) {
    const std::vector<Entry> pieces = all();
    for (size_t number = 0; number < pieces.size(); ++number) {
        // runs must be positive. Example with 7 entries and runs 3: run 1 bakes entries 1 and 4.
        if (static_cast<int>(number % static_cast<size_t>(runs)) != run) continue;
        const Entry& piece = pieces[number];
        synth::Stereo audio = piece.make();
        // The encoder takes interleaved frames, left then right.
        std::vector<float> interleaved(audio.frames() * 2);
        for (size_t i = 0; i < audio.frames(); ++i) {
            interleaved[2 * i] = audio.left[i];
            interleaved[2 * i + 1] = audio.right[i];
        }
        std::vector<uint8_t> ogg = writers::encodeOggVorbis(interleaved.data(), audio.frames(), 2,
                                                            synth::SampleRate, 0.3f);
        const std::string path = writers::bakedPath(baseFolder, names::musicPath(piece.file));
        // An empty result means encoding failed; the first failure stops the bake, and files
        // already written stay on disk.
        if (ogg.empty() || !writers::writeFile(path, ogg)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace pieces
