#include <GL/gl.h>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

// A rating of 0.65 gives an empty bar, 1.0 a 315 long one; the picture repeats about every
// 316 units.
constexpr float RatingBarEmpty = 0.65f;
constexpr float RatingBarLengthPerUnit = 900.0f;
constexpr float RatingBarRepeatsPerUnit = 2.85f;
constexpr float RatingBarHeight = 20.0f;

// A bar at the current origin; a value below 0.65 draws nothing visible.
void drawRatingBar(float value) {
    const float width = (value - RatingBarEmpty) * RatingBarLengthPerUnit;
    const float repeats = (value - RatingBarEmpty) * RatingBarRepeatsPerUnit;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(repeats, 0);
    glVertex2f(width, 0);
    glTexCoord2f(repeats, 1);
    glVertex2f(width, RatingBarHeight);
    glTexCoord2f(0, 1);
    glVertex2f(0, RatingBarHeight);
    glEnd();
}

// Body, interior, steering wheel and glass scaled by 0.6, then the four wheels at their
// mounts in the unscaled frame; the wheels on the -z side are turned over.
void drawPreviewModels(const CarModelSet& car, uint32_t shineTexture) {
    glPushMatrix();
    glScalef(0.6f, 0.6f, 0.6f);
    drawModel(car.car.model, car.car.gpu);
    drawModel(car.salon.model, car.salon.gpu);
    glPushMatrix();
    glTranslatef(1.6f, 2.6f, -1.15f);
    glRotatef(-28, 0, 0, 1);
    drawModel(car.rull.model, car.rull.gpu);
    glPopMatrix();
    drawShine(car.blend.model, car.blend.gpu, shineTexture);
    glPopMatrix();

    glpass::scene(true);
    struct Mount {
        float x, z;
        bool turned;
    };
    constexpr Mount mounts[4] = {{-2.0f, 1.4f, false}, {-2.0f, -1.4f, true},
                                 {2.6f, 1.4f, false},  {2.6f, -1.4f, true}};
    for (const Mount& m : mounts) {
        glPushMatrix();
        glTranslatef(m.x, 0.1f, m.z);
        if (m.turned) glRotatef(180, 1, 0, 0);
        glScalef(0.6f, 0.6f, 0.6f);
        drawModel(car.wheel.model, car.wheel.gpu);
        glPopMatrix();
    }
}

}  // namespace

// Lit by light 1 at the viewer, in the window's perspective projection; the model-view matrix
// is pushed and popped around the turntable.
void drawCarPreview(const CarModelSet& car, float angle, uint32_t shineTexture) {
    glpass::scene(true);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat atTheViewer[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, atTheViewer);
    glTranslatef(3.5f, -1.2f, -11.0f);
    glRotatef(-15, 0, 1, 0);
    glRotatef(15, 1, 0, 0);
    glRotatef(angle, 0, 1, 0);
    drawPreviewModels(car, shineTexture);
    glPopMatrix();
}

void drawRatingBars(const CarSpec& spec, const TextureSet& textures) {
    glpass::screen();
    const ScreenSpace screen;
    glBindTexture(GL_TEXTURE_2D, textures[names::RatingBarPicture]);
    const float ratings[4] = {spec.acceleration, spec.topSpeed, spec.torqueScale,
                              spec.dampingScale};
    for (int i = 0; i < 4; ++i) {
        glPushMatrix();
        glTranslatef(0, 400.0f - 100.0f * static_cast<float>(i), 0);
        drawRatingBar(ratings[i]);
        glPopMatrix();
    }
}
