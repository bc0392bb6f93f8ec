// The game's sound effects, synthesised as mono samples in -1..1 at synth::SampleRate.
#pragma once

#include <string>
#include <vector>

namespace sounds {

using Samples = std::vector<float>;

// Engine loops of car slots 0..EngineCount - 1, each a seamless loop of whole engine cycles
// that is pitched 0.7 .. 1.9 in the game: a buzzy four, a deep six, a raspy flat-four and a
// high V8.
constexpr int EngineCount = 4;
Samples engine(int slot);
// Crash bands 1..CrashBandCount, from a bump to a crunch with breaking glass.
constexpr int CrashBandCount = 4;
Samples crash(int band);
Samples knock();      // a car body landing hard on its springs
Samples crateHit();   // a wooden crate struck and set spinning
Samples startSignal();
Samples menuClick();
Samples menuHover();  // softer than the click

// Writes every effect as a 16-bit mono WAV file below `baseFolder`. False, after saying what
// failed on stderr, when a file cannot be written.
bool bake(const std::string& baseFolder);

}  // namespace sounds
