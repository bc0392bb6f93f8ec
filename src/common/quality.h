// The graphics quality the player chose (Options, --quality, the controls file).
#pragma once

#include <cstdint>

// The values are the controls file's.
enum class Quality : int32_t { High, Medium, Low };
constexpr int QualityCount = 3;

inline bool validQuality(int32_t value) { return value >= 0 && value < QualityCount; }
