#include "finish.h"
#include "sounds.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

using synth::Pi;
using synth::Rng;
using synth::SampleRate;

Samples silence(double seconds) { return Samples(size_t(seconds * SampleRate), 0.0f); }

double at(size_t i) { return double(i) / SampleRate; }

// A low body blow: a sine falling from `fromHz` to `toHz`.
void thud(Samples& out, double start, double fromHz, double toHz, double decay, double level) {
    double phase = 0;
    for (size_t i = size_t(start * SampleRate); i < out.size(); ++i) {
        double t = at(i) - start;
        double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        phase += hz / SampleRate;
        out[i] += float(level * std::exp(-t / decay) * std::sin(2 * Pi * phase));
    }
}

// Band-passed noise with an exponential decay; `grain` > 0 breaks it into crackle.
void noiseBurst(Samples& out, Rng& rng, double start, double hz, double q, double decay,
                double level, double grain = 0) {
    synth::Svf band;
    band.set(hz, q);
    float crackle = 1;
    for (size_t i = size_t(start * SampleRate); i < out.size(); ++i) {
        double t = at(i) - start;
        if (grain > 0 && rng.uniform() < grain) crackle = float(0.2 + 1.6 * rng.uniform());
        band.process(rng.bipolar());
        double attack = std::min(1.0, t / 0.001);
        out[i] += float(level * attack * std::exp(-t / decay) * band.band * crackle);
    }
}

// Struck sheet metal: a dense cluster of inharmonic modes above `baseHz`, the higher ones
// dying sooner, each beating slightly.
void metal(Samples& out, Rng& rng, double start, double baseHz, double decay, double level) {
    const int modes = 14;
    for (int m = 0; m < modes; ++m) {
        double hz = baseHz * std::pow(1.0 + 0.45 * m, 1.15) * (1.0 + 0.06 * rng.bipolar());
        double d = decay / (1.0 + 0.25 * m) * (0.6 + 0.8 * rng.uniform());
        double a = level * (0.4 + 0.6 * rng.uniform()) / (1.0 + 0.15 * m) * 0.5;
        double beat = 1.0 + 4.0 * rng.uniform();
        for (size_t i = size_t(start * SampleRate); i < out.size(); ++i) {
            double t = at(i) - start;
            double env = std::exp(-t / d) * (0.8 + 0.2 * std::cos(2 * Pi * beat * t));
            out[i] += float(a * env * std::sin(2 * Pi * hz * t));
        }
    }
}

// Many tiny hits with random pitch over `spread` seconds, thinning out: debris or glass.
void scatter(Samples& out, Rng& rng, double start, double spread, int count, double lowHz,
             double highHz, double ring, double level) {
    for (int k = 0; k < count; ++k) {
        double u = rng.uniform();
        double when = start + spread * u * u;  // dense at first
        double hz = lowHz * std::pow(highHz / lowHz, rng.uniform());
        double a = level * (0.3 + 0.7 * rng.uniform()) * (1.0 - 0.6 * u);
        double d = ring * (0.5 + rng.uniform());
        size_t first = size_t(when * SampleRate);
        size_t last = std::min(out.size(), first + size_t(6 * d * SampleRate));
        for (size_t i = first; i < last; ++i) {
            double t = at(i) - when;
            out[i] += float(a * std::exp(-t / d) * std::sin(2 * Pi * hz * t));
        }
    }
}

// The fade at the end of every impact.
constexpr double FadeSeconds = 0.01;
// How far under its peak each impact is limited before its loudness is restored (dB): the
// impacts end up peaking 5 to 7 dB lower than their plain finish() at the same RMS.
constexpr double PeakCutDb = 12.0;

}  // namespace

Samples crash(int band) {
    Rng rng(100 + uint64_t(band));
    switch (band) {
        case 1: {  // a bump
            Samples s = silence(0.45);
            thud(s, 0, 110, 48, 0.12, 1.0);
            noiseBurst(s, rng, 0, 420, 0.3, 0.05, 0.9);
            metal(s, rng, 0.002, 520, 0.08, 0.12);
            return finishImpact(s, 0.6, FadeSeconds, PeakCutDb);
        }
        case 2: {  // a hard bump with a clank
            Samples s = silence(0.75);
            thud(s, 0, 130, 50, 0.17, 1.0);
            noiseBurst(s, rng, 0, 800, 0.35, 0.09, 1.0);
            metal(s, rng, 0.003, 430, 0.16, 0.4);
            scatter(s, rng, 0.01, 0.15, 6, 900, 2500, 0.012, 0.15);
            return finishImpact(s, 0.72, FadeSeconds, PeakCutDb);
        }
        case 3: {  // a crunch
            Samples s = silence(1.1);
            thud(s, 0, 150, 42, 0.24, 1.0);
            noiseBurst(s, rng, 0, 1200, 0.3, 0.22, 1.4, 0.02);
            noiseBurst(s, rng, 0, 350, 0.2, 0.12, 0.8);
            metal(s, rng, 0.004, 380, 0.28, 0.5);
            scatter(s, rng, 0.02, 0.5, 24, 700, 3500, 0.01, 0.25);
            return finishImpact(s, 0.84, FadeSeconds, PeakCutDb);
        }
        default: {  // a big crunch with breaking glass
            Samples s = silence(1.7);
            thud(s, 0, 160, 36, 0.32, 1.0);
            noiseBurst(s, rng, 0, 1000, 0.3, 0.35, 1.6, 0.03);
            noiseBurst(s, rng, 0, 300, 0.2, 0.18, 1.0);
            metal(s, rng, 0.004, 340, 0.4, 0.55);
            scatter(s, rng, 0.02, 0.6, 30, 600, 3000, 0.012, 0.3);
            // Glass: a bright burst, then shards tinkling down for a second.
            noiseBurst(s, rng, 0.015, 6000, 0.2, 0.08, 0.7);
            scatter(s, rng, 0.02, 1.2, 90, 2800, 9000, 0.03, 0.22);
            return finishImpact(s, 0.95, FadeSeconds, PeakCutDb);
        }
    }
}

Samples knock() {
    Rng rng(7);
    Samples s = silence(0.28);
    thud(s, 0, 95, 55, 0.07, 1.0);
    noiseBurst(s, rng, 0, 300, 0.5, 0.03, 0.7);
    metal(s, rng, 0.001, 260, 0.05, 0.15);
    return finishImpact(s, 0.8, FadeSeconds, PeakCutDb);
}

Samples crateHit() {
    Rng rng(8);
    Samples s = silence(0.4);
    // Hollow wood: a few low, quickly damped modes over a dull thump and a click.
    static const double modes[5][3] = {
        {210, 0.09, 0.8}, {395, 0.07, 0.7}, {740, 0.045, 0.5}, {1180, 0.03, 0.35}, {1730, 0.02, 0.2}};
    for (const auto& m : modes)
        for (size_t i = 0; i < s.size(); ++i) {
            double t = at(i);
            s[i] += float(m[2] * std::exp(-t / m[1]) * std::sin(2 * Pi * m[0] * t));
        }
    thud(s, 0, 140, 80, 0.05, 0.6);
    noiseBurst(s, rng, 0, 2200, 0.3, 0.012, 0.9);
    return finishImpact(s, 0.8, FadeSeconds, PeakCutDb);
}

}  // namespace sounds
