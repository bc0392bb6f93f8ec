// The frame driver: one frame of the loading screen, a race or a menu. A race frame reads as
// input, commands, ticks, sound, draw.
#include <malloc.h>

#include <cmath>
#include <cstdlib>

#include "app/app.h"
#include "app/input.h"
#include "app/race_sound.h"
#include "app/shell.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "render/render.h"
#include "render/scene.h"
#include "render/screens.h"
#include "render/sun_glare.h"

void FrameTiming::measure(double (*now)(), float fixedFactor) {
    // Frames per second over groups of 20 frames; the span between the two samples covers
    // 19 frame intervals and the divisor is 20.
    ++fpsFrameCounter;
    if (fpsFrameCounter == 1) fpsStartSeconds = static_cast<float>(now() / 1000.0);
    if (fpsFrameCounter == 20) {
        float seconds = static_cast<float>(now() / 1000.0) - fpsStartSeconds;
        if (seconds > 0) framesPerSecond = 20.0f / seconds;
        fpsFrameCounter = 0;
    }
    // Mean frame duration in hundredths of a second over 10 frame intervals, refreshed every
    // 11 frames.
    if (stepFrameCounter == 0) {
        stepStartTicks = static_cast<float>(now() / 100.0);
    } else if (stepFrameCounter == 10) {
        frameTimeFactor = std::fabs(static_cast<float>(now() / 100.0) - stepStartTicks);
        stepFrameCounter = -1;
    }
    ++stepFrameCounter;
    const double at = now();
    frameMs = lastFrameAt < 0 ? 0.0f : static_cast<float>(at - lastFrameAt);
    lastFrameAt = at;
    if (fixedFactor > 0) {
        frameMs = fixedFactor * TickMs;
        frameTimeFactor = fixedFactor;
        framesPerSecond = 100.0f / fixedFactor;
    }
}

