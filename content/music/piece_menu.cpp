// The menu piece: laid-back synth-funk in F major around a Dm7 - Gm7 - Bbmaj7 - C7 turn,
// electric piano, slap bass and a soft singing lead.
#include "compose.h"
#include "instruments.h"
#include "pieces.h"

namespace pieces {

using namespace compose;
using namespace instruments;

synth::Stereo menuTheme() {
    const int bars = 32;
    Piece p(100, bars, 0.14);
    const Key key = major(65);  // F4
    const Chord turn[4] = {{5, 4}, {1, 4}, {3, 4}, {4, 4}};          // Dm7 Gm7 Bbmaj7 C7
    const Chord bridge[8] = {{3, 4}, {2, 4}, {1, 4}, {4, 4},         // Bbmaj7 Am7 Gm7 C7
                             {0, 4}, {5, 4}, {1, 4}, {4, 4}};        // Fmaj7 Dm7 Gm7 C7
    // Sections: intro 0-3, theme 4-11, bridge 12-19, breakdown 20-23, theme 24-31.
    auto chordAt = [&](int bar) {
        if (bar >= 12 && bar < 20) return bridge[bar - 12];
        return turn[bar % 4];
    };

    Drum kick = drum(DrumKind::Kick, 1.0, 0.8, 0.3f);
    Drum snare = drum(DrumKind::Snare, 1.05, 0.8, 0.45f);
    Drum rim = drum(DrumKind::Rim, 1.0, 1.0);
    Drum hat = drum(DrumKind::ClosedHat, 1.0, 0.9, 0.3f);
    Drum openHat = drum(DrumKind::OpenHat, 1.0, 0.7, 0.3f);
    FmVoice piano = electricPiano();
    FmVoice bass = slapBass();
    bass.index = 2.2;
    Voice strings = pad();
    strings.cutoff = 700;
    Voice singer = softLead();

    p.bus("drums").gain = 0.9f;
    p.bus("drums").reverbSend = 0.12f;
    p.bus("bass").gain = 0.85f;
    p.bus("keys").gain = 0.6f;
    p.bus("keys").reverbSend = 0.3f;
    p.bus("keys").echoSend = 0.12f;
    p.bus("pad").gain = 0.35f;
    p.bus("pad").reverbSend = 0.4f;
    p.bus("lead").gain = 0.55f;
    p.bus("lead").reverbSend = 0.35f;
    p.bus("lead").echoSend = 0.25f;

    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = chordAt(bar);
        const bool breakdown = bar >= 20 && bar < 24;
        // Drums: a relaxed backbeat with swung hats; the breakdown keeps only rim and hats.
        if (!breakdown) {
            p.drums("drums", kick, bar, bar % 4 == 3 ? "X......x..X...x." : "X......x..X.....");
            p.drums("drums", snare, bar, bar % 8 == 7 ? "....X.......X.oo" : "....X.......X...", 0.8f);
        } else {
            p.drums("drums", rim, bar, "....x.......x...", 0.5f, 0.2f);
        }
        p.drums("drums", hat, bar, "x.o.x.o.x.o.xoxo", 0.45f, 0.3f);
        if (bar % 2 == 1 && !breakdown) p.drums("drums", openHat, bar, "..............x.", 0.3f, 0.3f);

        // Bass: syncopated slaps around the chord root.
        if (!breakdown || bar >= 22)
            p.line("bass", bass, bar, chord, key, 36,
                   bar % 4 == 3 ? "R-.R..8.R-.5.7b." : "R-.R..8.R-.5.78.", 0.8, 0.8f);

        // Electric piano comping.
        p.comp("keys", piano, bar, chord, key, 62,
               bar % 2 == 0 ? "X--...x-..x---.." : ".x-...X---..x-..", 0.95, 0.75f, 0.6f);
        // Pad under the bridge and the breakdown.
        if ((bar >= 12 && bar < 24) || bar >= 28) p.comp("pad", strings, bar, chord, key, 57, "X---------------", 1.0, 0.5f, 0.8f);
    }

    // Lead: the theme over the turn, an answer over the bridge, the theme again at the end.
    const char* theme[8] = {
        ". 5 - 7 - 5 4 -", "8 - 7 - 5 - 4 -", "3 - 5 - 7 - 9 -", "8 - 7 - 6 - 4 -",
        ". 5 - 7 - 9 8 -", "7 - 8 - 7 5 4 -", "3 - 5 - 4 - 3 -", "4 - - - . . . .",
    };
    const char* answer[8] = {
        "9 - - 8 9 - 10 -", "9 - 8 - 6 - 4 -", "5 - 7 - 8 - 7 5", "6 - - - 4 - . .",
        "7 - 6 - 7 - 9 -",  "9 - 8 - 7 - 5 -", "4 - 5 - 7 - 8 -", "6 - - - - - . .",
    };
    for (int i = 0; i < 8; ++i) {
        p.melody("lead", singer, 4 + i, theme[i], key, 0, 2, 0.92, 0.7f);
        p.melody("lead", singer, 12 + i, answer[i], key, 0, 2, 0.92, 0.7f);
        p.melody("lead", singer, 24 + i, theme[i], key, 0, 2, 0.92, 0.75f);
    }
    // In the breakdown the piano answers with a high echo of the theme's opening.
    p.melody("keys", piano, 21, ". 12 - 14 - 12 11 -", key, 0, 2, 0.9, 0.45f);
    p.melody("keys", piano, 23, ". 12 - 14 - 16 15 -", key, 0, 2, 0.9, 0.45f);

    return p.mixdown(0.75f, 0.25f, 3, 0.35f, TargetRms);
}

}  // namespace pieces
