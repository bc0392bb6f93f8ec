// The game's entry point; everything lives in the brumvale_core library.
#include "app/main_loop.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Play) return reportCommandLine(commandLine);
    return runGame(commandLine);
}
