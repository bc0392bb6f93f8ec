// A model's GL objects and its draws. The model itself (assets/model.h) is plain data; what the
// graphics library keeps of it — a texture per material, display lists, the masked pictures'
// shared texture — lives in a ModelGpu beside it, made and deleted in one GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/model.h"
#include "common/quality.h"

// GL names belong to the context current when they were made; releaseModel deletes them in
// it. Destroying a ModelGpu only forgets them (the window's context went with them).
struct ModelGpu {
    std::vector<uint32_t> textures;  // per material: its picture's texture, 0 = none
    uint32_t drawList = 0;           // drawModel's meshes, 0 when none
    uint32_t shineList = 0;          // drawShine's faces, 0 when none
    // uploadMaskedModel's shared texture (0 when none) and the corners of the face list in
    // flattening order: s, t into that texture, x, y, z; three per face.
    uint32_t atlas = 0;
    std::vector<float> atlasCorners;
    // The textures are another model's (uploadModelSharing): releaseModel leaves them.
    bool sharedTextures = false;
};

// One texture per material that names a file (0 when it does not decode; a damaged picture is
// reported once per file when `reports` is given).
// The pictures are kept at the precision `level` gives them.
struct PictureReports;
void loadModelTextures(ModelGpu& gpu, const Model& model, PictureReports* reports = nullptr,
                       const QualityLevel& level = qualityLevel(Quality::High));
// The textures, then drawModel's and, when the model is flattened, drawShine's faces recorded
// into display lists; both replay the lists from then on. A flattened model must be flattened
// before (the lists hold the faces as they are).
void uploadModel(ModelGpu& gpu, const Model& model, PictureReports* reports = nullptr,
                 const QualityLevel& level = qualityLevel(Quality::High));
// The pictures of a model drawn with drawMasked, instead of uploadModel; needs the face list.
// Every picture and its mask (materials m and m + 1 of the faces) go into one texture, side by
// side: the picture as colour, the mask as alpha, mipmapped as the pictures' own textures
// would be. Pictures that cannot share it (a missing file, sides that are not powers of two,
// pictures of different sizes, texture coordinates outside 0..1) get loadModelTextures instead.
// With the shared texture, a `keepShare` (0..1) of the trees is drawn: a tree is the faces
// whose first corner stands on the same spot, kept or left out by that spot alone.
void uploadMaskedModel(ModelGpu& gpu, const Model& model, float keepShare = 1.0f);
// uploadModel with the textures of `owner`, a model of the same materials (a finer level of
// the same part), which must outlive this one's lists.
void uploadModelSharing(ModelGpu& gpu, const Model& model, const ModelGpu& owner);
// Deletes the lists, the shared texture and the material textures from the current context;
// afterwards the model draws without textures, vertex by vertex.
void releaseModel(ModelGpu& gpu);

// Every mesh with its material, inside the caller's pass (glpass::scene: lighting and colour
// are the caller's). Texturing is switched per mesh: on with the material's texture, off for a
// mesh without a material or a texture. Glass meshes (HiddenTransparency) are left out.
void drawModel(const Model& model, const ModelGpu& gpu);
// Every face in a blended pass of its own (unlit, depth tested), in the face list's order: the
// screen multiplied by the mask (material m + 1), then the picture (material m) added. Faces
// without such a material pair are skipped. With the shared texture of uploadMaskedModel this
// is one draw (the screen times the alpha plus the colour, which is the same sum); otherwise
// two per face.
void drawMasked(const Model& model, const ModelGpu& gpu);
// Additive sphere-mapped reflection of the picture `shineTexture` over the face list, in a
// blended pass of its own that is lit by each face's material and depth tested. The matrix
// stack ends as it began and texture generation off.
void drawShine(const Model& model, const ModelGpu& gpu, uint32_t shineTexture);

// Texture generation on and the matrix pushed; the other pops it and switches it off.
void sphereMapOn();
void sphereMapOff();
