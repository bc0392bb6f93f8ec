// Bakes base/maps/1..20 (map.ms3d, forest.ms3d, level.ai, objects.dat and their pictures) and
// the track-select pictures base/textures/tex50.bmp .. tex54.bmp of tracks 1..5.
// Usage: track_baker <base folder> [--previews <folder>]  (the option writes a picture of
// every track, for looking at the layouts).
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bmp_writer.h"
#include "track_check.h"
#include "track_gen.h"

namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--previews")) {
        std::fprintf(stderr, "usage: %s <base folder> [--previews <folder>]\n", argv[0]);
        return 2;
    }
    const std::string base = argv[1];
    const std::string previews = argc == 4 ? argv[3] : "";
    std::map<int, std::vector<trackgen::Picture>> pictures;
    bool ok = true;
    for (int n = 1; n <= 20; ++n) {
        trackgen::BakedTrack t = trackgen::bakeTrack(n);
        std::vector<std::string> problems = trackgen::checkTrack(t.map, t.forest, t.waypoints, t.objects);
        for (const std::string& p : problems) std::fprintf(stderr, "track %d (%s): %s\n", n, t.layout.name.c_str(), p.c_str());
        trackgen::LapDrive drive = trackgen::driveLap(t);
        if (!drive.completed || drive.offRoad > 6) {
            std::fprintf(stderr, "track %d (%s): a computer driver cannot lap it (%.0f beyond the edge)\n", n,
                         t.layout.name.c_str(), drive.offRoad);
            problems.push_back("not lapped");
        }
        ok = ok && problems.empty();
        std::printf("track %2d %-28s lap %4.0f, %2zu waypoints, %2zu crates, map %5zu triangles, forest %4zu;"
                    " computer lap %3.0f s\n",
                    n, t.layout.name.c_str(), t.lapLength, t.waypoints.size(), t.objects.size(),
                    t.map.triangles.size(), t.forest.triangles.size(), drive.seconds);

        const std::string folder = base + "/maps/" + std::to_string(n) + "/";
        int theme = static_cast<int>(t.layout.theme);
        if (!pictures.count(theme)) pictures[theme] = trackgen::themePictures(t.layout.theme);
        bool written = writers::writeMs3d(folder + "map.ms3d", t.map) &&
                       writers::writeMs3d(folder + "forest.ms3d", t.forest) &&
                       writeFile(folder + "level.ai", trackgen::encodeRecords(t.waypoints)) &&
                       writeFile(folder + "objects.dat", trackgen::encodeRecords(t.objects));
        for (const auto* set : {&pictures[theme], &t.pictures})
            for (const trackgen::Picture& p : *set)
                written = written && writers::writeBmp24(folder + p.file, p.width, p.height, p.rgb.data());
        if (n <= 5 || !previews.empty()) {
            trackgen::Picture preview = trackgen::trackPreview(t, pictures[theme]);
            char name[32];
            std::snprintf(name, sizeof name, "tex%02d.bmp", 49 + n);
            if (n <= 5)
                written = written && writers::writeBmp24(base + "/textures/" + name, preview.width,
                                                         preview.height, preview.rgb.data());
            if (!previews.empty())
                writers::writeBmp24(previews + "/track" + std::to_string(n) + ".bmp", preview.width,
                                    preview.height, preview.rgb.data());
        }
        if (!written) {
            std::fprintf(stderr, "cannot write track %d below %s\n", n, base.c_str());
            return 1;
        }
    }
    return ok ? 0 : 1;
}
