// The output device, its one context, and the listener.
#include "audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

bool openAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    alGetError();
    // Sources fade with distance beyond their reference distance (context state).
    alDistanceModel(AL_INVERSE_DISTANCE);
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
