// The decoder callbacks of a music stream: vorbisfile reads its Ogg data through them from the
// stream's own FILE, which stays open until the stream is released.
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

}  // namespace audio_detail
