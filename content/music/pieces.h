// The game's music: one calm piece for the menus and six race pieces, each a seamless loop.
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

struct Entry {
    const char* file;  // name under base/music/
    synth::Stereo (*make)();
};
constexpr Entry all[] = {
    {"menu.ogg", menuTheme}, {"1.ogg", synthRock}, {"2.ogg", drumAndBass},
    {"3.ogg", electro},      {"4.ogg", funk},      {"5.ogg", chiptune},
    {"6.ogg", bigBeat},
};

// Loudness every piece is mastered to (RMS of the whole loop, full scale = 1).
constexpr double TargetRms = 0.15;

// Renders the pieces whose files are named in `files` (every piece when it is empty) and
// writes them as Ogg Vorbis files into `dir`. False, after saying what failed on stderr, when a
// file cannot be written or a name is no piece's.
bool bake(const std::string& dir, const std::vector<std::string>& files);

}  // namespace pieces
