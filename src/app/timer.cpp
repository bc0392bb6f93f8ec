// The program clock; restarted by every window creation.
#include "app/app.h"
#include "app/shell.h"
#include "platform/platform.h"

// Resets the whole clock first; resolution is seconds per counter tick.
void timerInit() {
    Clock& clock = program.clock;
    clock = Clock{};
    clock.frequency = static_cast<int64_t>(platform::counterFrequency());
    clock.resolution = static_cast<float>(1.0 / static_cast<double>(clock.frequency));
    clock.counterStart = static_cast<int64_t>(platform::counterNow());
}

// Milliseconds since timerInit: with 1,000,000 ticks per second, 2,500 elapsed ticks give 2.5.
double timerGetTime() {
    const Clock& clock = program.clock;
    const int64_t elapsed = static_cast<int64_t>(platform::counterNow()) - clock.counterStart;
    return static_cast<double>(elapsed) * clock.resolution * 1000.0;
}
