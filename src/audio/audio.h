// Audio: positional sound effects from WAV files and music streamed from Ogg Vorbis files,
// both through the current OpenAL context. The shell opens the device and context before
// loading (SoundEffects::load, MusicStreams::open) and closes them after the releases.
// Everything here runs on the game's one thread; no OpenAL or Vorbis type shows here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/content_names.h"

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
    // Starts the effect from its beginning, even if it is playing. Skipped while disabled.
    void play();
    void stop();
    void setPitch(float pitch);
    bool isPlaying() const;
    // Deletes the source and the buffer; the object can be loaded again afterwards.
    void release();

    bool enabled = true;     // the player's sound setting; SoundEffects::setEnabled sets it
    uint32_t source = 0;     // OpenAL names
    uint32_t buffer = 0;
    int32_t format = 0;      // OpenAL format of the PCM uploaded
    int32_t frequency = 22050;  // Hz
    int32_t size = 0;        // bytes of PCM uploaded
};

constexpr int CrashBandCount = names::CrashBandCount;

// The game's effects (program lifetime, loaded once at start-up).
struct SoundEffects {
    SoundEffect engineSounds[names::EngineSoundCount];  // looping engine of car slot 0..3
    // Crash band b (1..4, rising violence) of the player's car is crashSounds[2 * (b - 1)]; the
    // three computer cars share crashSounds[2 * (b - 1) + 1].
    SoundEffect crashSounds[2 * CrashBandCount];
    SoundEffect st1Sounds[2];  // knock: [0] the player's car, [1] shared by the computer cars
    SoundEffect objectHitSound;
    SoundEffect startSound;
    SoundEffect menuClickSound;
    SoundEffect menuHoverSound;

    // Loads the 18 effects from base/sound/ in start-up order (engines looping, the rest not).
    void load();
    void release();
    // Gates every effect's play(): the player's sound setting.
    void setEnabled(bool on);
    // Every effect's source gain (AL_GAIN), 0..1, its cap (AL_MAX_GAIN) scaled alike: the
    // player's effects volume.
    void setGain(float gain);
    void stopEngines();
    // The knock and crash instance a car uses: carIndex 0 is the player's car.
    SoundEffect& knockSound(int carIndex);
    SoundEffect& crashSound(int band, int carIndex);  // band 1..4
};

// Music decoded piece by piece into two queued buffers on one source. A stream whose open
// failed does nothing on play, update and stop.
class MusicStream {
public:
    static constexpr int BufferCount = 2;
    static constexpr int BufferBytes = 0x20000;

    MusicStream();
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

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

    bool isOpen() const;
    bool isPlaying() const;
    // Whether a decoder and a file are held (false once released or after a failed open).
    bool holdsDecoder() const;
    uint32_t sourceName() const;
    // The source's gain (1 at full loudness), playing or not; kept across stop, play and a
    // later open.
    void setGain(float gain);

private:
    struct State;  // OpenAL names, the decoder, the file and the refill state
    std::unique_ptr<State> state_;
};

constexpr int RaceMusicCount = names::RaceMusicCount;

// The game's music (program lifetime, opened once at start-up).
struct MusicStreams {
    MusicStream menuMusic;                  // base/music/menu.ogg
    MusicStream raceMusic[RaceMusicCount];  // base/music/1.ogg .. 6.ogg

    // Opens menuMusic, then raceMusic[0..5], all looping and streaming.
    void open();
    // Releases menuMusic, then raceMusic[0..5].
    void release();
    // The gain of every stream (see MusicStream::setGain): the player's music volume, lowered
    // while the window is without the focus.
    void setGain(float gain);
};

// alGetError; on an error shows the message box "OpenAL error: <text>" (caption "Error",
// exclamation icon) and returns false.
bool checkAlError();

// The OpenAL device and context the shell opens at start-up: the default output device, with
// its output limiter on where it has one, and the listener's gain at the mix's master gain
// (0.7), which leaves the busiest race room under full scale. False (and nothing open) when
// there is none.
bool openAudioDevice();
void closeAudioDevice();
// The listener: position, velocity and orientation (at, then up).
void placeListener(const float position[3], const float velocity[3], const float orientation[6]);
