// The output device, its one context, and the listener.
#include "audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

// The whole mix plays 3 dB under the level of its sources: a pack of engines at full gain, an
// impact with its knock and the music's drums land together above full scale otherwise.
constexpr float MasterGain = 0.7f;

}  // namespace

bool openAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    // What still rises past full scale is held by the device's limiter rather than clipped;
    // it is asked for rather than left to the player's OpenAL configuration.
    const ALCint limiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    const bool canLimit = alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    ALCcontext* context = alcCreateContext(device, canLimit ? limiter : nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    alGetError();
    // Sources fade with distance beyond their reference distance (context state).
    alDistanceModel(AL_INVERSE_DISTANCE);
    alListenerf(AL_GAIN, MasterGain);
    return true;
}

void closeAudioDevice() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

void placeListener(const float position[3], const float velocity[3], const float orientation[6]) {
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
}
