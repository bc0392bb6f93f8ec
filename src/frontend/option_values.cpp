// The Options screen's values: each is a position on a short scale, which a click moves round
// and Left and Right move along.
#include "frontend/frontend.h"

namespace {

constexpr int ResolutionCount = 3;
constexpr int32_t ResolutionSizes[ResolutionCount][2] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr int LevelStep = 10;  // percent between two volume levels
constexpr int MaxLevel = 100;
constexpr int MinSensitivity = 1, MaxSensitivity = 10;

// A value as a position 0 .. count - 1 on its scale, lowest first. The settings files admit
// only values on these scales (the volume levels in steps of 10).
struct Scale {
    int position;
    int count;
};

Scale scaleOf(const Settings& s, MenuAction action) {
    switch (action) {
        case MenuAction::Resolution:
            return {resolutionIndexOfWidth(s.screenWidth), ResolutionCount};
        case MenuAction::ColourDepth: return {s.colourBits == 16 ? 0 : 1, 2};
        case MenuAction::DepthBuffer: return {s.depthBits == 16 ? 0 : 1, 2};
        case MenuAction::SoundToggle:
            return {shownLevel(s.soundOn, s.effectsLevel) / LevelStep, MaxLevel / LevelStep + 1};
        case MenuAction::MusicToggle:
            return {shownLevel(s.musicOn, s.musicLevel) / LevelStep, MaxLevel / LevelStep + 1};
        case MenuAction::GraphicsQuality:  // low, medium, high
            return {QualityCount - 1 - int(s.quality), QualityCount};
        case MenuAction::MouseSensitivity:
            return {s.mouseSensitivity - MinSensitivity, MaxSensitivity - MinSensitivity + 1};
        default: return {0, 0};
    }
}

// Position 0 of a level is off; the level a group had before it went off stays, as the
// controls file keeps it only while the group is on.
void setLevel(bool& on, int32_t& level, int position) {
    on = position > 0;
    if (on) level = position * LevelStep;
}

void setPosition(Settings& s, MenuAction action, int position) {
    switch (action) {
        case MenuAction::Resolution:
            resolutionSize(position, s.screenWidth, s.screenHeight);
            break;
        case MenuAction::ColourDepth: s.colourBits = position == 0 ? 16 : 32; break;
        case MenuAction::DepthBuffer: s.depthBits = position == 0 ? 16 : 24; break;
        case MenuAction::SoundToggle: setLevel(s.soundOn, s.effectsLevel, position); break;
        case MenuAction::MusicToggle: setLevel(s.musicOn, s.musicLevel, position); break;
        case MenuAction::GraphicsQuality: s.quality = Quality(QualityCount - 1 - position); break;
        case MenuAction::MouseSensitivity: s.mouseSensitivity = MinSensitivity + position; break;
        default: break;
    }
}

}  // namespace

void resolutionSize(int index, int32_t& width, int32_t& height) {
    if (index < 0 || index >= ResolutionCount) index = 1;
    width = ResolutionSizes[index][0];
    height = ResolutionSizes[index][1];
}

int resolutionIndexOfWidth(int width) {
    for (int i = 0; i < ResolutionCount; ++i) {
        if (ResolutionSizes[i][0] == width) return i;
    }
    return 1;
}

bool isOptionValue(MenuAction action) {
    return scaleOf(Settings{}, action).count > 0;
}

bool stepOptionValue(Settings& settings, MenuAction action, ValueStep step) {
    const Scale scale = scaleOf(settings, action);
    if (scale.count == 0) return false;
    int at = scale.position;
    switch (step) {
        case ValueStep::Down:
            if (at == 0) return false;
            --at;
            break;
        case ValueStep::Up:
            if (at == scale.count - 1) return false;
            ++at;
            break;
        case ValueStep::Cycle: at = (at + 1) % scale.count; break;
    }
    setPosition(settings, action, at);
    return true;
}
