// The last step of every effect.
#pragma once

#include "sounds.h"

namespace sounds {

// Fades out the last `fadeSeconds` so that the sound stops on no click, then scales the peak to
// `level` (a silent sound stays silent).
Samples finish(Samples s, double level, double fadeSeconds);

// finish() for an impact, whose first few milliseconds peak far above its body: the sound is
// limited `peakCutDb` under `level`, then brought back to the loudness (RMS) finish() gives
// it, so that it peaks lower at the same loudness and impacts landing together with the
// engines and the music leave the mix room.
Samples finishImpact(Samples s, double level, double fadeSeconds, double peakCutDb);

}  // namespace sounds
