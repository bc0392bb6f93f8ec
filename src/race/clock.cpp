#include <cmath>

#include "race/race.h"

float clockValue(const RaceClock& clock) {
    return static_cast<float>(clock.minutes * 10000 + clock.seconds * 100) + clock.hundredths;
}

int32_t clockTicks(const RaceClock& clock) {
    return clock.minutes * 6000 + clock.seconds * 100 + static_cast<int32_t>(std::lround(clock.hundredths));
}

void advanceClock(RaceClock& clock, float hundredths) {
    clock.hundredths += hundredths;
    if (clock.hundredths >= 100.0f) {
        clock.hundredths = 0.0f;
        clock.seconds += 1;
        if (clock.seconds >= 60) {
            clock.seconds = 0;
            clock.minutes += 1;
        }
    }
}

void sortStandings(const float progress[RaceCarCount], StandingEntry out[RaceCarCount]) {
    // Stable insertion sort: an entry moves up only past strictly smaller progress, so equal
    // progress always keeps the lower slot ahead (a plain exchange sort would not).
    for (int i = 0; i < RaceCarCount; ++i) {
        StandingEntry entry{i, progress[i]};
        int j = i;
        while (j > 0 && out[j - 1].progress < entry.progress) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = entry;
    }
}
