#include "app/app.h"
#include "app/shell.h"
#include "platform/platform.h"

// The program clock; restarted by every window creation.
namespace {

struct Timer {
    int64_t frequency = 0;   // counts per second
    float resolution = 0;    // seconds per count
    int64_t counterStart = 0;
};
Timer timer;

}  // namespace

void timerInit() {
    timer = Timer{};
    timer.frequency = static_cast<int64_t>(platform::counterFrequency());
    timer.resolution = static_cast<float>(1.0 / static_cast<double>(timer.frequency));
    timer.counterStart = static_cast<int64_t>(platform::counterNow());
}

double timerGetTime() {
    int64_t elapsed = static_cast<int64_t>(platform::counterNow()) - timer.counterStart;
    return static_cast<double>(elapsed) * timer.resolution * 1000.0;
}
