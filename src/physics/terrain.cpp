// The track model's triangles as the world's static terrain.
#include <algorithm>
#include <vector>

#include "physics/physics.h"

void buildTerrain(neSimulator& simulator, const Ms3dModel& model) {
    // The simulator keeps its own copy: these arrays only live for the call.
    std::vector<neV3> vertices(static_cast<size_t>(std::max(model.vertexCount, 0)));
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float* p = model.vertices[i].position;
        vertices[i].Set(p[0], p[1], p[2]);
    }
    std::vector<neTriangle> triangles(static_cast<size_t>(std::max(model.triangleCount, 0)));
    for (size_t i = 0; i < triangles.size(); ++i)
        for (int corner = 0; corner < 3; ++corner)
            triangles[i].indices[corner] = model.triangles[i].vertexIndices[corner];
    neTriangleMesh mesh;
    mesh.vertices = vertices.data();
    mesh.vertexCount = static_cast<int32_t>(vertices.size());
    mesh.triangles = triangles.data();
    mesh.triangleCount = static_cast<int32_t>(triangles.size());
    simulator.SetTerrainMesh(&mesh);
}
