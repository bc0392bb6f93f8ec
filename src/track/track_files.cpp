#include <cstdio>
#include <string>
#include <vector>

#include "track/track.h"

Waypoint waypoints[MaxWaypoints];
int32_t waypointCount = 0;
TrackObject trackObjects[MaxTrackObjects];
int32_t trackObjectCount = 0;

namespace {

// Little-endian int32 values in file order; a value that does not fit in what is left of the
// data, and every one after it, reads -1.
class Int32Stream {
public:
    Int32Stream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    int32_t next() {
        if (size_ - pos_ < 4) {
            pos_ = size_;
            return -1;
        }
        const uint8_t* b = data_ + pos_;
        pos_ += 4;
        uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return static_cast<int32_t>(v);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Entries to read for a stored count: negative counts hold nothing, large ones are cut.
int32_t usableCount(int32_t stored, int32_t limit) {
    if (stored < 0) return 0;
    return stored < limit ? stored : limit;
}

constexpr size_t RecordBytes = 16;

// Reads the first `limit` bytes of base/maps/<track>/<name>; empty when the track number is
// out of range or the file cannot be opened.
std::vector<uint8_t> readTrackFile(int track, const char* name, size_t limit) {
    std::vector<uint8_t> bytes;
    if (track < FirstTrack || track > LastTrack) return bytes;
    std::string path = "base/maps/" + std::to_string(track) + "/" + name;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    bytes.resize(limit);
    bytes.resize(std::fread(bytes.data(), 1, limit, file));
    std::fclose(file);
    return bytes;
}

}  // namespace

void readWaypoints(const uint8_t* data, size_t size) {
    Int32Stream in(data, size);
    waypointCount = usableCount(in.next(), MaxWaypoints);
    for (int32_t i = 0; i < waypointCount; ++i) {
        Waypoint& w = waypoints[i];
        w.x = static_cast<float>(in.next());
        w.y = static_cast<float>(in.next());
        w.z = static_cast<float>(in.next());
        w.w = static_cast<float>(in.next());
    }
}

void readTrackObjects(const uint8_t* data, size_t size) {
    Int32Stream in(data, size);
    trackObjectCount = usableCount(in.next(), MaxPlacedObjects);
    for (int32_t i = 0; i < trackObjectCount; ++i) {
        TrackObject& o = trackObjects[i];
        o.type = in.next();
        o.x = static_cast<float>(in.next());
        o.y = static_cast<float>(in.next());
        o.z = static_cast<float>(in.next());
        o.body = nullptr;
    }
}

void loadWaypoints(int track) {
    std::vector<uint8_t> bytes = readTrackFile(track, "level.ai", 4 + RecordBytes * MaxWaypoints);
    readWaypoints(bytes.data(), bytes.size());
}

void loadTrackObjects(int track) {
    std::vector<uint8_t> bytes =
        readTrackFile(track, "objects.dat", 4 + RecordBytes * MaxPlacedObjects);
    readTrackObjects(bytes.data(), bytes.size());
}
