#include "finish.h"
#include "sounds.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

using synth::Pi;
using synth::SampleRate;

// A bright bell-like tone: fundamental, octave and twelfth, struck at `start`.
void chime(Samples& out, double start, double hz, double decay, double level) {
    for (size_t i = size_t(start * SampleRate); i < out.size(); ++i) {
        double t = double(i) / SampleRate - start;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        double s = std::sin(2 * Pi * hz * t) + 0.35 * std::sin(2 * Pi * 2 * hz * t) * std::exp(-t / 0.15) +
                   0.15 * std::sin(2 * Pi * 3 * hz * t) * std::exp(-t / 0.08);
        out[i] += float(level * env * s);
    }
}

// The fade at the end of every signal.
constexpr double FadeSeconds = 0.008;

}  // namespace

Samples startSignal() {
    // Two rising signal tones, the second held: "ready - go".
    Samples s(size_t(1.1 * SampleRate), 0.0f);
    chime(s, 0.0, 880.0, 0.12, 0.8);
    chime(s, 0.16, 1318.5, 0.35, 1.0);
    return finish(s, 0.7, FadeSeconds);
}

Samples menuClick() {
    Samples s(size_t(0.08 * SampleRate), 0.0f);
    synth::Rng rng(5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / SampleRate;
        double tick = rng.bipolar() * std::exp(-t / 0.0015);
        double blip = std::sin(2 * Pi * 1750 * t) * std::exp(-t / 0.018);
        double body = std::sin(2 * Pi * 620 * t) * std::exp(-t / 0.012);
        s[i] = float(0.5 * tick + 0.8 * blip + 0.5 * body);
    }
    return finish(s, 0.6, FadeSeconds);
}

Samples menuHover() {
    Samples s(size_t(0.07 * SampleRate), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / SampleRate;
        // A short soft blip gliding up a little.
        phase += (1150 + 400 * std::min(1.0, t / 0.03)) / SampleRate;
        double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.02);
        s[i] = float(env * std::sin(2 * Pi * phase));
    }
    return finish(s, 0.3, FadeSeconds);
}

}  // namespace sounds
