/*
 * Renders notes of three instrument kinds into stereo loop buffers, and runs effects and meters
 * over whole loops. Each render function seeds its own Rng from the note, so a note sounds the
 * same each time it is rendered. Each one adds frames from note.start onward through Stereo::add,
 * which wraps past the loop end. The reverb, echo, filters, compressor and limiter all go through
 * circular: it first runs the effect over the loop's tail without writing, so its state enters the
 * real pass as the loop's end would leave it, then overwrites the buffer in place. Effects
 * therefore act only on what was rendered into the buffer before they run.
 */
#include "synth.h"

#include <algorithm>
#include <vector>

namespace synth {
namespace {

// Seconds per frame, about 22.7 microseconds at 44100 Hz.
constexpr double Dt = 1.0 / SampleRate;

// Negative durations give zero frames, and the product is truncated, so 0.25 s gives 11025 frames.
size_t framesFor(double seconds) { return size_t(std::max(0.0, seconds) * SampleRate); }

// Runs `step(i)` over the last `warm` frames of a loop of `n` frames (to bring the effect's
// state to where the loop's end leaves it), then over the whole loop. `step` returns the
// output for frame i, which is stored only in the second pass.
template <typename Step>
void circular(size_t n, size_t warm, Step step) {
    // A loop shorter than the warm-up is warmed over once in full; with n of 0 neither pass runs.
    warm = std::min(warm, n);
    // The false flag tells step not to write, so the warm-up reads the buffer but leaves it
    // untouched.
    for (size_t i = n - warm; i < n; ++i) step(i, false);
    for (size_t i = 0; i < n; ++i) step(i, true);
}

float oscillator(Wave wave, double phase, double dt, double pulseWidth, Rng& rng) {
    switch (wave) {
        // A ramp from -1 to 1 over each cycle; the polyBlep term smooths the drop at the wrap,
        // which would otherwise alias.
        case Wave::Saw: return float(2.0 * phase - 1.0) - polyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < pulseWidth ? 1.0f : -1.0f;
            v += polyBlep(phase, dt);
            // Shifting the phase by 1 - pulseWidth moves the falling edge onto the wrap point, so
            // the same correction can be subtracted there; with pulseWidth 0.5, phase 0.5 becomes
            // 1.0, which wraps to 0.
            double shifted = phase + 1.0 - pulseWidth;
            v -= polyBlep(shifted - std::floor(shifted), dt);
            return v;
        }
        // Equals 1 at phase 0 and -1 at phase 0.5, and carries no polyBlep term.
        case Wave::Triangle: return float(4.0 * std::fabs(phase - 0.5) - 1.0);
        case Wave::Sine: return float(std::sin(2.0 * Pi * phase));
        // Noise draws from the caller's Rng, so it advances the note's random sequence.
        case Wave::Noise: return rng.bipolar();
    }
    return 0.0f;
}

float saturate(float x, float drive) {
    // A drive of 0 or less passes the sample through unchanged.
    if (drive <= 0) return x;
    float k = 1.0f + 4.0f * drive;
    // Dividing by tanh(k) keeps an input of 1 at exactly 1; with drive 0.5, k is 3 and an input of
    // 0.5 becomes tanh(1.5)/tanh(3), about 0.91.
    return std::tanh(x * k) / std::tanh(k);
}

// Exponential decay that reaches `floor` after `seconds`.
float decayTo(double t, double seconds) { return float(std::exp(-6.9 * t / seconds)); }

}  // namespace

float Adsr::at(double t, double gateSeconds) const {
    // Times before the note starts give silence.
    if (t < 0) return 0;
    // Level while the gate is held: a linear ramp to 1 over attack, then an exponential fall
    // toward sustain that leaves exp(-5), under 1 percent, of the gap after decay seconds.
    auto held = [&](double s) {
        if (s < attack) return s / attack;
        if (decay <= 0) return sustain;
        return sustain + (1.0 - sustain) * std::exp(-5.0 * (s - attack) / decay);
    };
    if (t < gateSeconds) return float(held(t));
    // Release starts from wherever the held curve stood at gate end, so a gate shorter than the
    // attack releases from a partial level.
    double level = held(gateSeconds);
    // A zero release cuts to silence as soon as the gate ends.
    if (release <= 0) return 0;
    return float(level * std::exp(-5.0 * (t - gateSeconds) / release));
}

