#include <GL/gl.h>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

// Count pictures shown from 3, 4 and 5 seconds of the countdown.
constexpr int CountPictures[3] = {names::CountThreePicture, names::CountTwoPicture,
                                  names::CountOnePicture};
constexpr float FadeInUntil = 1.5f;                 // seconds of countdown
constexpr float StartShownFrom = CountdownSeconds;  // the cars go
constexpr float StartFullUntil = 9.0f;
constexpr float OverlayLength = OverlaySeconds;
constexpr float BannerFrom = 1.0f;      // seconds of results
constexpr float FadeOutFrom = 7.0f;

// Darkens the whole screen by `alpha` (0 leaves it, 1 turns it to the fade layer's colour).
void drawFade(float alpha, const TextureSet& textures) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, alpha);
    glBindTexture(GL_TEXTURE_2D, textures[names::FadeLayer]);
    const ScreenEdges edges = screenEdges();
    drawQuad(edges.left, edges.bottom, edges.right, edges.top);
}

// A picture added to the scene at strength `alpha`.
void drawGlowing(uint32_t picture, float x, float y, float width, float height, float alpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1, 1, 1, alpha);
    glBindTexture(GL_TEXTURE_2D, picture);
    drawQuad(x, y, x + width, y + height);
}

}  // namespace

void drawCountdown(const RaceHudFrame& frame) {
    const float t = frame.race.overlayTimer;
    const TextureSet& textures = frame.textures;
    glpass::screen();
    const ScreenSpace screen;
    // The race fades in from the loading picture that stood on screen while it loaded: over
    // the first second and a half (the first half second in full) the scene is darkened and
    // the picture added at the same strength, a cross-fade; beside a 4:3 picture the scene
    // fades in from black, as the loading screen has black bars there.
    if (t < FadeInUntil) {
        const float strength = FadeInUntil - t;
        drawFade(strength, textures);
        drawGlowing(textures[names::LoadingPicture], 0, 0, ScreenSpaceWidth, ScreenSpaceHeight,
                    strength < 1.0f ? strength : 1.0f);
    }
    for (int i = 0; i < 3; ++i) {
        const float start = 3.0f + static_cast<float>(i);
        if (t > start && t < start + 1.0f) {
            drawGlowing(textures[CountPictures[i]], 336, 236, 128, 128, t - start);
        }
    }
    if (t > StartShownFrom && t < OverlayLength) {
        const float alpha = t < StartFullUntil ? t - StartShownFrom : OverlayLength - t;
        drawGlowing(textures[names::StartPicture], 272, 236, 256, 128, alpha);
    }
}

void drawResults(const RaceHudFrame& frame) {
    const float t = frame.race.overlayTimer;
    const TextureSet& textures = frame.textures;
    const RecordNews& records = frame.records;
    {
        glpass::screen();
        const ScreenSpace screen;
        if (t > FadeOutFrom) drawFade(t - FadeOutFrom, textures);
        if (t <= BannerFrom) return;
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glBindTexture(GL_TEXTURE_2D,
                      textures[frame.timeTrial ? names::TimeTrialBanner : names::ResultsBanner]);
        drawQuad(144, 236, 656, 364);
        if (records.lap || records.race)
            drawGlowing(textures[names::NewRecordPicture], 272, 372, 256, 64, 1.0f);
    }
    const RaceState& race = frame.race;
    if (frame.timeTrial) {
        const RaceClock& best = race.bestLapClock;
        printText(frame.fonts.largeFont, 348, 270, 0, "%i:%02i.%02i", best.minutes, best.seconds,
                  static_cast<int>(best.hundredths));
    } else {
        printText(frame.fonts.largeFont, 415, 270, 0, "%2i", race.playerPlace);
    }
    // Which records fell, under the banner.
    TextBatch lines(frame.fonts.smallFont);
    int y = 210;
    if (records.lap) {
        const RaceClock& c = race.bestLapClock;
        lines.add(290, y, 1, "LAP RECORD  ");
        lines.add(290, y, 0, "            %i:%02i.%02i", c.minutes, c.seconds, static_cast<int>(c.hundredths));
        y -= 20;
    }
    if (records.race) {
        const RaceClock& c = race.raceClock;
        lines.add(290, y, 1, "RACE RECORD ");
        lines.add(290, y, 0, "            %i:%02i.%02i", c.minutes, c.seconds, static_cast<int>(c.hundredths));
    }
    lines.draw();
}
