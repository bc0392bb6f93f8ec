/*
 * Loads WAV files into OpenAL buffers, one source each, and groups them into the game's set: a
 * looping engine per car slot, two sources per crash band and two for the knock (car 0 and every
 * other car), plus single object-hit, start and menu sounds. SoundEffects::load creates every
 * source; release deletes them and zeroes their names, and setGain skips any effect whose source
 * is 0. forEachEffect visits the effects in the order load creates them, so release, setEnabled
 * and setGain reach every one. Playing respects each effect's enabled flag, but stopping does not.
 */
#include "audio/audio.h"
#include "audio/wav_loading.h"

#include <AL/al.h>

#include <string>
#include <type_traits>

static_assert(std::is_same_v<ALuint, uint32_t> && std::is_same_v<ALenum, int32_t> &&
                  std::is_same_v<ALsizei, int32_t>,
              "the effect keeps OpenAL names, formats and sizes in plain integers");

namespace {

// The loudest an effect plays at full volume, whatever its distance: AL_MAX_GAIN.
constexpr float EffectMaxGain = 0.8f;

}  // namespace

void SoundEffect::load(const char* fileName, bool looping) {
    // A missing or refused file leaves an empty mono buffer.
    audio_detail::WavPcm pcm;
    audio_detail::loadWavPcm(fileName, pcm);
    format = pcm.format;
    frequency = pcm.frequency;
    size = pcm.size;

    alGenSources(1, &source);
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples into the buffer here, which is why ALUT's copy can be freed two
    // lines below.
    alBufferData(buffer, format, pcm.data, size, frequency);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    audio_detail::freeWavPcm(pcm);

    alSourcef(source, AL_PITCH, 1.0f);
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // This cap is replaced by setGain with EffectMaxGain times the chosen gain.
    alSourcef(source, AL_MAX_GAIN, EffectMaxGain);
    alSourcef(source, AL_MAX_DISTANCE, 8.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, 10.0f);
}

void SoundEffect::place(float x, float y, float z, float vx, float vy, float vz) {
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, vx, vy, vz);
}

void SoundEffect::play() {
    // A disabled effect ignores play but can still be stopped.
    if (!enabled) return;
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
    // Zeroed names mark the effect as released, so a later setGain passes it by.
    source = 0;
    buffer = 0;
}

// Car 0 has a knock of its own; every other car index shares the second one.
SoundEffect& SoundEffects::knockSound(int carIndex) { return st1Sounds[carIndex == 0 ? 0 : 1]; }

SoundEffect& SoundEffects::crashSound(int band, int carIndex) {
    // The band is clamped to 1..CrashBandCount, and car 0 takes the even slot of the band's pair:
    // band 7 for car 2 gives b = 4 and slot 2 * 3 + 1 = 7.
    int b = band < 1 ? 1 : band > CrashBandCount ? CrashBandCount : band;
    return crashSounds[2 * (b - 1) + (carIndex == 0 ? 0 : 1)];
}

namespace {

// Every effect of the set, in start-up order.
template <typename Visit>
void forEachEffect(SoundEffects& s, Visit visit) {
    for (SoundEffect& e : s.engineSounds) visit(e);
    for (SoundEffect& e : s.crashSounds) visit(e);
    for (SoundEffect& e : s.st1Sounds) visit(e);
    visit(s.objectHitSound);
    visit(s.startSound);
    visit(s.menuClickSound);
    visit(s.menuHoverSound);
}

}  // namespace

// Each crash band's file and the knock are loaded twice, so car 0 and the others get separate
// sources that can play and be placed independently.
void SoundEffects::load() {
    for (int slot = 0; slot < names::EngineSoundCount; ++slot)
        engineSounds[slot].load(names::soundPath(names::engineSoundFile(slot)).c_str(), true);
    for (int band = 1; band <= CrashBandCount; ++band) {
        const std::string path = names::soundPath(names::crashSoundFile(band));
        crashSounds[2 * (band - 1)].load(path.c_str(), false);
        crashSounds[2 * (band - 1) + 1].load(path.c_str(), false);
    }
    const std::string knock = names::soundPath(names::KnockSoundFile);
    st1Sounds[0].load(knock.c_str(), false);
    st1Sounds[1].load(knock.c_str(), false);
    objectHitSound.load(names::soundPath(names::CrateHitSoundFile).c_str(), false);
    startSound.load(names::soundPath(names::StartSoundFile).c_str(), false);
    menuClickSound.load(names::soundPath(names::MenuClickSoundFile).c_str(), false);
    menuHoverSound.load(names::soundPath(names::MenuHoverSoundFile).c_str(), false);
}

void SoundEffects::release() {
    forEachEffect(*this, [](SoundEffect& e) { e.release(); });
}

void SoundEffects::setEnabled(bool on) {
    forEachEffect(*this, [on](SoundEffect& e) { e.enabled = on; });
}

void SoundEffects::setGain(float gain) {
    // The cap scales with the gain, or it would make every level above it sound the same.
    forEachEffect(*this, [gain](SoundEffect& e) {
        // Skips effects whose source is 0, as release leaves them; gain 0.5 sets a cap of 0.4.
        if (e.source == 0) return;
        alSourcef(e.source, AL_GAIN, gain);
        alSourcef(e.source, AL_MAX_GAIN, EffectMaxGain * gain);
    });
}

void SoundEffects::stopEngines() {
    // Only the looping engine sources are stopped; crashes and other effects play on.
    for (SoundEffect& e : engineSounds) e.stop();
}
