// Internals of the application shell shared between its own files.
#pragma once

namespace platform {
struct Message;
}

// Restarts the program clock (every window creation).
void timerInit();
// The window procedure: applies one message to the input state and the game state.
void windowProcedure(const platform::Message& message);
// The keys a race frame reads before its ticks: Escape or the pause key (F3 unless rebound),
// pressed since the last frame (even if already released), pauses the race.
void handleRaceKeys();
