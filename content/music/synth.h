// Small offline synthesiser shared by the sound and music bakers: oscillators, filters,
// envelopes, note instruments, a reverb and a delay, all deterministic. Signals are floats
// in -1..1 at a fixed sample rate. Buffers are loops: whatever is written past their end
// wraps to their start, and the stateful effects run over the loop circularly, so a baked
// loop plays on without a seam.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double Pi = 3.14159265358979323846;
constexpr int SampleRate = 44100;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes detune.
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// xorshift64*: a fixed seed gives the same sequence on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
        next();
    }
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    float bipolar() { return float(uniform() * 2.0 - 1.0); }                        // [-1, 1)
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t state_;
};

// Band-limited step correction for saw and pulse oscillators (phase in cycles, dt = hz / rate).
inline float polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// Topology-preserving state-variable filter (one channel); cutoff in Hz, resonance 0..~0.97.
class Svf {
public:
    void set(double cutoffHz, double resonance) {
        double c = cutoffHz < 20 ? 20 : cutoffHz > SampleRate * 0.45 ? SampleRate * 0.45 : cutoffHz;
        g_ = float(std::tan(Pi * c / SampleRate));
        k_ = float(2.0 - 2.0 * resonance);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    }
    // One sample in; the three responses are left in low, band, high.
    void process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + g_ * a1_ * v3;
        float v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low = v2;
        band = v1;
        high = x - k_ * v1 - v2;
    }
    float low = 0, band = 0, high = 0;

private:
    float g_ = 0, k_ = 2, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass; high-pass as input minus low.
class OnePole {
public:
    void set(double cutoffHz) { a_ = float(1.0 - std::exp(-2.0 * Pi * cutoffHz / SampleRate)); }
    float lowPass(float x) { return z_ += a_ * (x - z_); }
    float highPass(float x) { return x - lowPass(x); }

private:
    float a_ = 1, z_ = 0;
};

// Attack, decay, sustain level, release; times in seconds. `gateSeconds` is how long the
// note is held; the value at `t` seconds after the note starts.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
    float at(double t, double gateSeconds) const;
    double length(double gateSeconds) const { return gateSeconds + release; }
};

// A stereo loop buffer.
struct Stereo {
    explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
    // Adds a sample at `frame`, wrapping past the end of the loop.
    void add(size_t frame, float l, float r) {
        size_t i = frame % left.size();
        left[i] += l;
        right[i] += r;
    }
    void mix(const Stereo& other, float gain);
    std::vector<float> left, right;
};

// Equal-power gains for a pan position in -1 (left) .. 1 (right).
inline void panGains(float pan, float gain, float& left, float& right) {
    double a = (pan + 1.0) * Pi / 4.0;
    left = float(std::cos(a) * gain * 1.41421356);
    right = float(std::sin(a) * gain * 1.41421356);
}

// ---- Instruments: each renders one note into a loop buffer ----

enum class Wave { Saw, Square, Triangle, Sine, Noise };

// A subtractive voice: up to two oscillators (each with unison copies), a sub-octave sine,
// a resonant low-pass with its own envelope, an amplitude envelope, vibrato and drive.
struct Voice {
    Wave wave1 = Wave::Saw, wave2 = Wave::Saw;
    float mix2 = 0;             // level of oscillator 2
    double detune2 = 0;         // semitones
    int unison = 1;             // copies of oscillator 1, spread by `spread` semitones
    double spread = 0.1;
    double pulseWidth = 0.5;    // square waves
    float sub = 0;              // sine one octave down
    float noise = 0;
    double cutoff = 2000;       // Hz at envelope 0
    double cutoffEnv = 0;       // Hz added at envelope 1
    double keyTrack = 0;        // 1: cutoff follows the note's pitch from middle C
    double resonance = 0.2;
    Adsr amp, filter{0.001, 0.2, 0.0, 0.2};
    double vibratoHz = 5.5, vibratoDepth = 0;  // semitones, fading in over vibratoDelay s
    double vibratoDelay = 0.2;
    double glideFrom = 0;       // semitones below the pitch to slide from (0: none)
    double glideTime = 0.05;
    float drive = 0;            // tanh saturation amount
    bool highPass = false;      // use the filter's high-pass output instead
};

// FM voice: a sine carrier modulated by a sine at `ratio` x the pitch; index decays.
struct FmVoice {
    double ratio = 1.0;
    double index = 2.0, indexEnd = 0.3, indexDecay = 0.3;  // seconds
    double ratio2 = 0, index2 = 0;  // optional second modulator (bell tines)
    Adsr amp{0.002, 0.8, 0.3, 0.2};
    float drive = 0;
};

enum class DrumKind { Kick, Snare, ClosedHat, OpenHat, Clap, Crash, Tom, Rim, ChipNoise };

struct Drum {
    DrumKind kind = DrumKind::Kick;
    double tune = 1.0;   // scales the drum's pitches
    double decay = 1.0;  // scales its decay times
    float tone = 0.5;    // kick: click; snare: body vs noise; hats: brightness
    float drive = 0;
};

// A note: start in frames, gate length in seconds, MIDI pitch, 0..1 velocity, pan -1..1.
struct Note {
    size_t start = 0;
    double seconds = 0.25;
    double pitch = 60;
    float velocity = 1;
    float pan = 0;
    uint64_t seed = 1;  // noise and phases
};

void render(const Voice& voice, const Note& note, Stereo& out);
void render(const FmVoice& voice, const Note& note, Stereo& out);
void render(const Drum& drum, const Note& note, Stereo& out);

// ---- Effects, run over a loop circularly ----

// Freeverb-style stereo reverb; `size` 0..1 (decay), `damping` 0..1, wet output only.
void reverb(Stereo& buffer, float size, float damping);
// Ping-pong echo, wet only: `seconds` per repeat, `feedback` 0..0.9, darkened by `tone` Hz.
void echo(Stereo& buffer, double seconds, float feedback, double toneHz);
// Low-pass or high-pass the whole loop (two poles).
void lowPass(Stereo& buffer, double hz);
void highPass(Stereo& buffer, double hz);
// Feed-forward compressor with a circular warm-up: threshold in 0..1 linear, ratio >= 1.
void compress(Stereo& buffer, float threshold, float ratio, double attack, double release);

// Brick-wall limiter: the loop never exceeds `ceiling`; gain dips start 1.5 ms ahead of a
// peak and recover over about 60 ms.
void limit(Stereo& buffer, float ceiling);

// Soft saturation that keeps |x| below 1 (no state, so it cannot break a loop).
inline float softClip(float x) {
    const float knee = 0.6f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    float over = (a - knee) / (1.0f - knee);
    float y = knee + (1.0f - knee) * std::tanh(over);
    return x < 0 ? -y : y;
}

double rms(const Stereo& buffer);
float peak(const Stereo& buffer);

}  // namespace synth
