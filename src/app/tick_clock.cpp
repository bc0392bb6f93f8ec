// The race's fixed ticks against the wall clock.
#include "app/app.h"

int TickClock::raceTicks(double nowMs, double fixedMs) {
    const double elapsed = fixedMs > 0 ? fixedMs : lastMs < 0 ? 0 : nowMs - lastMs;
    lastMs = nowMs;
    // A clock that went back counts as no time.
    owedMs += elapsed > 0 ? elapsed : 0;
    int ticks = 0;
    while (owedMs > 0 && ticks < MaxTicksPerFrame) {
        owedMs -= TickMs;
        ++ticks;
    }
    if (owedMs > 0) owedMs = 0;
    return ticks;
}

void TickClock::idle(double nowMs) {
    lastMs = nowMs;
    owedMs = 0;
}
