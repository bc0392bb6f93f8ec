// Race pieces 1 to 3: synth rock, drum and bass, electro.
#include "compose.h"
#include "instruments.h"
#include "pieces.h"

namespace pieces {

using namespace compose;
using namespace instruments;

// E minor, 140 bpm: fuzz power chords, driving eighth-note bass, a singing saw lead.
synth::Stereo synthRock() {
    const int bars = 40;
    Piece p(140, bars);
    const Key key = minor(64);  // E4
    const Chord verse[4] = {{0}, {5}, {2}, {6}};                     // Em C G D
    const Chord chorus[8] = {{5}, {6}, {0}, {0}, {5}, {6}, {2}, {4}};  // C D Em Em C D G Bm
    const Chord bridge[4] = {{3}, {5}, {6}, {6}};                    // Am C D D
    // Sections: intro 0-3, verse 4-11, chorus 12-19, bridge 20-23, verse 24-31, chorus 32-39.
    auto section = [](int bar) {
        if (bar < 4) return 0;
        if (bar < 12 || (bar >= 24 && bar < 32)) return 1;
        if (bar >= 20 && bar < 24) return 3;
        return 2;
    };
    auto chordAt = [&](int bar) {
        switch (section(bar)) {
            case 0: return Chord{0};
            case 1: return verse[bar % 4];
            case 2: return chorus[(bar - (bar < 24 ? 12 : 32)) % 8];
            default: return bridge[bar % 4];
        }
    };

    Drum kick = drum(DrumKind::Kick, 1.0, 0.7, 0.6f, 0.2f);
    Drum snare = drum(DrumKind::Snare, 1.0, 1.0, 0.5f, 0.2f);
    Drum hat = drum(DrumKind::ClosedHat, 1.0, 1.0, 0.5f);
    Drum ride = drum(DrumKind::OpenHat, 0.9, 0.6, 0.3f);
    Drum crash = drum(DrumKind::Crash);
    Drum tom = drum(DrumKind::Tom, 0.8, 0.8);
    Voice guitar = fuzzGuitar();
    Voice muted = fuzzGuitar();
    muted.cutoff = 700;
    muted.cutoffEnv = 1400;
    muted.amp = Adsr{0.002, 0.12, 0.3, 0.04};
    Voice bass = synthBass();
    bass.drive = 0.3f;
    Voice singer = lead();
    Voice strings = pad();

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.1f;
    p.bus("bass").gain = 0.8f;
    p.bus("guitar").gain = 0.42f;
    p.bus("guitar").lowCut = 90;
    p.bus("guitar").reverbSend = 0.15f;
    p.bus("lead").gain = 0.5f;
    p.bus("lead").reverbSend = 0.3f;
    p.bus("lead").echoSend = 0.2f;
    p.bus("pad").gain = 0.3f;
    p.bus("pad").reverbSend = 0.5f;

    for (int bar = 0; bar < bars; ++bar) {
        const int s = section(bar);
        const Chord chord = chordAt(bar);
        const bool fill = bar % 4 == 3;
        // Drums.
        if (s == 3) {
            p.drums("drums", kick, bar, "X.......x.x.....");
            p.drums("drums", snare, bar, "........X.......", 0.9f);
            p.drums("drums", hat, bar, "x...x...x...x...", 0.5f, 0.25f);
        } else if (bar >= 2) {
            p.drums("drums", kick, bar, fill ? "X.....x.X.x.X..." : "X.....x.X.x.....");
            p.drums("drums", snare, bar, fill ? "....X.......XoXX" : "....X.......X...", 0.9f);
            p.drums("drums", s == 2 ? ride : hat, bar, "x.x.x.x.x.x.x.x.", s == 2 ? 0.45f : 0.55f, 0.25f);
            if (fill && bar % 8 == 7) p.drums("drums", tom, bar, "..........x.x...", 0.5f, -0.3f);
        } else {
            p.drums("drums", kick, bar, "X.......X.......");
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.5f, 0.25f);
        }
        if (bar == 4 || bar == 12 || bar == 24 || bar == 32 || bar == 16 || bar == 36)
            p.drums("drums", crash, bar, "X...............", 0.7f, -0.4f);

        // Guitar: palm-muted eighths in the verses, open chords in the chorus.
        if (s == 2) {
            p.line("guitar", guitar, bar, chord, key, 40, "X-------x-----x-", 0.95, 0.8f, -0.35f);
            p.line("guitar", guitar, bar, chord, key, 40, "5-------5-----5-", 0.95, 0.7f, 0.35f);
        } else if (s == 3) {
            p.line("guitar", guitar, bar, chord, key, 40, "X---------------", 0.95, 0.45f, -0.35f);
            p.line("guitar", guitar, bar, chord, key, 40, "5---------------", 0.95, 0.4f, 0.35f);
        } else {
            p.line("guitar", muted, bar, chord, key, 40, "X.R.R.R.X.R.R.R.", 0.6, 0.8f, -0.35f);
            p.line("guitar", muted, bar, chord, key, 40, "5.5.5.5.5.5.5.5.", 0.6, 0.7f, 0.35f);
        }

        // Bass.
        if (bar >= 2)
            p.line("bass", bass, bar, chord, key, 28,
                   s == 2 ? "R-R-R-R-R-R-8-R-" : fill ? "R.R.R.R.R.R.5.7." : "R.R.R.R.R.R.R.R.",
                   0.8, 0.8f);
        if (s == 3) p.comp("pad", strings, bar, chord, key, 60, "X---------------", 1.0, 0.6f, 0.8f);
    }

