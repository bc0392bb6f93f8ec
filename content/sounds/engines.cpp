#include "sounds.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

using synth::Pi;
using synth::Rng;
using synth::SampleRate;

// One resonance of an exhaust pulse: a damped sine.
struct Formant {
    double hz;
    double decaySeconds;
    double level;
};

struct EngineDesign {
    int cycleFrames;           // one engine cycle (two crank turns); the loop is whole cycles
    int cylinders;
    double firing[8];          // firing times as parts of the cycle
    double strength[8];        // pulse strength per cylinder (uneven exhausts)
    Formant formants[3];
    double thumpHz, thumpLevel;  // the low body of each pulse
    double rasp;               // noise riding on the firing pulses
    double raspHz;             // centre of the rasp band
    double variation;          // cycle-to-cycle strength variation
    double lowPassHz;
    uint64_t seed;
};

// Everything is written into the loop modulo its length and the filters run circularly, so
// the loop has no seam.
Samples renderEngine(const EngineDesign& e) {
    const int cycles = std::max(1, int(std::lround(double(SampleRate) / e.cycleFrames)));
    const size_t length = size_t(cycles) * size_t(e.cycleFrames);
    synth::Stereo body(length), pulses(length);
    Rng rng(e.seed);
    const size_t pulseFrames = size_t(0.09 * SampleRate);
    for (int c = 0; c < cycles; ++c) {
        for (int k = 0; k < e.cylinders; ++k) {
            double start = (c + e.firing[k]) * e.cycleFrames + rng.bipolar() * 6.0;
            double strength = e.strength[k] * (1.0 + e.variation * rng.bipolar());
            // Each pulse rings a little differently, which keeps the formants from whistling.
            double detune = 1.0 + 0.06 * rng.bipolar();
            const long whole = long(std::floor(start));
            const double fraction = start - double(whole);
            for (size_t j = 0; j < pulseFrames; ++j) {
                double t = (double(j) - fraction) / SampleRate;
                if (t < 0) continue;
                double s = e.thumpLevel * std::exp(-t / 0.012) * std::sin(2 * Pi * e.thumpHz * t);
                for (const Formant& f : e.formants)
                    s += f.level * std::exp(-t / f.decaySeconds) *
                         std::sin(2 * Pi * f.hz * detune * t);
                // Attack over the first half millisecond keeps the pulses from clicking.
                s *= std::min(1.0, t / 0.0005) * strength;
                long wrapped = (whole + long(j)) % long(length);
                size_t at = size_t(wrapped < 0 ? wrapped + long(length) : wrapped);
                body.left[at] += float(s);
                pulses.left[at] += float(strength * std::exp(-t / 0.01));
            }
        }
    }
    // Rasp: band-passed noise shaped by the firing envelope.
    synth::Stereo rasp(length);
    for (size_t i = 0; i < length; ++i) rasp.left[i] = rng.bipolar() * pulses.left[i];
    synth::highPass(rasp, e.raspHz * 0.6);
    synth::lowPass(rasp, e.raspHz * 1.6);
    body.mix(rasp, float(e.rasp));
    synth::lowPass(body, e.lowPassHz);
    synth::highPass(body, 35);

    Samples out(body.left.begin(), body.left.end());
    double sum = 0;
    for (float s : out) sum += double(s) * s;
    double level = std::sqrt(sum / double(out.size()));
    float gain = float(0.2 / level);
    for (float& s : out) s = synth::softClip(s * gain) * 0.95f;
    return out;
}

}  // namespace

Samples engine(int slot) {
    switch (slot) {
        case 0: {  // buzzy four: even firing, short bright pulses
            EngineDesign e{1600, 4, {0, 0.25, 0.5, 0.75}, {1.0, 0.93, 1.05, 0.97},
                           {{640, 0.006, 1.0}, {1550, 0.003, 0.7}, {2900, 0.0015, 0.35}},
                           110, 0.8, 0.35, 2200, 0.08, 6500, 11};
            return renderEngine(e);
        }
        case 1: {  // deep six: six smooth, long low pulses
            EngineDesign e{2940, 6, {0, 1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0},
                           {1.0, 0.97, 1.02, 0.99, 1.03, 0.98},
                           {{210, 0.018, 1.0}, {460, 0.01, 0.6}, {900, 0.004, 0.25}},
                           75, 1.2, 0.12, 900, 0.05, 2200, 22};
            return renderEngine(e);
        }
        case 2: {  // raspy flat-four: unequal headers give the uneven burble
            EngineDesign e{1856, 4, {0, 0.21, 0.5, 0.79}, {1.0, 0.72, 1.12, 0.8},
                           {{380, 0.008, 1.0}, {1100, 0.004, 0.5}, {2400, 0.002, 0.25}},
                           85, 1.0, 0.75, 1800, 0.14, 5000, 33};
            return renderEngine(e);
        }
        default: {  // high V8: eight quick pulses, a little uneven per bank, bright howl
            EngineDesign e{2205, 8, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875},
                           {1.0, 0.85, 0.95, 0.8, 1.05, 0.82, 0.97, 0.88},
                           {{820, 0.006, 1.0}, {1760, 0.004, 0.6}, {3300, 0.002, 0.3}},
                           150, 0.6, 0.25, 3000, 0.06, 8000, 44};
            return renderEngine(e);
        }
    }
}

}  // namespace sounds
