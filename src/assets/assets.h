// Pictures and models: the BMP decoder, the numbered texture set bound by slot all over the
// game, and the MilkShape 3D model with its draws. Everything that touches GL needs a current
// context; texture names belong to that context and are never deleted by this code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// ---- Pictures ----

// 24-bit picture: width * height pixels of 3 bytes (r, g, b), rows from the bottom of the
// picture up (OpenGL's row order), no padding between rows.
struct RgbImage {
    int32_t width = 0;   // pixels
    int32_t height = 0;  // pixels
    std::vector<uint8_t> pixels;
};

// Why a BMP could not be decoded.
enum class BmpError {
    None,
    OpenFailed,       // the file exists but holds nothing that can be read (e.g. empty)
    UnknownFormat,    // the info header is neither the 12-byte core nor the 40-byte header
    ConversionError,  // sizes, offsets, palette, masks or pixel stream unusable
    OutOfMemory,
};

// Decodes a Windows BMP held in memory: with or without the 14-byte "BM" file header; the
// 12-byte core or the 40-byte info header; 1, 4, 8 bpp with a palette (4 and 8 also run-length
// encoded), 16 bpp (5-5-5 or bit-field masks), 24 bpp and 32 bpp (8-8-8 or bit-field masks).
// Never reads outside [data, data + size). `out` is only written on success.
BmpError decodeBmp(const uint8_t* data, size_t size, RgbImage& out);

// The text of the message box shown for a decoding failure ("" for None).
std::string bmpErrorText(BmpError error, const char* path);

// Reads and decodes the file. A null path or a file that cannot be opened gives no image
// without a message; a file that opens but does not decode is reported in a message box
// (caption "Error") and gives no image.
std::optional<RgbImage> loadBmp(const char* path);

// A mipmapped texture (trilinear minification) of the picture; 0 when there is no picture.
uint32_t loadBmpTexture(const char* path);

// ---- Texture sets (reloaded after every window creation) ----

constexpr int TextureSlotCount = 81;
// GL texture names of base/textures/tex00.bmp .. tex80.bmp, bound by slot number;
// all 0 until loadTextureSet first succeeds.
extern uint32_t textureIds[TextureSlotCount];
// The sky box faces: single-level textures with nearest filtering.
constexpr int FirstSkySlot = 1;
constexpr int LastSkySlot = 5;
// The environment picture reflected by car glass (drawShine).
constexpr int ShineSlot = 49;
static_assert(LastSkySlot < TextureSlotCount && ShineSlot < TextureSlotCount,
              "fixed slots must lie in the set");

// Decodes all 81 files first; the first missing or undecodable file stops the load, releases
// what was decoded and creates no texture (textureIds keep their values). True on success.
bool loadTextureSet();

// [0] from base/textures/tex00.bmp, [1] from base/textures/tex68.bmp (the loading screen);
// both 0 until loadStartupTextures first succeeds.
extern uint32_t startupTextureIds[2];
bool loadStartupTextures();

// ---- Models ----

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
class Model {
public:
    // The largest model buildFaces flattens.
    static constexpr int MaxFaces = 5000;

    Model() = default;
    virtual ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Replaces the contents with the model in the file; false (and an empty model) when the
    // file is missing or not a model this reader accepts.
    virtual bool load(const char* path) = 0;

    // Frees everything; the model is empty afterwards (GL textures stay).
    void release();

    // One texture per material that names a file (0 when it does not decode).
    // Needs a current GL context.
    void loadTextures();

    // Every mesh with its material; meshes with transparency <= 0.9 are hidden, meshes
    // without a material are drawn untextured. GL_TEXTURE_2D ends as it was before.
    void draw() const;

    // Flattens the triangles into the face list (mesh order). A model of more than MaxFaces
    // triangles is not flattened and keeps faceCount 0.
    void buildFaces();
    // Orders the face list farthest first from the eye (world units); faces at equal distance
    // keep their previous order. Close to linear time when the order barely changed.
    void sortFaces(float eyeX, float eyeY, float eyeZ);
    // Two passes per face: multiply by the mask (material m + 1), add the picture (material
    // m). Faces without such a material pair are skipped. Expects texturing on.
    void drawMasked() const;
    // Additive sphere-mapped reflection of texture slot ShineSlot over the face list.
    void drawShine() const;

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

    // The face list: allocated by buildFaces only, faceCount entries (0 when not flattened).
    int32_t faceCount = 0;
    std::unique_ptr<Face[]> faces;

private:
    struct SortKey {
        float distance;
        int32_t face;
    };
    // sortFaces' working space, sized by buildFaces so sorting allocates nothing.
    std::unique_ptr<SortKey[]> sortKeys_;
};

// A MilkShape 3D (.ms3d) model, versions 3 and 4; joints and animation are not read.
class Ms3dModel : public Model {
public:
    bool load(const char* path) override;
    // The same from bytes in memory: every count and index is checked against the buffer and
    // the model, so malformed data gives false and an empty model.
    bool loadFromMemory(const uint8_t* data, size_t size);
};

// ---- Car catalogue (reloaded with the rendering resources after every window creation) ----

constexpr int CarCatalogueSize = 15;  // catalogue numbers 0..14, folders base/cars/1/..15/

// The five models of one car, from base/cars/<catalogue number + 1>/. Drawn by the car
// preview and the race: body, interior and wheel with draw(), the steering wheel turned with
// the steering angle, the glass (the only flattened one) with drawShine().
struct CarModelSet {
    Ms3dModel car;    // car.ms3d
    Ms3dModel salon;  // salon.ms3d
    Ms3dModel rull;   // rull.ms3d
    Ms3dModel blend;  // blend.ms3d
    Ms3dModel wheel;  // wheel.ms3d
};
extern CarModelSet carModelSets[CarCatalogueSize];

// Handling of the player's car, also the four rating bars of the car selection.
struct CarSpec {
    float acceleration;  // throttle rate factor of the accelerator and the brake
    float topSpeed;      // throttle ceiling factor
    float torqueScale;   // factor of the suspension torque
    float dampingScale;  // factor of the suspension damping
};
// All 0 until loadCarCatalogue has run; constant afterwards.
extern CarSpec carSpecs[CarCatalogueSize];

// Loads the 75 models of the catalogue, car by car in the order car, salon, rull, blend,
// wheel (textures each time, the glass also flattened), then fills carSpecs. A missing or
// malformed file leaves only that model empty. Needs a current GL context.
void loadCarCatalogue();
