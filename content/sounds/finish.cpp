/*
 * Fades and normalises finished effects; finishImpact runs finish, then limits the peak and
 * restores the RMS loudness that finish gave.
 */
#include "finish.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "synth.h"

namespace sounds {

Samples finish(Samples s, double level, double fadeSeconds) {
    const size_t fade = std::min(s.size(), size_t(fadeSeconds * synth::SampleRate));
    // The gain rises from 0 at the last sample to (fade-1)/fade: with fade = 4, the last four
    // samples are scaled by 0, 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    if (peak > 0)
        for (float& x : s) x = float(x * level / peak);
    return s;
}

Samples finishImpact(Samples s, double level, double fadeSeconds, double peakCutDb) {
    s = finish(std::move(s), level, fadeSeconds);
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    const double loudness = std::sqrt(sum / double(std::max<size_t>(1, s.size())));
    if (loudness <= 0) return s;

    // Limit the transient, then bring the body back to the loudness it had.
    synth::Stereo wide(s.size());
    wide.left = s;
    wide.right = s;
    // A peakCutDb of 12 sets the ceiling at about 0.25 times level.
    synth::limit(wide, float(level * std::pow(10.0, -peakCutDb / 20.0)));
    const double gain = loudness / std::max(1e-9, synth::rms(wide));
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(wide.left[i] * gain);
    return s;
}

}  // namespace sounds
