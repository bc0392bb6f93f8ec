// The race scene: ground, smoke, crates, cars, sky and forest from the chase camera.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "common/check.h"
#include "render/gl_passes.h"
#include "render/scene.h"

namespace {

// glMultMatrixf right-multiplies, so vertices drawn next are moved by this transform before
// anything already on the stack.
void multiply(const neT3& t) {
    float m[16];
    modelMatrix(t, m);
    glMultMatrixf(m);
}

// The view's frustum in world space, from the current projection and model-view matrices
// (the model-view holding only the camera). A model whose bounding sphere lies wholly outside
// it would draw no pixel, so it is not sent at all.
class ViewFrustum {
public:
    // Reads the matrices as they are when constructed, so it must be built after the camera is
    // loaded and before any model transform is pushed; otherwise the planes come out in that
    // model's space.
    ViewFrustum() {
        float projection[16], view[16], clip[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                float sum = 0;
                // Both matrices are column-major, so clip(row, column) sums projection(row, k) *
                // view(k, column).
                for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * view[column * 4 + k];
                clip[column * 4 + row] = sum;
            }
        // Left, right, bottom, top, near, far: the last row plus or minus each other row.
        for (int plane = 0; plane < 6; ++plane) {
            // Plane 0 is row 3 + row 0 (left) and plane 1 is row 3 - row 0 (right); rows 1 and 2
            // give bottom/top and near/far the same way.
            const int row = plane / 2;
            const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
            float* p = planes_[plane];
            for (int column = 0; column < 4; ++column)
                p[column] = clip[column * 4 + 3] + sign * clip[column * 4 + row];
            // With a unit normal the plane's value is a signed distance in world units, comparable
            // with a radius; a zero-length normal leaves the plane unscaled.
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0)
                for (int column = 0; column < 4; ++column) p[column] /= length;
        }
    }
    bool outside(const neV3& centre, float radius) const {
        for (const float* p : planes_)
            if (p[0] * centre[0] + p[1] * centre[1] + p[2] * centre[2] + p[3] < -radius) return true;
        return false;
    }

private:
    float planes_[6][4];
};

neV3 boundCentre(const Model& model) {
    return neV3(model.boundCentre[0], model.boundCentre[1], model.boundCentre[2]);
}

// The car models are built 1 / 0.6 times the body size, 1.1 above its centre of mass.
constexpr float CarModelScale = 0.6f;
const neV3 CarModelOffset(0, -1.1f, 0);

void drawCarBody(const CarPose& car, const CarModelSet& models, int level, uint32_t shine,
                 const ViewFrustum& frustum) {
    const neT3& body = car.body;
    const neT3 steeringWheel = steeringWheelTransform(car.steer);
    // Each part's sphere where the matrices below put it.
    const auto away = [&](const Model& model, const neT3* inner) {
        // The steering wheel is drawn under one more multiply, so its centre is moved by that
        // transform first. The shared chain then mirrors the matrices below: centre (0, 2, 0)
        // scales to (0, 1.2, 0), offsets to (0, 0.1, 0), then moves by body.
        const neV3 centre = inner ? *inner * boundCentre(model) : boundCentre(model);
        return frustum.outside(body * (CarModelOffset + centre * CarModelScale),
                               model.boundRadius * CarModelScale);
    };
    // The meshes drawn come from the chosen level, but the culling spheres are those of the base
    // models in the set.
    const DrawnModel& shell = models.atLevel(models.car, level);
    const DrawnModel& salon = models.atLevel(models.salon, level);
    const DrawnModel& rull = models.atLevel(models.rull, level);
    glPushMatrix();
    multiply(body);
    glTranslatef(CarModelOffset[0], CarModelOffset[1], CarModelOffset[2]);
    glScalef(CarModelScale, CarModelScale, CarModelScale);
    if (!away(models.car.model, nullptr)) drawModel(shell.model, shell.gpu);
    if (!away(models.salon.model, nullptr)) drawModel(salon.model, salon.gpu);
    if (!away(models.rull.model, &steeringWheel)) {
        glPushMatrix();
        multiply(steeringWheel);
        drawModel(rull.model, rull.gpu);
        glPopMatrix();
    }
    // The shine uses the base blend model at every level.
    if (!away(models.blend.model, nullptr)) drawShine(models.blend.model, models.blend.gpu, shine);
    glPopMatrix();
}

