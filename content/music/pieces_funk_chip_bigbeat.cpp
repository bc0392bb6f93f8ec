// Race pieces 4 to 6: funk, chiptune, big beat.
#include "compose.h"
#include "instruments.h"
#include "pieces.h"

namespace pieces {

using namespace compose;
using namespace instruments;

// E dorian, 112 bpm: slap bass, clavinet comping, brass hits and a brass melody; an electric
// piano solo over the vamp and a drums-and-clavinet breakdown before the last vamp.
synth::Stereo funk() {
    // Section kinds for the form below; each bar's kind comes back as at.kind and is compared as
    // the int s in the bar loop.
    enum { Intro, Vamp, Turn, BassBreak, Solo, Breakdown, Outro };
    // The form adds up to 4+8+8+8+4+8+8+4+8+8+4 = 72 bars, and form.bars() returns that length for
    // the Piece, so lengthening a section here lengthens the loop with no other change.
    const Form form{{Intro, 4}, {Vamp, 8}, {Turn, 8},      {Vamp, 8}, {BassBreak, 4}, {Solo, 8},
                    {Turn, 8},  {Breakdown, 4}, {Vamp, 8}, {Turn, 8}, {Outro, 4}};
    const int bars = form.bars();
    Piece p(112, bars, 0.1);
    const Key key = dorian(52);  // E3
    const Chord vamp[4] = {{0, 4}, {0, 4}, {3, 4}, {3, 4}};  // Em7 Em7 A7 A7
    const Chord turn[4] = {{2, 4}, {3, 4}, {4, 4}, {3, 4}};  // Gmaj7 A7 Bm7 A7
    // Only Turn bars take the turn table. Every other kind, the solo and the breakdown included,
    // sits on the vamp. at.bar % 4 restarts the cycle in each section, so an 8-bar vamp plays Em7
    // Em7 A7 A7 twice.
    auto chordAt = [&](const Form::Place& at) {
        return at.kind == Turn ? turn[at.bar % 4] : vamp[at.bar % 4];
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

    // The horn line over the vamp, answered by the piano over the turn.
    const char* line[4] = {"7 - . 7 9 - 10 -", "9 - 7 - . . 4 6", "7 - . 7 9 - 10 -", "12 - 11 - 9 - . ."};
    // Indexed by at.bar with no modulo, so it needs one entry for each of the Turn's 8 bars. The
    // solo table below is indexed the same way and has the same length.
    const char* answer[8] = {
        "11 - 9 - 8 - 7 -", "10 - - - 9 - . .", "8 - 9 - 11 - 12 -", "10 - - - . . . .",
        "11 - 9 - 8 - 7 -", "10 - - - 12 - 11 -", "9 - 11 - 12 - 14 -", "13 - - - - - . .",
    };
    // The piano solo: sixteenth runs over the vamp.
    const char* solo[8] = {
        ". . 7 9 10 9 7 . 11 - 10 9 7 - . .", "9 10 11 12 14 - 12 11 10 - 9 - 7 - . .",
        ". . 14 - 12 - 11 12 14 - 16 - 14 12 11 9", "10 - - - 9 7 6 7 9 - - - . . . .",
        ". . 7 9 10 9 7 . 14 - 12 11 10 - . .", "12 - 11 10 9 - 10 11 12 - 14 - 16 - 17 -",
        "16 14 12 11 10 9 7 6 7 - 9 - 10 - 12 -", "14 - - - - - - - . . . . . . . .",
    };

    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        const Chord chord = chordAt(at);
        // Both breaks share the lighter drum patterns, and the second-to-last crash, open-hat and
        // bass choices key off this too.
        const bool sparse = s == BassBreak || s == Breakdown;
        // at.bar counts from 0 inside the section, so an 8-bar section's last bar is at.bar 7; the
        // snare fill lands there.
        const bool lastBar = at.bar == at.length - 1;
        // A busy groove with ghost notes; the breaks drop to kick, hats and a lone backbeat.
        p.drums("drums", kick, bar, bar % 2 ? "X.....x...X..x.." : "X.....x...X.....");
        // A non-sparse section ends on the fill. A sparse one keeps the plain backbeat even on its
        // last bar.
        p.drums("drums", snare, bar,
                lastBar && !sparse ? "....X..o.o..XoXX" : sparse ? "....X.......X..." : "....X..o.o..X..o", 0.85f);
        p.drums("drums", hat, bar, sparse ? "x.x.x.x.x.x.x.x." : "xoxoxoxoxoxoxoxo", 0.45f, 0.3f);
        if (!sparse && bar % 2 == 1) p.drums("drums", openHat, bar, "......x.........", 0.35f, 0.3f);
        // The crash marks only the first bar of a Vamp, Turn or Solo, not the intro, the breaks or
        // the outro.
        if (at.bar == 0 && (s == Vamp || s == Turn || s == Solo))
            p.drums("drums", crash, bar, "X...............", 0.55f, -0.3f);

        // Only the Breakdown drops the bass. BassBreak switches to busier patterns, picked by the
        // global bar parity.
        if (s != Breakdown)
            p.line("bass", bass, bar, chord, key, 28,
                   s == BassBreak ? (bar % 2 ? "X..R.8R..8.R7.5b" : "X.8..R.8R..8.R7.")
                                  : (bar % 2 ? "X..R..8.R.R..75." : "X..R..8.R.R..78."),
                   0.75, 0.85f);
        // Taken together, this clavinet comps in every section except Intro and BassBreak. It is a
        // little louder in the Breakdown, where it plays under the drums without bass.
        if (s == Breakdown || (s != Intro && s != BassBreak))
            p.comp("clav", clavinet, bar, chord, key, 64, ".x.x..x..x.x.x..", 0.5, s == Breakdown ? 0.8f : 0.7f, 0.5f);
        if (s == Vamp || s == Turn || s == Outro)
            p.comp("horns", horns, bar, chord, key, 67, bar % 2 ? "..........X-.x-." : "X-.....x........",
                   0.8, 0.75f, 0.6f);
        // The solo keeps the piano chords quieter (0.45 against 0.6) so the solo line over them
        // stands out.
        if (s == Turn || s == Solo) p.comp("keys", piano, bar, chord, key, 60, "X-------..x-----", 0.95, s == Solo ? 0.45f : 0.6f, 0.6f);

        // The horns sing over the second half of each vamp (the last vamp all through, the
        // piano doubling them at the end); the piano answers over the turns.
        if (s == Vamp && (at.bar >= 4 || at.take == 2)) {
            // The vamp's 8 bars reuse the 4-bar horn line through at.bar % 4. In a vamp whose
            // at.take is not 2, only bars 4 to 7 reach here.
            p.melody("horns", horns, bar, line[at.bar % 4], key, 12, 2, 0.8, 0.75f);
            // The piano doubles the horn line only in bars 4 to 7 of the vamp with at.take 2, on
            // its own bus at lower volume.
            if (at.take == 2 && at.bar >= 4) p.melody("keys", piano, bar, line[at.bar % 4], key, 12, 2, 0.8, 0.5f);
        }
        // The answer is louder in the turn whose at.take is not 1.
        if (s == Turn) p.melody("keys", piano, bar, answer[at.bar], key, 12, 2, 0.9, at.take == 1 ? 0.6f : 0.7f);
        // The 16-note solo lines take 1 step per note (16 steps a bar). The 8-note lines elsewhere
        // take 2, which fills the same bar.
        if (s == Solo) p.melody("keys", piano, bar, solo[at.bar], key, 0, 1, 0.85, 0.7f);
    }
    // The final argument masters the whole loop to TargetRms; the other mixdown settings differ
    // from piece to piece.
    return p.mixdown(0.5f, 0.18f, 3, 0.25f, TargetRms);
}

// C major, 150 bpm: pulse-wave lead and arpeggios, triangle bass and noise drums; a sixteenth
// solo, a quiet breakdown, and a last chorus a tone up.
synth::Stereo chiptune() {
    enum { Intro, Verse, Chorus, Bridge, Solo, Breakdown, Outro };
    // The form adds up to 96 bars. Chorus appears four times, and the bar loop keys the
    // transposition off at.take == 3.
    const Form form{{Intro, 4},  {Verse, 8},     {Chorus, 8}, {Verse, 8},  {Chorus, 8}, {Bridge, 8},
                    {Solo, 16}, {Breakdown, 8}, {Verse, 8},  {Chorus, 8}, {Chorus, 8}, {Outro, 4}};
    const int bars = form.bars();
    // No third argument here, unlike funk() and menuTheme().
    Piece p(150, bars);
    const Key home = major(72);  // C5
    // Used only where at.take is 3 in a Chorus: the same degrees and patterns sound two semitones
    // higher.
    const Key up = major(74);    // D5: the last chorus
    // Chords given as a lone degree, with no second value like the funk's {0, 4}.
    const Chord verse[4] = {{0}, {5}, {3}, {4}};    // C Am F G
    const Chord chorus[4] = {{3}, {4}, {2}, {5}};   // F G Em Am
    const Chord bridge[4] = {{1}, {4}, {0}, {0}};   // Dm G C C
    const Chord solo[4] = {{5}, {3}, {0}, {4}};     // Am F C G
    // Intro, Verse, Breakdown and Outro all fall to the default and use the verse progression.
    auto chordAt = [&](const Form::Place& at) {
        switch (at.kind) {
            case Chorus: return chorus[at.bar % 4];
            case Bridge: return bridge[at.bar % 4];
            case Solo: return solo[at.bar % 4];
            default: return verse[at.bar % 4];
        }
    };

    Drum kick = drum(DrumKind::Kick, 1.3, 0.45, 0.0f);
    Drum snare = drum(DrumKind::ChipNoise, 1.0, 0.7, 0.55f);
    Drum hat = drum(DrumKind::ChipNoise, 1.0, 0.15, 1.0f);
    Voice melodyVoice = chipSquare(0.25);
    melodyVoice.vibratoDepth = 0.2;
    melodyVoice.vibratoDelay = 0.15;
    melodyVoice.vibratoHz = 6.0;
    Voice arpVoice = chipSquare(0.5);
    // A short decay to a 0.5 sustain with an almost instant release keeps each sixteenth arpeggio
    // note separate.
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

    // These line tables are indexed by at.bar directly, so their 8 entries match the 8-bar Verse,
    // Chorus, Bridge and Breakdown sections.
    const char* verseLine[8] = {
        "0 - 2 - 4 - 7 -", "5 - 4 - 2 - 4 -", "3 - 5 - 7 - 5 -", "4 - - - - - 1 -",
        "0 - 2 - 4 - 7 -", "9 - 7 - 5 - 7 -", "8 - 7 - 5 - 3 -", "4 - - - - - . .",
    };
    const char* chorusLine[8] = {
        "7 - 7 - 8 - 9 -", "8 - 7 - 6 - 4 -", "6 - 4 - 2 - 4 -", "5 - - - - - . .",
        "7 - 7 - 8 - 9 -", "11 - 9 - 8 - 7 -", "9 - 8 - 6 - 8 -", "7 - - - - - . .",
    };
    const char* bridgeLine[8] = {
        "1 3 5 8 7 5 3 5", "4 6 8 11 10 8 6 4", "7 - - - 4 - 2 -", "0 - - - - - . .",
        "1 3 5 8 7 5 3 1", "4 6 8 11 10 11 12 13", "14 - - - 11 - 9 -", "7 - - - - - . .",
    };
    // The solo in sixteenths: broken chords climbing, then scale runs falling back.
    const char* soloLine[8] = {
        "5 7 9 12 9 7 5 7 9 12 14 12 9 7 5 4", "3 5 7 10 7 5 3 5 7 10 12 10 7 5 3 2",
        "0 2 4 7 4 2 0 2 4 7 9 7 4 2 0 2", "4 6 8 11 8 6 4 6 8 11 - - 10 - 8 -",
        "12 11 9 7 12 11 9 7 12 11 9 7 5 - 7 -", "10 9 7 5 10 9 7 5 10 9 7 5 3 - 5 -",
        "7 9 11 12 14 - 12 11 9 - 7 - 9 - 11 -", "11 - - - - - - - 8 - 7 - 6 - 4 -",
    };

    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        // A reference to one of the two keys; every part in the bar uses it, so the last chorus
        // moves bass, arpeggio, harmony and lead together.
        const Key& key = s == Chorus && at.take == 3 ? up : home;
        const Chord chord = chordAt(at);
        const bool quiet = s == Bridge || s == Breakdown;
        const bool lastBar = at.bar == at.length - 1;
        // The Bridge and the Breakdown keep only a quarter-note hat, plus a snare roll on their
        // last bar to lead into the next section.
        if (quiet) {
            p.drums("drums", hat, bar, "x...x...x...x...", 0.35f, 0.2f);
            if (lastBar) p.drums("drums", snare, bar, "x.x.x.x.xxxxXXXX", 0.7f);
        } else if (s != Intro || at.bar >= 2) {
            // The kick and snare come in at intro bar 2. The solo switches to kicks on every
            // eighth and hats on every sixteenth.
            p.drums("drums", kick, bar, s == Solo ? "X.X.X.X.X.X.X.X." : "X.......X.X.....");
            p.drums("drums", snare, bar, at.bar % 4 == 3 ? "....X.......X.XX" : "....X.......X...", 0.8f);
            p.drums("drums", hat, bar, s == Solo ? "xxxxxxxxxxxxxxxx" : "x.x.x.x.x.x.x.x.", 0.35f, 0.2f);
        }
        // The bass never rests: its pattern follows the section, long notes when quiet and steady
        // eighths in the solo.
        p.line("bass", bass, bar, chord, key, 36, quiet ? "R---5---R---5---" : s == Solo ? "R.8.R.8.R.8.R.8." : "R.R.8.R.R.R.8.R.",
               0.8, 0.9f);
        // Fast arpeggios: the chord's tones rolled in sixteenths, up then down.
        p.arp("arp", arpVoice, bar, chord, key, 67, "0 1 2 3 4 3 2 1 0 1 2 3 4 3 2 1", 1, 0.8,
              s == Breakdown ? 0.45f : 0.6f, 0.25f);
        if (s == Chorus) p.comp("harmony", harmony, bar, chord, key, 64, "X-------X-------", 0.9, 0.6f, 0.4f);

        // In the Verse with at.take 1 the lead sits on the key's octave; the other verses take it
        // an octave down (-12).
        if (s == Verse) p.melody("lead", melodyVoice, bar, verseLine[at.bar], key, at.take == 1 ? 0 : -12, 2, 0.85, at.take == 1 ? 0.7f : 0.8f);
        // In the Verse with at.take 2 the harmony voice adds the same tune at -5.
        if (s == Verse && at.take == 2) p.melody("harmony", harmony, bar, verseLine[at.bar], key, -5, 2, 0.85, 0.6f);
        if (s == Chorus) p.melody("lead", melodyVoice, bar, chorusLine[at.bar], key, -12, 2, 0.85, 0.85f);
        if (s == Bridge) p.melody("lead", melodyVoice, bar, bridgeLine[at.bar], key, -12, 2, 0.8, 0.75f);
        // The solo's 16 bars play its 8 lines twice through at.bar % 8: the first pass an octave
        // down, the second at the key's pitch.
        if (s == Solo) p.melody("lead", melodyVoice, bar, soloLine[at.bar % 8], key, at.bar < 8 ? -12 : 0, 1, 0.8, 0.7f);
        // The Breakdown has no lead; the harmony voice carries the verse tune an octave down.
        if (s == Breakdown) p.melody("harmony", harmony, bar, verseLine[at.bar], key, -12, 2, 0.9, 0.7f);
    }
    return p.mixdown(0.4f, 0.12f, 3, 0.35f, TargetRms);
}

