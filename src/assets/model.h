// Models: the MilkShape 3D model with its draws. Drawing needs a current GL context; the
// texture names a model holds belong to that context.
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
    float transparency = 1;  // 1 = opaque; draw() shows the mesh only above 0.9
    uint32_t textureId = 0;  // GL texture name, 0 = none (set by loadTextures)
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

// Lifetime: track models from track load to endRace; car and box models from the loading
// sequence until the window is re-created or the program ends.
//
// GL objects: a model's textures, display lists and masked atlas belong to the context that
// was current when they were made. The owner deletes them with deleteGlObjects while that
// context is still current (the race for the track models, the window for the others); the
// destructor and release() only forget them. A model without lists sends its vertices one
// by one, with the same state changes the lists hold.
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

    // Frees everything; the model is empty afterwards (GL textures stay).
    void release();
    // The bounding sphere of the vertices (the box's centre, the farthest vertex from it).
    void computeBounds();

    // One texture per material that names a file (0 when it does not decode).
    // Needs a current GL context.
    void loadTextures();
    // Records draw() and, when the model is flattened, drawShine()'s faces into display lists
    // of the current context; both replay the lists from then on. Call after loadTextures (and
    // buildFaces): the lists hold the texture names and the faces as they are.
    void buildLists();
    // Deletes the lists, the masked atlas and the material textures from the current context;
    // afterwards the model draws without textures, vertex by vertex.
    void deleteGlObjects();

    // Every mesh with its material, inside the caller's pass (glpass::scene: lighting and
    // colour are the caller's). Texturing is switched per mesh: on with the material's
    // texture, off for a mesh without a material or a texture. Meshes with transparency
    // <= 0.9 are hidden.
    void draw() const;

    // Flattens the triangles into the face list (mesh order). A model of more than MaxFaces
    // triangles is not flattened and keeps faceCount 0.
    void buildFaces();
    // Orders the face list farthest first from the eye (world units); faces at equal distance
    // keep their previous order. Close to linear time when the order barely changed.
    void sortFaces(float eyeX, float eyeY, float eyeZ);
    // The pictures of a model drawn with drawMasked, instead of loadTextures; needs the face
    // list (buildFaces first) and a current GL context. Every picture and its mask (materials
    // m and m + 1 of the faces) go into one texture, side by side: the picture as colour, the
    // mask as alpha, mipmapped as loadTextures would each. Pictures that cannot share it (a
    // missing file, sides that are not powers of two, pictures of different sizes, texture
    // coordinates outside 0..1) get loadTextures instead.
    void loadMaskedTextures();
    // Every face in a blended pass of its own (unlit, depth tested), in the face list's order:
    // the screen multiplied by the mask (material m + 1), then the picture (material m) added.
    // Faces without such a material pair are skipped. With the shared texture of
    // loadMaskedTextures this is one draw (the screen times the alpha plus the colour, which
    // is the same sum); otherwise two per face.
    void drawMasked() const;
    // Additive sphere-mapped reflection of the picture `shineTexture` over the face list, in
    // a blended pass of its own that is lit by each face's material and depth tested. The
    // matrix stack ends as it began and texture generation off.
    void drawShine(uint32_t shineTexture) const;

    static void sphereMapOn();   // texture generation on, pushes the matrix
    static void sphereMapOff();  // pops the matrix, texture generation off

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
    // What draw and drawShine send without lists.
    void sendMeshes() const;
    void sendShineFaces() const;
    void drawMaskedFaceByFace() const;
    // The corner indices of drawOrder_ for the current face order.
    void refreshDrawOrder();

    // sortFaces' working space, sized by buildFaces so sorting allocates nothing.
    std::unique_ptr<SortKey[]> sortKeys_;
    // For each entry of the face list, its place in the flattening order (sortFaces moves both).
    std::unique_ptr<int32_t[]> faceOrigins_;

    uint32_t drawList_ = 0;   // display list of draw(), 0 when none
    uint32_t shineList_ = 0;  // display list of drawShine()'s faces, 0 when none
    // loadMaskedTextures' shared texture (0 when none), the corners of the face list in
    // flattening order (s, t into that texture, x, y, z; three per face), and the corner
    // indices of the faces that have a picture, in the face list's current order.
    uint32_t atlas_ = 0;
    std::unique_ptr<float[]> atlasCorners_;
    std::unique_ptr<uint32_t[]> drawOrder_;
    int32_t drawOrderCount_ = 0;
};

// A MilkShape 3D (.ms3d) model, versions 3 and 4; joints and animation are not read.
class Ms3dModel : public Model {
public:
    bool load(const char* path) override;
    // The same from bytes in memory: every count and index is checked against the buffer and
    // the model, so malformed data gives false and an empty model.
    bool loadFromMemory(const uint8_t* data, size_t size);
};

