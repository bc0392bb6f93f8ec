#include <cstdlib>
#include <string>

#include "app/app.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "physics/physics.h"
#include "race/race.h"
#include "track/track.h"

namespace {

std::string trackFile(int track, const char* name) {
    return "base/maps/" + std::to_string(track) + "/" + name;
}

}  // namespace

bool loadTrack(int track) {
    // Whatever a previous race left is dropped first (endRace normally has done so).
    if (simulator) destroyWorld();
    releaseTrack();
    // The tables come first; a track without its finish line and two checkpoints, or without
    // ground to drive on, is refused before anything is built for it.
    loadWaypoints(track);
    loadTrackObjects(track);
    if (track < FirstTrack || track > LastTrack || waypointCount < MinWaypoints) return false;

    auto* ground = new Ms3dModel;
    ground->load(trackFile(track, "map.ms3d").c_str());
    if (ground->triangleCount == 0) {
        delete ground;
        return false;
    }
    ground->loadTextures();
    trackModel = ground;

    // A missing or oversized forest just leaves the track without trees.
    forestModel = new Ms3dModel;
    forestModel->load(trackFile(track, "forest.ms3d").c_str());
    forestModel->loadTextures();
    forestModel->buildFaces();

    createWorld();
    startRace();
    if (settings.musicOn) menuMusic.stop();
    raceMusicIndex = std::rand() % RaceMusicCount;
    raceMusicPending = true;
    return true;
}

void releaseTrack() {
    delete trackModel;
    trackModel = nullptr;
    delete forestModel;
    forestModel = nullptr;
}