// D minor, 126 bpm: a driven breakbeat, an acid bass line that opens up, distorted stabs; a
// drumless breakdown half-way and a section where the horns turn to the relative major.
synth::Stereo bigBeat() {
    enum { Intro, A, B, Break, C, Breakdown, D, Outro };
    // The form adds up to 80 bars. C runs 12 bars, and at.bar % 4 and at.bar % 8 wrap inside it.
    const Form form{{Intro, 4}, {A, 8},         {B, 8}, {Break, 4}, {C, 8},  {A, 8},
                    {Breakdown, 8}, {D, 8}, {B, 8}, {C, 12}, {Outro, 4}};
    const int bars = form.bars();
    Piece p(126, bars);
    const Key key = minor(62);  // D4
    const Chord riff[4] = {{0}, {0}, {5}, {6}};  // Dm Dm Bb C
    const Chord bright[4] = {{2}, {6}, {5}, {4}};  // F C Bb Am
    // Only the D section turns to the bright progression; every other section loops the riff.
    auto chordAt = [&](const Form::Place& at) { return at.kind == D ? bright[at.bar % 4] : riff[at.bar % 4]; };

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
    // The second oscillator, a square at -12, is mixed in under the brass at 0.3.
    horns.detune2 = -12;
    Voice strings = pad();
    strings.cutoff = 900;
    // A sustained riser, placed by the note() calls in the bar loop.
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
    p.bus("pad").gain = 0.3f;
    p.bus("pad").reverbSend = 0.5f;
    p.bus("fx").gain = 0.25f;

    const char* hook[4] = {"0 - . 0 3 - 4 -", "3 - 1 - 0 - . .", "0 - . 0 3 - 4 -", "6 - 5 - 4 - 2 -"};
    const char* brightHook[4] = {"4 - . 4 6 - 7 -", "6 - 4 - 2 - . .", "3 - . 3 4 - 6 -", "5 - 4 - 2 - 1 -"};

    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        const Chord chord = chordAt(at);
        const bool quiet = s == Break || s == Breakdown;
        const bool lastBar = at.bar == at.length - 1;
        // The Break and Breakdown drop kick and snare. The Breakdown's hats start only at its bar
        // 4, and both end on a snare roll.
        if (!quiet) {
            p.drums("drums", kick, bar, bar % 2 ? "X.X.......X..X.." : "X.X.......X.....");
            p.drums("drums", snare, bar, at.bar % 4 == 3 ? "....X.......X.XX" : "....X.......X...", 0.95f);
            p.drums("drums", ghost, bar, ".......o.o....o.", 0.6f, 0.1f);
            p.drums("drums", hat, bar, "xoxoxoxoxoxoxoxo", 0.38f, 0.25f);
        } else if (s == Break || at.bar >= 4) {
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.4f, 0.25f);
            if (lastBar) p.drums("drums", snare, bar, "x...x...x.x.xxxx", 0.6f);
        }
        // Crashes at bars 0 and 6 of each loud section except the intro.
        if (!quiet && s != Intro && (at.bar == 0 || at.bar == 6))
            p.drums("drums", crash, bar, "X...............", 0.7f, -0.3f);

        // The acid line opens over every eight bars and is darker in the quiet sections.
        if (s != Intro && (s != Breakdown || at.bar >= 2)) {
            // Each bar gets a fresh copy of the acid voice, so the cutoff set here does not carry
            // into the next bar.
            Voice acid = acidBass();
            // The filter opens as the section goes on: cutoff 220 at at.bar 0, 850 at at.bar 7. In
            // the 12-bar C it drops back to 220 at at.bar 8. Quiet sections hold it at 180 with a
            // smaller envelope.
            acid.cutoff = quiet ? 180 : 220 + 90 * (at.bar % 8);
            acid.cutoffEnv = quiet ? 900 : 1800 + 200 * (at.bar % 8);
            p.line("acid", acid, bar, chord, key, 38, bar % 2 ? "X.RX.RR.5.R.8R7." : "X.RR.8R.R.5.8.R.", 0.7, 0.8f);
        }
        if (s == B || s == C || s == D)
            p.comp("stabs", stab, bar, chord, key, 62, bar % 2 ? "X.....X...X....." : "X.....X.........", 0.5, 0.8f, 0.6f);
        if (s == Breakdown || s == D) p.comp("pad", strings, bar, chord, key, 60, "X---------------", 1.0, 0.55f, 0.8f);
        // Bar × 16 gives the start in steps, and 32 steps is two bars. Placed on the
        // second-to-last bar, the riser ends exactly where the quiet section does.
        if (quiet && at.bar == at.length - 2) p.note("fx", riser, bar * 16.0, 32, 60, 0.8f);

        // The horn hook over B and C (an octave up over the end of the last C), turned bright
        // over D.
        if (s == B || s == C) {
            // Only bars 4 to 11 of the C with at.take 1 go an octave up.
            const bool high = s == C && at.take == 1 && at.bar >= 4;
            p.melody("horns", horns, bar, hook[at.bar % 4], key, high ? 12 : 0, 2, 0.8, 0.8f);
        }
        if (s == D) p.melody("horns", horns, bar, brightHook[at.bar % 4], key, 0, 2, 0.8, 0.75f);
        // In the A with at.take 1, bars 4 to 7 preview the hook an octave down and quieter.
        if (s == A && at.take == 1 && at.bar >= 4)
            p.melody("horns", horns, bar, hook[at.bar % 4], key, -12, 2, 0.7, 0.55f);
    }
    // The final argument masters the loop to TargetRms.
    return p.mixdown(0.55f, 0.15f, 3, 0.3f, TargetRms);
}

}  // namespace pieces
