// The names of everything under base/: texture slots, sound and music files, car part files
// and map folders. The game reads these files and the content bakers write them; both use
// this table, so a renumbering or a renaming on one side cannot miss the other.
#pragma once

#include <string>

namespace names {

// ---- Pictures: base/textures/texNN.bmp, bound by slot number ----

enum TextureSlot : int {
    FontSheet = 0,
    SkyLowZ = 1,  // sky box faces: single level, nearest filtering, power-of-two sides
    SkyHighZ = 2,
    SkyTop = 3,
    SkyLowX = 4,
    SkyHighX = 5,
    DialMask = 6,
    DialPicture = 7,
    NeedleMask = 8,
    NeedlePicture = 9,
    SmokeSprite = 10,
    OptionsBackground = 11,
    ControlsBackground = 12,  // Options -> Controls
    BackgroundMask = 13,  // main menu and track selection
    Pointer = 14,
    MainMenuPicture = 15,
    SingleRaceButton = 16,
    ChampionshipButton = 17,
    TimeTrialButton = 18,
    OptionsButton = 19,
    QuitButton = 20,
    CarSelectMask = 21,
    CarSelectPicture = 22,
    BackButton = 23,
    NextButton = 24,
    PreviousButton = 25,
    NextItemButton = 26,
    TrackSelectPicture = 27,
    FadeLayer = 28,
    TopBand = 29,
    SingleRaceButtonLit = 31,
    ChampionshipButtonLit = 32,
    TimeTrialButtonLit = 33,
    OptionsButtonLit = 34,
    QuitButtonLit = 35,
    BackButtonLit = 36,
    NextButtonLit = 37,
    PreviousButtonLit = 38,
    NextItemButtonLit = 39,
    FontMask = 40,
    PauseBackground = 41,
    ResumeButton = 42,
    ResumeButtonLit = 43,
    RestartButton = 44,
    RestartButtonLit = 45,
    PauseMainMenuButton = 46,
    PauseMainMenuButtonLit = 47,
    SteeringPicture = 48,
    ShinePicture = 49,        // the environment reflected by car glass
    FirstTrackPicture = 50,   // track selection picture of track 1; track n is 49 + n
    LastTrackPicture = 54,
    CreditsButton = 60,       // main menu -> credits
    CreditsButtonLit = 61,
    CreditsBackground = 62,   // the credits, text and all
    ResultsBanner = 64,
    ApplyButton = 65,
    ApplyButtonLit = 66,
    RatingBarPicture = 67,
    LoadingPicture = 68,
    NotAvailableSignPicture = 69,
    NotAvailableSignMask = 70,
    NotAvailableStampPicture = 71,
    NotAvailableStampMask = 72,
    StartPicture = 73,
    CountOnePicture = 74,
    CountTwoPicture = 75,
    CountThreePicture = 76,
    ControlsButton = 77,
    ControlsButtonLit = 78,
    DefaultsButton = 79,
    DefaultsButtonLit = 80,
    NetworkRaceButton = 81,
    NetworkRaceButtonLit = 82,
    HostButton = 83,
    HostButtonLit = 84,
    JoinButton = 85,
    JoinButtonLit = 86,
    ReadyButton = 87,
    ReadyButtonLit = 88,
    StartRaceButton = 89,
    StartRaceButtonLit = 90,
    NetworkBackground = 91,  // the network menu: join by address, servers found, host
    LobbyBackground = 92,    // the room's four slots before and between network races
    TrackRecordsPanel = 93,   // track selection: the chosen track's best lap and race
    NewRecordPicture = 94,    // results: added over the scene where a record fell
    TimeTrialBanner = 95,     // results of a time trial, in place of the place's banner
    TextureSlotCount = 96,
};
// Slots that hold no picture the game shows; the set still has a file for each.
constexpr int UnusedTextureSlots[] = {30, 55, 56, 57, 58, 59, 63};
constexpr int TracksWithPictures = LastTrackPicture - FirstTrackPicture + 1;

constexpr int trackPictureSlot(int track) { return FirstTrackPicture - 1 + track; }
constexpr bool isSkySlot(int slot) { return slot >= SkyLowZ && slot <= SkyHighX; }

// "tex07.bmp" for slot 7.
inline std::string textureFileName(int slot) {
    return std::string("tex") + char('0' + slot / 10) + char('0' + slot % 10) + ".bmp";
}
inline std::string texturePath(int slot) { return "base/textures/" + textureFileName(slot); }

// ---- Sounds: base/sound/ ----

constexpr int EngineSoundCount = 4;  // one looping engine per car slot
constexpr int CrashBandCount = 4;    // crash bands 1..4, rising violence
// "en1.wav" .. "en4.wav" for car slots 0..3.
inline std::string engineSoundFile(int carSlot) { return "en" + std::to_string(carSlot + 1) + ".wav"; }
// "cr0.wav" .. "cr3.wav" for bands 1..4.
inline std::string crashSoundFile(int band) { return "cr" + std::to_string(band - 1) + ".wav"; }
constexpr const char* KnockSoundFile = "st1.wav";
constexpr const char* CrateHitSoundFile = "obj1.wav";
constexpr const char* StartSoundFile = "start.wav";
constexpr const char* MenuClickSoundFile = "menu1.wav";
constexpr const char* MenuHoverSoundFile = "menu2.wav";
inline std::string soundPath(const std::string& file) { return "base/sound/" + file; }

// ---- Music: base/music/ ----

constexpr int RaceMusicCount = 6;
constexpr const char* MenuMusicFile = "menu.ogg";
// "1.ogg" .. "6.ogg" for race pieces 0..5.
inline std::string raceMusicFile(int piece) { return std::to_string(piece + 1) + ".ogg"; }
inline std::string musicPath(const std::string& file) { return "base/music/" + file; }

// ---- Cars: base/cars/1/ .. 15/ ----

constexpr int CarCount = 15;  // catalogue numbers 0..14
// What the car selection calls each car: its badge and its kind, as the car baker builds it.
constexpr const char* CarDisplayNames[CarCount] = {
    "PIP CITY HATCH", "ARDEN SALOON",  "TOURER ESTATE", "RANGER PICKUP", "SPRITE ROADSTER",
    "CORSA COUPE",    "RALLYE HATCH",  "THUNDER",       "SPORT SALOON",  "GT",
    "TARGA",          "WEDGE",         "GRAN TURISMO",  "PROTO",         "BRUMVALE"};
enum CarPart : int { CarBody, CarInterior, CarSteeringWheel, CarGlass, CarWheel, CarPartCount };
constexpr const char* CarPartFiles[CarPartCount] = {"car.ms3d", "salon.ms3d", "rull.ms3d",
                                                   "blend.ms3d", "wheel.ms3d"};
// Levels of detail baked beside each part but the glass (which stays whole): level 0 is the
// part itself, levels 1 and 2 coarser, each within the share of the part's extent below (the
// largest distance a simplified surface strays from the full one). The body stays within a
// quarter of a percent at every level: beyond it the interior shows through the roof.
constexpr int CarDetailLevels = 3;
constexpr float CarLevelError[CarPartCount][CarDetailLevels] = {
    {0, 0.0025f, 0.0025f},  // body
    {0, 0.004f, 0.012f},    // interior
    {0, 0.006f, 0.02f},     // steering wheel
    {0, 0, 0},              // glass
    {0, 0.004f, 0.015f},    // wheel
};
// "car.ms3d" for level 0, "car_1.ms3d" for level 1 of the body.
inline std::string carPartFile(int part, int level) {
    const std::string file = CarPartFiles[part];
    if (level == 0) return file;
    return file.substr(0, file.size() - 5) + "_" + std::to_string(level) + ".ms3d";
}
// "base/cars/3/" for catalogue number 2.
inline std::string carFolder(int catalogueNumber) {
    return "base/cars/" + std::to_string(catalogueNumber + 1) + "/";
}

// ---- Crates: base/objects/ ----

constexpr int CrateModelCount = 3;  // track object types 0..2
constexpr const char* CrateNames[CrateModelCount] = {"box", "box2", "box3"};
inline std::string crateModelPath(int type) {
    return std::string("base/objects/") + CrateNames[type] + ".ms3d";
}

// ---- Tracks: base/maps/1/ .. 20/ ----

constexpr int FirstTrack = 1;
constexpr int LastTrack = 20;
constexpr int TrackCount = LastTrack - FirstTrack + 1;
constexpr const char* WaypointFile = "level.ai";
constexpr const char* ObjectFile = "objects.dat";
constexpr const char* GroundModelFile = "map.ms3d";
constexpr const char* ForestModelFile = "forest.ms3d";
// The picture of the ground model's water: the triangles whose material shows it are water,
// to the physics too.
constexpr const char* WaterPictureFile = "water.bmp";
// "base/maps/7/" for track 7.
inline std::string trackFolder(int track) { return "base/maps/" + std::to_string(track) + "/"; }

// ---- The rest of base/ ----

constexpr const char* SettingsFile = "menu.inf";
// The player's controls and volume levels, kept beside menu.inf.
constexpr const char* ControlsFile = "controls.inf";
constexpr const char* StatisticsPageFile = "stats.html";

}  // namespace names