namespace {

// A race's world, models and pictures, and the loader's buffers, are freed in pieces spread
// through the heap. The allocator keeps such pages resident for reuse, and as the pieces of
// the next race rarely fit the holes exactly, the process would grow race after race. Whole
// free pages go back to the system here: between races only, as handing back the tens of
// megabytes of a torn-down race takes tens of milliseconds.
void returnFreePages() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The cars whose models are wanted: the selected car (the car selection turns it) and the
// cars of the race in play. Only these are kept loaded.
CarChoice wantedCars() {
    CarChoice wanted;
    const int selected = window.frontEnd.selectedCar;
    if (selected >= 0 && selected < CarCount) wanted.set(static_cast<size_t>(selected));
    for (const CarSlot& car : race.cars)
        if (car.body) wanted.set(static_cast<size_t>(car.carModel));
    if (program.viewer) {
        for (const CarSlot& car : program.viewer->race.cars)
            if (car.body) wanted.set(static_cast<size_t>(car.carModel));
    }
    if (const RaceState* netRace = networkRace())
        for (const CarSlot& car : netRace->cars)
            if (car.body) wanted.set(static_cast<size_t>(car.carModel));
    const GhostLap& ghost = program.raceRecords.ghost;
    if (program.timeTrialMode && race.track != 0 && ghost.present())
        wanted.set(static_cast<size_t>(ghost.car));
    return wanted;
}

// Loading screen; after about a second of frames, the new GL context's pictures, fonts and
// crates, and the cars wanted (the rest load as the car selection reaches them).
void loadingFrame() {
    window.loadingProgress += 0.01f * program.timing.frameTimeFactor;
    drawLoadingScreen(window.startup);
    if (window.loadingProgress > 1.0f) {
        window.loadingPending = false;
        loadTextureSet(window.textures, &program.contentReports, qualityLevel(program.settings.quality));
        buildFonts(window.fonts, window.textures);
        keepCarsLoaded(window.catalogue, wantedCars(), &program.contentReports,
                   qualityLevel(program.settings.quality));
        loadCrateModels(window.crates, &program.contentReports);
        program.menuMusicPending = true;
    }
}

// The demo's stage clock after each pass of the race scene.
void markScenePass(ScenePass pass) {
    constexpr FrameStage stages[] = {FrameStage::Ground, FrameStage::Smoke,
                                     FrameStage::CarsAndCrates, FrameStage::CarsAndCrates,
                                     FrameStage::Sky, FrameStage::Forest};
    markStage(stages[static_cast<int>(pass)]);
}

void raceFrame() {
    // markStage times the stages of a demo's stage-timed frames; on other frames it does nothing.
    markStage(FrameStage::Other);
    // Input: pause, then the ticks this frame owes the clock.
    handleRaceKeys();
    int ticks = 0;
    if (window.frontEnd.gameState == Race) {
        ticks = program.ticks.raceTicks(timerGetTime(), program.fixedFrameFactor * TickMs);
    } else {
        program.ticks.idle(timerGetTime());
    }
    // Ticks: drivers, rules, the world, smoke, standings, camera and the overlays' clock.
    const bool resultsOver = runRaceTicks(ticks);
    const RacePose pose = framePose();
    sortForest(race, pose.eye);
    markStage(FrameStage::Update);
    // Sound: music, listener, engines, knocks, crashes and crate hits.
    program.music.raceMusic[race.raceMusicIndex].update();
    playRaceSounds(race, program.carry, program.sounds);
    race.events = RaceEvents{};
    markStage(FrameStage::Other);
    drawRaceFrame(pose);
    // The sun's share for the next frame's glare, read once this frame is complete: a read
    // in the middle of the frame would make it wait for the scene and split its drawing.
    if (qualityLevel(program.settings.quality).glare) window.sunClearShare = sunClearShare();
    markStage(FrameStage::Glare);
    if (resultsOver) leaveRace();
}

void menuFrame();

// A frame of a network race: the player's command, the client's ticks (the player's car
// predicted at once, the others from the server), the chase camera behind the player's car,
// sound, and the scene with each car at its smoothed place, the HUD and the drivers' names.
// The race goes on behind the pause menu; the room may also end it during the service.
void networkRaceFrame() {
    handleRaceKeys();
    const RaceState* before = networkRace();
    const int you = networkPlayerSlot();
    DriverCommand command;
    if (window.frontEnd.gameState == Race && before->cars[you].body) {
        const bool resetAllowed = !before->countdownActive;
        command = playerCommand(program.input, program.controls, before->cars[you].steer,
                                resetAllowed);
    }
    for (bool& pressed : program.input.keyPressed) pressed = false;
    const int ticks = serviceNetwork(command);
    RaceState* netRace = networkRace();
    if (!netRace || window.frontEnd.gameState != Race) {
        // The room ended the race, or the player paused: the menu shows.
        setMenuView(program.clientWidth, program.clientHeight);
        menuFrame();
        return;
    }
    followNetworkCamera(ticks);
    const RacePose pose = networkPose();
    sortForest(*netRace, pose.eye);
    program.music.raceMusic[race.raceMusicIndex].update();
    playRaceSounds(*netRace, program.carry, program.sounds);
    netRace->events = RaceEvents{};
    drawRaceOf(*netRace, pose, you);
    window.sunClearShare = sunClearShare();
    if (const net::Lobby* lobby = networkLobby())
        drawNetworkRaceNames({*netRace, pose, *lobby, you, window.fonts});
}

}  // namespace

void handleRaceKeys() {
    PlayerInput& input = program.input;
    // Over the results, R watches the race again.
    if (race.raceFinished && input.held('R') && window.frontEnd.gameState == Race) {
        for (bool& pressed : input.keyPressed) pressed = false;
        watchRaceAgain();
        return;
    }
    if (!input.held(VkEscape) && !input.held(program.controls.key(Action::Pause))) return;
    window.frontEnd.gameState = PauseMenu;
    // The race's presses are spent: the tap that paused must not pause again on the race's
    // first frame back.
    for (bool& pressed : input.keyPressed) pressed = false;
}

bool runRaceTicks(int ticks) {
    const bool resetAllowed = !race.countdownActive && !race.raceFinished && race.cars[0].body &&
                              window.frontEnd.gameState == Race;
    DriverCommand (&commands)[RaceCarCount] = program.commands;
    // A reset asked for on a frame that ran no tick waits for the next tick.
    const bool resetWaiting = commands[0].reset;
    commands[0] = playerCommand(program.input, program.controls, race.cars[0].steer, resetAllowed);
    commands[0].reset = commands[0].reset || resetWaiting;
    for (bool& pressed : program.input.keyPressed) pressed = false;
    bool resultsOver = false;
    Replay& recording = program.recording;
    for (int i = 0; i < ticks && !resultsOver; ++i) {
        program.poseBeforeTick = racePose(race, program.carry);
        // Every race is recorded from its first tick, its drivers as they are then.
        if (race.tickCount == 0 && race.track != 0) beginReplay(recording, race);
        resultsOver = stepRace(race, program.carry, commands);
        // A race stepped outside the frame is no longer the recording's: that stops it.
        if (recording.start.track == race.track && recording.tickCount + 1 == race.tickCount)
            recordTick(recording, race, commands);
        watchRaceRecords();
        // A reset acts once, on the frame's first tick.
        commands[0].reset = false;
    }
    return resultsOver;
}

