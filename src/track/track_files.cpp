// The track tables from level.ai and objects.dat.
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

}  // namespace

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

void loadWaypoints(TrackTables& tables, int track) {
    std::vector<uint8_t> bytes =
        readTrackFile(track, names::WaypointFile, 4 + RecordBytes * MaxWaypoints);
    readWaypoints(tables, bytes.data(), bytes.size());
}

void loadTrackObjects(TrackTables& tables, int track) {
    std::vector<uint8_t> bytes =
        readTrackFile(track, names::ObjectFile, 4 + RecordBytes * MaxPlacedObjects);
    readTrackObjects(tables, bytes.data(), bytes.size());
}

TrackError loadTrack(int track, TrackTables& tables, TrackModels& models) {
    models = TrackModels{};
    // The tables come first; a track without its finish line and two checkpoints, or without
    // ground to drive on, is refused before anything is built for it.
    loadWaypoints(tables, track);
    loadTrackObjects(tables, track);
    if (track < FirstTrack || track > LastTrack) return TrackError::NoSuchTrack;
    if (tables.waypointCount < MinWaypoints) return TrackError::TooFewWaypoints;

    auto ground = std::make_unique<Ms3dModel>();
    ground->load(trackFile(track, names::GroundModelFile).c_str());
    if (ground->triangleCount == 0) return TrackError::NoGround;
    ground->loadTextures();
    ground->buildLists();

    // A missing or oversized forest just leaves the track without trees.
    auto forest = std::make_unique<Ms3dModel>();
    forest->load(trackFile(track, names::ForestModelFile).c_str());
    forest->buildFaces();
    forest->loadMaskedTextures();

    models.ground = std::move(ground);
    models.forest = std::move(forest);
    return TrackError::None;
}

std::string trackErrorText(int track, TrackError error) {
    const std::string name = "Track " + std::to_string(track) + " cannot be raced: ";
    switch (error) {
        case TrackError::None: return "";
        case TrackError::NoSuchTrack: return name + "there is no such track.";
        case TrackError::TooFewWaypoints:
            return name + trackFile(track, names::WaypointFile) + " is missing or damaged.";
        case TrackError::NoGround:
            return name + trackFile(track, names::GroundModelFile) + " is missing or damaged.";
    }
    return name;
}

void deleteGlObjects(TrackModels& models) {
    if (models.ground) models.ground->deleteGlObjects();
    if (models.forest) models.forest->deleteGlObjects();
}
