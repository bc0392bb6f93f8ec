// Checks of the game's own invariants (programmer errors, never bad data: data read from files
// is clamped or refused where it is read). A failed check names the broken rule and stops.
#pragma once

#include <cstdio>
#include <cstdlib>

#define BRUMVALE_CHECK(condition, message)                                                   \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__,       \
                         message, #condition);                                               \
            std::abort();                                                                    \
        }                                                                                    \
    } while (false)
