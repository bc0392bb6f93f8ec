// Program entry: start-up, the main loop and shutdown. Returns the process exit code.
#pragma once

struct CommandLine;

int runGame(const CommandLine& commandLine);
