// Race pieces 4 to 6: funk, chiptune, big beat.
#include "compose.h"
#include "instruments.h"
#include "pieces.h"

namespace pieces {

using namespace compose;
using namespace instruments;

// E dorian, 112 bpm: slap bass, clavinet comping, brass hits and a brass melody.
synth::Stereo funk() {
    const int bars = 36;
    Piece p(112, bars, 0.1);
    const Key key = dorian(52);  // E3
    const Chord vamp[4] = {{0, 4}, {0, 4}, {3, 4}, {3, 4}};  // Em7 Em7 A7 A7
    const Chord turn[4] = {{2, 4}, {3, 4}, {4, 4}, {3, 4}};  // Gmaj7 A7 Bm7 A7
    // Sections: intro 0-3, vamp 4-11, turn 12-19, bass break 20-23, vamp 24-35.
    auto chordAt = [&](int bar) {
        if (bar >= 12 && bar < 20) return turn[bar % 4];
        return vamp[bar % 4];
    };

    Drum kick = drum(DrumKind::Kick, 1.0, 0.7, 0.4f, 0.1f);
    Drum snare = drum(DrumKind::Snare, 1.1, 0.75, 0.5f, 0.1f);
    Drum hat = drum(DrumKind::ClosedHat, 1.0, 0.8, 0.4f);
    Drum openHat = drum(DrumKind::OpenHat, 1.0, 0.45, 0.4f);
    Drum crash = drum(DrumKind::Crash, 1.0, 0.8);
    FmVoice bass = slapBass();
    Voice clavinet = clav();
    Voice horns = brass();
    FmVoice piano = electricPiano();

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.1f;
    p.bus("bass").gain = 0.85f;
    p.bus("clav").gain = 0.32f;
    p.bus("clav").lowCut = 150;
    p.bus("horns").gain = 0.42f;
    p.bus("horns").reverbSend = 0.3f;
    p.bus("keys").gain = 0.4f;
    p.bus("keys").reverbSend = 0.3f;
    p.bus("keys").echoSend = 0.1f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool bassBreak = bar >= 20 && bar < 24;
        // A busy groove with ghost notes; the break drops to kick, hats and a lone backbeat.
        p.drums("drums", kick, bar, bar % 2 ? "X.....x...X..x.." : "X.....x...X.....");
        p.drums("drums", snare, bar, bassBreak ? "....X.......X..." : "....X..o.o..X..o", 0.85f);
        p.drums("drums", hat, bar, bassBreak ? "x.x.x.x.x.x.x.x." : "xoxoxoxoxoxoxoxo", 0.45f, 0.3f);
        if (!bassBreak && bar % 2 == 1) p.drums("drums", openHat, bar, "......x.........", 0.35f, 0.3f);
        if (bar == 4 || bar == 12 || bar == 24) p.drums("drums", crash, bar, "X...............", 0.55f, -0.3f);

        p.line("bass", bass, bar, chord, key, 28,
               bassBreak ? (bar % 2 ? "X..R.8R..8.R7.5b" : "X.8..R.8R..8.R7.")
                         : (bar % 2 ? "X..R..8.R.R..75." : "X..R..8.R.R..78."),
               0.75, 0.85f);
        if (bar >= 4 && !bassBreak) {
            p.comp("clav", clavinet, bar, chord, key, 64, ".x.x..x..x.x.x..", 0.5, 0.7f, 0.5f);
            p.comp("horns", horns, bar, chord, key, 67, bar % 2 ? "..........X-.x-." : "X-.....x........",
                   0.8, 0.75f, 0.6f);
        }
        if (bar >= 12 && bar < 20) p.comp("keys", piano, bar, chord, key, 60, "X-------..x-----", 0.95, 0.6f, 0.6f);
    }

    // The horn line over the vamp (answered by the piano over the turn).
    const char* line[4] = {"7 - . 7 9 - 10 -", "9 - 7 - . . 4 6", "7 - . 7 9 - 10 -", "12 - 11 - 9 - . ."};
    const char* answer[8] = {
        "11 - 9 - 8 - 7 -", "10 - - - 9 - . .", "8 - 9 - 11 - 12 -", "10 - - - . . . .",
        "11 - 9 - 8 - 7 -", "10 - - - 12 - 11 -", "9 - 11 - 12 - 14 -", "13 - - - - - . .",
    };
    for (int bar = 4; bar < 12; ++bar) p.melody("horns", horns, bar, line[bar % 4], key, 12, 2, 0.8, 0.75f);
    for (int bar = 28; bar < 36; ++bar) p.melody("horns", horns, bar, line[bar % 4], key, 12, 2, 0.8, 0.8f);
    for (int i = 0; i < 8; ++i) p.melody("keys", piano, 12 + i, answer[i], key, 12, 2, 0.9, 0.7f);
    return p.mixdown(0.5f, 0.18f, 3, 0.25f, TargetRms);
}

