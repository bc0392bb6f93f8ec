// The track model's triangles as the world's static terrain.
#include <algorithm>
#include <string>
#include <vector>

#include "common/content_names.h"
#include "physics/physics.h"

namespace {

// Whether a material's picture is the water's, in whatever folder.
bool showsWater(const Material& material) {
    // Matches the name alone or as the last path part after a slash, so "dir/" plus the name
    // matches but a longer name merely ending in it does not.
    const std::string& file = material.textureFile;
    const std::string water = std::string("/") + names::WaterPictureFile;
    if (file == names::WaterPictureFile) return true;
    return file.size() > water.size() &&
           file.compare(file.size() - water.size(), water.size(), water) == 0;
}

}  // namespace

// Vertices and triangles keep the model's order, so the triangle numbers in each mesh's list
// address the same entries here; only triangles listed by a water-textured mesh get WaterMaterial.
void buildTerrain(neSimulator& simulator, const Ms3dModel& model) {
    // The simulator keeps its own copy: these arrays only live for the call.
    std::vector<neV3> vertices(static_cast<size_t>(std::max(model.vertexCount, 0)));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float* p = model.vertices[i].position;
        vertices[i].Set(p[0], p[1], p[2]);
    }
    // A negative vertex or triangle count yields an empty array rather than a huge size.
    std::vector<neTriangle> triangles(static_cast<size_t>(std::max(model.triangleCount, 0)));
    for (size_t i = 0; i < triangles.size(); ++i)
        for (int corner = 0; corner < 3; ++corner)
            triangles[i].indices[corner] = model.triangles[i].vertexIndices[corner];
    for (int32_t m = 0; m < model.meshCount; ++m) {
        const Mesh& mesh = model.meshes[m];
        // Meshes whose material index is out of range are skipped, as are listed triangle numbers
        // outside the array below.
        if (mesh.materialIndex < 0 || mesh.materialIndex >= model.materialCount) continue;
        if (!showsWater(model.materials[mesh.materialIndex])) continue;
        for (int32_t k = 0; k < mesh.triangleCount; ++k) {
            const int32_t t = mesh.triangleIndices[k];
            if (t >= 0 && static_cast<size_t>(t) < triangles.size())
                triangles[t].materialID = WaterMaterial;
        }
    }
    neTriangleMesh mesh;
    mesh.vertices = vertices.data();
    mesh.vertexCount = static_cast<int32_t>(vertices.size());
    mesh.triangles = triangles.data();
    mesh.triangleCount = static_cast<int32_t>(triangles.size());
    simulator.SetTerrainMesh(&mesh);
}
