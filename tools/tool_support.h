// What the headless network tools share: a clock for ENet's services and their number options.
#pragma once

#include <chrono>
#include <cstdlib>

// Seconds on the steady clock; only differences mean anything.
inline double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// `text` as a whole decimal number in lo..hi; false, with `out` untouched, otherwise.
inline bool parseInt(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lo || v > hi) return false;
    out = int(v);
    return true;
}
