// Internals of the application shell shared between its own files.
#pragma once

namespace platform {
struct Message;
}

// Restarts the program clock (every window creation).
void timerInit();
// The window procedure: applies one message to the input state and the game state.
void windowProcedure(const platform::Message& message);
// The keys the main loop handles after each frame: Escape or F3 pauses a race, Space puts the
// player's car back on its wheels. Keys pressed since the last call count even if already
// released; afterwards they are forgotten.
void handleRaceKeys(bool& resetKeyLatch);