void Stereo::mix(const Stereo& other, float gain) {
    // Only the frames both buffers share are mixed; extra frames in either buffer are ignored.
    size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        left[i] += gain * other.left[i];
        right[i] += gain * other.right[i];
    }
}

void render(const Voice& v, const Note& note, Stereo& out) {
    Rng rng(note.seed);
    // The note lasts its gate plus the amp release, and frames past the loop end wrap to its
    // start.
    const size_t length = framesFor(v.amp.length(note.seconds));
    // Unison is clamped to 1..8 to fit the fixed arrays below.
    const int copies = std::max(1, std::min(v.unison, 8));
    // Random draws happen in a fixed order, oscillator 2's phase first and then one per copy, so a
    // seed always yields the same starting phases.
    double phase[8], phase2 = rng.uniform(), subPhase = 0;
    float weightL[8], weightR[8];
    for (int u = 0; u < copies; ++u) {
        phase[u] = rng.uniform();
        // Copies spread evenly across the stereo field, with side running from -1 to 1. With 3
        // copies the first gets 1.6/3 on the left and 0.4/3 on the right, and each side's weights
        // sum to 1.
        float side = copies == 1 ? 0.0f : float(u) / float(copies - 1) * 2.0f - 1.0f;
        weightL[u] = (1.0f - 0.6f * side) / float(copies);
        weightR[u] = (1.0f + 0.6f * side) / float(copies);
    }
    Svf filterL, filterR;
    float gainL, gainR;
    panGains(note.pan, note.velocity, gainL, gainR);
    // With keyTrack 1, a note an octave above middle C doubles the cutoff; with 0 the cutoff stays
    // fixed.
    const double keyFactor = std::pow(noteHz(note.pitch) / noteHz(60), v.keyTrack);
    double ratio[8];
    for (int u = 0; u < copies; ++u) {
        // Detune offsets span -spread..+spread semitones, so 3 copies at 0.1 give -0.1, 0 and
        // +0.1.
        double offset = copies == 1 ? 0.0 : v.spread * (double(u) / (copies - 1) * 2.0 - 1.0);
        ratio[u] = std::pow(2.0, offset / 12.0);
    }
    const double ratio2 = std::pow(2.0, v.detune2 / 12.0);
    double hz = noteHz(note.pitch);
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) * Dt;
        // Pitch and filter move at a control rate of one update per 16 samples.
        if ((i & 15) == 0) {
            double pitch = note.pitch;
            // Glide starts glideFrom semitones low and closes linearly, in semitones, to the
            // note's pitch at glideTime.
            if (v.glideFrom > 0 && t < v.glideTime) pitch -= v.glideFrom * (1.0 - t / v.glideTime);
            // Vibrato depth ramps in linearly over vibratoDelay seconds.
            if (v.vibratoDepth > 0)
                pitch += v.vibratoDepth * std::min(1.0, t / v.vibratoDelay) *
                         std::sin(2 * Pi * v.vibratoHz * t);
            hz = noteHz(pitch);
            // The filter envelope adds up to cutoffEnv Hz on top of the key-tracked base, and
            // Svf::set clamps the sum to 20 Hz..0.45 of the sample rate.
            double cutoff = v.cutoff * keyFactor + v.cutoffEnv * v.filter.at(t, note.seconds);
            filterL.set(cutoff, v.resonance);
            filterR.set(cutoff, v.resonance);
        }
        float left = 0, right = 0;
        for (int u = 0; u < copies; ++u) {
            // Phase step per frame in cycles; it also sets the width of the polyBlep correction.
            double dt = hz * ratio[u] * Dt;
            float s = oscillator(v.wave1, phase[u], dt, v.pulseWidth, rng);
            phase[u] += dt;
            // Keeps the phase in [0, 1), the range oscillator and polyBlep expect.
            phase[u] -= std::floor(phase[u]);
            left += s * weightL[u];
            right += s * weightR[u];
        }
        // Oscillator 2, the sub and the noise are mono and go equally into both filters.
        float shared = 0;
        if (v.mix2 > 0) {
            double dt = hz * ratio2 * Dt;
            shared += v.mix2 * oscillator(v.wave2, phase2, dt, v.pulseWidth, rng);
            phase2 += dt;
            phase2 -= std::floor(phase2);
        }
        if (v.sub > 0) {
            shared += v.sub * float(std::sin(2 * Pi * subPhase));
            // The sub runs at half the current frequency, one octave down.
            subPhase += hz * 0.5 * Dt;
            subPhase -= std::floor(subPhase);
        }
        if (v.noise > 0) shared += v.noise * rng.bipolar();
        filterL.process(left + shared);
        filterR.process(right + shared);
        // Saturation acts on the unscaled filter output and the envelope scales the result
        // afterwards, so the amount of distortion does not change as the note fades.
        float env = v.amp.at(t, note.seconds);
        float l = v.highPass ? filterL.high : filterL.low;
        float r = v.highPass ? filterR.high : filterR.low;
        l = saturate(l, v.drive) * env;
        r = saturate(r, v.drive) * env;
        out.add(note.start + i, l * gainL, r * gainR);
    }
}

