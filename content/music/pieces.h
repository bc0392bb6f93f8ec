// The game's music: one calm piece for the menus and six race pieces, each a seamless loop.
#pragma once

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

}  // namespace pieces