namespace {

// The loading picture on screen at once, where it stays while a race loads.
void presentLoadingScreen() {
    setMenuView(program.clientWidth, program.clientHeight);
    beginFrame();
    drawLoadingScreen(window.startup);
    endFrame();
    platform::swapBuffers();
}

// Carries out the race start a menu asked for. Loading the track takes a second or two, in
// which the loading picture stands instead of the menu that asked; the race's countdown fades
// in from it.
void startRequestedRace() {
    RaceRequest& request = program.raceRequest;
    if (!request.pending) return;
    request.pending = false;
    presentLoadingScreen();
    FrontEnd& fe = window.frontEnd;
    if (request.restart) endRace();
    fe.gameState = Race;
    if (beginRace(fe.selectedTrack, fe.selectedCar)) return;
    fe.gameState = request.onFailure;
    program.sounds.stopEngines();
    if (fe.gameState == MainMenu && program.settings.musicOn) program.menuMusicPending = true;
}

void menuFrame() {
    FrontEnd& fe = window.frontEnd;
    // Update: the pointer, the focus, the turntable and the car it shows.
    updateMenuPointer();
    followMenuFocus();
    // The turntable turns 20 degrees a second.
    if (isCarSelection(fe.gameState)) fe.previewAngle += 0.02f * program.timing.frameMs;
    keepCarsLoaded(window.catalogue, wantedCars(), &program.contentReports,
                   qualityLevel(program.settings.quality));
    // Sound: menu sounds are heard close to the listener, wherever the last race left it.
    const neV3& at = program.carry.cameraPosition;
    const float x = at[0], y = at[1] + 2.0f, z = at[2];
    program.sounds.menuClickSound.place(x, y, z, 0, 0, 0);
    program.sounds.menuHoverSound.place(x, y, z, 0, 0, 0);
    program.music.menuMusic.update();
    // Draw.
    const NetworkFrame network = networkFrame(static_cast<int64_t>(timerGetTime()));
    drawMenuFrame({fe, program.settings, window.textures, window.fonts, window.catalogue,
                   program.controls, program.championshipMode, &network, program.timeTrialMode,
                   &program.records.records});
}

}  // namespace

void runFrame() {
    program.timing.measure(timerGetTime, program.fixedFrameFactor);
    if (!window.loadingPending) startRequestedRace();
    beginFrame();

    if (window.loadingPending) {
        setMenuView(program.clientWidth, program.clientHeight);
        loadingFrame();
        return;
    }
    if (window.frontEnd.gameState == Race && networkRacing()) {
        program.ticks.idle(timerGetTime());
        setRaceView(program.clientWidth, program.clientHeight);
        networkRaceFrame();
    } else if (window.frontEnd.gameState == Race) {
        setRaceView(program.clientWidth, program.clientHeight);
        raceFrame();
    } else if (window.frontEnd.gameState == ReplayScreen && program.viewer) {
        program.ticks.idle(timerGetTime());
        setRaceView(program.clientWidth, program.clientHeight);
        // The pointer and the focus over the viewer's buttons, then its frame.
        updateMenuPointer();
        followMenuFocus();
        replayViewerFrame();
    } else {
        // A menu; the room is served on behind it.
        program.ticks.idle(timerGetTime());
        serviceNetwork(DriverCommand{});
        setMenuView(program.clientWidth, program.clientHeight);
        menuFrame();
    }

    // Music starts only after the loading stall, once the frame rate is measured above 15.
    const bool musicOn = program.settings.musicOn;
    const bool musicMayStart = program.timing.framesPerSecond > 15.0f;
    if (musicOn && program.menuMusicPending && musicMayStart) {
        program.menuMusicPending = false;
        program.music.menuMusic.play();
    }
    if (musicOn && program.raceMusicPending && musicMayStart) {
        program.raceMusicPending = false;
        program.music.raceMusic[race.raceMusicIndex].play();
    }
    // A screenshot asked for, then the note over the finished frame.
    screenshotStep();
    endFrame();
}

