// Race pieces 1 to 3: synth rock, drum and bass, electro.
#include "compose.h"
#include "instruments.h"
#include "pieces.h"

namespace pieces {

using namespace compose;
using namespace instruments;

// E minor, 140 bpm: fuzz power chords, driving eighth-note bass, a singing saw lead; a guitar
// solo and a half-time breakdown between the second chorus and the last two.
synth::Stereo synthRock() {
    enum { Intro, Verse, Chorus, Bridge, Solo, Breakdown, Outro };
    // The form adds up to 92 bars. Chorus appears four times, and only the 16-bar Solo has enough
    // bars for the 16-entry soloLine.
    const Form form{{Intro, 4},  {Verse, 8}, {Chorus, 8},    {Verse, 8},  {Chorus, 8}, {Bridge, 4},
                    {Solo, 16},  {Breakdown, 8}, {Verse, 8}, {Chorus, 8}, {Chorus, 8}, {Outro, 4}};
    const int bars = form.bars();
    Piece p(140, bars);
    const Key key = minor(64);  // E4
    // Chords given as lone degrees. The chorus table is 8 long, so its index uses % 8 where the
    // others use % 4.
    const Chord verse[4] = {{0}, {5}, {2}, {6}};                     // Em C G D
    const Chord chorus[8] = {{5}, {6}, {0}, {0}, {5}, {6}, {2}, {4}};  // C D Em Em C D G Bm
    const Chord bridge[4] = {{3}, {5}, {6}, {6}};                    // Am C D D
    const Chord solo[4] = {{0}, {3}, {5}, {6}};                      // Em Am C D
    auto chordAt = [&](const Form::Place& at) {
        switch (at.kind) {
            case Verse: return verse[at.bar % 4];
            case Chorus: return chorus[at.bar % 8];
            case Bridge: return bridge[at.bar % 4];
            // The Breakdown reuses the solo progression.
            case Solo: case Breakdown: return solo[at.bar % 4];
            // Intro and Outro hold the tonic chord throughout.
            default: return Chord{0};
        }
    };

    Drum kick = drum(DrumKind::Kick, 1.0, 0.7, 0.6f, 0.2f);
    Drum snare = drum(DrumKind::Snare, 1.0, 1.0, 0.5f, 0.2f);
    Drum hat = drum(DrumKind::ClosedHat, 1.0, 1.0, 0.5f);
    Drum ride = drum(DrumKind::OpenHat, 0.9, 0.6, 0.3f);
    Drum crash = drum(DrumKind::Crash);
    Drum tom = drum(DrumKind::Tom, 0.8, 0.8);
    Voice guitar = fuzzGuitar();
    // Three copies of the fuzz guitar: unchanged for open chords, a closed-filter short-envelope
    // version for the palm-muted parts, and a brighter one with delayed vibrato for the solo.
    Voice muted = fuzzGuitar();
    muted.cutoff = 700;
    muted.cutoffEnv = 1400;
    muted.amp = Adsr{0.002, 0.12, 0.3, 0.04};
    Voice soloist = fuzzGuitar();
    soloist.vibratoDepth = 0.3;
    soloist.vibratoDelay = 0.25;
    soloist.cutoff = 2600;
    Voice bass = synthBass();
    bass.drive = 0.3f;
    Voice singer = lead();
    Voice strings = pad();

    // The solo bus cuts lows at 150 where the rhythm guitar cuts at 90, and it alone of the two
    // has an echo send.
    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.1f;
    p.bus("bass").gain = 0.8f;
    p.bus("guitar").gain = 0.42f;
    p.bus("guitar").lowCut = 90;
    p.bus("guitar").reverbSend = 0.15f;
    p.bus("solo").gain = 0.34f;
    p.bus("solo").lowCut = 150;
    p.bus("solo").reverbSend = 0.3f;
    p.bus("solo").echoSend = 0.25f;
    p.bus("lead").gain = 0.5f;
    p.bus("lead").reverbSend = 0.3f;
    p.bus("lead").echoSend = 0.2f;
    p.bus("pad").gain = 0.3f;
    p.bus("pad").reverbSend = 0.5f;

    // Each 8-note line takes 2 steps a note, 16 steps to the bar, and is indexed by at.bar across
    // the 8-bar sections.
    const char* verseLine[8] = {
        "4 - 4 3 4 - 7 -", "6 - 4 - 2 - 0 -", "2 - 4 - 6 - 7 -", "8 - 7 - 6 - - -",
        "4 - 4 3 4 - 7 -", "9 - 7 - 6 - 4 -", "2 - 4 - 6 - 4 -", "3 - - - 1 - . .",
    };
    const char* chorusLine[8] = {
        "7 - - - 9 - - -", "8 - 7 - 6 - 8 -", "7 - - - - - 4 -", "7 - 8 - 9 - 11 -",
        "12 - - - 11 - 9 -", "8 - 9 - 8 - 6 -", "9 - - - 7 - 6 -", "8 - - - - - . .",
    };
    // The solo: a call in eighths, then a run of sixteenths answering it.
    const char* soloLine[16] = {
        "7 - - 9 10 - 9 7", "5 - - - 7 - 5 3", "2 - 4 5 7 - 5 4", "5 - 6 - 7 - - -",
        "11 - - 10 9 - 7 -", "8 - 7 5 3 - 5 -", "4 - 5 7 9 - 11 -", "12 - - - - - . .",
        "14 - 12 11 12 - 9 -", "10 - 9 7 8 - 7 5", "7 - 8 9 11 - 12 -", "13 - 12 - 11 - 8 -",
        "14 - - - 12 11 9 7", "8 - 7 5 4 - 5 7", "9 - 11 12 14 - 15 -", "14 - - - - - . .",
    };
    // The breakdown: the verse tune, slow and low, on the lead alone.
    const char* lowLine[4] = {"4 - - - 7 - - -", "5 - - - 4 - 2 -", "2 - - - 4 - 6 -", "7 - - - - - . ."};

    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        const Chord chord = chordAt(at);
        // Computed from at.bar, so fills fall on bars 3 and 7 of each section whatever the
        // section's start bar.
        const bool fill = at.bar % 4 == 3;
        const bool lastBar = at.bar == at.length - 1;
        // Drums.
        if (s == Bridge || s == Breakdown) {
            // Half time: the kick on one, the snare on three.
            p.drums("drums", kick, bar, "X.......x.x.....");
            // In the Breakdown the snare on three waits until at.bar 4; the Bridge has it from the
            // start.
            if (s == Bridge || at.bar >= 4) p.drums("drums", snare, bar, "........X.......", 0.9f);
            p.drums("drums", hat, bar, "x...x...x...x...", 0.5f, 0.25f);
            // On the Breakdown's last bar a second snare pattern is layered over the half-time one
            // as a roll into the next verse.
            if (s == Breakdown && lastBar) p.drums("drums", snare, bar, "........x.x.XxXX", 0.7f);
        } else if (s == Intro || s == Outro) {
            p.drums("drums", kick, bar, "X.......X.......");
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.5f, 0.25f);
            if (s == Outro && lastBar) p.drums("drums", tom, bar, "........x.x.x.x.", 0.55f, -0.3f);
            // The intro snare comes in at its bar 2 and ends on a fill on its last bar.
            if (s == Intro && at.bar >= 2) p.drums("drums", snare, bar, lastBar ? "....X.....x.XxXX" : "....X.......X...", 0.8f);
        } else {
            p.drums("drums", kick, bar, fill ? "X.....x.X.x.X..." : "X.....x.X.x.....");
            p.drums("drums", snare, bar, fill ? "....X.......XoXX" : "....X.......X...", 0.9f);
            const bool open = s == Chorus || s == Solo;
            // Choruses and the solo swap the closed hat for the ride-like open hat, a little
            // quieter.
            p.drums("drums", open ? ride : hat, bar, "x.x.x.x.x.x.x.x.", open ? 0.45f : 0.55f, 0.25f);
            // A tom fill only on every eighth bar of a section (at.bar 7 and 15), not on every
            // fill bar.
            if (fill && at.bar % 8 == 7) p.drums("drums", tom, bar, "..........x.x...", 0.5f, -0.3f);
        }
        // Crashes at section bars 0 and 8, so the 16-bar solo gets two. Choruses add a second
        // crash at bar 4, panned to the other side.
        if ((s == Verse || s == Chorus || s == Solo) && at.bar % 8 == 0)
            p.drums("drums", crash, bar, "X...............", 0.7f, -0.4f);
        if (s == Chorus && at.bar == 4) p.drums("drums", crash, bar, "X...............", 0.6f, 0.4f);

