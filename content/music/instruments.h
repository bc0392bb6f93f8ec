// The instrument sounds the pieces share; each piece adjusts copies of them.
#pragma once

#include "synth.h"

namespace instruments {

using synth::Adsr;
using synth::Drum;
using synth::DrumKind;
using synth::FmVoice;
using synth::Voice;
using synth::Wave;

inline Drum drum(DrumKind kind, double tune = 1.0, double decay = 1.0, float tone = 0.5f,
                 float drive = 0.0f) {
    Drum d;
    d.kind = kind;
    d.tune = tune;
    d.decay = decay;
    d.tone = tone;
    d.drive = drive;
    return d;
}

// Electric piano: FM with a soft bark and a bell-like tine on the attack.
inline FmVoice electricPiano() {
    FmVoice v;
    v.ratio = 1.0;
    v.index = 1.8;
    v.indexEnd = 0.25;
    v.indexDecay = 0.35;
    v.ratio2 = 14.0;
    v.index2 = 0.5;
    v.amp = Adsr{0.002, 1.6, 0.35, 0.35};
    return v;
}

// Slap-style bass: FM with a quick bright attack over a round body.
inline FmVoice slapBass() {
    FmVoice v;
    v.ratio = 1.0;
    v.index = 3.2;
    v.indexEnd = 0.5;
    v.indexDecay = 0.06;
    v.amp = Adsr{0.001, 0.5, 0.55, 0.06};
    v.drive = 0.2f;
    return v;
}

// Bell or mallet: inharmonic FM.
inline FmVoice bell() {
    FmVoice v;
    v.ratio = 3.5;
    v.index = 2.5;
    v.indexEnd = 0.2;
    v.indexDecay = 0.4;
    v.amp = Adsr{0.001, 1.2, 0.0, 0.6};
    return v;
}

// Round subtractive bass.
inline Voice synthBass() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.wave2 = Wave::Square;
    v.mix2 = 0.5f;
    v.detune2 = -12.02;
    v.sub = 0.6f;
    v.cutoff = 250;
    v.cutoffEnv = 900;
    v.resonance = 0.3;
    v.filter = Adsr{0.001, 0.18, 0.1, 0.1};
    v.amp = Adsr{0.002, 0.3, 0.8, 0.04};
    return v;
}

// Acid bass: one saw through a very resonant filter with a snappy envelope.
inline Voice acidBass() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.cutoff = 300;
    v.cutoffEnv = 2400;
    v.resonance = 0.86;
    v.filter = Adsr{0.001, 0.16, 0.0, 0.05};
    v.amp = Adsr{0.002, 0.2, 0.85, 0.03};
    v.drive = 0.5f;
    return v;
}

// Sub bass: a sine with a little second harmonic.
inline Voice subBass() {
    Voice v;
    v.wave1 = Wave::Sine;
    v.wave2 = Wave::Triangle;
    v.mix2 = 0.25f;
    v.detune2 = 12;
    v.cutoff = 600;
    v.resonance = 0.0;
    v.amp = Adsr{0.004, 0.2, 0.9, 0.08};
    v.drive = 0.15f;
    return v;
}

// Detuned-saw "reese" bass for the mid range.
inline Voice reeseBass() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.unison = 3;
    v.spread = 0.22;
    v.cutoff = 500;
    v.cutoffEnv = 500;
    v.resonance = 0.35;
    v.filter = Adsr{0.08, 0.6, 0.4, 0.2};
    v.amp = Adsr{0.01, 0.3, 0.9, 0.1};
    v.drive = 0.35f;
    return v;
}

// Warm pad: slow detuned saws under a low filter.
inline Voice pad() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.unison = 4;
    v.spread = 0.14;
    v.cutoff = 900;
    v.cutoffEnv = 500;
    v.resonance = 0.1;
    v.filter = Adsr{0.6, 1.5, 0.5, 1.0};
    v.amp = Adsr{0.35, 1.0, 0.85, 0.8};
    return v;
}

// Bright "supersaw" for stabs and big leads.
inline Voice superSaw() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.unison = 6;
    v.spread = 0.18;
    v.cutoff = 2500;
    v.cutoffEnv = 3500;
    v.resonance = 0.15;
    v.filter = Adsr{0.002, 0.25, 0.3, 0.2};
    v.amp = Adsr{0.003, 0.3, 0.7, 0.15};
    return v;
}