void leaveRace() {
    FrontEnd& fe = window.frontEnd;
    // Moves the selection to the next car and makes it available; the last car stays selected.
    auto unlockNextCar = [&fe] {
        if (fe.selectedCar < CarCount - 1) ++fe.selectedCar;
        fe.carAvailable[fe.selectedCar] = true;
    };
    if (program.timeTrialMode) {
        // Another go: the track selection, the car and the track as they were.
        fe.gameState = TrackSelect;
    } else if (!program.championshipMode) {
        fe.gameState = MainMenu;
    } else {
        if (race.playerPlace < 2) unlockNextCar();
        if (fe.selectedTrack < MenuTrackCount) {
            ++fe.selectedTrack;
            fe.trackAvailable[fe.selectedTrack] = true;
            unlockNextCar();
            // The plain car selection; championshipMode keeps the next race in the championship.
            fe.gameState = CarSelect;
        } else {
            // The championship is complete.
            fe.gameState = MainMenu;
        }
    }
    endRace();
    program.sounds.stopEngines();
    program.sounds.menuClickSound.play();
    clearMenuHover();
}

RacePose framePose() {
    return blendPoses(program.poseBeforeTick, racePose(race, program.carry), program.ticks.blend());
}

void drawRaceFrame(const RacePose& pose) { drawRaceOf(race, pose, 0); }

void drawRaceOf(const RaceState& shown, const RacePose& pose, int player) {
    // The scene, the glare over it, then the HUD and the overlay showing; a stage-timed demo
    // frame books each to its stage.
    const QualityLevel quality = qualityLevel(program.settings.quality);
    const SceneModels models{window.catalogue, window.crates, window.track, window.textures, quality};
    drawRaceScene(shown, pose, models, program.demo.record.stageTiming ? markScenePass : nullptr);
    const RaceRecords& records = program.raceRecords;
    // A time trial's ghost drives the best lap from the line of each lap, as far as the frame
    // stands between the lap's last two ticks.
    if (program.timeTrialMode && records.ghost.present()) {
        const float lapTicks =
            static_cast<float>(clockTicks(race.lapClock)) - 1.0f + program.ticks.blend();
        if (lapTicks <= static_cast<float>(records.ghost.lapTicks))
            drawGhostCar(ghostPose(records.ghost, lapTicks), window.catalogue[records.ghost.car]);
    }
    if (quality.glare) drawSunGlare(window.sunClearShare);
    markStage(FrameStage::Glare);
    RaceHudFrame hud{shown, shown.cars[player].steer, window.textures, window.fonts, player};
    hud.timeTrial = program.timeTrialMode;
    if (records.split >= 0 && race.tickCount - records.splitTick < SplitShownTicks)
        hud.split = {records.split, records.splitDelta};
    hud.records = {records.newLapRecord, records.newRaceRecord};
    drawHud(hud);
    if (countdownShowing(shown)) drawCountdown(hud);
    if (shown.raceFinished) {
        drawResults(hud);
        if (&shown == &race) drawReplayPrompt(hud);
    }
    markStage(FrameStage::Hud);
}

bool beginRace(int track, int car) {
    FrontEnd& fe = window.frontEnd;
    fe.selectedTrack = track;
    fe.selectedCar = car;
    // The mouse steers from the centre in every new race.
    program.input.steerTarget = 0;
    program.input.steerTargetActive = false;
    // The track's GL objects of the race before were made in this window's context.
    releaseTrack(window.track);
    window.sunClearShare = 0;
    // A time trial is the player's car alone.
    const int entrants = program.timeTrialMode ? 1 : RaceCarCount;
    const TrackError error = startRace(race, program.carry, track, car, entrants);
    if (error != TrackError::None) {
        platform::messageBox({trackErrorText(track, error), "Error",
                              platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
        return false;
    }
    uploadTrack(window.track, race.models, qualityLevel(program.settings.quality));
    program.poseBeforeTick = racePose(race, program.carry);
    for (DriverCommand& command : program.commands) command = DriverCommand{};
    race.raceMusicIndex = std::rand() % RaceMusicCount;
    for (int i = 0; i < race.entrants; ++i) program.sounds.engineSounds[i].play();
    const RaceMode mode = program.timeTrialMode     ? RaceMode::TimeTrial
                          : program.championshipMode ? RaceMode::Championship
                                                     : RaceMode::SingleRace;
    startRaceRecords(mode, true);
    program.sounds.startSound.play();
    keepCarsLoaded(window.catalogue, wantedCars(), &program.contentReports,
                   qualityLevel(program.settings.quality));
    if (program.settings.musicOn) program.music.menuMusic.stop();
    program.raceMusicPending = true;
    returnFreePages();
    return true;
}

void endRace() {
    saveRaceRecords();
    if (program.settings.musicOn) program.music.raceMusic[race.raceMusicIndex].stop();
    if (window.frontEnd.gameState > 0 && program.settings.musicOn) program.menuMusicPending = true;
    releaseTrack(window.track);
    closeRace(race, program.carry);
    returnFreePages();
}
