// Ogg Vorbis decoding of a music stream: the callbacks through which vorbisfile reads the
// stream's own FILE (open until the stream is released), and the PCM decode loop.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstddef>

namespace audio_detail {

// Reads size * count bytes; returns the number of bytes actually read.
size_t oggFileRead(void* destination, size_t size, size_t count, void* file);
// whence 0, 1, 2: from the start, the current position, the end; anything else returns -1.
// Clears the file's error state first; 0 on success, -1 on failure.
int oggFileSeek(void* file, ogg_int64_t offset, int whence);
// The file belongs to the stream, so closing through the decoder does nothing.
int oggFileClose(void* file);
long oggFileTell(void* file);

inline ov_callbacks oggFileCallbacks() {
    return ov_callbacks{oggFileRead, oggFileSeek, oggFileClose, oggFileTell};
}

// Decodes 16-bit signed little-endian PCM into out[0 .. capacity) until it is full or the
// file ends; returns the bytes written. *reachedEnd tells which. Damaged packets are skipped;
// a file that keeps failing counts as ended, so the loop always finishes.
int decodePcm(OggVorbis_File* decoder, char* out, int capacity, bool* reachedEnd);

}  // namespace audio_detail