void render(const FmVoice& v, const Note& note, Stereo& out) {
    Rng rng(note.seed);
    const size_t length = framesFor(v.amp.length(note.seconds));
    const double hz = noteHz(note.pitch);
    // Only the first modulator starts at a random phase; the carrier and the second modulator
    // start at 0.
    double carrier = 0, modulator = rng.uniform(), modulator2 = 0;
    float gainL, gainR;
    panGains(note.pan, note.velocity, gainL, gainR);
    // Harder notes are brighter.
    const double brightness = 0.6 + 0.4 * note.velocity;
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) * Dt;
        // The index moves exponentially from index toward indexEnd with time constant indexDecay;
        // after one indexDecay about 37 percent of the gap remains.
        double index = (v.indexEnd + (v.index - v.indexEnd) * std::exp(-t / v.indexDecay)) *
                       brightness;
        double pm = index * std::sin(2 * Pi * modulator);
        // The second index decays with 0.3 of the first's time constant, so it fades about 3.3
        // times faster.
        if (v.index2 > 0)
            pm += v.index2 * std::exp(-t / (0.3 * v.indexDecay)) * std::sin(2 * Pi * modulator2);
        // Phase modulation: pm, in radians, is added to the carrier's phase rather than to its
        // frequency.
        float s = float(std::sin(2 * Pi * carrier + pm));
        s = saturate(s, v.drive) * v.amp.at(t, note.seconds);
        out.add(note.start + i, s * gainL, s * gainR);
        // Phases advance after the sample is taken, so frame 0 uses the starting phases.
        carrier += hz * Dt;
        carrier -= std::floor(carrier);
        modulator += hz * v.ratio * Dt;
        modulator -= std::floor(modulator);
        modulator2 += hz * v.ratio2 * Dt;
        modulator2 -= std::floor(modulator2);
    }
}

