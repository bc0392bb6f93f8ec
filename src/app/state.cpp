#include "app/app.h"

Settings settings;

GameState gameState = MainMenu;
bool championshipMode = false;

bool windowActive = true;
bool fullscreen = true;
bool quitRequested = false;
bool recreateWindowRequested = false;

float frameTimeFactor = 0.0f;
float framesPerSecond = 0.0f;

bool loadingPending = true;
float loadingProgress = 0.0f;
bool menuMusicPending = false;
bool raceMusicPending = false;

bool keyDown[256] = {};
float mouseSteer = 0.0f;
bool mouseSteerActive = false;
bool mouseThrottle = false;
bool mouseBrake = false;
int32_t menuMouseX = 0;
int32_t menuMouseY = 0;
bool menuHover[MenuHoverCount] = {};

int32_t selectedCar = 0;
int32_t selectedTrack = 1;
bool carAvailable[CarCount] = {true, true};
bool trackAvailable[TrackCount + 1] = {false, true, true};
float previewAngle = 220.0f;
