// The graphics quality the player chose (Options, --quality, the controls file), and what each
// level means to the picture: the renderer and the ground take their knobs from QualityLevel.
#pragma once

#include <cstdint>

// The values are the controls file's.
enum class Quality : int32_t { High, Medium, Low };
constexpr int QualityCount = 3;

inline bool validQuality(int32_t value) { return value >= 0 && value < QualityCount; }

struct QualityLevel {
    // A coarser level of a model is drawn once its error, projected into the view, is at most
    // this many pixels.
    float detailPixels;
    float forestShare;  // share of the trees drawn, 0..1 (the same trees every frame)
    int smokeStride;    // every smokeStride-th smoke puff is drawn (1: all of them)
    bool glare;         // the sun's lens glare
    // A picture goes to 16 bits a pixel when no channel moves by more than this many levels
    // (of 255) in the round trip and, where one moves by more than 2, no smooth stretch of it
    // bands; negative: every picture stays at 8 bits a channel.
    int pictureTolerance;
    bool ditherSmooth;  // a picture that would band goes to 16 bits dithered instead

};

// High is the full picture: every tree and puff, the glare, pictures in 16 bits only where
// they stay within 2 levels, cars coarser only where a quarter pixel of error is all that
// could move (the recomputed shading of a coarser level differs more than its outline).
constexpr QualityLevel qualityLevel(Quality quality) {
    switch (quality) {
        case Quality::High: return {0.25f, 1.0f, 1, true, 2, false};
        case Quality::Medium: return {1.0f, 0.75f, 1, true, 8, false};
        case Quality::Low: return {3.0f, 0.45f, 2, false, 255, true};
    }
    return {0.25f, 1.0f, 1, true, 2, false};
}

// "high", "medium", "low"
constexpr const char* qualityName(Quality quality) {
    return quality == Quality::Low ? "low" : quality == Quality::Medium ? "medium" : "high";
}