void render(const Drum& d, const Note& note, Stereo& out) {
    // Drums ignore the note's pitch and gate; tune and decay set their pitch and length.
    Rng rng(note.seed);
    float gainL, gainR;
    panGains(note.pan, note.velocity, gainL, gainR);
    // Six square partials at the classic inharmonic ratios of a metal hat.
    static const double metal[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double metalPhase[6] = {};
    double phase = 0, phase2 = 0;
    Svf filter, filter2;
    // Length per kind in seconds, scaled by decay; each kind's main decayTo envelope falls to
    // about 0.001 at this length.
    double seconds = 0.5;
    switch (d.kind) {
        case DrumKind::Kick: seconds = 0.6 * d.decay; break;
        case DrumKind::Snare: seconds = 0.45 * d.decay; break;
        case DrumKind::ClosedHat: seconds = 0.12 * d.decay; break;
        case DrumKind::OpenHat: seconds = 0.6 * d.decay; break;
        case DrumKind::Clap: seconds = 0.5 * d.decay; break;
        case DrumKind::Crash: seconds = 2.6 * d.decay; break;
        case DrumKind::Tom: seconds = 0.6 * d.decay; break;
        case DrumKind::Rim: seconds = 0.08 * d.decay; break;
        case DrumKind::ChipNoise: seconds = 0.25 * d.decay; break;
    }
    // Kick, Tom and ChipNoise use no filter; the other kinds set their filter once for the whole
    // hit.
    switch (d.kind) {
        case DrumKind::Snare: filter.set(1800 * d.tune, 0.3); break;
        case DrumKind::ClosedHat:
        case DrumKind::OpenHat: filter.set(6000 + 4000 * d.tone, 0.2); break;
        case DrumKind::Clap: filter.set(1100 * d.tune, 0.55); break;
        case DrumKind::Crash: filter.set(4500, 0.1); filter2.set(9000, 0.1); break;
        case DrumKind::Rim: filter.set(2500 * d.tune, 0.5); break;
        default: break;
    }
    const size_t length = framesFor(seconds);
    float held = 0;
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) * Dt;
        float s = 0;
        switch (d.kind) {
            case DrumKind::Kick:
            case DrumKind::Tom: {
                bool kick = d.kind == DrumKind::Kick;
                double top = (kick ? 170.0 : 260.0) * d.tune, bottom = (kick ? 46.0 : 110.0) * d.tune;
                // Pitch sweeps from top down to bottom; a kick at tune 1 starts at 170 Hz and is
                // near 92 Hz after 35 ms.
                double hz = bottom + (top - bottom) * std::exp(-t / (kick ? 0.035 : 0.05));
                phase += hz * Dt;
                s = float(std::sin(2 * Pi * phase)) * decayTo(t, seconds);
                // The kick's click is a noise burst scaled by tone that falls to about 0.001
                // within 6 ms.
                if (kick) s += d.tone * rng.bipolar() * decayTo(t, 0.006);
                break;
            }
            case DrumKind::Snare: {
                phase += 185 * d.tune * Dt;
                phase2 += 330 * d.tune * Dt;
                float body = float(0.6 * std::sin(2 * Pi * phase) + 0.4 * std::sin(2 * Pi * phase2));
                filter.process(rng.bipolar());
                float noise = filter.high + 0.5f * filter.band;
                // tone trades the pitched body, which dies in 0.12 x decay seconds, against the
                // filtered noise; tone 1 gives the full body and half the noise.
                s = d.tone * body * decayTo(t, 0.12 * d.decay) +
                    (1.0f - 0.5f * d.tone) * noise * decayTo(t, seconds);
                break;
            }
            case DrumKind::ClosedHat:
            case DrumKind::OpenHat:
            case DrumKind::Crash: {
                float m = 0;
                for (int k = 0; k < 6; ++k) {
                    // Hats double the metal ratios and the crash scales them by 1.7, so at tune 1
                    // the lowest hat partial is near 411 Hz.
                    metalPhase[k] += metal[k] * d.tune * (d.kind == DrumKind::Crash ? 1.7 : 2.0) * Dt;
                    metalPhase[k] -= std::floor(metalPhase[k]);
                    m += metalPhase[k] < 0.5 ? 1.0f : -1.0f;
                }
                // Six unit squares sum to -6..6, so the metal part stays within about ±0.72 before
                // the noise is added.
                float x = 0.12f * m + 0.6f * rng.bipolar();
                filter.process(x);
                s = filter.high;
                if (d.kind == DrumKind::Crash) {
                    filter2.process(rng.bipolar());
                    s = 0.6f * s + 0.5f * filter2.band;
                    // A 4 ms linear fade-in softens the crash's onset.
                    s *= std::min(1.0f, float(t / 0.004));
                }
                s *= decayTo(t, seconds);
                break;
            }
            case DrumKind::Clap: {
                filter.process(rng.bipolar());
                // For the first 33 ms the envelope restarts every 11 ms, giving three short
                // bursts; after that a single tail decays over the remaining time.
                double burst = std::fmod(t, 0.011);
                float env = t < 0.033 ? decayTo(burst, 0.02) : decayTo(t - 0.033, seconds - 0.033);
                s = 1.6f * filter.band * env;
                break;
            }
            case DrumKind::Rim: {
                phase += 1700 * d.tune * Dt;
                filter.process(rng.bipolar());
                s = (0.7f * float(std::sin(2 * Pi * phase)) + 0.5f * filter.band) * decayTo(t, seconds);
                break;
            }
            case DrumKind::ChipNoise: {
                // Sample-and-hold noise at a rate set by `tone`, quantised to 16 levels.
                double rate = 2000 + 14000 * d.tone;
                phase += rate * Dt;
                // A new held value is drawn only when the phase wraps, so the output is 0 until
                // the first wrap.
                if (phase >= 1.0) {
                    phase -= std::floor(phase);
                    held = std::round(rng.bipolar() * 8.0f) / 8.0f;
                }
                s = held * decayTo(t, seconds);
                break;
            }
        }
        // Drums have no amp envelope beyond decayTo, and saturation is the last step before
        // output.
        s = saturate(s, d.drive);
        out.add(note.start + i, s * gainL, s * gainR);
    }
}