// Wheels get no CarModelOffset: wheelTransform already places them in car space, and the scale is
// applied after placement.
void drawWheels(const CarPose& car, const CarModelSet& models, int level, const ViewFrustum& frustum) {
    const neT3& body = car.body;
    const DrawnModel& wheel = models.atLevel(models.wheel, level);
    glPushMatrix();
    multiply(body);
    for (int order = 0; order < DrawnWheelCount; ++order) {
        const neT3 placed = wheelTransform(car, order);
        if (frustum.outside(body * (placed * (boundCentre(models.wheel.model) * CarModelScale)),
                            models.wheel.model.boundRadius * CarModelScale))
            continue;
        glPushMatrix();
        multiply(placed);
        glScalef(CarModelScale, CarModelScale, CarModelScale);
        drawModel(wheel.model, wheel.gpu);
        glPopMatrix();
    }
    glPopMatrix();
}

// Pixels a world unit covers at distance 1 in the current view: half the viewport's height
// times the projection's vertical focal length.
float viewPixelsPerUnit() {
    float projection[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // projection[5] is element (1, 1), the vertical focal length; with a 600-pixel viewport and a
    // 60 degree field of view that is 0.5 * 600 * 1.732, about 520.
    return 0.5f * float(viewport[3]) * projection[5];
}

// The eye in world space, from a model-view matrix holding just the camera (a rotation R and
// a shift t): -R^T t.
neV3 viewEye() {
    float view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    neV3 eye;
    for (int k = 0; k < 3; ++k)
        eye[k] = -(view[k * 4] * view[12] + view[k * 4 + 1] * view[13] + view[k * 4 + 2] * view[14]);
    return eye;
}

}  // namespace

float carLevelError(const CarModelSet& models, int level) {
    // Level 0 and below count as exact.
    if (level <= 0) return 0;
    const DrawnModel* const parts[names::CarPartCount] = {&models.car, &models.salon, &models.rull,
                                                          &models.blend, &models.wheel};
    float error = 0;
    for (int part = 0; part < names::CarPartCount; ++part)
        error = std::max(error, names::CarLevelError[part][std::min(level, names::CarDetailLevels - 1)] *
                                    2 * parts[part]->model.boundRadius);
    return error * CarLevelStray * CarModelScale;
}

int carDetailLevel(const CarModelSet& models, float distance, float pixelsPerUnit, float detailPixels) {
    int level = 0;
    for (int l = 1; l < names::CarDetailLevels; ++l)
        if (distance > 0 && carLevelError(models, l) * pixelsPerUnit / distance <= detailPixels) level = l;
    return level;
}

void drawCars(const RaceState& race, const RacePose& pose, const CarCatalogue& catalogue,
              const TextureSet& textures, float detailPixels) {
    glMatrixMode(GL_MODELVIEW);
    // Frustum, scale and eye are read once while the model-view holds only the camera; each car's
    // drawing pushes and pops, so they stay valid for every slot.
    const ViewFrustum frustum;
    const float pixelsPerUnit = viewPixelsPerUnit();
    const neV3 eye = viewEye();
    for (int slot = 0; slot < RaceCarCount; ++slot) {
        const CarPose& car = pose.cars[slot];
        if (!car.present || !race.cars[slot].body) continue;
        const CarModelSet& models = catalogue[race.cars[slot].carModel];
        int level = 0;
        // The player's slot 0 is always drawn at full detail.
        if (slot != 0) {
            const float reach = models.car.model.boundRadius * CarModelScale;
            // Distance to the near side of the body's sphere, taken from the body's position
            // rather than the sphere's centre.
            const float distance = (car.body.pos - eye).Length() - reach;
            level = carDetailLevel(models, distance, pixelsPerUnit, detailPixels);
        }
        glpass::scene(true);
        drawCarBody(car, models, level, textures[names::ShinePicture], frustum);
        // The pass is set again because drawCarBody's last draw may leave blending or other state
        // changed.
        glpass::scene(true);
        drawWheels(car, models, level, frustum);
    }
}

