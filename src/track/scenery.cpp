#include <GL/gl.h>

#include <cmath>

#include "app/app.h"
#include "assets/assets.h"
#include "race/race.h"
#include "track/track.h"

namespace {

// Texture slots of the sky box faces and the smoke puff.
constexpr int SkyLowZ = 1, SkyHighZ = 2, SkyTop = 3, SkyLowX = 4, SkyHighX = 5;
constexpr int SmokeSprite = 10;

struct SkyCorner {
    float s, t;
    float x, y, z;
};

void skyQuad(int slot, const SkyCorner (&corners)[4]) {
    glBindTexture(GL_TEXTURE_2D, textureIds[slot]);
    glBegin(GL_QUADS);
    for (const SkyCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
}

}  // namespace

void drawSkyBox(float cx, float cy, float cz, float width, float height, float length) {
    const float x0 = cx - width / 2, x1 = x0 + width;
    const float y0 = cy, y1 = cy + height;
    const float z0 = cz - length / 2, z1 = z0 + length;
    // Each face is wound to face into the box; there is no bottom face.
    skyQuad(SkyLowZ, {{1, 0, x1, y0, z0}, {1, 1, x1, y1, z0}, {0, 1, x0, y1, z0}, {0, 0, x0, y0, z0}});
    skyQuad(SkyHighZ, {{1, 0, x0, y0, z1}, {1, 1, x0, y1, z1}, {0, 1, x1, y1, z1}, {0, 0, x1, y0, z1}});
    skyQuad(SkyTop, {{0, 1, x1, y1, z0}, {0, 0, x1, y1, z1}, {1, 0, x0, y1, z1}, {1, 1, x0, y1, z0}});
    skyQuad(SkyLowX, {{1, 1, x0, y1, z0}, {0, 1, x0, y1, z1}, {0, 0, x0, y0, z1}, {1, 0, x0, y0, z0}});
    skyQuad(SkyHighX, {{0, 0, x1, y0, z0}, {1, 0, x1, y0, z1}, {1, 1, x1, y1, z1}, {0, 1, x1, y1, z0}});
}

void drawBillboard(float eyeX, float eyeY, float eyeZ, float px, float py, float pz) {
    double dx = double(eyeX) - px, dy = double(eyeY) - py, dz = double(eyeZ) - pz;
    const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len > 0) dx /= len, dy /= len, dz /= len;
    // r = d x (0, 0, 1), u = d x r: both of length sin(angle between d and the z axis).
    const double rx = dy, ry = -dx, rz = 0;
    const double ux = dy * rz - dz * ry, uy = dz * rx - dx * rz, uz = dx * ry - dy * rx;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex3d(px + rx, py + ry, pz + rz);
    glTexCoord2d(1, 0);
    glVertex3d(px - ux, py - uy, pz - uz);
    glTexCoord2d(1, 1);
    glVertex3d(px - rx, py - ry, pz - rz);
    glTexCoord2d(0, 1);
    glVertex3d(px + ux, py + uy, pz + uz);
    glEnd();
}

void drawForest() {
    if (!forestModel) return;
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    forestModel->sortFaces(cameraPosition.X(), cameraPosition.Y(), cameraPosition.Z());
    forestModel->drawMasked();
}

void drawSmoke() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, textureIds[SmokeSprite]);
    const float f = frameTimeFactor;
    for (int i = 0; i < SmokeActiveCount; ++i) {
        SmokeParticle& p = smokeParticles[i];
        if (p.life <= 0) continue;
        glColor4f(1, 1, 1, p.life);
        for (const neV3& c : p.corner)
            drawBillboard(cameraPosition.X(), cameraPosition.Y(), cameraPosition.Z(), c.X(), c.Y(), c.Z());
        // Only the first corner drifts; its height moves against the vertical velocity, a
        // hundred times more slowly than x and z.
        p.life -= 0.005f * f;
        p.corner[0][0] += p.velocity.X() * 0.01f * f;
        p.corner[0][1] -= p.velocity.Y() * 0.0001f * f;
        p.corner[0][2] += p.velocity.Z() * 0.01f * f;
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
}