void reverb(Stereo& buffer, float size, float damping) {
    static const int combTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpassTuning[4] = {556, 441, 341, 225};
    const int stereoSpread = 23;
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    Comb combs[2][8];
    Allpass allpasses[2][4];
    for (int c = 0; c < 2; ++c) {
        // Each right-channel delay is 23 frames longer than its left twin, so the two channels
        // decorrelate.
        for (int k = 0; k < 8; ++k) combs[c][k].line.assign(size_t(combTuning[k] + c * stereoSpread), 0.0f);
        for (int k = 0; k < 4; ++k)
            allpasses[c][k].line.assign(size_t(allpassTuning[k] + c * stereoSpread), 0.0f);
    }
    // size 0..1 maps comb feedback to 0.7..0.98, and damping 0..1 maps to a 0..0.4 low-pass inside
    // each comb loop.
    const float feedback = 0.7f + 0.28f * size;
    const float damp = 0.4f * damping;
    std::vector<float>* channels[2] = {&buffer.left, &buffer.right};
    // The warm-up covers up to 4 seconds, or the whole loop if shorter, so the tail from the
    // loop's end rings into its start.
    circular(buffer.frames(), size_t(4.0 * SampleRate), [&](size_t i, bool store) {
        // Each frame's dry input is read before that frame is overwritten, so the reverb never
        // feeds on its own output; both channels take the same mono input.
        float input = 0.015f * (buffer.left[i] + buffer.right[i]);
        float outs[2];
        for (int c = 0; c < 2; ++c) {
            float acc = 0;
            for (Comb& comb : combs[c]) {
                float y = comb.line[comb.at];
                comb.store = y * (1 - damp) + comb.store * damp;
                comb.line[comb.at] = input + comb.store * feedback;
                if (++comb.at == comb.line.size()) comb.at = 0;
                acc += y;
            }
            for (Allpass& ap : allpasses[c]) {
                float b = ap.line[ap.at];
                ap.line[ap.at] = acc + b * 0.5f;
                // Allpass with coefficient 0.5: it outputs the delayed value minus the input and
                // stores the input plus half the delayed value.
                acc = b - acc;
                if (++ap.at == ap.line.size()) ap.at = 0;
            }
            outs[c] = acc;
        }
        // Only the wet signal is written back; the dry signal is discarded.
        if (store) {
            (*channels[0])[i] = outs[0];
            (*channels[1])[i] = outs[1];
        }
    });
}

void echo(Stereo& buffer, double seconds, float feedback, double toneHz) {
    // At least one frame, so the delay lines are never empty.
    const size_t delay = std::max<size_t>(1, framesFor(seconds));
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    size_t at = 0;
    OnePole toneL, toneR;
    toneL.set(toneHz);
    toneR.set(toneHz);
    // The warm-up covers 12 delay lengths, or the whole loop if shorter, so repeats from the
    // loop's end reach its start.
    circular(buffer.frames(), delay * 12, [&](size_t i, bool store) {
        float dl = lineL[at], dr = lineR[at];
        float inL = buffer.left[i], inR = buffer.right[i];
        // Ping-pong: each side's echo feeds the other side.
        lineL[at] = toneL.lowPass(0.5f * (inL + inR) + dr * feedback);
        // Dry input enters only the left line, and the right line takes only the left echo, so
        // repeats alternate left, right, left, one delay apart.
        lineR[at] = toneR.lowPass(dl * feedback);
        if (++at == delay) at = 0;
        if (store) {
            buffer.left[i] = dl;
            buffer.right[i] = dr;
        }
    });
}

namespace {

void filterLoop(Stereo& buffer, double hz, bool high) {
    Svf left, right;
    // Zero resonance, so the response has no peak at the cutoff; both channels share the same
    // setting.
    left.set(hz, 0.0);
    right.set(hz, 0.0);
    // A quarter-second warm-up settles the filter state to the loop's end.
    circular(buffer.frames(), SampleRate / 4, [&](size_t i, bool store) {
        left.process(buffer.left[i]);
        right.process(buffer.right[i]);
        if (store) {
            buffer.left[i] = high ? left.high : left.low;
            buffer.right[i] = high ? right.high : right.low;
        }
    });
}

}  // namespace

void lowPass(Stereo& buffer, double hz) { filterLoop(buffer, hz, false); }
void highPass(Stereo& buffer, double hz) { filterLoop(buffer, hz, true); }