// C major, 150 bpm: pulse-wave lead and arpeggios, triangle bass and noise drums.
synth::Stereo chiptune() {
    const int bars = 40;
    Piece p(150, bars);
    const Key key = major(72);  // C5
    const Chord verse[4] = {{0}, {5}, {3}, {4}};    // C Am F G
    const Chord chorus[4] = {{3}, {4}, {2}, {5}};   // F G Em Am
    const Chord bridge[4] = {{1}, {4}, {0}, {0}};   // Dm G C C
    // Sections: intro 0-3, verse 4-11, chorus 12-19, bridge 20-23, verse 24-31, chorus 32-39.
    auto chordAt = [&](int bar) {
        if ((bar >= 12 && bar < 20) || bar >= 32) return chorus[bar % 4];
        if (bar >= 20 && bar < 24) return bridge[bar % 4];
        return verse[bar % 4];
    };

    Drum kick = drum(DrumKind::Kick, 1.3, 0.45, 0.0f);
    Drum snare = drum(DrumKind::ChipNoise, 1.0, 0.7, 0.55f);
    Drum hat = drum(DrumKind::ChipNoise, 1.0, 0.15, 1.0f);
    Voice melodyVoice = chipSquare(0.25);
    melodyVoice.vibratoDepth = 0.2;
    melodyVoice.vibratoDelay = 0.15;
    melodyVoice.vibratoHz = 6.0;
    Voice arpVoice = chipSquare(0.5);
    arpVoice.amp = Adsr{0.001, 0.08, 0.5, 0.01};
    Voice harmony = chipSquare(0.125);
    Voice bass = chipTriangle();

    p.bus("drums").gain = 0.75f;
    p.bus("bass").gain = 0.8f;
    p.bus("arp").gain = 0.16f;
    p.bus("arp").echoSend = 0.2f;
    p.bus("lead").gain = 0.3f;
    p.bus("lead").echoSend = 0.3f;
    p.bus("lead").reverbSend = 0.15f;
    p.bus("harmony").gain = 0.14f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool bridgeBars = bar >= 20 && bar < 24;
        if (bar >= 2 && !bridgeBars) {
            p.drums("drums", kick, bar, "X.......X.X.....");
            p.drums("drums", snare, bar, bar % 4 == 3 ? "....X.......X.XX" : "....X.......X...", 0.8f);
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.35f, 0.2f);
        } else if (bridgeBars) {
            p.drums("drums", hat, bar, "x...x...x...x...", 0.35f, 0.2f);
            if (bar == 23) p.drums("drums", snare, bar, "x.x.x.x.xxxxXXXX", 0.7f);
        }
        p.line("bass", bass, bar, chord, key, 36, bridgeBars ? "R---5---R---5---" : "R.R.8.R.R.R.8.R.", 0.8, 0.9f);
        // Fast arpeggios: the chord's tones rolled in sixteenths, up then down.
        p.arp("arp", arpVoice, bar, chord, key, 67, "0 1 2 3 4 3 2 1 0 1 2 3 4 3 2 1", 1, 0.8, 0.6f, 0.25f);
        if (bar >= 12 && bar < 20) p.comp("harmony", harmony, bar, chord, key, 64, "X-------X-------", 0.9, 0.6f, 0.4f);
    }

    const char* verseLine[8] = {
        "0 - 2 - 4 - 7 -", "5 - 4 - 2 - 4 -", "3 - 5 - 7 - 5 -", "4 - - - - - 1 -",
        "0 - 2 - 4 - 7 -", "9 - 7 - 5 - 7 -", "8 - 7 - 5 - 3 -", "4 - - - - - . .",
    };
    const char* chorusLine[8] = {
        "7 - 7 - 8 - 9 -", "8 - 7 - 6 - 4 -", "6 - 4 - 2 - 4 -", "5 - - - - - . .",
        "7 - 7 - 8 - 9 -", "11 - 9 - 8 - 7 -", "9 - 8 - 6 - 8 -", "7 - - - - - . .",
    };
    const char* bridgeLine[4] = {"1 3 5 8 7 5 3 5", "4 6 8 11 10 8 6 4", "7 - - - 4 - 2 -", "0 - - - - - . ."};
    for (int i = 0; i < 8; ++i) {
        p.melody("lead", melodyVoice, 4 + i, verseLine[i], key, -12, 2, 0.85, 0.8f);
        p.melody("lead", melodyVoice, 24 + i, verseLine[i], key, 0, 2, 0.85, 0.7f);
        p.melody("lead", melodyVoice, 12 + i, chorusLine[i], key, -12, 2, 0.85, 0.85f);
        p.melody("lead", melodyVoice, 32 + i, chorusLine[i], key, -12, 2, 0.85, 0.85f);
    }
    for (int i = 0; i < 4; ++i) p.melody("lead", melodyVoice, 20 + i, bridgeLine[i], key, -12, 2, 0.8, 0.75f);
    return p.mixdown(0.4f, 0.12f, 3, 0.35f, TargetRms);
}

