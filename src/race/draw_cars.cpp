// The race scene: ground, smoke, crates, cars, sky and forest from the chase camera.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "assets/gl_passes.h"
#include "common/check.h"
#include "race/race.h"

namespace {

// Builds a 16-float matrix from the physics transform with modelMatrix and multiplies it onto the
// current GL matrix, so each call composes onto whatever the stack already holds.
void multiply(const neT3& t) {
    float m[16];
    modelMatrix(t, m);
    glMultMatrixf(m);
}

// Everything sits inside one push and pop, so the next car starts again from the camera's
// modelview matrix.
void drawCarBody(const CarSlot& car, const CarModelSet& models, uint32_t shine) {
    glPushMatrix();
    multiply(car.body->GetTransform());
    // The car models are built 1 / 0.6 times the body size, 1.1 above its centre of mass.
    glTranslatef(0, -1.1f, 0);
    glScalef(0.6f, 0.6f, 0.6f);
    models.car.draw();
    models.salon.draw();
    // The steering-wheel transform gets its own push, so it applies only to the wheel model and
    // not to the shine drawn after it.
    glPushMatrix();
    multiply(steeringWheelTransform(car.steer));
    models.rull.draw();
    glPopMatrix();
    // The shine is drawn in the same offset and scaled frame as the body, using the shine
    // picture's texture handle.
    models.blend.drawShine(shine);
    glPopMatrix();
}

// Each wheel's transform and its 0.6 scale sit under their own push inside the body frame, so one
// wheel's placement never carries over to the next.
void drawWheels(const CarSlot& car, const CarModelSet& models) {
    glPushMatrix();
    multiply(car.body->GetTransform());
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

void drawCars(const RaceState& race, const CarCatalogue& catalogue, const TextureSet& textures) {
    glMatrixMode(GL_MODELVIEW);
    for (const CarSlot& car : race.cars) {
        // Slots without a body are skipped, so a race with fewer built cars still draws.
        if (!car.body) continue;
        const CarModelSet& models = catalogue[car.carModel];
        // The scene pass is set before the body and again before the wheels, so the wheels start
        // from it after the shine draw.
        glpass::scene(true);
        drawCarBody(car, models, textures[names::ShinePicture]);
        glpass::scene(true);
        drawWheels(car, models);
    }
}

void drawTrackObjects(const RaceState& race, const CrateModels& crates) {
    glMatrixMode(GL_MODELVIEW);
    glpass::scene(true);
    // Only the placed objects have bodies.
    const int placed = std::min<int>(race.tables.trackObjectCount, MaxPlacedObjects);
    for (int i = 0; i < placed; ++i) {
        const TrackObject& object = race.tables.trackObjects[i];
        const neRigidBody* body = race.world.boxBodies[i];
        // Types other than 0..2 are simulated but not drawn.
        if (!body || object.type < 0 || object.type >= ObjectModelCount) continue;
        glPushMatrix();
        multiply(body->GetTransform());
        crates.objectModels[object.type].draw();
        glPopMatrix();
    }
}

void drawRaceScene(const RaceState& race, const neV3& eye, const CarCatalogue& catalogue,
                   const CrateModels& crates, const TextureSet& textures,
                   ScenePassHook afterPass) {
    // The hook is copied into the lambda, and a null hook is never called.
    const auto passDone = [afterPass](ScenePass pass) {
        if (afterPass) afterPass(pass);
    };
    glMatrixMode(GL_MODELVIEW);
    // Starting from identity keeps each frame's view from stacking onto the previous frame's
    // matrix.
    glLoadIdentity();
    // Without a car to follow (no world) the view stays at the origin.
    const ChaseView& view = race.camera.view;
    if (race.cars[0].body) {
        gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.centre[0], view.centre[1],
                  view.centre[2], 0, 1, 0);
    }
    // OpenGL transforms a light's position by the current modelview, so setting it after gluLookAt
    // fixes it in world space; w = 1 makes it a positional light.
    const GLfloat lightPosition[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);

    if (race.models.ground) {
        glpass::scene(true);
        race.models.ground->draw();
    }
    // passDone runs after every pass in this fixed order, even when the ground or forest model is
    // absent and nothing was drawn.
    passDone(ScenePass::Ground);
    drawSmoke(race, eye, textures);
    passDone(ScenePass::Smoke);
    drawTrackObjects(race, crates);
    passDone(ScenePass::TrackObjects);
    drawCars(race, catalogue, textures);
    passDone(ScenePass::Cars);
    drawSkyBox(textures, 0, -250, 0, 2500, 500, 2500);
    passDone(ScenePass::Sky);
    if (race.models.forest) drawForest(*race.models.forest);
    passDone(ScenePass::Forest);
}
