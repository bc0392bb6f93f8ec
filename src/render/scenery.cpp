// The scenery around the cars: the track's GL objects, sky box, forest, smoke and
// camera-facing sprites.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/gl_passes.h"
#include "render/scene.h"

namespace {

struct SkyCorner {
    float s, t;
    float x, y, z;
};

void skyQuad(uint32_t texture, const SkyCorner (&corners)[4]) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (const SkyCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
}

}  // namespace

void drawSkyBox(const TextureSet& textures, float cx, float cy, float cz, float width,
                float height, float length) {
    glpass::scene(false);
    // The eye is always inside the box, where every face looks inward at it: none needs culling.
    glDisable(GL_CULL_FACE);
    const float x0 = cx - width / 2, x1 = x0 + width;
    const float y0 = cy, y1 = cy + height;
    const float z0 = cz - length / 2, z1 = z0 + length;
    // Each face is wound to face into the box; there is no bottom face.
    skyQuad(textures[names::SkyLowZ], {{1, 0, x1, y0, z0}, {1, 1, x1, y1, z0}, {0, 1, x0, y1, z0}, {0, 0, x0, y0, z0}});
    skyQuad(textures[names::SkyHighZ], {{1, 0, x0, y0, z1}, {1, 1, x0, y1, z1}, {0, 1, x1, y1, z1}, {0, 0, x1, y0, z1}});
    skyQuad(textures[names::SkyTop], {{0, 1, x1, y1, z0}, {0, 0, x1, y1, z1}, {1, 0, x0, y1, z1}, {1, 1, x0, y1, z0}});
    skyQuad(textures[names::SkyLowX], {{1, 1, x0, y1, z0}, {0, 1, x0, y1, z1}, {0, 0, x0, y0, z1}, {1, 0, x0, y0, z0}});
    skyQuad(textures[names::SkyHighX], {{0, 0, x1, y0, z0}, {1, 0, x1, y0, z1}, {1, 1, x1, y1, z1}, {0, 1, x1, y1, z0}});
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

void drawForest(const Ms3dModel& forest, const ModelGpu& gpu) { drawMasked(forest, gpu); }

void drawSmoke(const RaceState& race, const neV3& eye, const TextureSet& textures, int stride) {
    glpass::blended(GL_SRC_ALPHA, GL_ONE, false);
    glBindTexture(GL_TEXTURE_2D, textures[names::SmokeSprite]);
    for (int i = 0; i < SmokeActiveCount; i += std::max(stride, 1)) {
        const SmokeParticle& p = race.smokeParticles[i];
        if (p.life <= 0) continue;
        glColor4f(1, 1, 1, p.life);
        for (const neV3& c : p.corner) drawBillboard(eye.X(), eye.Y(), eye.Z(), c.X(), c.Y(), c.Z());
    }
}

void drawSpray(const RaceState& race, const neV3& eye, const TextureSet& textures) {
    constexpr float HalfSize = 0.5f;  // world units
    // Added, as the smoke is: the sprite's dark rim adds nothing, its pale middle whitens.
    glpass::blended(GL_SRC_ALPHA, GL_ONE, true);
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, textures[names::SmokeSprite]);
    glBegin(GL_QUADS);
    for (const SprayDrop& drop : race.spray) {
        if (drop.life <= 0) continue;
        // Right and up across the line of sight, in the ground plane and above it.
        neV3 toEye = eye - drop.position;
        neV3 right = neV3(0, 1, 0).Cross(toEye);
        right.Normalize();
        if (right.Length() == 0) right = neV3(1, 0, 0);
        neV3 up = toEye.Cross(right);
        up.Normalize();
        right *= HalfSize;
        up *= HalfSize;
        const neV3& p = drop.position;
        glColor4f(0.9f, 0.95f, 1.0f, drop.life / SprayLife);
        glTexCoord2f(0, 0);
        glVertex3f(p[0] - right[0] - up[0], p[1] - right[1] - up[1], p[2] - right[2] - up[2]);
        glTexCoord2f(1, 0);
        glVertex3f(p[0] + right[0] - up[0], p[1] + right[1] - up[1], p[2] + right[2] - up[2]);
        glTexCoord2f(1, 1);
        glVertex3f(p[0] + right[0] + up[0], p[1] + right[1] + up[1], p[2] + right[2] + up[2]);
        glTexCoord2f(0, 1);
        glVertex3f(p[0] - right[0] + up[0], p[1] - right[1] + up[1], p[2] - right[2] + up[2]);
    }
    glEnd();
    // Clearing the frame needs depth writes back on.
    glDepthMask(GL_TRUE);
}

void uploadTrack(TrackGpu& gpu, const TrackModels& models, const QualityLevel& level) {
    releaseTrack(gpu);
    if (models.ground) uploadModel(gpu.ground, *models.ground, nullptr, level);
    if (models.forest) uploadMaskedModel(gpu.forest, *models.forest, level.forestShare);
}

void releaseTrack(TrackGpu& gpu) {
    releaseModel(gpu.ground);
    releaseModel(gpu.forest);
}
