#include "app/app.h"
#include "audio/audio.h"
#include "audio/wav_loading.h"

#include <string>

SoundEffect engineSounds[4];
SoundEffect crashSounds[2 * CrashBandCount];
SoundEffect st1Sounds[2];
SoundEffect objectHitSound;
SoundEffect startSound;
SoundEffect menuClickSound;
SoundEffect menuHoverSound;

static_assert(sizeof engineSounds / sizeof engineSounds[0] == 4, "one engine per car slot");

void SoundEffect::load(const char* fileName, bool looping) {
    // A missing or refused file leaves an empty mono buffer.
    audio_detail::WavPcm pcm;
    audio_detail::loadWavPcm(fileName, pcm);
    format = pcm.format;
    frequency = pcm.frequency;
    size = pcm.size;

    alGenSources(1, &source);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, pcm.data, size, frequency);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    audio_detail::freeWavPcm(pcm);

    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_MAX_GAIN, 0.8f);
    alSourcef(source, AL_MAX_DISTANCE, 8.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, 10.0f);
}

void SoundEffect::place(float x, float y, float z, float vx, float vy, float vz) {
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, vx, vy, vz);
}

void SoundEffect::play() {
    if (!settings.soundOn) return;
    alSourcePlay(source);
}

void SoundEffect::stop() { alSourceStop(source); }

void SoundEffect::setPitch(float pitch) { alSourcef(source, AL_PITCH, pitch); }

bool SoundEffect::isPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void SoundEffect::release() {
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    source = 0;
    buffer = 0;
}

SoundEffect& knockSound(int carIndex) { return st1Sounds[carIndex == 0 ? 0 : 1]; }

SoundEffect& crashSound(int band, int carIndex) {
    int b = band < 1 ? 1 : band > CrashBandCount ? CrashBandCount : band;
    return crashSounds[2 * (b - 1) + (carIndex == 0 ? 0 : 1)];
}

void loadSoundEffects() {
    for (int i = 0; i < 4; ++i) {
        std::string name = "base/sound/en" + std::to_string(i + 1) + ".wav";
        engineSounds[i].load(name.c_str(), true);
    }
    for (int band = 0; band < CrashBandCount; ++band) {
        std::string name = "base/sound/cr" + std::to_string(band) + ".wav";
        crashSounds[2 * band].load(name.c_str(), false);
        crashSounds[2 * band + 1].load(name.c_str(), false);
    }
    st1Sounds[0].load("base/sound/st1.wav", false);
    st1Sounds[1].load("base/sound/st1.wav", false);
    objectHitSound.load("base/sound/obj1.wav", false);
    startSound.load("base/sound/start.wav", false);
    menuClickSound.load("base/sound/menu1.wav", false);
    menuHoverSound.load("base/sound/menu2.wav", false);
}

void releaseSoundEffects() {
    for (SoundEffect& e : engineSounds) e.release();
    for (SoundEffect& e : crashSounds) e.release();
    for (SoundEffect& e : st1Sounds) e.release();
    objectHitSound.release();
    startSound.release();
    menuClickSound.release();
    menuHoverSound.release();
}

void stopEngineSounds() {
    for (SoundEffect& e : engineSounds) e.stop();
}