        // Guitar: palm-muted eighths in the verses, open chords in the choruses and the solo,
        // long chords in the bridge and sparse stabs in the breakdown.
        if (s == Chorus || s == Solo) {
            // Two lines on the same bus, panned -0.35 and 0.35 with the second quieter, give a
            // wide double-tracked guitar.
            p.line("guitar", guitar, bar, chord, key, 40, "X-------x-----x-", 0.95, 0.8f, -0.35f);
            p.line("guitar", guitar, bar, chord, key, 40, "5-------5-----5-", 0.95, 0.7f, 0.35f);
        } else if (s == Bridge) {
            p.line("guitar", guitar, bar, chord, key, 40, "X---------------", 0.95, 0.45f, -0.35f);
            p.line("guitar", guitar, bar, chord, key, 40, "5---------------", 0.95, 0.4f, 0.35f);
        } else if (s == Breakdown) {
            // The Breakdown keeps only a left-panned muted stab twice a bar.
            p.line("guitar", muted, bar, chord, key, 40, "X.......X.......", 0.6, 0.6f, -0.35f);
        } else {
            p.line("guitar", muted, bar, chord, key, 40, "X.R.R.R.X.R.R.R.", 0.6, 0.8f, -0.35f);
            p.line("guitar", muted, bar, chord, key, 40, "5.5.5.5.5.5.5.5.", 0.6, 0.7f, 0.35f);
        }

