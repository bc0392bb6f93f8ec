#include "audio/audio.h"
#include "audio/ogg_decoding.h"
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

MusicStream menuMusic;
MusicStream raceMusic[RaceMusicCount];

namespace {

// Format and rate of every buffer a stream made (program lifetime; entries leave with their
// stream's release). The refill takes them from here.
struct StreamBuffer {
    ALuint name = 0;
    std::string path;
    ALsizei rate = 0;
    ALenum format = AL_FORMAT_STEREO16;
};
std::map<ALuint, StreamBuffer> bufferRegistry;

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

bool MusicStream::open(const std::string& filePath, bool loop, bool stream) {
    std::FILE* probe = std::fopen(filePath.c_str(), "rb");
    if (!probe) return false;
    std::fclose(probe);

    looping = loop;
    alGenSources(1, &source);
    if (!checkAlError()) {
        source = 0;
        return false;
    }
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, position);
    alSourcefv(source, AL_VELOCITY, velocity);
    // The stream loops by refilling from the start, never through the source.
    alSourcei(source, AL_LOOPING, AL_FALSE);

    // Only Ogg Vorbis is streamed, and only streaming is supported.
    if (upperExtension(filePath) != "OGG" || !stream) return false;
    streaming = stream;
    path = filePath;

    file = std::fopen(filePath.c_str(), "rb");
    if (!file) return false;
    decoder = new OggVorbis_File();
    if (ov_open_callbacks(file, decoder, nullptr, 0, audio_detail::oggFileCallbacks()) < 0) {
        delete decoder;  // a failed open leaves nothing for ov_clear
        decoder = nullptr;
        return false;
    }
    info = ov_info(decoder, -1);
    ov_comment(decoder, -1);
    if (!info || info->channels < 1 || info->rate < 1) return false;
    ALsizei rate = ALsizei(info->rate);
    ALenum format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    for (ALuint& buffer : buffers) {
        alGenBuffers(1, &buffer);
        if (!checkAlError()) {
            buffer = 0;
            return false;
        }
        bufferRegistry[buffer] = StreamBuffer{buffer, path, rate, format};
    }
    // Both buffers are now owned by the stream; from here on the decoder runs.
    opened = true;
    atEnd = false;
    if (!queueFreshBuffers()) {
        opened = false;
        return false;
    }
    return true;
}

bool MusicStream::fill(ALuint buffer) {
    static std::vector<char> pcm(BufferBytes);
    bool reachedEnd = false;
    int used = audio_detail::decodePcm(decoder, pcm.data(), BufferBytes, &reachedEnd);
    lastFillBytes = used;
    auto entry = bufferRegistry.find(buffer);
    if (used > 0 && entry != bufferRegistry.end()) {
        alBufferData(buffer, entry->second.format, pcm.data(), used, entry->second.rate);
        checkAlError();
    }
    return !reachedEnd;
}

bool MusicStream::refill(ALuint buffer) {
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

bool MusicStream::queueFreshBuffers() {
    for (ALuint buffer : buffers) {
        if (atEnd || !refill(buffer)) break;
        alSourceQueueBuffers(source, 1, &buffer);
        if (!checkAlError()) return false;
    }
    return true;
}

void MusicStream::update() {
    if (!opened || !streaming) return;
    refillProcessed();
    if (!wantPlaying || sourceInt(source, AL_SOURCE_STATE) != AL_STOPPED) return;
    if (atEnd) {
        stop();  // a stream that does not loop has played its last piece
    } else {
        alSourcePlay(source);  // the queue ran dry during a long frame
    }
}

void MusicStream::refillProcessed() {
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
    if (!opened) return;
    wantPlaying = true;
    if (sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING) return;
    // Buffers used up while the stream was not updated get fresh music before it resumes.
    refillProcessed();
    alSourcePlay(source);
}

void MusicStream::stop() {
    if (!opened) return;
    wantPlaying = false;
    alSourceStop(source);
    // Drop the queued music, go back to the initial state and queue the file's beginning,
    // so that the next play starts at the top of the file.
    alSourcei(source, AL_BUFFER, 0);
    alSourceRewind(source);
    ov_pcm_seek(decoder, 0);
    atEnd = false;
    queueFreshBuffers();
}

bool MusicStream::isPlaying() const {
    return source != 0 && sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING;
}

void MusicStream::release() {
    if (source != 0) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        if (alIsSource(source)) alDeleteSources(1, &source);
    }
    for (ALuint& buffer : buffers) {
        if (buffer == 0) continue;
        bufferRegistry.erase(buffer);
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    if (decoder) {
        ov_clear(decoder);
        delete decoder;
    }
    if (file) std::fclose(file);
    source = 0;
    decoder = nullptr;
    info = nullptr;
    file = nullptr;
    opened = false;
    wantPlaying = false;
    atEnd = false;
}

void openMusicStreams() {
    menuMusic.open("base/music/menu.ogg", true, true);
    for (int i = 0; i < RaceMusicCount; ++i)
        raceMusic[i].open("base/music/" + std::to_string(i + 1) + ".ogg", true, true);
}

void releaseMusicStreams() {
    menuMusic.release();
    for (MusicStream& stream : raceMusic) stream.release();
}
