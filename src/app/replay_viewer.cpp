// The replay viewer: a recorded race played again through the chase camera on any car, paused,
// slowed down or sped up, and saved to the player's replay folder.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "app/input.h"
#include "app/locations.h"
#include "app/race_sound.h"
#include "platform/platform.h"
#include "render/render.h"
#include "render/sun_glare.h"

namespace {

// Names tried for one second's saves before giving up.
constexpr int MaxNameAttempts = 100;
// The results start over from here when the viewer goes back to them: the banner shows at
// once, with the results' full time left to choose again.
constexpr float ResultsShownAgainAt = 1.01f;

// The engines of the cars that race (a time trial has one).
void playEngines(const RaceState& race) {
    for (int i = 0; i < race.entrants; ++i) program.sounds.engineSounds[i].play();
}

}  // namespace

void showReplayViewer() {
    ReplayViewer& viewer = *program.viewer;
    if (!viewer.fromResults) {
        releaseTrack(window.track);
        uploadTrack(window.track, viewer.race.models);
        window.sunClearShare = 0;
        playEngines(viewer.race);
    }
    window.frontEnd.gameState = ReplayScreen;
    window.frontEnd.menuFocus = -1;  // the pointer leads
}

namespace {

// The camera on car `car` at once, even while paused: the pose drawn is the one it stands in.
void follow(ReplayViewer& viewer, int car) {
    RaceState& race = viewer.race;
    race.followedCar = (car % RaceCarCount + RaceCarCount) % RaceCarCount;
    const CarSlot& followed = race.cars[race.followedCar];
    if (followed.body)
        race.camera.view = stepChaseCamera(race.camera, viewer.carry, chaseTargetOf(*followed.body), 0);
    viewer.poseBeforeTick = racePose(race, viewer.carry);
}

bool ended(const ReplayViewer& viewer) { return viewer.cursor.tick >= viewer.replay.tickCount; }

// The player's replay folder, as the note shows it: the home folder as "~".
std::string shownPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    const std::string prefix = home && home[0] != '\0' ? std::string(home) + "/" : "";
    if (!prefix.empty() && path.compare(0, prefix.size(), prefix) == 0)
        return "~/" + path.substr(prefix.size());
    return path;
}

void saveShownReplay(ReplayViewer& viewer) {
    const std::string data = dataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string path, why;
    const double at = timerGetTime();
    if (data.empty()) {
        why = "neither XDG_DATA_HOME nor HOME is set";
    } else if (saveReplay(viewer.replay, data + "/replays", local, path, why)) {
        const std::filesystem::path saved(path);
        viewer.note = "REPLAY SAVED AS " + saved.filename().string();
        viewer.notePath = "IN " + shownPath(saved.parent_path().string()) + "/";
        viewer.noteUntilMs = at + ReplaySavedNoteMs;
        return;
    }
    std::fprintf(stderr, "brumvale: replay not saved: %s\n", why.c_str());
    viewer.note = "REPLAY NOT SAVED:";
    viewer.notePath = why;
    viewer.noteUntilMs = at + ReplayFailedNoteMs;
}

}  // namespace

std::string replayFileName(int track, const std::tm& at, int attempt) {
    char name[96];
    std::snprintf(name, sizeof name, "track-%02d-%04d-%02d-%02d-%02d-%02d-%02d", track,
                  at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec);
    std::string file = name;
    if (attempt > 1) file += "-" + std::to_string(attempt);
    return file + ".replay";
}

bool saveReplay(const Replay& replay, const std::string& folder, const std::tm& at,
                std::string& path, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = folder + ": " + ec.message();
        return false;
    }
    // The name is taken by making the file ("x": only when it is free), then the replay is
    // written over it atomically, so two saves of one second never share a file.
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        path = folder + "/" + replayFileName(replay.start.track, at, attempt);
        std::FILE* file = std::fopen(path.c_str(), "wbx");
        if (!file && errno == EEXIST) continue;
        if (!file) {
            why = path + ": " + std::generic_category().message(errno);
            return false;
        }
        std::fclose(file);
        if (writeReplay(path.c_str(), replay, why)) return true;
        std::remove(path.c_str());
        return false;
    }
    why = folder + ": no free name for this second";
    return false;
}

bool openReplayViewer(const Replay& replay, bool fromResults, std::string& why) {
    auto viewer = std::make_unique<ReplayViewer>();
    viewer->replay = replay;
    viewer->fromResults = fromResults;
    if (!startReplayRace(viewer->race, viewer->carry, replay.start, why)) return false;
    viewer->poseBeforeTick = racePose(viewer->race, viewer->carry);
    program.viewer = std::move(viewer);
    return true;
}

bool watchRaceAgain() {
    std::string why;
    if (!openReplayViewer(program.recording, true, why)) {
        std::fprintf(stderr, "brumvale: the race cannot be watched again: %s\n", why.c_str());
        return false;
    }
    showReplayViewer();
    program.sounds.menuClickSound.play();
    return true;
}

