// The controls file (controls.inf), the second settings file beside menu.inf: the player's
// key and gamepad bindings, the volume levels, the graphics quality and the player's name.
// Little-endian:
//   0  "BRVC"                       magic
//   4  uint32 version               2
//   8  int32 effects level, music level   0 (off) .. 100 in steps of 10
//  16  int32 key of each action (7)        platform virtual-key codes, in Action order
//  44  int32 pad control of each action (7)   PadControl values
//  72  int32 graphics quality              Quality values
//  76  char[16] player's name              printable ASCII, NUL-padded; all NUL: none given
//  92  uint32 FNV-1a of bytes 0..91
// Version 1 (76 bytes) ends at the pad controls with its FNV-1a at 72; it reads as quality high
// and no name, and is written back as version 2.
// A file that is not exactly one of these is damaged: the game takes the defaults, says so once
// and moves the file aside, never overwriting it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/locations.h"
#include "frontend/frontend.h"

constexpr int ControlsFileSize = 96;
constexpr uint32_t ControlsFileVersion = 2;
constexpr int ControlsFileSizeV1 = 76;

// What the file keeps: the bindings and the levels as the Options screen shows them, the
// quality and the name.
struct SavedControls {
    Controls controls = defaultControls();
    int32_t effectsLevel = 100;  // 0..100, 0 while the effects are off
    int32_t musicLevel = 100;
    Quality quality = Quality::High;
    std::string playerName;      // validPlayerName
};

// Version 2; `saved.playerName` must be valid.
void encodeControls(const SavedControls& saved, uint8_t out[ControlsFileSize]);
// Nothing when the bytes are not a whole, sound controls file of version 1 or 2: wrong size
// for its version, magic, version or checksum, a level off its steps, an unbindable key or an
// unknown control, or one bound twice, an unknown quality, a name with a character that is not
// printable or with characters after its end.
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

// Start-up, after menu.inf: program.controls and the levels, quality and name of
// program.settings from the file `place` reads from, and where they are written (program.controlsPath). A damaged file is
// told in a message box.
void loadControls(const SettingsPlace& place);
// Writes program.controls, the levels, quality and name to program.controlsPath (nothing when empty); says on
// stderr when it cannot.
void saveControls();
