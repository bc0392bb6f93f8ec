// The sounds of a race: the shell's sound step after a frame's ticks.
#pragma once

#include "audio/audio.h"
#include "race/race.h"

// Pitch of the player's engine at `speed`; false when outside 0.7..1.9 exclusive, where the
// engine keeps its last pitch.
bool enginePitch(float speed, float& pitch);
// The race frame's sounds: the listener at the camera moving with the player, the player's
// engine pitch, every engine at its car, the start sound above the listener (played for a reset
// of slot 0), then the knocks and crashes of the frame's ticks and the hit of a spinning crate.
// The caller clears race.events afterwards.
void playRaceSounds(const RaceState& race, const RaceCarry& carry, SoundEffects& sounds);
// Knocks and crashes in the order they happened: a car's knock unless its knock source is
// still sounding, and the crash of its band.
void playImpactSounds(const Impact* impacts, int count, SoundEffects& sounds);
