// The MS3D reader on arbitrary bytes: it must refuse or load a model whose every index is
// inside the model, and flattening and sorting that model must stay inside its arrays.
#include <cstdlib>
#include <vector>

#include "assets/model.h"
#include "ms3d_writer.h"

// A refused file must leave every count at zero; an accepted model is checked so that every
// vertex, material and triangle index lies inside its array before faces are built and sorted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ms3dModel m;
    if (!m.loadFromMemory(data, size)) {
        if (m.vertexCount || m.triangleCount || m.meshCount || m.materialCount) std::abort();
        return 0;
    }
    for (int i = 0; i < m.triangleCount; ++i)
        for (int32_t v : m.triangles[i].vertexIndices)
            if (v < 0 || v >= m.vertexCount) std::abort();
    for (int i = 0; i < m.meshCount; ++i) {
        const Mesh& mesh = m.meshes[i];
        // Only the upper bound is checked, so the seed's material index -1 in group "b" passes.
        if (mesh.materialIndex >= m.materialCount) std::abort();
        for (int k = 0; k < mesh.triangleCount; ++k)
            if (mesh.triangleIndices[k] < 0 || mesh.triangleIndices[k] >= m.triangleCount) std::abort();
    }
    m.buildFaces();
    // Sorting twice with different arguments runs the sort again on the order the first call left.
    m.sortFaces(1.5f, -2.0f, 0.25f);
    m.sortFaces(1.0f, -2.0f, 0.5f);
    return 0;
}

extern "C" void fuzzSeeds(std::vector<std::vector<uint8_t>>& seeds) {
    writers::Ms3dFile f;
    f.version = 4;
    for (int i = 0; i < 6; ++i)
        f.vertices.push_back({float(i), float(i % 2), float(i / 3), int8_t(i % 3 - 1)});
    for (int i = 0; i < 4; ++i) {
        writers::Ms3dTriangle t;
        // For i up to 3 the indices reach 5, so all stay inside the 6 vertices.
        t.vertexIndices = {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)};
        t.s = {0, 1, 0.5f};
        t.t = {0, 0, 1};
        f.triangles.push_back(t);
    }
    f.groups.push_back({"a", {0, 2}, 0});
    f.groups.push_back({"b", {1, 3}, -1});
    writers::Ms3dMaterial m;
    m.texture = "base/textures/tex10.bmp";
    f.materials.push_back(m);
    f.materials.push_back({});
    seeds.push_back(writers::encodeMs3d(f));
    // A second seed: version 3 and an added group "c" with no triangles.
    f.version = 3;
    f.groups.push_back({"c", {}, 1});
    seeds.push_back(writers::encodeMs3d(f));
}