    const char* verseLine[8] = {
        "4 - 4 3 4 - 7 -", "6 - 4 - 2 - 0 -", "2 - 4 - 6 - 7 -", "8 - 7 - 6 - - -",
        "4 - 4 3 4 - 7 -", "9 - 7 - 6 - 4 -", "2 - 4 - 6 - 4 -", "3 - - - 1 - . .",
    };
    const char* chorusLine[8] = {
        "7 - - - 9 - - -", "8 - 7 - 6 - 8 -", "7 - - - - - 4 -", "7 - 8 - 9 - 11 -",
        "12 - - - 11 - 9 -", "8 - 9 - 8 - 6 -", "9 - - - 7 - 6 -", "8 - - - - - . .",
    };
    for (int i = 0; i < 8; ++i) {
        p.melody("lead", singer, 4 + i, verseLine[i], key, -12, 2, 0.92, 0.7f);
        p.melody("lead", singer, 24 + i, verseLine[i], key, 0, 2, 0.92, 0.7f);
        p.melody("lead", singer, 12 + i, chorusLine[i], key, 0, 2, 0.95, 0.8f);
        p.melody("lead", singer, 32 + i, chorusLine[i], key, 0, 2, 0.95, 0.85f);
    }
    return p.mixdown(0.55f, 0.2f, 3, 0.3f, TargetRms);
}

