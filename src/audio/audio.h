// Audio: positional sound effects from WAV files and music streamed from Ogg Vorbis files,
// both through the current OpenAL context. The application shell opens the device and
// context before loadSoundEffects()/openMusicStreams() and closes them after the releases.
// Everything here runs on the game's one thread.
#pragma once

#include <AL/al.h>

#include <cstdio>
#include <string>

struct OggVorbis_File;
struct vorbis_info;

// One effect: a WAV file decoded into its own buffer, bound to its own source.
class SoundEffect {
public:
    // Loads `fileName` into a new buffer bound to a new source with the game's source
    // settings (pitch 1, max gain 0.8, max distance 8, reference distance 10). `looping` sets
    // AL_LOOPING; a loop flag stored in the file is ignored. A missing or unreadable file
    // leaves an empty buffer (mono 16-bit, 22050 Hz, 0 bytes) and reports nothing.
    void load(const char* fileName, bool looping);
    // World position and velocity of the source (track units, units per second).
    void place(float x, float y, float z, float vx, float vy, float vz);
    // Starts the effect from its beginning, even if it is playing. Skipped while
    // settings.soundOn is false.
    void play();
    void stop();
    void setPitch(float pitch);
    bool isPlaying() const;
    // Deletes the source and the buffer; the object can be loaded again afterwards.
    void release();

    ALuint source = 0;
    ALuint buffer = 0;
    ALenum format = AL_FORMAT_MONO16;
    ALsizei frequency = 22050;  // Hz
    ALsizei size = 0;           // bytes of PCM uploaded
};

// The game's effects (program lifetime, loaded once at start-up).
constexpr int CrashBandCount = 4;
extern SoundEffect engineSounds[4];  // looping engine of car slot 0..3
// Crash band b (1..4, rising violence) of the player's car is crashSounds[2 * (b - 1)]; the
// three computer cars share crashSounds[2 * (b - 1) + 1].
extern SoundEffect crashSounds[2 * CrashBandCount];
extern SoundEffect st1Sounds[2];  // knock: [0] the player's car, [1] shared by the computer cars
extern SoundEffect objectHitSound;
extern SoundEffect startSound;
extern SoundEffect menuClickSound;
extern SoundEffect menuHoverSound;

// The knock and crash instance a car uses: carIndex 0 is the player's car.
SoundEffect& knockSound(int carIndex);
SoundEffect& crashSound(int band, int carIndex);  // band 1..4

// Loads the 18 effects from base/sound/ in start-up order (engines looping, the rest not).
void loadSoundEffects();
void releaseSoundEffects();
void stopEngineSounds();

// Music decoded piece by piece into two queued buffers on one source. A stream whose open
// failed does nothing on play, update and stop.
class MusicStream {
public:
    static constexpr int BufferCount = 2;
    static constexpr int BufferBytes = 0x20000;

    // Only .ogg files are streamed; returns false when the file is missing, is not Ogg
    // Vorbis or OpenAL refuses a step. `looping` makes the stream start over at its end.
    bool open(const std::string& path, bool looping, bool streaming);
    // Per-frame refill of the buffers the source has used up.
    void update();
    void play();
    // Stops and rewinds: the next play starts at the beginning of the file.
    void stop();
    // Frees the source, the buffers, the decoder and the file; safe on a failed stream.
    void release();

    bool isOpen() const { return opened; }
    bool isPlaying() const;

    float velocity[3] = {0, 0, 0};
    float position[3] = {0, 0, 0};
    bool looping = false;
    bool streaming = false;
    ALuint source = 0;
    ALuint buffers[BufferCount] = {0, 0};
    OggVorbis_File* decoder = nullptr;
    vorbis_info* info = nullptr;
    std::FILE* file = nullptr;
    std::string path;

private:
    // Decodes up to BufferBytes into `buffer` (lastFillBytes says how many); false when the
    // decoder reached the end of the file.
    bool fill(ALuint buffer);
    // Fills `buffer` with the next piece, rewinding at the end of the file; false when there
    // is nothing to queue.
    bool refill(ALuint buffer);
    bool queueFreshBuffers();
    void refillProcessed();

    bool opened = false;
    bool wantPlaying = false;  // between play() and stop(): restarts the source after a starve
    bool atEnd = false;        // a stream that does not loop has decoded its last piece
    int lastFillBytes = 0;
};

// The game's music (program lifetime, opened once at start-up).
constexpr int RaceMusicCount = 6;
extern MusicStream menuMusic;                   // base/music/menu.ogg
extern MusicStream raceMusic[RaceMusicCount];   // base/music/1.ogg .. 6.ogg

// Opens menuMusic, then raceMusic[0..5], all looping and streaming.
void openMusicStreams();
// Releases menuMusic, then raceMusic[0..5].
void releaseMusicStreams();

// alGetError; on an error shows the message box "OpenAL error: <text>" (caption "Error",
// exclamation icon) and returns false.
bool checkAlError();