void leaveReplayViewer() {
    if (!program.viewer) return;
    ReplayViewer& viewer = *program.viewer;
    const bool fromResults = viewer.fromResults;
    closeRace(viewer.race, viewer.carry);
    program.viewer.reset();
    FrontEnd& fe = window.frontEnd;
    if (fromResults && race.raceFinished) {
        race.overlayTimer = ResultsShownAgainAt;
        program.poseBeforeTick = racePose(race, program.carry);
        program.ticks.idle(timerGetTime());
        fe.gameState = Race;
    } else {
        releaseTrack(window.track);
        program.sounds.stopEngines();
        fe.gameState = MainMenu;
        if (program.settings.musicOn) program.menuMusicPending = true;
    }
    program.sounds.menuClickSound.play();
}

void replayViewerAction(MenuAction action) {
    if (!program.viewer) return;
    ReplayViewer& viewer = *program.viewer;
    switch (action) {
        case MenuAction::ReplayPreviousCar: follow(viewer, viewer.race.followedCar - 1); break;
        case MenuAction::ReplayNextCar: follow(viewer, viewer.race.followedCar + 1); break;
        case MenuAction::ReplayPause:
            // A paused replay is silent, as a paused race is.
            viewer.paused = !viewer.paused;
            if (viewer.paused) {
                program.sounds.stopEngines();
            } else {
                playEngines(viewer.race);
            }
            break;
        case MenuAction::ReplaySlower:
            if (viewer.speedIndex > 0) --viewer.speedIndex;
            break;
        case MenuAction::ReplayFaster:
            if (viewer.speedIndex < ReplaySpeedCount - 1) ++viewer.speedIndex;
            break;
        case MenuAction::ReplaySave: saveShownReplay(viewer); break;
        case MenuAction::ReplayLeave: leaveReplayViewer(); return;
        default: return;
    }
    program.sounds.menuHoverSound.play();
}

bool replayViewerKey(int key) {
    switch (key) {
        case 'C':
            replayViewerAction(program.input.keyDown[VkShift] ? MenuAction::ReplayPreviousCar
                                                              : MenuAction::ReplayNextCar);
            return true;
        case VkSpace: replayViewerAction(MenuAction::ReplayPause); return true;
        case VkUp: replayViewerAction(MenuAction::ReplayFaster); return true;
        case VkDown: replayViewerAction(MenuAction::ReplaySlower); return true;
        case 'S': replayViewerAction(MenuAction::ReplaySave); return true;
        default: return false;
    }
}

bool replayViewerPad(PadControl control) {
    switch (control) {
        case PadControl::LeftShoulder: replayViewerAction(MenuAction::ReplayPreviousCar); return true;
        case PadControl::RightShoulder: replayViewerAction(MenuAction::ReplayNextCar); return true;
        case PadControl::North: replayViewerAction(MenuAction::ReplayPause); return true;
        case PadControl::West: replayViewerAction(MenuAction::ReplaySave); return true;
        default: return false;
    }
}

void replayViewerFrame() {
    ReplayViewer& viewer = *program.viewer;
    // Ticks: as many as the playback time asks, none while paused or once every tick is played.
    const double now = timerGetTime();
    const double frameMs = program.fixedFrameFactor > 0 ? program.fixedFrameFactor * TickMs
                           : viewer.lastFrameMs < 0      ? 0
                                                         : now - viewer.lastFrameMs;
    viewer.lastFrameMs = now;
    int ticks = 0;
    if (viewer.paused || ended(viewer)) {
        viewer.clock.idle(viewer.playMs);
    } else {
        viewer.playMs += (frameMs > 0 ? frameMs : 0) * ReplaySpeeds[viewer.speedIndex];
        ticks = viewer.clock.raceTicks(viewer.playMs);
    }
    DriverCommand commands[RaceCarCount];
    for (int i = 0; i < ticks && nextReplayTick(viewer.replay, viewer.cursor, commands); ++i) {
        viewer.poseBeforeTick = racePose(viewer.race, viewer.carry);
        // The results' end means nothing here: the replay plays to its last tick.
        stepRace(viewer.race, viewer.carry, commands);
    }
    const RacePose pose = blendPoses(viewer.poseBeforeTick, racePose(viewer.race, viewer.carry),
                                     viewer.clock.blend());
    sortForest(viewer.race, pose.eye);
    // Sound: the played race's engines and knocks; the music of the race or the menus goes on.
    if (race.track != 0) {
        program.music.raceMusic[race.raceMusicIndex].update();
    } else {
        program.music.menuMusic.update();
    }
    playRaceSounds(viewer.race, viewer.carry, program.sounds);
    viewer.race.events = RaceEvents{};
    // Draw.
    const SceneModels models{window.catalogue, window.crates, window.track, window.textures,
                             qualityLevel(program.settings.quality)};
    drawRaceScene(viewer.race, pose, models, nullptr);
    drawSunGlare(window.sunClearShare);
    const int followed = viewer.race.followedCar;
    const bool noting = now < viewer.noteUntilMs;
    drawReplayViewer({viewer.race, window.frontEnd, window.textures, window.fonts,
                      viewer.replay.start.computerDriven[followed], viewer.paused, ended(viewer),
                      ReplaySpeeds[viewer.speedIndex], noting ? viewer.note.c_str() : nullptr,
                      noting && !viewer.notePath.empty() ? viewer.notePath.c_str() : nullptr});
    window.sunClearShare = sunClearShare();
}