void compress(Stereo& buffer, float threshold, float ratio, double attack, double release) {
    // One-pole smoothing coefficients from time constants in seconds; an attack of 0.01 s gives
    // exp(-1/441), about 0.9977.
    const float attackCoef = float(std::exp(-1.0 / (attack * SampleRate)));
    const float releaseCoef = float(std::exp(-1.0 / (release * SampleRate)));
    float envelope = 0;
    circular(buffer.frames(), SampleRate, [&](size_t i, bool store) {
        // The channels are linked: both follow the level of the louder one.
        float level = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        float coef = level > envelope ? attackCoef : releaseCoef;
        envelope = level + coef * (envelope - level);
        float gain = 1.0f;
        if (envelope > threshold)
            gain = std::pow(envelope / threshold, 1.0f / ratio - 1.0f);
        if (store) {
            buffer.left[i] *= gain;
            buffer.right[i] *= gain;
        }
    });
}

void limit(Stereo& buffer, float ceiling) {
    const size_t n = buffer.frames();
    if (n == 0) return;
    // 66 frames at 44100 Hz.
    const size_t ahead = size_t(0.0015 * SampleRate);
    std::vector<float> need(n), lowest(n), smooth(n);
    for (size_t i = 0; i < n; ++i) {
        float level = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        // need is the gain that would bring this frame exactly to the ceiling, or 1 if it is
        // already under.
        need[i] = level > ceiling ? ceiling / level : 1.0f;
    }
    // Lowest need within +-ahead, then a box average over +-ahead/2: the average at a peak
    // only sees values at or below the peak's own need, so the ceiling holds.
    // Sliding minimum over the loop read from `ahead` frames before its start: a queue of
    // indices whose needs rise from front to back.
    const size_t window = 2 * ahead + 1;
    // Index j maps to frame j - ahead around the loop, so lowest[m] covers frames m - ahead
    // through m + ahead.
    auto needAt = [&](size_t j) { return need[(j + n - ahead % n) % n]; };
    // Each index is pushed once, so n + window slots are enough and head and tail never wrap.
    std::vector<size_t> queue(n + window);
    size_t head = 0, tail = 0;
    for (size_t j = 0; j < n + window - 1; ++j) {
        while (tail > head && needAt(queue[tail - 1]) >= needAt(j)) --tail;
        queue[tail++] = j;
        // One index enters per step, so at most one needs to leave the front.
        if (queue[head] + window <= j) ++head;
        if (j + 1 >= window) lowest[j + 1 - window] = needAt(queue[head]);
    }
    const size_t half = ahead / 2;
    double sum = 0;
    // Seeds the running sum with the window around frame 0, reaching back half frames across the
    // loop start.
    for (size_t k = 0; k <= 2 * half; ++k) sum += lowest[(n - half + k) % n];
    for (size_t i = 0; i < n; ++i) {
        smooth[i] = float(sum / double(2 * half + 1));
        // Slides the window by adding the frame entering at i + half + 1 and dropping the one
        // leaving at i - half.
        sum += lowest[(i + half + 1) % n] - lowest[(i + n - half) % n];
    }
    // Recovery coefficient for a 60 ms time constant, about 0.00038 per frame.
    const float recover = float(1.0 - std::exp(-1.0 / (0.06 * SampleRate)));
    float gain = 1.0f;
    // One second of warm-up, so the gain at the loop start matches the gain at its end.
    circular(n, SampleRate, [&](size_t i, bool store) {
        // Gain drops straight to the smoothed need but rises back toward 1 only at the recovery
        // rate.
        gain = std::min(smooth[i], gain + (1.0f - gain) * recover);
        if (store) {
            buffer.left[i] *= gain;
            buffer.right[i] *= gain;
        }
    });
}

double rms(const Stereo& buffer) {
    double sum = 0;
    for (size_t i = 0; i < buffer.frames(); ++i)
        sum += double(buffer.left[i]) * buffer.left[i] + double(buffer.right[i]) * buffer.right[i];
    // Averages over the samples of both channels; an empty buffer gives 0 rather than dividing by
    // zero.
    return buffer.frames() ? std::sqrt(sum / double(2 * buffer.frames())) : 0.0;
}

float peak(const Stereo& buffer) {
    // Starts at 0, so an empty buffer reports a peak of 0.
    float p = 0;
    for (size_t i = 0; i < buffer.frames(); ++i)
        p = std::max(p, std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i])));
    return p;
}

}  // namespace synth