        // Bass.
        if (s == Breakdown) {
            // The Breakdown bass plays long notes; in the intro the bass waits for at.bar 2.
            p.line("bass", bass, bar, chord, key, 28, "R-------R---5---", 0.9, 0.75f);
        } else if (s != Intro || at.bar >= 2) {
            p.line("bass", bass, bar, chord, key, 28,
                   s == Chorus || s == Solo ? "R-R-R-R-R-R-8-R-"
                   : fill                    ? "R.R.R.R.R.R.5.7."
                                             : "R.R.R.R.R.R.R.R.",
                   0.8, 0.8f);
        }
        // The pad plays under the Bridge, the Breakdown and the Chorus with at.take 2.
        if (s == Bridge || s == Breakdown || (s == Chorus && at.take == 2))
            p.comp("pad", strings, bar, chord, key, 60, "X---------------", 1.0, 0.6f, 0.8f);

        // Melodies: the verse low the first time, in its own octave later; the last chorus
        // doubled an octave up.
        if (s == Verse)
            p.melody("lead", singer, bar, verseLine[at.bar], key, at.take == 0 ? -12 : 0, 2, 0.92, 0.7f);
        if (s == Chorus) {
            p.melody("lead", singer, bar, chorusLine[at.bar], key, 0, 2, 0.95, 0.8f);
            // In the Chorus with at.take 2 the same line is stacked an octave up at 0.45.
            if (at.take == 2) p.melody("lead", singer, bar, chorusLine[at.bar], key, 12, 2, 0.95, 0.45f);
        }
        // soloLine is indexed by at.bar without a modulo, so the Solo section must keep its 16
        // bars.
        if (s == Solo) p.melody("solo", soloist, bar, soloLine[at.bar], key, -12, 2, 0.9, 0.75f);
        // The 4-bar lowLine plays twice across the 8-bar Breakdown, louder the second time.
        if (s == Breakdown) p.melody("lead", singer, bar, lowLine[at.bar % 4], key, -12, 2, 0.95, at.bar < 4 ? 0.5f : 0.65f);
    }
    // The final argument masters the loop to TargetRms.
    return p.mixdown(0.55f, 0.2f, 3, 0.3f, TargetRms);
}

