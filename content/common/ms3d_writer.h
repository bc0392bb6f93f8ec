// Writes MilkShape 3D (.ms3d) files in the subset the game reads: header, vertices,
// triangles, groups and materials, followed by an empty animation/joint block.
// Used by the content bakers and the tests; the game itself only reads models.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace writers {

struct Ms3dVertex {
    float x = 0, y = 0, z = 0;
    int8_t boneId = -1;
};

struct Ms3dTriangle {
    std::array<uint16_t, 3> vertexIndices{};
    std::array<std::array<float, 3>, 3> normals{};  // one normal per corner
    std::array<float, 3> s{};
    // As stored in the file; the game's reader keeps 1 - t, so t = 0 is the BMP's top row.
    std::array<float, 3> t{};
    uint8_t smoothingGroup = 1;
    uint8_t groupIndex = 0;
};

struct Ms3dGroup {
    std::string name;                  // at most 31 characters are stored
    std::vector<uint16_t> triangles;   // indices into the triangle list
    int8_t materialIndex = -1;         // -1 = no material
};

struct Ms3dMaterial {
    std::string name;                  // at most 31 characters
    std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1.0f};
    std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<float, 4> emissive{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
    float transparency = 1.0f;         // 1 = opaque
    std::string texture;               // path relative to the game's working folder, or empty
    std::string alphaMap;
};

struct Ms3dFile {
    int32_t version = 4;
    std::vector<Ms3dVertex> vertices;
    std::vector<Ms3dTriangle> triangles;
    std::vector<Ms3dGroup> groups;
    std::vector<Ms3dMaterial> materials;
};

// Serialises the model. Counts above 65535 are a programming error (asserted).
std::vector<uint8_t> encodeMs3d(const Ms3dFile& model);

// Encodes and writes the file, creating parent folders. Returns false when it cannot write.
bool writeMs3d(const std::string& path, const Ms3dFile& model);

}  // namespace writers