// A minor, 172 bpm: two-step breaks, sub and reese basses, bell arpeggios, a long-note lead.
synth::Stereo drumAndBass() {
    const int bars = 48;
    Piece p(172, bars);
    const Key key = minor(69);  // A4
    const Chord main[4] = {{0, 4}, {5, 4}, {2, 4}, {6, 4}};  // Am7 Fmaj7 Cmaj7 G7
    const Chord lift[4] = {{3, 4}, {5, 4}, {6, 4}, {0, 4}};  // Dm7 Fmaj7 G7 Am7
    // Sections: intro 0-7, drop 8-23, break 24-31, drop 32-47.
    auto chordAt = [&](int bar) {
        if (bar >= 16 && bar < 24) return lift[bar % 4];
        if (bar >= 40) return lift[bar % 4];
        return main[bar % 4];
    };

    Drum kick = drum(DrumKind::Kick, 1.05, 0.6, 0.7f, 0.3f);
    Drum snare = drum(DrumKind::Snare, 1.15, 0.9, 0.35f, 0.3f);
    Drum ghost = drum(DrumKind::Snare, 1.2, 0.5, 0.2f);
    Drum hat = drum(DrumKind::ClosedHat, 1.1, 0.8, 0.7f);
    Drum ride = drum(DrumKind::OpenHat, 1.2, 0.35, 0.8f);
    Drum crash = drum(DrumKind::Crash, 1.0, 1.2);
    Voice sub = subBass();
    Voice reese = reeseBass();
    FmVoice mallet = bell();
    Voice strings = pad();
    strings.cutoff = 1200;
    Voice singer = lead();
    singer.wave2 = Wave::Saw;
    singer.detune2 = -0.12;
    singer.cutoff = 1400;
    singer.vibratoDepth = 0.25;

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.08f;
    p.bus("sub").gain = 0.75f;
    p.bus("reese").gain = 0.3f;
    p.bus("reese").lowCut = 120;
    p.bus("bells").gain = 0.35f;
    p.bus("bells").reverbSend = 0.5f;
    p.bus("bells").echoSend = 0.35f;
    p.bus("pad").gain = 0.4f;
    p.bus("pad").reverbSend = 0.5f;
    p.bus("lead").gain = 0.42f;
    p.bus("lead").reverbSend = 0.4f;
    p.bus("lead").echoSend = 0.3f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool drop = (bar >= 8 && bar < 24) || bar >= 32;
        const bool breakdown = bar >= 24 && bar < 32;
        if (drop) {
            p.drums("drums", kick, bar, bar % 4 == 3 ? "X.........X..X.." : "X.........X.....");
            p.drums("drums", snare, bar, "....X.......X...", 0.95f);
            p.drums("drums", ghost, bar, bar % 2 ? ".......o.o....o." : ".......o......o.", 0.6f, 0.15f);
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.xx", 0.45f, 0.3f);
            p.drums("drums", ride, bar, "..x...x...x...x.", 0.25f, -0.3f);
        } else if (bar >= 4 && !breakdown) {
            // The intro's second half builds with hats and a snare roll.
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.35f, 0.3f);
            if (bar == 7) p.drums("drums", snare, bar, "x.x.x.x.xxxxXXXX", 0.6f);
        } else if (breakdown && bar >= 28) {
            p.drums("drums", hat, bar, "..x...x...x...x.", 0.3f, 0.3f);
            if (bar == 31) p.drums("drums", snare, bar, "x...x...x.x.xxxx", 0.6f);
        }
        if (bar == 8 || bar == 32 || bar == 16 || bar == 40)
            p.drums("drums", crash, bar, "X...............", 0.7f, 0.4f);

        if (bar >= 4 || breakdown)
            p.line("sub", sub, bar, chord, key, 33, drop ? "X---------R---R-" : "X---------------", 0.95, 0.85f);
        if (drop) p.line("reese", reese, bar, chord, key, 45, "R-----R-----R---", 0.95, 0.7f);
        p.comp("pad", strings, bar, chord, key, 64, "X---------------", 1.0, drop ? 0.45f : 0.6f, 0.9f);
        if (bar >= 2)
            p.arp("bells", mallet, bar, chord, key, 76, bar % 2 ? "0 1 2 3 2 1 0 2" : "0 2 1 3 2 4 3 1",
                  2, 0.8, 0.6f, bar % 2 ? 0.3f : -0.3f);
    }

    const char* hook[8] = {
        "7 - - - 6 - 4 -", "5 - - - 4 - 2 -", "4 - - - 2 - 4 -", "6 - - - - - . .",
        "7 - - - 9 - 8 -", "7 - - - 5 - 4 -", "4 - 2 - 4 - 6 -", "1 - - - - - . .",
    };
    const char* rise[8] = {
        "3 - - - 5 - 7 -", "8 - - - 7 - 5 -", "6 - - - 8 - 9 -", "7 - - - - - . .",
        "10 - - - 9 - 7 -", "8 - - - 7 - 5 -", "6 - 8 - 9 - 11 -", "9 - - - 7 - - -",
    };
    for (int i = 0; i < 8; ++i) {
        p.melody("lead", singer, 8 + i, hook[i], key, -12, 2, 0.95, 0.7f);
        p.melody("lead", singer, 16 + i, rise[i], key, -12, 2, 0.95, 0.7f);
        p.melody("lead", singer, 32 + i, hook[i], key, 0, 2, 0.95, 0.65f);
        p.melody("lead", singer, 40 + i, rise[i], key, -12, 2, 0.95, 0.75f);
    }
    return p.mixdown(0.8f, 0.22f, 3, 0.4f, TargetRms);
}

