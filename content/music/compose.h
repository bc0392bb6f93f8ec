// Writing music for the synthesiser: a piece on a beat grid, parts written as step strings,
// keys and diatonic chords, and the mixdown to a looping stereo master.
//
// Step strings hold one token per grid step, separated by spaces ('|' marks bars and is
// skipped): a number plays that scale degree (0 = the key's root, 7 = an octave up,
// negative below; a trailing '#' or 'b' raises or lowers it a semitone), '-' holds the
// previous note one more step, '.' is a rest. Drum strings use 'X' (accent), 'x' (normal),
// 'o' (ghost) and '.'.
#pragma once

#include "synth.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace compose {

// A key: root as a MIDI note and the seven semitone offsets of its scale.
struct Key {
    int root = 60;
    int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    // MIDI note of scale degree `degree` (any integer) plus `semitones`.
    int note(int degree, int semitones = 0) const;
};
Key major(int root);
Key minor(int root);   // natural minor
Key dorian(int root);

// A diatonic chord: the scale degree of its root and how many stacked thirds (3 = triad,
// 4 = seventh). Its tones are degrees root, root+2, root+4 (, root+6).
struct Chord {
    int degree = 0;
    int size = 3;
};
// Degrees of the chord's tones.
std::vector<int> chordDegrees(const Chord& chord);
// MIDI notes of the chord voiced closest to `center` (each tone within a tritone of it,
// sorted low to high).
std::vector<int> voicing(const Key& key, const Chord& chord, int center);

struct Bus {
    synth::Stereo audio;
    float gain = 1.0f;
    float reverbSend = 0.0f;
    float echoSend = 0.0f;
    float duck = 0.0f;     // how deeply the kick pumps this bus, 0..1
    double lowCut = 0.0;   // Hz, 0 = none
};

// A piece's form: its sections in playing order, the last leading back into the first.
// `kind` is the piece's own label for a section.
struct Section {
    int kind;
    int bars;
};
class Form {
public:
    Form(std::initializer_list<Section> sections) : sections_(sections) {}
    int bars() const;
    // Where bar `bar` (0 .. bars() - 1) falls: its section's kind, how many sections of that
    // kind came before it (so a part can change between its first and its last time), and
    // its bar within the section.
    struct Place {
        int kind;
        int take;
        int bar;
        int length;  // bars of the section
    };
    Place at(int bar) const;

private:
    std::vector<Section> sections_;
};

// A piece of music on a grid of 16th-note steps, rendered as a loop of whole bars.
class Piece {
public:
    Piece(double bpm, int bars, double swing = 0.0);

    size_t frames() const { return frames_; }
    double secondsPerStep() const { return 15.0 / bpm_; }
    // Frame where 16th step `step` starts; odd steps are delayed by the swing (0..0.5 of a
    // step).
    size_t frameOf(double step) const;
    int bars() const { return bars_; }

    Bus& bus(const std::string& name);

    // Melodic part: plays `steps` (see above) from bar `bar` with the key, a pitch offset in
    // semitones, `stepLength` grid steps per token (1 = 16ths, 2 = 8ths), `gate` as a part
    // of each note's length, velocity and pan.
    template <typename Instrument>
    void melody(const std::string& busName, const Instrument& instrument, int bar,
                const std::string& steps, const Key& key, int transpose, int stepLength = 1,
                double gate = 0.9, float velocity = 0.8f, float pan = 0.0f);
    // One note at a 16th step with a length in steps.
    template <typename Instrument>
    void note(const std::string& busName, const Instrument& instrument, double step,
              double lengthSteps, double pitch, float velocity, float pan = 0.0f);
    // Line over a chord (bass and riffs) in 16th steps: tokens R (root), 3, 5, 7 (chord
    // tones above it), 8 (octave), b (a semitone under the root), '-' and '.'; the root is
    // placed in [low, low + 12). 'X' in place of R accents a root.
    template <typename Instrument>
    void line(const std::string& busName, const Instrument& instrument, int bar,
              const Chord& chord, const Key& key, int low, const std::string& pattern,
              double gate = 0.85, float velocity = 0.8f, float pan = 0.0f);
    // Chord hits in 16th steps: 'X' or 'x' strikes the chord voiced around `center`, '-'
    // holds, '.' rests. Tones are spread across the stereo field by `width`.
    template <typename Instrument>
    void comp(const std::string& busName, const Instrument& instrument, int bar,
              const Chord& chord, const Key& key, int center, const std::string& pattern,
              double gate = 0.9, float velocity = 0.7f, float width = 0.5f);
    // Arpeggio: each digit plays that tone of the voicing (past its size: octaves up),
    // `stepLength` 16ths per token.
    template <typename Instrument>
    void arp(const std::string& busName, const Instrument& instrument, int bar,
             const Chord& chord, const Key& key, int center, const std::string& pattern,
             int stepLength = 1, double gate = 0.7, float velocity = 0.6f, float pan = 0.0f);
    // Drum part: one hit per 'X', 'x' or 'o' of a 16-step string, from bar `bar`.
    void drums(const std::string& busName, const synth::Drum& drum, int bar,
               const std::string& pattern, float velocity = 1.0f, float pan = 0.0f);
    // The kick times that pump the ducked buses.
    void markKick(double step) { kicks_.push_back(frameOf(step)); }