// Overdriven saw pair voiced as power chords: the rock guitar.
inline Voice fuzzGuitar() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.unison = 2;
    v.spread = 0.08;
    v.wave2 = Wave::Square;
    v.mix2 = 0.4f;
    v.detune2 = -12;
    v.cutoff = 1600;
    v.cutoffEnv = 1600;
    v.resonance = 0.25;
    v.filter = Adsr{0.001, 0.15, 0.4, 0.1};
    v.amp = Adsr{0.002, 0.4, 0.8, 0.06};
    v.drive = 0.85f;
    return v;
}

// Clavinet-like pluck: a narrow pulse with a sharp filter snap.
inline Voice clav() {
    Voice v;
    v.wave1 = Wave::Square;
    v.pulseWidth = 0.22;
    v.cutoff = 900;
    v.cutoffEnv = 4000;
    v.resonance = 0.45;
    v.keyTrack = 0.5;
    v.filter = Adsr{0.001, 0.09, 0.1, 0.05};
    v.amp = Adsr{0.001, 0.25, 0.4, 0.04};
    v.drive = 0.25f;
    return v;
}

// Brass section: saws whose filter opens a moment after the attack.
inline Voice brass() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.unison = 3;
    v.spread = 0.09;
    v.cutoff = 600;
    v.cutoffEnv = 2600;
    v.resonance = 0.1;
    v.filter = Adsr{0.05, 0.25, 0.45, 0.1};
    v.amp = Adsr{0.02, 0.2, 0.85, 0.08};
    v.vibratoDepth = 0.08;
    v.vibratoDelay = 0.15;
    return v;
}

// Singing lead: saw plus square with vibrato and a short slide into each note.
inline Voice lead() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.wave2 = Wave::Square;
    v.mix2 = 0.5f;
    v.detune2 = 0.08;
    v.cutoff = 1800;
    v.cutoffEnv = 2200;
    v.keyTrack = 0.5;
    v.resonance = 0.2;
    v.filter = Adsr{0.005, 0.3, 0.5, 0.2};
    v.amp = Adsr{0.01, 0.2, 0.85, 0.12};
    v.vibratoDepth = 0.18;
    v.vibratoDelay = 0.25;
    v.glideFrom = 0.6;
    v.glideTime = 0.04;
    return v;
}

// Soft mellow lead: triangle and sine, gentle vibrato.
inline Voice softLead() {
    Voice v;
    v.wave1 = Wave::Triangle;
    v.wave2 = Wave::Sine;
    v.mix2 = 0.6f;
    v.detune2 = 12;
    v.cutoff = 2500;
    v.resonance = 0.0;
    v.amp = Adsr{0.02, 0.3, 0.8, 0.2};
    v.vibratoDepth = 0.15;
    v.vibratoDelay = 0.3;
    v.vibratoHz = 5.0;
    return v;
}

// Chip square: a pulse wave with no filter to speak of.
inline Voice chipSquare(double pulseWidth) {
    Voice v;
    v.wave1 = Wave::Square;
    v.pulseWidth = pulseWidth;
    v.cutoff = 12000;
    v.resonance = 0.0;
    v.amp = Adsr{0.001, 0.1, 0.8, 0.02};
    return v;
}

// Chip triangle bass.
inline Voice chipTriangle() {
    Voice v;
    v.wave1 = Wave::Triangle;
    v.cutoff = 8000;
    v.resonance = 0.0;
    v.amp = Adsr{0.001, 0.1, 0.9, 0.02};
    return v;
}

// Short plucked synth for arpeggios.
inline Voice pluck() {
    Voice v;
    v.wave1 = Wave::Saw;
    v.wave2 = Wave::Square;
    v.mix2 = 0.3f;
    v.detune2 = 7.02;
    v.cutoff = 500;
    v.cutoffEnv = 3500;
    v.keyTrack = 0.6;
    v.resonance = 0.35;
    v.filter = Adsr{0.001, 0.14, 0.0, 0.1};
    v.amp = Adsr{0.001, 0.3, 0.0, 0.1};
    return v;
}

// Riser: high-passed noise swelling over `seconds` while its filter opens a little longer,
// played into a drop.
inline Voice noiseRiser(double seconds) {
    Voice v;
    v.wave1 = Wave::Noise;
    v.highPass = true;
    v.cutoff = 300;
    v.cutoffEnv = 7000;
    v.resonance = 0.5;
    v.filter = Adsr{seconds + 0.2, 0.1, 1.0, 0.1};
    v.amp = Adsr{seconds, 0.1, 1.0, 0.05};
    return v;
}

}  // namespace instruments