void drawGhostCar(const CarPose& car, const CarModelSet& models) {
    if (!car.present) return;
    glMatrixMode(GL_MODELVIEW);
    const ViewFrustum frustum;
    // Only the shell and level-0 wheels are drawn; interior, steering wheel and shine are left
    // out.
    glpass::scene(true);
    // Every part at GhostOpacity over the scene; writing no depth, the ghost hides nothing, not
    // even its own far side.
    constexpr float GhostOpacity = 0.4f;
    glEnable(GL_BLEND);
    glBlendColor(0, 0, 0, GhostOpacity);
    // Constant alpha mixes 0.4 of the ghost with 0.6 of the scene whatever the texture's alpha;
    // the depth test stays on, so scenery still hides the ghost.
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
    const neT3& body = car.body;
    if (!frustum.outside(body * (CarModelOffset + boundCentre(models.car.model) * CarModelScale),
                         models.car.model.boundRadius * CarModelScale)) {
        glPushMatrix();
        multiply(body);
        glTranslatef(CarModelOffset[0], CarModelOffset[1], CarModelOffset[2]);
        glScalef(CarModelScale, CarModelScale, CarModelScale);
        drawModel(models.car.model, models.car.gpu);
        glPopMatrix();
    }
    drawWheels(car, models, 0, frustum);
    // Puts back depth writes and the usual alpha blend function before blending goes off, since
    // later passes may only switch blending on.
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

void drawTrackObjects(const RaceState& race, const RacePose& pose, const CrateModels& crates) {
    glMatrixMode(GL_MODELVIEW);
    glpass::scene(true);
    const ViewFrustum frustum;
    // Only the placed objects have bodies.
    const int placed = std::min<int>(race.tables.trackObjectCount, MaxPlacedObjects);
    for (int i = 0; i < placed; ++i) {
        const TrackObject& object = race.tables.trackObjects[i];
        // Types other than 0..2 are simulated but not drawn.
        if (!pose.cratePresent[i] || object.type < 0 || object.type >= ObjectModelCount) continue;
        const DrawnModel& crate = crates.objectModels[object.type];
        const Model& model = crate.model;
        const neT3& transform = pose.crates[i];
        // Crate transforms carry no scale, so the model's sphere is used as it is.
        if (frustum.outside(transform * boundCentre(model), model.boundRadius)) continue;
        glPushMatrix();
        multiply(transform);
        drawModel(model, crate.gpu);
        glPopMatrix();
    }
}

void drawRaceScene(const RaceState& race, const RacePose& pose, const SceneModels& models,
                   ScenePassHook afterPass) {
    const neV3& eye = pose.eye;
    const TextureSet& textures = models.textures;
    const auto passDone = [afterPass](ScenePass pass) {
        if (afterPass) afterPass(pass);
    };
    glMatrixMode(GL_MODELVIEW);
    // The model-view must start from identity so that gluLookAt leaves the camera alone on it,
    // which the frustum and eye readings rely on.
    glLoadIdentity();
    // Without a car to follow (no world) the view stays at the origin.
    const ChaseView& view = pose.view;
    if (race.cars[0].body) {
        gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.centre[0], view.centre[1],
                  view.centre[2], 0, 1, 0);
    }
    // With w = 1 this is a point light, transformed by the model-view at this call; set after the
    // camera, it stays fixed in the world.
    const GLfloat lightPosition[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);

    if (race.models.ground) {
        glpass::scene(true);
        drawModel(*race.models.ground, models.track.ground);
    }
    // Each hook runs even when its pass drew nothing, such as a track without ground or forest.
    passDone(ScenePass::Ground);
    drawSmoke(race, eye, textures, models.quality.smokeStride);
    drawSpray(race, eye, textures);
    passDone(ScenePass::Smoke);
    drawTrackObjects(race, pose, models.crates);
    passDone(ScenePass::TrackObjects);
    drawCars(race, pose, models.catalogue, textures, models.quality.detailPixels);
    passDone(ScenePass::Cars);
    drawSkyBox(textures, 0, -250, 0, 2500, 500, 2500);
    passDone(ScenePass::Sky);
    if (race.models.forest) drawForest(*race.models.forest, models.track.forest);
    passDone(ScenePass::Forest);
}
