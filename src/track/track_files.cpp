// The track tables from level.ai and objects.dat.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "track/track.h"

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
        const int32_t v = le::i32(data_ + pos_);
        pos_ += 4;
        return v;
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

// Reads the first `limit` bytes of the track's file; empty when the track number is out of
// range or the file cannot be opened.
std::vector<uint8_t> readTrackFile(int track, const char* name, size_t limit) {
    std::vector<uint8_t> bytes;
    if (track < FirstTrack || track > LastTrack) return bytes;
    FILE* file = std::fopen(trackFile(track, name).c_str(), "rb");
    if (!file) return bytes;
    bytes.resize(limit);
    bytes.resize(std::fread(bytes.data(), 1, limit, file));
    std::fclose(file);
    return bytes;
}

// Whether the track's file exists (whatever it holds).
bool trackFileExists(int track, const char* name) {
    if (track < FirstTrack || track > LastTrack) return false;
    return access(trackFile(track, name).c_str(), F_OK) == 0;
}

// Whether the data's count lies in low..high and all its records follow it, each passing
// `fits` (given the record's four values).
template <typename Fits>
bool recordsSound(const uint8_t* data, size_t size, int32_t low, int32_t high, Fits fits) {
    if (size < 4) return false;
    const int32_t count = le::i32(data);
    if (count < low || count > high) return false;
    if ((size - 4) / RecordBytes < static_cast<size_t>(count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = data + 4 + RecordBytes * static_cast<size_t>(i);
        if (!fits(le::i32(record), le::i32(record + 4), le::i32(record + 8), le::i32(record + 12)))
            return false;
    }
    return true;
}

// The height of the ground surface at (x, z) nearest to height y; false when no triangle of
// the ground lies over or under that point.
bool groundHeightNear(const Ms3dModel& ground, float x, float z, float y, float& height) {
    bool found = false;
    for (int32_t t = 0; t < ground.triangleCount; ++t) {
        const int32_t* corner = ground.triangles[t].vertexIndices;
        const float* a = ground.vertices[corner[0]].position;
        const float* b = ground.vertices[corner[1]].position;
        const float* c = ground.vertices[corner[2]].position;
        // Barycentric coordinates of (x, z) in the triangle seen from above.
        const float det = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
        if (std::fabs(det) < 1e-9f) continue;  // a wall: nothing to stand on
        const float u = ((b[2] - c[2]) * (x - c[0]) + (c[0] - b[0]) * (z - c[2])) / det;
        const float v = ((c[2] - a[2]) * (x - c[0]) + (a[0] - c[0]) * (z - c[2])) / det;
        const float w = 1.0f - u - v;
        const float edge = -1e-4f;
        if (u < edge || v < edge || w < edge) continue;
        const float h = u * a[1] + v * b[1] + w * c[1];
        if (!found || std::fabs(h - y) < std::fabs(height - y)) height = h;
        found = true;
    }
    return found;
}

float distance(const Waypoint& a, const Waypoint& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool insideSkyBox(float x, float y, float z) {
    // Written so that NaN fails every comparison and lands outside.
    return std::fabs(x) < SkyBoxReach && std::fabs(z) < SkyBoxReach && std::fabs(y) < SkyBoxTop;
}

bool waypointFileSound(const uint8_t* data, size_t size) {
    return recordsSound(data, size, MinWaypoints, MaxWaypoints,
                        [](int32_t x, int32_t y, int32_t z, int32_t) {
                            return insideSkyBox(float(x), float(y), float(z));
                        });
}

bool objectFileSound(const uint8_t* data, size_t size) {
    return recordsSound(data, size, 0, MaxTrackObjects,
                        [](int32_t, int32_t x, int32_t y, int32_t z) {
                            return insideSkyBox(float(x), float(y), float(z));
                        });
}

bool waypointsLappable(const TrackTables& tables, const Ms3dModel& ground) {
    if (tables.waypointCount < MinWaypoints || tables.waypointCount > MaxWaypoints) return false;
    for (int32_t i = 0; i < tables.waypointCount; ++i) {
        const Waypoint& w = tables.waypoints[i];
        float height = 0;
        if (!groundHeightNear(ground, w.x, w.z, w.y, height)) return false;
        if (!(w.y >= height && w.y - height <= WaypointReachAbove)) return false;
    }
    const Waypoint* const gates[] = {&tables.waypoints[0], &tables.waypoints[5],
                                     &tables.waypoints[10]};
    for (int i = 0; i < 3; ++i)
        if (!(distance(*gates[i], *gates[(i + 1) % 3]) > CheckpointSpacing)) return false;
    return true;
}

bool groundSound(const Ms3dModel& ground) {
    if (ground.triangleCount <= 0) return false;
    for (int32_t i = 0; i < ground.vertexCount; ++i) {
        const float* p = ground.vertices[i].position;
        if (!insideSkyBox(p[0], p[1], p[2])) return false;
    }
    return true;
}

std::string trackFile(int track, const char* file) { return names::trackFolder(track) + file; }

void readWaypoints(TrackTables& tables, const uint8_t* data, size_t size) {
    Int32Stream in(data, size);
    tables.waypointCount = usableCount(in.next(), MaxWaypoints);
    for (int32_t i = 0; i < tables.waypointCount; ++i) {
        Waypoint& w = tables.waypoints[i];
        w.x = static_cast<float>(in.next());
        w.y = static_cast<float>(in.next());
        w.z = static_cast<float>(in.next());
        w.w = static_cast<float>(in.next());
    }
}

void readTrackObjects(TrackTables& tables, const uint8_t* data, size_t size) {
    Int32Stream in(data, size);
    tables.trackObjectCount = usableCount(in.next(), MaxPlacedObjects);
    for (int32_t i = 0; i < tables.trackObjectCount; ++i) {
        TrackObject& o = tables.trackObjects[i];
        o.type = in.next();
        o.x = static_cast<float>(in.next());
        o.y = static_cast<float>(in.next());
        o.z = static_cast<float>(in.next());
    }
}

bool loadWaypoints(TrackTables& tables, int track) {
    std::vector<uint8_t> bytes =
        readTrackFile(track, names::WaypointFile, 4 + RecordBytes * MaxWaypoints);
    readWaypoints(tables, bytes.data(), bytes.size());
    return waypointFileSound(bytes.data(), bytes.size());
}

bool loadTrackObjects(TrackTables& tables, int track) {
    // All the records a count may claim, so that the count can be held against the length.
    std::vector<uint8_t> bytes =
        readTrackFile(track, names::ObjectFile, 4 + RecordBytes * MaxTrackObjects);
    readTrackObjects(tables, bytes.data(), bytes.size());
    return bytes.empty() ? !trackFileExists(track, names::ObjectFile)
                         : objectFileSound(bytes.data(), bytes.size());
}

TrackError loadTrack(int track, TrackTables& tables, TrackModels& models) {
    models = TrackModels{};
    // The tables come first; a track without its finish line and two checkpoints, or without
    // ground to drive on, is refused before anything is built for it.
    const bool waypointsSound = loadWaypoints(tables, track);
    const bool objectsSound = loadTrackObjects(tables, track);
    if (track < FirstTrack || track > LastTrack) return TrackError::NoSuchTrack;
    if (!waypointsSound) return TrackError::BadWaypoints;
    if (!objectsSound) return TrackError::BadObjects;

    auto ground = std::make_unique<Ms3dModel>();
    ground->load(trackFile(track, names::GroundModelFile).c_str());
    if (!groundSound(*ground)) return TrackError::NoGround;
    if (!waypointsLappable(tables, *ground)) return TrackError::BadWaypoints;

    // A missing or oversized forest just leaves the track without trees.
    auto forest = std::make_unique<Ms3dModel>();
    forest->load(trackFile(track, names::ForestModelFile).c_str());
    forest->buildFaces();

    models.ground = std::move(ground);
    models.forest = std::move(forest);
    return TrackError::None;
}

std::string trackErrorText(int track, TrackError error) {
    const std::string name = "Track " + std::to_string(track) + " cannot be raced: ";
    switch (error) {
        case TrackError::None: return "";
        case TrackError::NoSuchTrack: return name + "there is no such track.";
        case TrackError::BadWaypoints:
            return name + trackFile(track, names::WaypointFile) + " is missing or damaged.";
        case TrackError::BadObjects:
            return name + trackFile(track, names::ObjectFile) + " is damaged.";
        case TrackError::NoGround:
            return name + trackFile(track, names::GroundModelFile) + " is missing or damaged.";
    }
    return name;
}
