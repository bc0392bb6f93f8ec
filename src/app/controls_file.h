// The controls file (controls.inf), the second settings file beside menu.inf: the player's
// key and gamepad bindings and the volume levels. Little-endian:
//   0  "BRVC"                       magic
//   4  uint32 version               1
//   8  int32 effects level, music level   0 (off) .. 100 in steps of 10
//  16  int32 key of each action (7)        platform virtual-key codes, in Action order
//  44  int32 pad control of each action (7)   PadControl values
//  72  uint32 FNV-1a of bytes 0..71
// A file that is not exactly this is damaged: the game takes the defaults, says so once and
// moves the file aside, never overwriting it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/locations.h"
#include "frontend/frontend.h"

constexpr int ControlsFileSize = 76;
constexpr uint32_t ControlsFileVersion = 1;

// What the file keeps: the bindings and the levels as the Options screen shows them.
struct SavedControls {
    Controls controls = defaultControls();
    int32_t effectsLevel = 100;  // 0..100, 0 while the effects are off
    int32_t musicLevel = 100;
};

void encodeControls(const SavedControls& saved, uint8_t out[ControlsFileSize]);
// Nothing when the bytes are not a whole, sound controls file of this version: wrong size,
// magic, version or checksum, a level off its steps, an unbindable key or an unknown control,
// or one bound twice.
std::optional<SavedControls> parseControls(const uint8_t* data, size_t size);

enum class ControlsFileState { Read, Missing, Damaged };
struct ControlsLoad {
    ControlsFileState state = ControlsFileState::Missing;
    SavedControls saved;  // the defaults unless Read
    // Damaged: where the file now lies ("<path>.damaged", else ".damaged-2" and up: an older
    // one is never overwritten); empty when it could not be moved, and then it must not be
    // written over either.
    std::string keptAs;
};
// Reads `path`; a damaged file is moved aside.
ControlsLoad readControlsFile(const std::string& path);
// The message a damaged file gets, naming where it was kept.
std::string damagedControlsMessage(const std::string& path, const ControlsLoad& load);
// Written as menu.inf is (writeFileAtomically). False when it could not be.
bool writeControlsFile(const std::string& path, const SavedControls& saved);

// The levels of the file joined with menu.inf's switches: a switch that is off keeps the group
// silent; one that is on plays at the file's level, or at 100 when the file says off (menu.inf
// turned it on since, e.g. an older version of the game).
void applySavedLevels(const SavedControls& saved, Settings& settings);
// The file's view of `settings`' levels (shownLevel).
void storeLevels(const Settings& settings, SavedControls& saved);

// ---- The shell's side (app/controls.cpp) ----

// Start-up, after menu.inf: program.controls and the levels of program.settings from the file
// `place` reads from, and where they are written (program.controlsPath). A damaged file is
// told in a message box.
void loadControls(const SettingsPlace& place);
// Writes program.controls and the levels to program.controlsPath (nothing when empty); says on
// stderr when it cannot.
void saveControls();
