#include "finish.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace sounds {

Samples finish(Samples s, double level, double fadeSeconds) {
    const size_t fade = std::min(s.size(), size_t(fadeSeconds * synth::SampleRate));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    if (peak > 0)
        for (float& x : s) x = float(x * level / peak);
    return s;
}

}  // namespace sounds
