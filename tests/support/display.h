// Test helpers: a private X server for tests that open windows or GL contexts.
#pragma once

namespace testsupport {

// Makes sure DISPLAY names a working X server. When none is reachable, starts a private
// Xvfb (1024 x 768 x 24, found through -displayfd) that lives until the process exits.
// Returns false only when no server could be started.
bool requireDisplay();

}  // namespace testsupport