// D minor, 126 bpm: a driven breakbeat, an acid bass line that opens up, distorted stabs.
synth::Stereo bigBeat() {
    const int bars = 36;
    Piece p(126, bars);
    const Key key = minor(62);  // D4
    const Chord riff[4] = {{0}, {0}, {5}, {6}};  // Dm Dm Bb C
    // Sections: intro 0-3 (drums), A 4-11 (acid), B 12-19 (stabs and lead), break 20-23,
    // C 24-35 (everything).
    auto chordAt = [&](int bar) { return riff[bar % 4]; };

    Drum kick = drum(DrumKind::Kick, 0.9, 0.8, 0.8f, 0.6f);
    Drum snare = drum(DrumKind::Snare, 0.95, 0.7, 0.55f, 0.35f);
    Drum ghost = drum(DrumKind::Snare, 1.0, 0.5, 0.3f, 0.3f);
    Drum hat = drum(DrumKind::ClosedHat, 0.9, 1.0, 0.3f, 0.1f);
    Drum crash = drum(DrumKind::Crash, 0.9, 1.0);
    Voice stab = superSaw();
    stab.drive = 0.6f;
    stab.amp = Adsr{0.002, 0.25, 0.3, 0.1};
    Voice horns = brass();
    horns.drive = 0.4f;
    horns.wave2 = Wave::Square;
    horns.mix2 = 0.3f;
    horns.detune2 = -12;
    const Voice riser = noiseRiser(3.5);

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.1f;
    p.bus("acid").gain = 0.45f;
    p.bus("acid").echoSend = 0.15f;
    p.bus("stabs").gain = 0.3f;
    p.bus("stabs").reverbSend = 0.3f;
    p.bus("stabs").lowCut = 150;
    p.bus("horns").gain = 0.35f;
    p.bus("horns").reverbSend = 0.25f;
    p.bus("horns").echoSend = 0.15f;
    p.bus("fx").gain = 0.25f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool breakdown = bar >= 20 && bar < 24;
        if (!breakdown) {
            p.drums("drums", kick, bar, bar % 2 ? "X.X.......X..X.." : "X.X.......X.....");
            p.drums("drums", snare, bar, bar % 4 == 3 ? "....X.......X.XX" : "....X.......X...", 0.95f);
            p.drums("drums", ghost, bar, ".......o.o....o.", 0.6f, 0.1f);
            p.drums("drums", hat, bar, "xoxoxoxoxoxoxoxo", 0.38f, 0.25f);
        } else {
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.4f, 0.25f);
        }
        if (bar == 4 || bar == 12 || bar == 24 || bar == 30)
            p.drums("drums", crash, bar, "X...............", 0.7f, -0.3f);

        // The acid line opens over every eight bars and is darker in the break.
        if (bar >= 4) {
            Voice acid = acidBass();
            acid.cutoff = breakdown ? 180 : 220 + 90 * (bar % 8);
            acid.cutoffEnv = breakdown ? 900 : 1800 + 200 * (bar % 8);
            p.line("acid", acid, bar, chord, key, 38, bar % 2 ? "X.R8.RR.5.R.8R7." : "X.RR.8R.R.5.8.R.", 0.7, 0.8f);
        }
        if ((bar >= 12 && bar < 20) || bar >= 24)
            p.comp("stabs", stab, bar, chord, key, 62, bar % 2 ? "X.....X...X....." : "X.....X.........", 0.5, 0.8f, 0.6f);
    }
    p.note("fx", riser, 22 * 16.0, 32, 60, 0.8f);

    const char* hook[4] = {"0 - . 0 3 - 4 -", "3 - 1 - 0 - . .", "0 - . 0 3 - 4 -", "6 - 5 - 4 - 2 -"};
    for (int bar = 12; bar < 20; ++bar) p.melody("horns", horns, bar, hook[bar % 4], key, 0, 2, 0.8, 0.8f);
    for (int bar = 24; bar < 36; ++bar) p.melody("horns", horns, bar, hook[bar % 4], key, bar >= 32 ? 12 : 0, 2, 0.8, 0.8f);
    return p.mixdown(0.55f, 0.15f, 3, 0.3f, TargetRms);
}

}  // namespace pieces
