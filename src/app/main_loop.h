// Program entry: start-up, the main loop and shutdown. Returns the process exit code.
#pragma once

struct LaunchOptions;

int runGame(const LaunchOptions& options);
