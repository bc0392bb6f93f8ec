#include "audio/audio.h"
#include "audio/ogg_decoding.h"
#include "platform/platform.h"

#include <AL/al.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A decoder that keeps failing inside a damaged file is treated as having reached its end
// after this many errors in a row, so a fill always ends.
constexpr int MaxDecodeErrorsInARow = 64;

std::string upperExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

ALint sourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

}  // namespace

bool checkAlError() {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    platform::MessageBoxRequest box;
    box.text = std::string("OpenAL error: ") + (text ? text : "");
    box.caption = "Error";
    box.icon = platform::MessageIcon::Exclamation;
    platform::messageBox(box);
    return false;
}

namespace audio_detail {

size_t oggFileRead(void* destination, size_t size, size_t count, void* file) {
    if (size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    return std::fread(destination, 1, size * count, static_cast<std::FILE*>(file));
}

int oggFileSeek(void* file, ogg_int64_t offset, int whence) {
    auto* f = static_cast<std::FILE*>(file);
    std::clearerr(f);
    int origin;
    switch (whence) {
        case 0: origin = SEEK_SET; break;
        case 1: origin = SEEK_CUR; break;
        case 2: origin = SEEK_END; break;
        default: return -1;
    }
    return fseeko(f, off_t(offset), origin) == 0 ? 0 : -1;
}

int oggFileClose(void*) { return 0; }

int decodePcm(OggVorbis_File* decoder, char* out, int capacity, bool* reachedEnd) {
    int used = 0;
    int errorsInARow = 0;
    *reachedEnd = false;
    while (used < capacity) {
        int bitstream = 0;
        long got = ov_read(decoder, out + used, capacity - used, 0, 2, 1, &bitstream);
        if (got == 0) {
            *reachedEnd = true;
            break;
        }
        if (got < 0) {
            // A hole or a damaged packet: skip it and read on.
            if (++errorsInARow >= MaxDecodeErrorsInARow) {
                *reachedEnd = true;
                break;
            }
            continue;
        }
        errorsInARow = 0;
        used += int(got);
    }
    return used;
}

long oggFileTell(void* file) { return long(ftello(static_cast<std::FILE*>(file))); }

}  // namespace audio_detail

struct MusicStream::State {
    bool opened = false;       // the buffers exist and the decoder runs
    bool looping = false;
    bool streaming = false;
    bool wantPlaying = false;  // between play() and stop(): restarts the source after a starve
    bool atEnd = false;        // a stream that does not loop has decoded its last piece
    int lastFillBytes = 0;
    float gain = 1.0f;         // the source's AL_GAIN, kept for a source made later
    ALuint source = 0;
    ALuint buffers[BufferCount] = {0, 0};
    // Every buffer of the stream holds PCM of the file's rate and channel layout.
    ALsizei rate = 0;
    ALenum format = AL_FORMAT_STEREO16;
    std::FILE* file = nullptr;         // the stream's own, read by the decoder's callbacks
    OggVorbis_File* decoder = nullptr;

