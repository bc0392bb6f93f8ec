#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/sun_glare.h"

namespace {

// Depth samples on a 9 x 9 grid around the sun, W / 300 and H / 300 pixels apart.
constexpr int SampleReach = 4;
constexpr int SampleCount = (2 * SampleReach + 1) * (2 * SampleReach + 1);

struct Ghost {
    float k;  // centre at k times the sun's position, through the screen centre
    float r;  // radius at full strength, normalised device units
    float red, green, blue;  // rim colour
};
constexpr Ghost Ghosts[] = {
    {0.7f, 0.2f, 1, 1, 1},      {0.6f, 0.3f, 1, 0.5f, 0.5f}, {0.4f, 0.4f, 1, 1, 1},
    {0.3f, 0.6f, 1, 1, 0.5f},   {0.2f, 0.5f, 1, 1, 1},       {-0.1f, 0.4f, 0.5f, 1, 0.5f},
    {-0.2f, 0.3f, 1, 1, 1},     {-0.4f, 0.2f, 0.5f, 1, 1},   {-0.6f, 0.4f, 1, 1, 1},
    {-0.7f, 0.5f, 0.5f, 0.5f, 1}, {-0.8f, 0.6f, 1, 1, 1},    {-0.9f, 0.5f, 1, 0.5f, 1},
    {-1.2f, 0.3f, 1, 1, 1},
};
static_assert(sizeof(Ghosts) / sizeof(Ghosts[0]) == 13, "thirteen ghosts");

// A ghost's centre adds its rim's tint at this share of the glare's strength, fading to
// nothing at the rim. (White centres blended in at full strength stack into a milky,
// lilac-rimmed veil where the ghosts beyond the screen centre overlap, which is over the
// player's car whenever the sun stands ahead; added light never dims the star either.)
constexpr float GhostStrength = 0.12f;

constexpr float FullCircle = 6.283185307f;
constexpr int StarPoints = 64;   // alternately long and short rays
constexpr int GhostCorners = 6;  // hexagons

bool insideWindow(double x, double y, int width, int height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

// The depth buffer under the sample grid, read with one call instead of one stall per sample.
// The grid spans 8 / 300 of the window each way, so the patch holds it for windows up to
// about 2300 pixels; larger windows read sample by sample.
constexpr int PatchSide = 64;

class DepthPatch {
public:
    DepthPatch(double wx, double wy, int width, int height) {
        const double reachX = width / 300.0 * SampleReach, reachY = height / 300.0 * SampleReach;
        x0_ = static_cast<int>(std::max(0.0, wx - reachX));
        y0_ = static_cast<int>(std::max(0.0, wy - reachY));
        const int x1 = static_cast<int>(std::min(width - 1.0, wx + reachX));
        const int y1 = static_cast<int>(std::min(height - 1.0, wy + reachY));
        w_ = x1 - x0_ + 1;
        h_ = y1 - y0_ + 1;
        read_ = w_ <= PatchSide && h_ <= PatchSide;
        if (read_) {
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glPixelStorei(GL_PACK_ROW_LENGTH, 0);
            glReadPixels(x0_, y0_, w_, h_, GL_DEPTH_COMPONENT, GL_FLOAT, depth_);
        }
    }
    // Depth at a pixel inside the window (coordinates truncated).
    float at(double x, double y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (read_ && px >= x0_ && px < x0_ + w_ && py >= y0_ && py < y0_ + h_) {
            return depth_[(py - y0_) * w_ + (px - x0_)];
        }
        GLfloat depth = 1.0f;
        glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }

private:
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    bool read_ = false;
    GLfloat depth_[PatchSide * PatchSide];
};

// Share of the 81 samples around the sun with nothing in front of it (samples outside the
// window count as hidden); 0 when the sun's own pixel is outside or covered.
float sunVisibility(double wx, double wy, double wz, int width, int height) {
    if (!insideWindow(wx, wy, width, height)) return 0;
    const DepthPatch depth(wx, wy, width, height);
    if (depth.at(wx, wy) < wz) return 0;
    int clear = 0;
    for (int i = -SampleReach; i <= SampleReach; ++i) {
        for (int j = -SampleReach; j <= SampleReach; ++j) {
            const double x = wx + width / 300.0 * i;
            const double y = wy + height / 300.0 * j;
            if (insideWindow(x, y, width, height) && wz <= depth.at(x, y)) ++clear;
        }
    }
    return static_cast<float>(clear) / SampleCount;
}

// A fan around (cx, cy) with `steps` + 1 rim points at angles 0, 2 pi / steps, ... 2 pi (the
// last closes the circle); the radius alternates between `radiusA` and `radiusB`, starting
// with `radiusA`.
void drawFan(float cx, float cy, float radiusA, float radiusB, int steps, const float centre[4],
             const float rim[4]) {
    glBegin(GL_TRIANGLE_FAN);
    glColor4fv(centre);
    glVertex2f(cx, cy);
    glColor4fv(rim);
    for (int i = 0; i <= steps; ++i) {
        const float a = FullCircle * static_cast<float>(i) / static_cast<float>(steps);
        const float radius = i % 2 == 0 ? radiusA : radiusB;
        glVertex2f(cx + std::sin(a) * radius, cy + std::cos(a) * radius);
    }
    glEnd();
}

// Untextured, unlit fans blended over everything in normalised device coordinates.
void beginGlarePass() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The sun in window coordinates under the current matrices and viewport; false when it
// cannot be projected.
struct SunInWindow {
    GLdouble x = 0, y = 0, z = 0;
    int width = 0, height = 0;
    bool projected = false;
};

SunInWindow projectSun() {
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    SunInWindow sun;
    sun.width = viewport[2];
    sun.height = viewport[3];
    sun.projected = gluProject(SunPosition[0], SunPosition[1], SunPosition[2], modelView,
                               projection, viewport, &sun.x, &sun.y, &sun.z) == GL_TRUE;
    return sun;
}

}  // namespace

float sunClearShare() {
    const SunInWindow sun = projectSun();
    return sun.projected ? sunVisibility(sun.x, sun.y, sun.z, sun.width, sun.height) : 0.0f;
}

void drawSunGlare(float clearShare) {
    beginGlarePass();
    const SunInWindow sun = projectSun();
    const double wx = sun.x, wy = sun.y;
    const int width = sun.width, height = sun.height;
    // A sun that cannot be projected, or lies outside the window, shows no glare.
    float v = sun.projected && insideWindow(wx, wy, width, height) ? clearShare : 0.0f;
    const float nx = static_cast<float>(2.0 * wx / width - 1.0);
    const float ny = static_cast<float>(2.0 * wy / height - 1.0);
    // Fades toward the edges; never negative, which would turn the fans inside out.
    v = std::max(0.0f, (1.2f - std::sqrt(nx * nx + ny * ny)) * v * 0.75f);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();

    if (v > 0) {
        // Streak: a thin horizontal diamond.
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(0.9f, 1.0f, 0.9f, v * 0.5f);
        glVertex2f(nx, ny);
        glColor4f(1, 1, 1, 0);
        glVertex2f(nx + 2.5f * v, ny);
        glVertex2f(nx, ny + 0.1f * v);
        glVertex2f(nx - 2.5f * v, ny);
        glVertex2f(nx, ny - 0.1f * v);
        glVertex2f(nx + 2.5f * v, ny);
        glEnd();

        // Veil over the whole screen.
        glColor4f(1, 1, 1, v * 0.3f);
        glBegin(GL_QUADS);
        glVertex2f(nx - 2, ny - 2);
        glVertex2f(nx + 2, ny - 2);
        glVertex2f(nx + 2, ny + 2);
        glVertex2f(nx - 2, ny + 2);
        glEnd();

        const float starCentre[4] = {1, 1, 1, 1};
        const float starRim[4] = {1, 1, 0.5f, 0};
        drawFan(nx, ny, 1.2f * v, 1.0f * v, StarPoints, starCentre, starRim);

        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        for (const Ghost& g : Ghosts) {
            const float centre[4] = {g.red, g.green, g.blue, v * GhostStrength};
            const float rim[4] = {g.red, g.green, g.blue, 0};
            const float radius = g.r * v;
            drawFan(g.k * nx, g.k * ny, radius, radius, GhostCorners, centre, rim);
        }
    }

    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
