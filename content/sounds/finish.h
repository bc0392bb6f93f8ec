// The last step of every effect.
#pragma once

#include "sounds.h"

namespace sounds {

// Fades out the last `fadeSeconds` so that the sound stops on no click, then scales the peak to
// `level` (a silent sound stays silent).
Samples finish(Samples s, double level, double fadeSeconds);

}  // namespace sounds