// A minor, 172 bpm: two-step breaks, sub and reese basses, bell arpeggios, a long-note lead;
// between the drops a rolling section on the reese alone and a second, slower tune.
synth::Stereo drumAndBass() {
    enum { Intro, Drop, Break, Roller, Outro };
    // The form adds up to 112 bars; the last drop runs 24 bars, which phrase in the bar loop
    // splits into three 8-bar parts.
    const Form form{{Intro, 8}, {Drop, 16}, {Break, 8}, {Drop, 16}, {Roller, 16},
                    {Break, 8}, {Drop, 24}, {Roller, 8}, {Outro, 8}};
    const int bars = form.bars();
    Piece p(172, bars);
    const Key key = minor(69);  // A4
    const Chord main[4] = {{0, 4}, {5, 4}, {2, 4}, {6, 4}};  // Am7 Fmaj7 Cmaj7 G7
    const Chord lift[4] = {{3, 4}, {5, 4}, {6, 4}, {0, 4}};  // Dm7 Fmaj7 G7 Am7
    const Chord roll[4] = {{0, 4}, {0, 4}, {3, 4}, {4, 4}};  // Am7 Am7 Dm7 Em7
    auto chordAt = [&](const Form::Place& at) {
        // at.bar % 16 puts bars 8-15 of any drop on the lift. In the 24-bar drop, bars 16-23 go
        // back to the main progression.
        if (at.kind == Drop && at.bar % 16 >= 8) return lift[at.bar % 4];
        if (at.kind == Roller) return roll[at.bar % 4];
        return main[at.bar % 4];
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
    // A saw second oscillator slightly detuned (-0.12), a closed filter and vibrato turn the stock
    // lead into a softer, wider voice.
    singer.wave2 = Wave::Saw;
    singer.detune2 = -0.12;
    singer.cutoff = 1400;
    singer.vibratoDepth = 0.25;

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.08f;
    p.bus("sub").gain = 0.75f;
    // The reese sits low in gain and cuts everything under 120, leaving the bottom to the sub bus.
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

    const char* hook[8] = {
        "7 - - - 6 - 4 -", "5 - - - 4 - 2 -", "4 - - - 2 - 4 -", "6 - - - - - . .",
        "7 - - - 9 - 8 -", "7 - - - 5 - 4 -", "4 - 2 - 4 - 6 -", "1 - - - - - . .",
    };
    const char* rise[8] = {
        "3 - - - 5 - 7 -", "8 - - - 7 - 5 -", "6 - - - 8 - 9 -", "7 - - - - - . .",
        "10 - - - 9 - 7 -", "8 - - - 7 - 5 -", "6 - 8 - 9 - 11 -", "9 - - - 7 - - -",
    };
    // The second break's tune, in whole bars.
    const char* slow[8] = {
        "4 - - - - - - -", "2 - - - 0 - - -", "2 - - - - - 4 -", "6 - - - - - . .",
        "7 - - - - - 6 -", "4 - - - 2 - - -", "3 - - - 4 - 6 -", "4 - - - - - . .",
    };

    // Section start bars follow from the form: the drops start at bars 8, 32 and 72.
    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        const Chord chord = chordAt(at);
        // Drops and Rollers share the full kit. The Intro, the Breaks and the Outro each take
        // their own sparser branch, and the Outro's last four bars and the first half of the Intro
        // and of each Break have no drums.
        const bool full = s == Drop || s == Roller;
        const bool lastBar = at.bar == at.length - 1;
        if (full) {
            p.drums("drums", kick, bar, at.bar % 4 == 3 ? "X.........X..X.." : "X.........X.....");
            p.drums("drums", snare, bar, "....X.......X...", 0.95f);
            // Ghost snares alternate between two patterns on the global bar parity. The Roller
            // layers a second, busier ghost pattern on the other side.
            p.drums("drums", ghost, bar, bar % 2 ? ".......o.o....o." : ".......o......o.", 0.6f, 0.15f);
            if (s == Roller) {
                // Rolling sixteenth hats and a busier ghost pattern.
                p.drums("drums", hat, bar, "xoxoxoxoxoxoxoxo", 0.4f, 0.3f);
                p.drums("drums", ghost, bar, "..o.......o.o...", 0.5f, -0.15f);
            } else {
                p.drums("drums", hat, bar, "x.x.x.x.x.x.x.xx", 0.45f, 0.3f);
                p.drums("drums", ride, bar, "..x...x...x...x.", 0.25f, -0.3f);
            }
            // Every drop and roller ends with a snare roll over its last bar.
            if (lastBar) p.drums("drums", snare, bar, "..........x.xxXX", 0.5f);
        } else if (s == Intro && at.bar >= 4) {
            // The intro's second half builds with hats and a snare roll.
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.35f, 0.3f);
            if (lastBar) p.drums("drums", snare, bar, "x.x.x.x.xxxxXXXX", 0.6f);
        } else if (s == Break && at.bar >= 4) {
            p.drums("drums", hat, bar, "..x...x...x...x.", 0.3f, 0.3f);
            if (lastBar) p.drums("drums", snare, bar, "x...x...x.x.xxxx", 0.6f);
        } else if (s == Outro && at.bar < 4) {
            // The outro lets the drums fall away and leaves the bells to lead back in.
            p.drums("drums", kick, bar, "X.........X.....", 0.8f);
            p.drums("drums", hat, bar, "x.x.x.x.x.x.x.x.", 0.3f, 0.3f);
        }
        // Crashes on every eighth bar of a Drop or Roller, so the 24-bar drop gets three.
        if (full && at.bar % 8 == 0) p.drums("drums", crash, bar, "X...............", 0.7f, 0.4f);

        // The sub is silent for the first four intro bars; in full sections it adds two restarts
        // late in the bar.
        if (s != Intro || at.bar >= 4)
            p.line("sub", sub, bar, chord, key, 33, full ? "X---------R---R-" : "X---------------", 0.95, 0.85f);
        if (s == Drop) p.line("reese", reese, bar, chord, key, 45, "R-----R-----R---", 0.95, 0.7f);
        if (s == Roller)
            p.line("reese", reese, bar, chord, key, 45, at.bar % 2 ? "R--R--5--R--8-7-" : "R--R--R---R-5---", 0.9, 0.8f);
        // The pad plays everywhere except the Rollers, quieter under the drops.
        if (s != Roller)
            p.comp("pad", strings, bar, chord, key, 64, "X---------------", 1.0, s == Drop ? 0.45f : 0.6f, 0.9f);
        // Eight arpeggio steps at 2 steps each fill a 16-step bar. Pattern and pan both alternate
        // on the global bar parity.
        if (s != Intro || at.bar >= 2)
            p.arp("bells", mallet, bar, chord, key, 76, bar % 2 ? "0 1 2 3 2 1 0 2" : "0 2 1 3 2 4 3 1",
                  2, 0.8, s == Roller ? 0.45f : 0.6f, bar % 2 ? 0.3f : -0.3f);

        // The hook and its rise in every drop, an octave up in the second; the last drop
        // ends on the hook up high.
        if (s == Drop) {
            const int phrase = at.bar / 8;
            // In the drop with at.take 1 every bar is high. In the one with at.take 2 only its
            // third 8-bar phrase, bars 16 to 23, is high; all other drops and phrases play an
            // octave down.
            const bool high = at.take == 1 || (at.take == 2 && phrase == 2);
            // Phrase 1 (bars 8-15) plays the rise, phrases 0 and 2 the hook; the rise matches the
            // lift chords there.
            const char* line = phrase == 1 ? rise[at.bar % 8] : hook[at.bar % 8];
            p.melody("lead", singer, bar, line, key, high ? 0 : -12, 2, 0.95, high ? 0.65f : 0.7f);
        }
        // Only the Break with at.take 1 gets the slow tune.
        if (s == Break && at.take == 1) p.melody("lead", singer, bar, slow[at.bar], key, 0, 2, 0.98, 0.55f);
    }
    // The final argument masters the loop to TargetRms.
    return p.mixdown(0.8f, 0.22f, 3, 0.4f, TargetRms);
}

