// The game's music: one calm piece for the menus and six race pieces, each a seamless loop.
// A race piece runs two and a half minutes or more through sections that vary, so that its
// loop is not heard within a race.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace pieces {

synth::Stereo menuTheme();      // relaxed synth-funk, 100 bpm
synth::Stereo synthRock();      // 140 bpm
synth::Stereo drumAndBass();    // 172 bpm
synth::Stereo electro();        // 128 bpm
synth::Stereo funk();           // 112 bpm
synth::Stereo chiptune();       // 150 bpm
synth::Stereo bigBeat();        // 126 bpm

// A piece and its file under base/music/.
struct Entry {
    std::string file;
    synth::Stereo (*make)();
};
// The menu piece first, then the race pieces in the order of the race music files.
std::vector<Entry> all();

// Loudness every piece is mastered to (RMS of the whole loop, full scale = 1).
constexpr double TargetRms = 0.15;

// Renders the pieces of all() whose number modulo `runs` is `run` and writes them as Ogg Vorbis
// files below `baseFolder`. False, after saying what failed on stderr, when a file cannot be
// written.
bool bake(const std::string& baseFolder, int run, int runs);

}  // namespace pieces
