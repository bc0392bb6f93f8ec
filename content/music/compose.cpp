/*
 * Turns compact text notation into timed notes and mixes them into a looping stereo master. Key
 * and Chord map scale degrees to MIDI notes, parseSteps and parseHits turn strings into tokens and
 * hits, and Form locates a bar within the piece's sections. A Piece keeps named buses, each made
 * on first use with the piece's full length; the note and drum writers render into them with a
 * fresh seed per note, and kick starts are recorded. mixdown comes last, because it alters the
 * buses in place before summing, effects and loudness.
 */
#include "compose.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace compose {

int Key::note(int degree, int semitones) const {
    // Floor division, so negative degrees fall into lower octaves: in C major with root 60, degree
    // -1 gives octave -1 and index 6, so 60 - 12 + 11 = 59; degree 9 gives 60 + 12 + 4 = 76.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int index = degree - octave * 7;
    return root + octave * 12 + steps[index] + semitones;
}

namespace {

// Expects exactly seven offsets, the size of Key::steps.
Key keyOf(int root, std::initializer_list<int> steps) {
    Key k;
    k.root = root;
    int i = 0;
    for (int s : steps) k.steps[i++] = s;
    return k;
}

}  // namespace

Key major(int root) { return keyOf(root, {0, 2, 4, 5, 7, 9, 11}); }
Key minor(int root) { return keyOf(root, {0, 2, 3, 5, 7, 8, 10}); }
Key dorian(int root) { return keyOf(root, {0, 2, 3, 5, 7, 9, 10}); }

std::vector<int> chordDegrees(const Chord& chord) {
    std::vector<int> degrees;
    // Thirds are every other scale degree: degree 1 with size 4 gives 1, 3, 5, 7.
    for (int i = 0; i < chord.size; ++i) degrees.push_back(chord.degree + 2 * i);
    return degrees;
}

std::vector<int> voicing(const Key& key, const Chord& chord, int center) {
    std::vector<int> notes;
    for (int degree : chordDegrees(chord)) {
        int n = key.note(degree);
        while (n < center - 6) n += 12;
        while (n >= center + 6) n -= 12;
        notes.push_back(n);
    }
    // Folding can reorder the tones, so they are sorted again.
    std::sort(notes.begin(), notes.end());
    return notes;
}

std::vector<Token> parseSteps(const std::string& steps) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < steps.size()) {
        char c = steps[i];
        if (c == ' ' || c == '|') {
            ++i;
            continue;
        }
        Token t;
        if (c == '-') {
            t.kind = Token::Hold;
            ++i;
        } else if (c == '.') {
            t.kind = Token::Rest;
            ++i;
        } else {
            // Any other character starts a word that runs to the next space or '|'.
            size_t end = i;
            while (end < steps.size() && steps[end] != ' ' && steps[end] != '|') ++end;
            std::string word = steps.substr(i, end - i);
            t.kind = Token::Note;
            // The accidental is stripped before atoi: "3#" is degree 3 plus one semitone, "-2b" is
            // degree -2 minus one. A word with no digits reads as degree 0.
            if (!word.empty() && word.back() == '#') t.semitones = 1, word.pop_back();
            else if (!word.empty() && word.back() == 'b') t.semitones = -1, word.pop_back();
            t.degree = std::atoi(word.c_str());
            i = end;
        }
        tokens.push_back(t);
    }
    return tokens;
}

std::vector<Hit> parseHits(const std::string& pattern) {
    std::vector<Hit> hits;
    int step = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        if (c == '-') {
            // A hold extends the last hit only if that hit ends exactly here; a hold after a rest
            // is dropped. Example: "X--.x" gives a hit at 0 of length 3 and one at 4 of length 1.
            if (!hits.empty() && hits.back().step + hits.back().length == step) ++hits.back().length;
        } else if (c != '.') {
            // Every other character, digits and letters included, is a hit carrying its symbol.
            hits.push_back(Hit{step, 1, c});
        }
        ++step;
    }
    return hits;
}

int Form::bars() const {
    int total = 0;
    for (const Section& s : sections_) total += s.bars;
    return total;
}

Form::Place Form::at(int bar) const {
    int start = 0;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (bar < start + s.bars) {
            int take = 0;
            // Sections A, B, A: a bar in the second A gets take 1.
            for (size_t j = 0; j < i; ++j) take += sections_[j].kind == s.kind;
            return Place{s.kind, take, bar - start, s.bars};
        }
        start += s.bars;
    }
    // A bar past the end maps to the start of the last section. At least one section is required.
    return Place{sections_.back().kind, 0, 0, sections_.back().bars};
}

Piece::Piece(double bpm, int bars, double swing)
    : bpm_(bpm), bars_(bars), swing_(swing),
      frames_(size_t(double(bars) * 16.0 * (15.0 / bpm) * synth::SampleRate + 0.5)) {}