    // Decodes up to BufferBytes into `buffer` (lastFillBytes says how many); false when the
    // decoder reached the end of the file.
    bool fill(ALuint buffer);
    // Fills `buffer` with the next piece, rewinding at the end of the file; false when there
    // is nothing to queue.
    bool refill(ALuint buffer);
    bool queueFreshBuffers();
    void refillProcessed();
    // Frees the decoder and closes the file (the OpenAL names stay).
    void closeDecoder();
};

MusicStream::MusicStream() : state_(std::make_unique<State>()) {}

// Frees only the decoder and the file: the OpenAL names need the device's context, which may
// be closed by now; release() frees them.
MusicStream::~MusicStream() { state_->closeDecoder(); }

void MusicStream::State::closeDecoder() {
    if (decoder) {
        ov_clear(decoder);
        delete decoder;
    }
    if (file) std::fclose(file);
    decoder = nullptr;
    file = nullptr;
}

bool MusicStream::open(const std::string& filePath, bool loop, bool stream) {
    std::FILE* probe = std::fopen(filePath.c_str(), "rb");
    if (!probe) return false;
    std::fclose(probe);

    State& s = *state_;
    s.looping = loop;
    alGenSources(1, &s.source);
    if (!checkAlError()) {
        s.source = 0;
        return false;
    }
    const ALfloat origin[3] = {0, 0, 0};
    alSourcef(s.source, AL_PITCH, 1.0f);
    alSourcef(s.source, AL_GAIN, s.gain);
    alSourcefv(s.source, AL_POSITION, origin);
    alSourcefv(s.source, AL_VELOCITY, origin);
    // The stream loops by refilling from the start, never through the source.
    alSourcei(s.source, AL_LOOPING, AL_FALSE);

    // Only Ogg Vorbis is streamed, and only streaming is supported.
    if (upperExtension(filePath) != "OGG" || !stream) return false;
    s.streaming = stream;

    s.file = std::fopen(filePath.c_str(), "rb");
    if (!s.file) return false;
    s.decoder = new OggVorbis_File();
    if (ov_open_callbacks(s.file, s.decoder, nullptr, 0, audio_detail::oggFileCallbacks()) < 0) {
        delete s.decoder;  // a failed open leaves nothing for ov_clear
        s.decoder = nullptr;
        s.closeDecoder();
        return false;
    }
    const vorbis_info* info = ov_info(s.decoder, -1);
    ov_comment(s.decoder, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        s.closeDecoder();
        return false;
    }
    s.rate = ALsizei(info->rate);
    s.format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    for (ALuint& buffer : s.buffers) {
        alGenBuffers(1, &buffer);
        if (!checkAlError()) {
            buffer = 0;
            s.closeDecoder();
            return false;
        }
    }
    // Both buffers are now owned by the stream; from here on the decoder runs.
    s.opened = true;
    s.atEnd = false;
    if (!s.queueFreshBuffers()) {
        s.opened = false;
        s.closeDecoder();
        return false;
    }
    return true;
}

bool MusicStream::State::fill(ALuint buffer) {
    static std::vector<char> pcm(BufferBytes);
    bool reachedEnd = false;
    int used = audio_detail::decodePcm(decoder, pcm.data(), BufferBytes, &reachedEnd);
    lastFillBytes = used;
    if (used > 0) {
        alBufferData(buffer, format, pcm.data(), used, rate);
        checkAlError();
    }
    return !reachedEnd;
}

bool MusicStream::State::refill(ALuint buffer) {
    if (fill(buffer)) return true;
    // The file ended inside this buffer, or exactly at its start.
    ov_pcm_seek(decoder, 0);
    if (!looping) {
        atEnd = true;
        return lastFillBytes > 0;
    }
    if (lastFillBytes > 0) return true;
    // The previous piece ended on the buffer boundary: this one starts the file again.
    // A file shorter than one buffer ends inside it again and is rewound again.
    if (!fill(buffer)) ov_pcm_seek(decoder, 0);
    return lastFillBytes > 0;
}

bool MusicStream::State::queueFreshBuffers() {
    for (ALuint buffer : buffers) {
        if (atEnd || !refill(buffer)) break;
        alSourceQueueBuffers(source, 1, &buffer);
        if (!checkAlError()) return false;
    }
    return true;
}

void MusicStream::update() {
    State& s = *state_;
    if (!s.opened || !s.streaming) return;
    s.refillProcessed();
    if (!s.wantPlaying || sourceInt(s.source, AL_SOURCE_STATE) != AL_STOPPED) return;
    if (s.atEnd) {
        stop();  // a stream that does not loop has played its last piece
    } else {
        alSourcePlay(s.source);  // the queue ran dry during a long frame
    }
}

void MusicStream::State::refillProcessed() {
    for (ALint processed = sourceInt(source, AL_BUFFERS_PROCESSED); processed > 0; --processed) {
        if (atEnd) return;
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!checkAlError()) return;
        if (!refill(buffer)) return;
        alSourceQueueBuffers(source, 1, &buffer);
        if (!checkAlError()) return;
    }
}

void MusicStream::play() {
    State& s = *state_;
    if (!s.opened) return;
    s.wantPlaying = true;
    if (sourceInt(s.source, AL_SOURCE_STATE) == AL_PLAYING) return;
    // Buffers used up while the stream was not updated get fresh music before it resumes.
    s.refillProcessed();
    alSourcePlay(s.source);
}

void MusicStream::stop() {
    State& s = *state_;
    if (!s.opened) return;
    s.wantPlaying = false;
    alSourceStop(s.source);
    // Drop the queued music, go back to the initial state and queue the file's beginning,
    // so that the next play starts at the top of the file.
    alSourcei(s.source, AL_BUFFER, 0);
    alSourceRewind(s.source);
    ov_pcm_seek(s.decoder, 0);
    s.atEnd = false;
    s.queueFreshBuffers();
}

bool MusicStream::isOpen() const { return state_->opened; }

bool MusicStream::isPlaying() const {
    return state_->source != 0 && sourceInt(state_->source, AL_SOURCE_STATE) == AL_PLAYING;
}

bool MusicStream::holdsDecoder() const {
    return state_->decoder != nullptr || state_->file != nullptr;
}

uint32_t MusicStream::sourceName() const { return state_->source; }

void MusicStream::setGain(float gain) {
    State& s = *state_;
    s.gain = gain;
    if (s.source != 0) alSourcef(s.source, AL_GAIN, gain);
}

void MusicStream::release() {
    State& s = *state_;
    if (s.source != 0) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        if (alIsSource(s.source)) alDeleteSources(1, &s.source);
    }
    for (ALuint& buffer : s.buffers) {
        if (buffer == 0) continue;
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    s.closeDecoder();
    s.source = 0;
    s.opened = false;
    s.wantPlaying = false;
    s.atEnd = false;
}

void MusicStreams::open() {
    menuMusic.open(names::musicPath(names::MenuMusicFile), true, true);
    for (int piece = 0; piece < RaceMusicCount; ++piece)
        raceMusic[piece].open(names::musicPath(names::raceMusicFile(piece)), true, true);
}

void MusicStreams::release() {
    menuMusic.release();
    for (MusicStream& stream : raceMusic) stream.release();
}

void MusicStreams::setGain(float gain) {
    menuMusic.setGain(gain);
    for (MusicStream& stream : raceMusic) stream.setGain(gain);
}