// C minor, 128 bpm: four on the floor, octave bass, pumping stabs and a sixteenth arpeggio.
synth::Stereo electro() {
    const int bars = 40;
    Piece p(128, bars);
    const Key key = minor(60);  // C4
    const Chord main[4] = {{0, 4}, {5, 4}, {2, 4}, {6, 4}};  // Cm7 Abmaj7 Ebmaj7 Bb7
    const Chord lift[4] = {{3, 4}, {5, 4}, {6, 4}, {6, 4}};  // Fm7 Abmaj7 Bb7 Bb7
    // Sections: intro 0-3, A 4-11, B 12-19, break 20-23, A 24-31, B 32-39.
    auto chordAt = [&](int bar) {
        bool b = (bar >= 12 && bar < 20) || bar >= 32;
        return b ? lift[bar % 4] : main[bar % 4];
    };

    Drum kick = drum(DrumKind::Kick, 0.95, 0.75, 0.5f, 0.25f);
    Drum clap = drum(DrumKind::Clap, 1.0, 1.0);
    Drum hat = drum(DrumKind::ClosedHat, 1.0, 0.7, 0.6f);
    Drum openHat = drum(DrumKind::OpenHat, 1.05, 0.5, 0.6f);
    Drum crash = drum(DrumKind::Crash);
    Voice bass = synthBass();
    bass.cutoff = 350;
    bass.cutoffEnv = 1600;
    bass.resonance = 0.5;
    bass.amp = Adsr{0.002, 0.15, 0.6, 0.03};
    Voice arpVoice = pluck();
    Voice stab = superSaw();
    stab.amp = Adsr{0.002, 0.2, 0.5, 0.1};
    Voice strings = pad();
    Voice singer = superSaw();
    singer.unison = 4;
    singer.vibratoDepth = 0.12;
    singer.amp = Adsr{0.01, 0.2, 0.85, 0.15};
    const Voice riser = noiseRiser(3.4);

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.08f;
    p.bus("bass").gain = 0.65f;
    p.bus("bass").duck = 0.6f;
    p.bus("arp").gain = 0.3f;
    p.bus("arp").echoSend = 0.35f;
    p.bus("arp").reverbSend = 0.2f;
    p.bus("arp").duck = 0.4f;
    p.bus("stabs").gain = 0.35f;
    p.bus("stabs").duck = 0.6f;
    p.bus("stabs").reverbSend = 0.3f;
    p.bus("pad").gain = 0.35f;
    p.bus("pad").duck = 0.7f;
    p.bus("pad").reverbSend = 0.4f;
    p.bus("lead").gain = 0.38f;
    p.bus("lead").reverbSend = 0.3f;
    p.bus("lead").echoSend = 0.25f;
    p.bus("fx").gain = 0.25f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool breakdown = bar >= 20 && bar < 24;
        const bool b = (bar >= 12 && bar < 20) || bar >= 32;
        if (!breakdown) {
            p.drums("drums", kick, bar, "X...X...X...X...");
            p.drums("drums", hat, bar, "x.o.x.o.x.o.x.oo", 0.4f, 0.3f);
            if (bar >= 4) {
                p.drums("drums", clap, bar, bar % 4 == 3 ? "....X.......X.x." : "....X.......X...", 0.8f);
                p.drums("drums", openHat, bar, "..x...x...x...x.", 0.35f, -0.25f);
            }
        } else {
            p.drums("drums", hat, bar, "..x...x...x...x.", 0.3f, 0.3f);
            if (bar == 23) p.drums("drums", clap, bar, "x...x...x.x.xxxx", 0.5f);
        }
        if (bar == 4 || bar == 12 || bar == 24 || bar == 32)
            p.drums("drums", crash, bar, "X...............", 0.6f, 0.3f);

        if (!breakdown)
            p.line("bass", bass, bar, chord, key, 36, bar % 2 ? "R.8.R.8.R.8.R.87" : "R.8.R.8.R.8.R.8.",
                   0.6, 0.8f);
        if (bar >= 4)
            p.arp("arp", arpVoice, bar, chord, key, 72, "0 2 1 3 2 4 3 5 4 6 5 7 6 4 2 1", 1,
                  0.6, 0.55f, bar % 2 ? 0.35f : -0.35f);
        if (b) p.comp("stabs", stab, bar, chord, key, 67, "X..X..X...X..X..", 0.5, 0.7f, 0.7f);
        if (breakdown || b) p.comp("pad", strings, bar, chord, key, 60, "X---------------", 1.0, 0.6f, 0.9f);
    }
    p.note("fx", riser, 22 * 16.0, 32, 60, 0.8f);

    const char* hook[8] = {
        "7 - - 6 7 - 9 -", "7 - - 6 4 - 2 -", "4 - - 2 4 - 6 -", "8 - 7 - 6 - - -",
        "7 - - 6 7 - 9 -", "10 - 9 - 7 - 9 -", "11 - - - 9 - 7 -", "8 - - - - - . .",
    };
    for (int i = 0; i < 8; ++i) {
        p.melody("lead", singer, 12 + i, hook[i], key, 0, 2, 0.9, 0.7f);
        p.melody("lead", singer, 32 + i, hook[i], key, 0, 2, 0.9, 0.75f);
    }
    return p.mixdown(0.6f, 0.2f, 3, 0.4f, TargetRms);
}

}  // namespace pieces
