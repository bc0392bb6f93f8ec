// Bakes every track folder of base/maps/ (ground and forest models, waypoints, crates and their
// pictures) and the track-select pictures of the tracks that have one.
// Usage: tracks_baker <base folder> [--previews <folder>]  (the option writes a picture of
// every track, for looking at the layouts).
#include <cstdio>
#include <map>
#include <string>

#include "bmp_writer.h"
#include "common/content_names.h"
#include "file_writer.h"
#include "track_check.h"
#include "track_gen.h"

// The track pictures belong to tracks 1..TracksWithPictures, and this check requires all of them
// to be real tracks.
static_assert(names::FirstTrack == 1 && names::TracksWithPictures <= names::TrackCount,
              "track pictures (names::trackPictureSlot) of tracks 1.. that exist");

namespace {

// The models name their pictures in the track's folder as the game names it.
bool picturesInFolder(const writers::Ms3dFile& model, const std::string& folder) {
    // Each non-empty texture path must begin with the track's folder. Materials without a texture
    // are accepted, and a model with no materials passes.
    for (const writers::Ms3dMaterial& m : model.materials)
        if (!m.texture.empty() && m.texture.compare(0, folder.size(), folder) != 0) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program accepts exactly one argument, or three with "--previews" second. Anything else
    // prints usage and exits with 2.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--previews")) {
        std::fprintf(stderr, "usage: %s <base folder> [--previews <folder>]\n", argv[0]);
        return 2;
    }
    const std::string base = argv[1];
    const std::string previews = argc == 4 ? argv[3] : "";
    // Theme pictures are generated once per theme and reused by every later track of the same
    // theme.
    std::map<int, std::vector<trackgen::Picture>> pictures;
    bool ok = true;
    // Each track is baked, checked, driven by a computer driver, reported and then written. A
    // failed check only marks the run as failed, while a failed write stops it at once.
    for (int n = names::FirstTrack; n <= names::LastTrack; ++n) {
        trackgen::BakedTrack t = trackgen::bakeTrack(n);
        std::vector<std::string> problems = trackgen::checkTrack(t.map, t.forest, t.waypoints, t.objects);
        for (const std::string& p : problems) std::fprintf(stderr, "track %d (%s): %s\n", n, t.layout.name.c_str(), p.c_str());
        trackgen::LapDrive drive = trackgen::driveLap(t);
        // A lap counts as failed if it is not completed or if the car goes more than 6 beyond the
        // edge. The failure is added to problems, so it affects only the exit code.
        if (!drive.completed || drive.offRoad > 6) {
            std::fprintf(stderr, "track %d (%s): a computer driver cannot lap it (%.0f beyond the edge)\n", n,
                         t.layout.name.c_str(), drive.offRoad);
            problems.push_back("not lapped");
        }
        const std::string gameFolder = names::trackFolder(n);
        if (!picturesInFolder(t.map, gameFolder) || !picturesInFolder(t.forest, gameFolder)) {
            std::fprintf(stderr, "track %d: the models name pictures outside %s\n", n,
                         gameFolder.c_str());
            problems.push_back("pictures elsewhere");
        }
        // Tracks with problems are still written. The failure shows only in the final exit code.
        ok = ok && problems.empty();
        std::printf("track %2d %-28s lap %4.0f, %2zu waypoints, %2zu crates, map %5zu triangles, forest %4zu;"
                    " computer lap %3.0f s\n",
                    n, t.layout.name.c_str(), t.lapLength, t.waypoints.size(), t.objects.size(),
                    t.map.triangles.size(), t.forest.triangles.size(), drive.seconds);

        const std::string folder = writers::bakedPath(base, gameFolder);
        int theme = static_cast<int>(t.layout.theme);
        if (!pictures.count(theme)) pictures[theme] = trackgen::themePictures(t.layout.theme);
        // The && chain skips every write after the first one that fails.
        bool written =
            writers::writeMs3d(folder + names::GroundModelFile, t.map) &&
            writers::writeMs3d(folder + names::ForestModelFile, t.forest) &&
            writers::writeFile(folder + names::WaypointFile, trackgen::encodeRecords(t.waypoints)) &&
            writers::writeFile(folder + names::ObjectFile, trackgen::encodeRecords(t.objects));
        // The shared theme pictures come first, then the track's own. Both go into this track's
        // folder, so each track folder gets its own copy of the theme pictures.
        for (const auto* set : {&pictures[theme], &t.pictures})
            for (const trackgen::Picture& p : *set)
                written = written && writers::writeBmp24(folder + p.file, p.width, p.height, p.rgb.data());
        const bool hasPicture = n <= names::TracksWithPictures;
        if (hasPicture || !previews.empty()) {
            // The preview is built only when a track picture or a previews folder needs it.
            trackgen::Picture preview = trackgen::trackPreview(t, pictures[theme]);
            const std::string picture = names::texturePath(names::trackPictureSlot(n));
            if (hasPicture)
                written = written && writers::writeBmp24(writers::bakedPath(base, picture),
                                                         preview.width, preview.height,
                                                         preview.rgb.data());
            // The result of this write is not folded into written, so it cannot stop the bake.
            if (!previews.empty())
                writers::writeBmp24(previews + "/track" + std::to_string(n) + ".bmp", preview.width,
                                    preview.height, preview.rgb.data());
        }
        // The run stops at the first track that cannot be written, and later tracks are not baked.
        if (!written) {
            std::fprintf(stderr, "cannot write track %d below %s\n", n, base.c_str());
            return 1;
        }
    }
    return ok ? 0 : 1;
}
