/*
 * Draws the car selection's preview of the selected car and its four rating bars. The body,
 * interior, steering wheel and glass share one frame scaled to 0.6, with the steering wheel placed
 * and tilted inside it. The wheels are placed at mounts in the unscaled frame, and each wheel is
 * then scaled on its own. Each rating bar is a quad whose width and texture repeats both grow with
 * the rating above RatingBarEmpty, and the bars are stacked 100 units apart.
 */
#include <GL/gl.h>

#include "app/app.h"
#include "assets/assets.h"
#include "frontend/menu_parts.h"
#include "frontend/screen_space.h"

void drawRatingBar(float value) {
    bindSlot(RatingBarPicture);
    // The texture repeats in step with the width, one repeat per about 316 units, so the pattern
    // keeps its size: a rating 0.5 above RatingBarEmpty gives width 450 and 1.425 repeats.
    const float width = (value - RatingBarEmpty) * 900.0f;
    const float repeats = (value - RatingBarEmpty) * 2.85f;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(repeats, 0);
    glVertex2f(width, 0);
    glTexCoord2f(repeats, 1);
    glVertex2f(width, 20);
    glTexCoord2f(0, 1);
    glVertex2f(0, 20);
    glEnd();
}

void drawCarPreview() {
    const CarModelSet& car = carModelSets[selectedCar];
    glPushMatrix();
    glScalef(0.6f, 0.6f, 0.6f);
    car.car.draw();
    car.salon.draw();
    // The steering wheel's offset sits inside the 0.6 scale, so its translation is scaled along
    // with the model.
    glPushMatrix();
    glTranslatef(1.6f, 2.6f, -1.15f);
    glRotatef(-28, 0, 0, 1);
    car.rull.draw();
    glPopMatrix();
    car.blend.drawShine();
    glPopMatrix();

    // Wheel mounts in the unscaled frame; the wheels on the -z side are turned over.
    struct Mount {
        float x, z;
        bool turned;
    };
    constexpr Mount mounts[4] = {{-2.0f, 1.4f, false}, {-2.0f, -1.4f, true},
                                 {2.6f, 1.4f, false},  {2.6f, -1.4f, true}};
    for (const Mount& m : mounts) {
        glPushMatrix();
        // Translating before scaling keeps the mount offsets in unscaled units while the wheel
        // model shrinks to match the body.
        glTranslatef(m.x, 0.1f, m.z);
        if (m.turned) glRotatef(180, 1, 0, 0);
        glScalef(0.6f, 0.6f, 0.6f);
        car.wheel.draw();
        glPopMatrix();
    }
}

void drawRatingBars() {
    const CarSpec& spec = carSpecs[selectedCar];
    const float ratings[4] = {spec.acceleration, spec.topSpeed, spec.torqueScale, spec.dampingScale};
    for (int i = 0; i < 4; ++i) {
        glPushMatrix();
        // The bars are stacked at y = 400, 300, 200 and 100, in the order of the ratings array.
        glTranslatef(0, 400.0f - 100.0f * static_cast<float>(i), 0);
        drawRatingBar(ratings[i]);
        glPopMatrix();
    }
}
