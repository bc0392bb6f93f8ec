// The car baker's output: every car's models and pictures and the crates, written below the
// game's base folder.
#pragma once

#include <string>

namespace carbake {

// Writes the cars and crates below `baseFolder`. False, after saying what failed on stderr,
// when a file cannot be written.
bool bake(const std::string& baseFolder);

}  // namespace carbake