size_t Piece::frameOf(double step) const {
    double whole = std::floor(step);
    // Only odd 16ths are delayed: with swing 0.25, step 3 starts at 3.25 steps.
    bool odd = (long(whole) & 1) != 0;
    double delayed = step + (odd ? swing_ : 0.0);
    return size_t(delayed * secondsPerStep() * synth::SampleRate + 0.5);
}

Bus& Piece::bus(const std::string& name) {
    for (auto& entry : buses_)
        if (entry.first == name) return entry.second;
    buses_.emplace_back(name, Bus());
    buses_.back().second.audio = synth::Stereo(frames_);
    return buses_.back().second;
}

void Piece::drums(const std::string& busName, const synth::Drum& drum, int bar,
                  const std::string& pattern, float velocity, float pan) {
    int step = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        // Any other character, '.' included, is silent but still advances the step.
        float level = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.35f : 0.0f;
        if (level > 0) {
            synth::Note n;
            n.start = frameOf(bar * 16.0 + step);
            n.velocity = velocity * level;
            n.pan = pan;
            n.seed = nextSeed();
            synth::render(drum, n, bus(busName).audio);
            // Only kick drums feed the pump; markKick adds kicks played any other way.
            if (drum.kind == synth::DrumKind::Kick) kicks_.push_back(n.start);
        }
        ++step;
    }
}

synth::Stereo Piece::mixdown(float reverbSize, float reverbWet, double echoSteps,
                             float echoFeedback, double targetRms) {
    synth::Stereo master(frames_), reverbIn(frames_), echoIn(frames_);

    // Pump envelope: after each kick the ducked buses dip and swell back over 180 ms.
    std::vector<float> pump(frames_, 0.0f);
    const size_t pumpFrames = size_t(0.18 * synth::SampleRate);
    for (size_t k : kicks_)
        for (size_t i = 0; i < pumpFrames; ++i) {
            float x = 1.0f - float(i) / float(pumpFrames);
            // Wrapping lets a kick near the loop's end pump its start, so the loop stays seamless.
            float& p = pump[(k + i) % frames_];
            // The maximum, not a sum, keeps overlapping kicks at most 1; the shape falls from 1 to
            // 0 as x squared. With duck 0.5, the gain right after a kick is 0.5.
            p = std::max(p, x * x);
        }

    for (auto& entry : buses_) {
        synth::Stereo& audio = entry.second.audio;
        const Bus& bus = entry.second;
        // The low cut and ducking change the bus audio before the sends, so reverb and echo hear
        // the processed signal.
        if (bus.lowCut > 0) synth::highPass(audio, bus.lowCut);
        if (bus.duck > 0)
            for (size_t i = 0; i < frames_; ++i) {
                float g = 1.0f - bus.duck * pump[i];
                audio.left[i] *= g;
                audio.right[i] *= g;
            }
        master.mix(audio, bus.gain);
        if (bus.reverbSend > 0) reverbIn.mix(audio, bus.gain * bus.reverbSend);
        if (bus.echoSend > 0) echoIn.mix(audio, bus.gain * bus.echoSend);
    }
    if (echoSteps > 0) {
        // The echo time is converted from steps to seconds. Its output reaches the master and, at
        // 0.3, the reverb.
        synth::echo(echoIn, echoSteps * secondsPerStep(), echoFeedback, 3500);
        master.mix(echoIn, 1.0f);
        reverbIn.mix(echoIn, 0.3f);
    }
    synth::highPass(reverbIn, 180);
    synth::reverb(reverbIn, reverbSize, 0.5f);
    master.mix(reverbIn, reverbWet);
    synth::highPass(master, 25);

    // Bring the loop to the target loudness under a ceiling that leaves room for the
    // encoder's overshoot on drum hits (up to about 3 dB: decoded peaks stay under -1 dBFS)
    // and for the game's effects on top; limiting lowers the level a little, so aim twice more.
    const float ceiling = 0.6f;
    auto limited = [&](synth::Stereo audio, double gain) {
        for (size_t i = 0; i < frames_; ++i) {
            audio.left[i] *= float(gain);
            audio.right[i] *= float(gain);
        }
        synth::limit(audio, ceiling);
        return audio;
    };
    // Starting from the unlimited RMS, each pass scales the gain by the target over the limited
    // RMS: if limiting leaves 90% of the target, the gain rises by 1 / 0.9.
    double gain = targetRms / std::max(1e-9, synth::rms(master));
    for (int aim = 0; aim < 2; ++aim) gain *= targetRms / std::max(1e-9, synth::rms(limited(master, gain)));
    // limited takes its audio by value, so the last pass moves the master in rather than copying
    // it.
    return limited(std::move(master), gain);
}

}  // namespace compose
