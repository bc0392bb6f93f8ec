#include <GL/gl.h>

#include "app/app.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "physics/physics.h"
#include "race/race.h"
#include "track/track.h"

namespace {

void multiplyBodyMatrix(const neRigidBody* body) {
    float m[16];
    modelMatrix(body->GetTransform(), m);
    glMultMatrixf(m);
}

void multiply(const neT3& t) {
    float m[16];
    modelMatrix(t, m);
    glMultMatrixf(m);
}

void drawCarBody(const CarSlot& car, const CarModelSet& models) {
    glPushMatrix();
    multiplyBodyMatrix(car.body);
    // The car models are built 1 / 0.6 times the body size, 1.1 above its centre of mass.
    glTranslatef(0, -1.1f, 0);
    glScalef(0.6f, 0.6f, 0.6f);
    models.car.draw();
    models.salon.draw();
    glPushMatrix();
    multiply(steeringWheelTransform(car.steer));
    models.rull.draw();
    glPopMatrix();
    models.blend.drawShine();
    glPopMatrix();
}

void drawWheels(const CarSlot& car, const CarModelSet& models) {
    glPushMatrix();
    multiplyBodyMatrix(car.body);
    glColor3f(1, 1, 1);
    for (int order = 0; order < DrawnWheelCount; ++order) {
        glPushMatrix();
        multiply(wheelTransform(car, order));
        glScalef(0.6f, 0.6f, 0.6f);
        models.wheel.draw();
        glPopMatrix();
    }
    glPopMatrix();
}

}  // namespace

void drawCars() {
    glMatrixMode(GL_MODELVIEW);
    for (const CarSlot& car : carSlots) {
        if (!car.body || car.carModel < 0 || car.carModel >= CarCatalogueSize) continue;
        const CarModelSet& models = carModelSets[car.carModel];
        drawCarBody(car, models);
        drawWheels(car, models);
    }
}

void drawTrackObjects() {
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < trackObjectCount; ++i) {
        const TrackObject& object = trackObjects[i];
        if (!object.body) continue;
        // Types other than 0..2 are simulated but not drawn.
        if (object.type >= 0 && object.type < ObjectModelCount && objectModels[object.type]) {
            glPushMatrix();
            multiplyBodyMatrix(object.body);
            objectModels[object.type]->draw();
            glPopMatrix();
        }
        // One source serves every crate: a hit that is still sounding is not restarted.
        const neV3 spin = object.body->GetAngularMomentum();
        if (spin.Dot(spin) > 0.3f * 0.3f && !objectHitSound.isPlaying()) {
            const neV3 p = object.body->GetPos(), v = object.body->GetVelocity();
            objectHitSound.place(p[0], p[1], p[2], v[0], v[1], v[2]);
            objectHitSound.play();
        }
    }
}
