// The race scene: the track, the cars, the crates, the smoke, the sky and the forest, drawn
// from const views of a race with the GL objects of the window. Race frames only: a GL context
// must be current; the draws change nothing but GL.
#pragma once

#include "race/race.h"
#include "render/car_models.h"
#include "render/models.h"
#include "render/textures.h"
#include "track/track.h"

// ---- The track's GL objects (one race in one window) ----

struct TrackGpu {
    ModelGpu ground;  // textures and display list
    ModelGpu forest;  // the masked pictures' shared texture
};
// Uploads the ground and the forest of a loaded track into the current context: its pictures
// at the precision `level` gives them, the level's share of the trees.
void uploadTrack(TrackGpu& gpu, const TrackModels& models,
                 const QualityLevel& level = qualityLevel(Quality::High));
// Deletes them from the context they were made in; the track's models stay.
void releaseTrack(TrackGpu& gpu);

// The GL objects a race frame draws with.
struct SceneModels {
    const CarCatalogue& catalogue;
    const CrateModels& crates;
    const TrackGpu& track;
    const TextureSet& textures;
    QualityLevel quality = qualityLevel(Quality::High);
};

// ---- Scenery (the camera applied) ----

// Five textured quads (texture slots of the sky faces), open below, at fixed world
// coordinates: x from cx - width/2, y from cy (the bottom) to cy + height, z from cz - length/2.
void drawSkyBox(const TextureSet& textures, float cx, float cy, float cz, float width,
                float height, float length);
// The forest's faces in their current order (sorted by the race update), masked.
void drawForest(const Ms3dModel& forest, const ModelGpu& gpu);
// One camera-facing textured diamond around point p, seen from eye.
void drawBillboard(float eyeX, float eyeY, float eyeZ, float px, float py, float pz);

// ---- The cars, the crates and the whole scene ----

// Column-major 4 x 4 model matrix of a body transform, for glMultMatrixf.
void modelMatrix(const neT3& transform, float out[16]);
// Number of wheels drawn per car, in the drawing order rear +z, rear -z, front +z, front -z.
constexpr int DrawnWheelCount = 4;
// Car-space transform of drawn wheel `order` (before its 0.6 scale): placed 0.7 - wheelDrop
// above its mount height, turned by steer (57.324 degrees per radian, front wheels), rolled by
// wheelSpin degrees, and turned over on the -z side.
neT3 wheelTransform(const CarPose& car, int order);
// Transform of the steering wheel model inside the car model's space (before the car's
// 0.6 scale is undone): 120 degrees per radian of steer, in the opposite sense.
neT3 steeringWheelTransform(float steer);
// The passes of the race scene, in drawing order.
enum class ScenePass : int { Ground, Smoke, TrackObjects, Cars, Sky, Forest };
// Called after each pass of the scene when given (a timing hook; it draws nothing).
using ScenePassHook = void (*)(ScenePass finished);
// The whole race scene from the camera of `pose` (eye at pose.eye): ground, smoke, crates,
// cars, sky and forest, the cars and crates where `pose` puts them. Sets the camera's
// model-view matrix and the race light.
void drawRaceScene(const RaceState& race, const RacePose& pose, const SceneModels& models,
                   ScenePassHook afterPass = nullptr);
// The live smoke puffs, additively, seen from `eye`: every `stride`-th of them.
void drawSmoke(const RaceState& race, const neV3& eye, const TextureSet& textures, int stride = 1);
// The live spray drops: small pale sprites facing `eye`, fading with their life, added to the
// scene (depth tested, writing no depth).
void drawSpray(const RaceState& race, const neV3& eye, const TextureSet& textures);
// How far (world units) a car's level `level` strays from the full car at most: the largest
// of its parts' errors (names::CarLevelError times CarLevelStray), each a share of the
// part's extent, here taken as its bounding sphere's diameter. 0 for level 0.
float carLevelError(const CarModelSet& models, int level);
// The coarsest level whose error, seen from `distance` (world units, to the nearest point of
// the car) in a view of `pixelsPerUnit` pixels per world unit at distance 1, covers at most
// `detailPixels` pixels.
int carDetailLevel(const CarModelSet& models, float distance, float pixelsPerUnit, float detailPixels);
// The four cars in slot order; a slot without a body is skipped. The model-view matrix must
// hold just the camera: parts wholly outside its view are not sent. The player's car (slot 0,
// which the chase camera follows) is drawn in full; the others at carDetailLevel.
void drawCars(const RaceState& race, const RacePose& pose, const CarCatalogue& catalogue,
              const TextureSet& textures, float detailPixels = 1.0f);
// The ghost of a lap in `pose`: the car's body and wheels, translucent, hiding nothing behind
// them. The model-view matrix must hold just the camera.
void drawGhostCar(const CarPose& pose, const CarModelSet& models);
// Every track object with a body, in file order; types other than 0..2 are not drawn. The
// model-view matrix must hold just the camera: objects wholly outside its view are not sent.
void drawTrackObjects(const RaceState& race, const RacePose& pose, const CrateModels& crates);
