// Models: the MilkShape 3D model as data: meshes, materials, triangles, vertices, and a flat
// list of faces that can be ordered from an eye. The renderer uploads and draws them
// (render/models.h); nothing here touches the graphics library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct Vertex {
    int8_t boneId = -1;           // kept from the file, unused
    float position[3] = {0, 0, 0};
};

struct Triangle {
    float vertexNormals[3][3] = {};  // one normal per corner
    float s[3] = {};
    float t[3] = {};                 // 1 - t of the file
    int32_t vertexIndices[3] = {};   // < the model's vertexCount
};

struct Mesh {
    int32_t materialIndex = -1;      // -1 (any negative): no material; else < materialCount
    int32_t triangleCount = 0;
    std::unique_ptr<int32_t[]> triangleIndices;  // each < the model's triangleCount
};

struct Material {
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float shininess = 0;
    float transparency = 1;  // 1 = opaque; at or below HiddenTransparency the mesh is glass
    std::string textureFile; // as stored in the model file, relative to the working folder
};

// One triangle with everything needed to draw it, for the sorted draws.
struct Face {
    int32_t materialIndex = -1;
    struct Corner {
        float position[3];
        float s, t;
        float normal[3];
    } corners[3];
    float centroid[3];
    float distance;  // from the eye of the last sortFaces
};

// Meshes at or below this transparency are glass: drawn with the shine, never as plain meshes.
constexpr float HiddenTransparency = 0.9f;

// Lifetime: track models from track load to the race's end; car and crate models while the
// renderer keeps them.
class Model {
public:
    // The largest model buildFaces flattens.
    static constexpr int MaxFaces = 5000;

    Model() = default;
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    // The moved-from model is left empty.
    Model(Model&& other) noexcept;
    Model& operator=(Model&& other) noexcept;

    // Replaces the contents with the model in the file; false (and an empty model) when the
    // file is missing or not a model this reader accepts.
    virtual bool load(const char* path) = 0;

    // Frees everything; the model is empty afterwards.
    void release();
    // The bounding sphere of the vertices (the box's centre, the farthest vertex from it).
    void computeBounds();

    // Flattens the triangles into the face list (mesh order). A model of more than MaxFaces
    // triangles is not flattened and keeps faceCount 0.
    void buildFaces();
    // Orders the face list farthest first from the eye (world units); faces at equal distance
    // keep their previous order. Close to linear time when the order barely changed.
    void sortFaces(float eyeX, float eyeY, float eyeZ);

    // Whether a face has a picture and its mask: materials m and m + 1 (masked drawing).
    bool hasPicturePair(const Face& face) const;
    // The place of face-list entry `i` in the flattening order (sortFaces moves the entries).
    int32_t faceOrigin(int i) const { return faceOrigins_[i]; }
    // The corners of the faces that have a picture pair, three per face as indices in
    // flattening order (3 * origin + corner), in the face list's current order.
    const uint32_t* maskedCorners() const { return maskedCorners_.get(); }
    int32_t maskedCornerCount() const { return maskedCornerCount_; }

    int32_t meshCount = 0;
    std::unique_ptr<Mesh[]> meshes;
    int32_t materialCount = 0;
    std::unique_ptr<Material[]> materials;
    int32_t triangleCount = 0;
    std::unique_ptr<Triangle[]> triangles;
    int32_t vertexCount = 0;
    std::unique_ptr<Vertex[]> vertices;
    // A sphere around every vertex (model units), for skipping models out of view; set by
    // load, radius 0 for an empty model.
    float boundCentre[3] = {0, 0, 0};
    float boundRadius = 0;

    // The face list: allocated by buildFaces only, faceCount entries (0 when not flattened).
    int32_t faceCount = 0;
    std::unique_ptr<Face[]> faces;

private:
    struct SortKey {
        float distance;
        int32_t face;
    };
    // maskedCorners_ for the current face order.
    void refreshMaskedCorners();

    // sortFaces' working space, sized by buildFaces so sorting allocates nothing.
    std::unique_ptr<SortKey[]> sortKeys_;
    // For each entry of the face list, its place in the flattening order (sortFaces moves both).
    std::unique_ptr<int32_t[]> faceOrigins_;
    std::unique_ptr<uint32_t[]> maskedCorners_;
    int32_t maskedCornerCount_ = 0;
};

// A MilkShape 3D (.ms3d) model, versions 3 and 4; joints and animation are not read.
class Ms3dModel : public Model {
public:
    bool load(const char* path) override;
    // The same from bytes in memory: every count and index is checked against the buffer and
    // the model, so malformed data gives false and an empty model.
    bool loadFromMemory(const uint8_t* data, size_t size);
};