// C minor, 128 bpm: four on the floor, octave bass, pumping stabs and a sixteenth arpeggio;
// a long breakdown into the middle, and a section of its own where the bass takes the tune.
synth::Stereo electro() {
    enum { Intro, A, B, Break, Breakdown, C, Outro };
    // The form adds up to 84 bars, and B appears four times.
    const Form form{{Intro, 8}, {A, 8}, {B, 8},         {Break, 4}, {A, 8},  {B, 8},
                    {Breakdown, 8}, {B, 8}, {C, 8}, {B, 8}, {Outro, 8}};
    const int bars = form.bars();
    Piece p(128, bars);
    const Key key = minor(60);  // C4
    const Chord main[4] = {{0, 4}, {5, 4}, {2, 4}, {6, 4}};  // Cm7 Abmaj7 Ebmaj7 Bb7
    const Chord lift[4] = {{3, 4}, {5, 4}, {6, 4}, {6, 4}};  // Fm7 Abmaj7 Bb7 Bb7
    const Chord low[4] = {{0, 4}, {3, 4}, {0, 4}, {4, 4}};   // Cm7 Fm7 Cm7 Gm7
    auto chordAt = [&](const Form::Place& at) {
        // The Breakdown shares B's lift progression, so its calm tune and the pad run over the
        // same chords B uses.
        if (at.kind == B || at.kind == Breakdown) return lift[at.bar % 4];
        if (at.kind == C) return low[at.bar % 4];
        return main[at.bar % 4];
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
    // A four-voice superSaw with light vibrato and a high sustain serves as the held lead.
    Voice singer = superSaw();
    singer.unison = 4;
    singer.vibratoDepth = 0.12;
    singer.amp = Adsr{0.01, 0.2, 0.85, 0.15};
    const Voice riser = noiseRiser(3.4);

    p.bus("drums").gain = 1.0f;
    p.bus("drums").reverbSend = 0.08f;
    p.bus("bass").gain = 0.65f;
    // Duck amounts are set only on bass, arp, stabs and pad; the lead and fx buses have none.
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

    const char* hook[8] = {
        "7 - - 6 7 - 9 -", "7 - - 6 4 - 2 -", "4 - - 2 4 - 6 -", "8 - 7 - 6 - - -",
        "7 - - 6 7 - 9 -", "10 - 9 - 7 - 9 -", "11 - - - 9 - 7 -", "8 - - - - - . .",
    };
    // The breakdown's tune over the pad, long notes.
    const char* calm[8] = {
        "4 - - - - - 3 -", "2 - - - - - . .", "4 - - - 5 - 6 -", "7 - - - - - . .",
        "9 - - - - - 8 -", "7 - - - 6 - 4 -", "5 - - - 4 - 2 -", "4 - - - - - . .",
    };

    for (int bar = 0; bar < bars; ++bar) {
        const Form::Place at = form.at(bar);
        const int s = at.kind;
        const Chord chord = chordAt(at);
        // The Break and the Breakdown share one drum branch: offbeat hats, then a clap roll on
        // their last bar.
        const bool quiet = s == Break || s == Breakdown;
        const bool lastBar = at.bar == at.length - 1;
        if (!quiet) {
            p.drums("drums", kick, bar, "X...X...X...X...");
            p.drums("drums", hat, bar, "x.o.x.o.x.o.x.oo", 0.4f, 0.3f);
            // The clap and open hats wait for intro bar 4 and stop after outro bar 3. The kick and
            // closed hats run through both.
            if ((s != Intro || at.bar >= 4) && (s != Outro || at.bar < 4)) {
                p.drums("drums", clap, bar, at.bar % 4 == 3 ? "....X.......X.x." : "....X.......X...", 0.8f);
                p.drums("drums", openHat, bar, "..x...x...x...x.", 0.35f, -0.25f);
            }
        } else {
            p.drums("drums", hat, bar, "..x...x...x...x.", 0.3f, 0.3f);
            if (lastBar) p.drums("drums", clap, bar, "x...x...x.x.xxxx", 0.5f);
        }
        // Crash on the first bar of each A, B and C.
        if ((s == A || s == B || s == C) && at.bar == 0)
            p.drums("drums", crash, bar, "X...............", 0.6f, 0.3f);

        // Section C replaces the octave bass with a walking figure; quiet sections have no bass.
        if (s == C) {
            // The bass takes the tune: a walking figure instead of octaves.
            p.line("bass", bass, bar, chord, key, 36, at.bar % 2 ? "R.R.3.R.5.R.7.5." : "R.8.R.5.R.3.R.b.", 0.7, 0.85f);
        } else if (!quiet) {
            p.line("bass", bass, bar, chord, key, 36, bar % 2 ? "R.8.R.8.R.8.R.87" : "R.8.R.8.R.8.R.8.",
                   0.6, 0.8f);
        }
        // The arp starts at intro bar 4 and skips only the short Break. In C it switches to a
        // wider pattern of 16 one-step notes.
        if ((s != Intro || at.bar >= 4) && s != Break)
            p.arp("arp", arpVoice, bar, chord, key, 72,
                  s == C ? "0 2 4 2 1 3 5 3 2 4 6 4 3 5 7 5" : "0 2 1 3 2 4 3 5 4 6 5 7 6 4 2 1", 1, 0.6,
                  s == Breakdown ? 0.4f : 0.55f, bar % 2 ? 0.35f : -0.35f);
        if (s == B || s == C) p.comp("stabs", stab, bar, chord, key, 67, s == C ? "X..X......X..X.." : "X..X..X...X..X..", 0.5, 0.7f, 0.7f);
        // The pad plays under the Break, the Breakdown and every B.
        if (quiet || s == B) p.comp("pad", strings, bar, chord, key, 60, "X---------------", 1.0, 0.6f, 0.9f);
        // Risers into the sections after the quiet ones.
        if (quiet && at.bar == at.length - 2) p.note("fx", riser, bar * 16.0, 32, 60, 0.8f);

        // The hook over every B, the last time an octave up over the first.
        if (s == B) {
            p.melody("lead", singer, bar, hook[at.bar], key, 0, 2, 0.9, 0.7f);
            // The B with at.take 3 adds the hook an octave up at 0.4 over the unchanged line.
            if (at.take == 3) p.melody("lead", singer, bar, hook[at.bar], key, 12, 2, 0.9, 0.4f);
        }
        // calm is indexed by at.bar, matching the Breakdown's 8 bars.
        if (s == Breakdown) p.melody("lead", singer, bar, calm[at.bar], key, 0, 2, 0.95, 0.55f);
    }
    // The final argument masters the loop to TargetRms.
    return p.mixdown(0.6f, 0.2f, 3, 0.4f, TargetRms);
}

}  // namespace pieces