    // Mixes every bus into the master (reverb and echo of the sends, pumping, low cuts),
    // brings the loop to `targetRms` and limits it. `echoSteps` is the echo time. The buses
    // are processed in place: this is the piece's last step.
    synth::Stereo mixdown(float reverbSize, float reverbWet, double echoSteps, float echoFeedback,
                          double targetRms);

private:
    uint64_t nextSeed() { return ++seed_ * 0x9E3779B97F4A7C15ull; }

    double bpm_;
    int bars_;
    double swing_;
    size_t frames_;
    uint64_t seed_ = 0;
    std::vector<std::pair<std::string, Bus>> buses_;
    std::vector<size_t> kicks_;
};

struct Token {
    enum Kind { Note, Hold, Rest } kind = Rest;
    int degree = 0;
    int semitones = 0;
};
// Splits a step string into tokens (bars marks dropped).
std::vector<Token> parseSteps(const std::string& steps);

// A struck token of a one-character pattern: its step, how many steps it lasts (with the
// holds after it) and its character.
struct Hit {
    int step;
    int length;
    char symbol;
};
std::vector<Hit> parseHits(const std::string& pattern);

template <typename Instrument>
void Piece::note(const std::string& busName, const Instrument& instrument, double step,
                 double lengthSteps, double pitch, float velocity, float pan) {
    synth::Note n;
    n.start = frameOf(step);
    n.seconds = lengthSteps * secondsPerStep();
    n.pitch = pitch;
    n.velocity = velocity;
    n.pan = pan;
    n.seed = nextSeed();
    synth::render(instrument, n, bus(busName).audio);
}

template <typename Instrument>
void Piece::melody(const std::string& busName, const Instrument& instrument, int bar,
                   const std::string& steps, const Key& key, int transpose, int stepLength,
                   double gate, float velocity, float pan) {
    std::vector<Token> tokens = parseSteps(steps);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Note) continue;
        size_t held = 1;
        while (i + held < tokens.size() && tokens[i + held].kind == Token::Hold) ++held;
        double start = bar * 16.0 + double(i * size_t(stepLength));
        double length = double(held * size_t(stepLength)) * gate;
        // Notes on the beat sound a little stronger than those between.
        float accent = (size_t(start) % 4 == 0) ? 1.0f : 0.85f;
        note(busName, instrument, start, length,
             key.note(tokens[i].degree, tokens[i].semitones) + transpose, velocity * accent, pan);
    }
}

template <typename Instrument>
void Piece::line(const std::string& busName, const Instrument& instrument, int bar,
                 const Chord& chord, const Key& key, int low, const std::string& pattern,
                 double gate, float velocity, float pan) {
    int root = key.note(chord.degree);
    int shift = 0;
    while (root + shift < low) shift += 12;
    while (root + shift >= low + 12) shift -= 12;
    for (const Hit& hit : parseHits(pattern)) {
        int pitch = root + shift;
        float v = velocity;
        switch (hit.symbol) {
            case 'X': v = std::min(1.0f, velocity * 1.2f); break;
            case '3': pitch = key.note(chord.degree + 2) + shift; break;
            case '5': pitch = key.note(chord.degree + 4) + shift; break;
            case '7': pitch = key.note(chord.degree + 6) + shift; break;
            case '8': pitch += 12; break;
            case 'b': pitch -= 1; break;
            default: break;
        }
        note(busName, instrument, bar * 16.0 + hit.step, hit.length * gate, pitch, v, pan);
    }
}

template <typename Instrument>
void Piece::comp(const std::string& busName, const Instrument& instrument, int bar,
                 const Chord& chord, const Key& key, int center, const std::string& pattern,
                 double gate, float velocity, float width) {
    std::vector<int> tones = voicing(key, chord, center);
    for (const Hit& hit : parseHits(pattern)) {
        float v = hit.symbol == 'X' ? velocity : velocity * 0.75f;
        for (size_t k = 0; k < tones.size(); ++k) {
            float pan = tones.size() < 2 ? 0.0f
                                         : width * (float(k) / float(tones.size() - 1) * 2 - 1);
            note(busName, instrument, bar * 16.0 + hit.step, hit.length * gate, tones[k],
                 v / float(tones.size()) * 2.0f, pan);
        }
    }
}

template <typename Instrument>
void Piece::arp(const std::string& busName, const Instrument& instrument, int bar,
                const Chord& chord, const Key& key, int center, const std::string& pattern,
                int stepLength, double gate, float velocity, float pan) {
    std::vector<int> tones = voicing(key, chord, center);
    for (const Hit& hit : parseHits(pattern)) {
        int index = hit.symbol - '0';
        if (index < 0 || index > 9) continue;
        int size = int(tones.size());
        int pitch = tones[size_t(index % size)] + 12 * (index / size);
        note(busName, instrument, bar * 16.0 + hit.step * stepLength,
             hit.length * stepLength * gate, pitch, velocity, pan);
    }
}

}  // namespace compose
