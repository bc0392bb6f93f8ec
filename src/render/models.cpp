// The models' GL objects and their four draws.
#include "render/models.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <optional>
#include <vector>

#include "assets/picture.h"
#include "render/gl_passes.h"
#include "render/textures.h"

namespace {

void applyMaterial(const Material& m) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, m.emissive);
    glMaterialf(GL_FRONT, GL_SHININESS, m.shininess);
}

void drawFace(const Face& f) {
    glBegin(GL_TRIANGLES);
    for (const Face::Corner& c : f.corners) {
        glNormal3fv(c.normal);
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.position[0], c.position[1], c.position[2]);
    }
    glEnd();
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Whether the tree standing at `spot` (x, y, z) is among the `share` kept: a hash of the spot
// to the decimetre, so that the same trees stay at every load.
bool keptTree(const float* spot, float share) {
    if (share >= 1) return true;
    uint32_t h = 2166136261u;
    for (int axis = 0; axis < 3; axis += 2) {
        const uint32_t step = static_cast<uint32_t>(static_cast<int32_t>(std::lround(spot[axis] * 10)));
        h = (h ^ step) * 16777619u;
        h ^= h >> 15;
    }
    return float(h % 1000u) < share * 1000.0f;
}

uint32_t textureOf(const ModelGpu& gpu, int material) {
    return size_t(material) < gpu.textures.size() ? gpu.textures[size_t(material)] : 0;
}

// What drawModel sends without a list.
void sendMeshes(const Model& model, const ModelGpu& gpu) {
    for (int i = 0; i < model.meshCount; ++i) {
        const Mesh& mesh = model.meshes[i];
        const Material* m = mesh.materialIndex >= 0 ? &model.materials[mesh.materialIndex] : nullptr;
        if (m) {
            applyMaterial(*m);
            const uint32_t texture = textureOf(gpu, mesh.materialIndex);
            if (texture != 0) {
                glBindTexture(GL_TEXTURE_2D, texture);
                glEnable(GL_TEXTURE_2D);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
            if (!(m->transparency > HiddenTransparency)) continue;
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < mesh.triangleCount; ++k) {
            const Triangle& t = model.triangles[mesh.triangleIndices[k]];
            for (int c = 0; c < 3; ++c) {
                glNormal3fv(t.vertexNormals[c]);
                glTexCoord2f(t.s[c], t.t[c]);
                glVertex3fv(model.vertices[t.vertexIndices[c]].position);
            }
        }
        glEnd();
    }
}

// What drawShine sends without a list: one run of triangles per stretch of faces that share a
// material; a face without one keeps the material before it.
void sendShineFaces(const Model& model) {
    const int faceCount = model.faceCount;
    const Face* faces = model.faces.get();
    int i = 0;
    while (i < faceCount) {
        const int material = faces[i].materialIndex;
        if (material >= 0) applyMaterial(model.materials[material]);
        glBegin(GL_TRIANGLES);
        do {
            for (const Face::Corner& c : faces[i].corners) {
                glNormal3fv(c.normal);
                glTexCoord2f(c.s, c.t);
                glVertex3fv(c.position);
            }
            ++i;
        } while (i < faceCount && (faces[i].materialIndex < 0 || faces[i].materialIndex == material));
        glEnd();
    }
}

void drawMaskedFaceByFace(const Model& model, const ModelGpu& gpu) {
    glpass::blended(GL_DST_COLOR, GL_ZERO, true);
    for (int i = 0; i < model.faceCount; ++i) {
        const Face& f = model.faces[i];
        if (!model.hasPicturePair(f)) continue;
        const int m = f.materialIndex;
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, textureOf(gpu, m + 1));
        drawFace(f);
        glBlendFunc(GL_ONE, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, textureOf(gpu, m));
        drawFace(f);
    }
}

}  // namespace

void loadModelTextures(ModelGpu& gpu, const Model& model, PictureReports* reports,
                       const QualityLevel& level) {
    gpu.textures.assign(size_t(model.materialCount), 0);
    for (int i = 0; i < model.materialCount; ++i) {
        const Material& m = model.materials[i];
        gpu.textures[size_t(i)] = m.textureFile.empty() ? 0 : loadBmpTexture(m.textureFile.c_str(), reports, level);
    }
}

namespace {

void recordLists(ModelGpu& gpu, const Model& model) {
    if (gpu.drawList == 0) gpu.drawList = glGenLists(1);
    if (gpu.drawList != 0) {
        glNewList(gpu.drawList, GL_COMPILE);
        sendMeshes(model, gpu);
        glEndList();
    }
    if (model.faceCount == 0) return;
    if (gpu.shineList == 0) gpu.shineList = glGenLists(1);
    if (gpu.shineList != 0) {
        glNewList(gpu.shineList, GL_COMPILE);
        sendShineFaces(model);
        glEndList();
    }
}

}  // namespace

void uploadModel(ModelGpu& gpu, const Model& model, PictureReports* reports,
                 const QualityLevel& level) {
    loadModelTextures(gpu, model, reports, level);
    recordLists(gpu, model);
}

void uploadModelSharing(ModelGpu& gpu, const Model& model, const ModelGpu& owner) {
    gpu.textures = owner.textures;
    gpu.sharedTextures = true;
    recordLists(gpu, model);
}

void releaseModel(ModelGpu& gpu) {
    if (gpu.drawList != 0) glDeleteLists(gpu.drawList, 1);
    if (gpu.shineList != 0) glDeleteLists(gpu.shineList, 1);
    if (gpu.atlas != 0) glDeleteTextures(1, &gpu.atlas);
    if (!gpu.sharedTextures)
        for (uint32_t& texture : gpu.textures)
            if (texture != 0) glDeleteTextures(1, &texture);
    gpu = ModelGpu{};
}

void drawModel(const Model& model, const ModelGpu& gpu) {
    if (gpu.drawList != 0) {
        glCallList(gpu.drawList);
    } else {
        sendMeshes(model, gpu);
    }
}

void uploadMaskedModel(ModelGpu& gpu, const Model& model, float keepShare) {
    const int faceCount = model.faceCount, materialCount = model.materialCount;
    const Face* faces = model.faces.get();
    // The pictures the faces use, each with its mask; all of one size with power-of-two sides.
    struct Tile {
        int picture;
        RgbImage colour, mask;
    };
    std::vector<Tile> tiles;
    std::vector<int> tileOf(size_t(std::max(materialCount, 0)), -1);
    bool shareable = faceCount > 0;
    for (int i = 0; i < faceCount && shareable; ++i) {
        const Face& f = faces[i];
        if (!model.hasPicturePair(f)) continue;
        for (const Face::Corner& c : f.corners)
            if (c.s < 0 || c.s > 1 || c.t < 0 || c.t > 1) shareable = false;
        if (tileOf[size_t(f.materialIndex)] >= 0) continue;
        std::optional<RgbImage> colour = loadBmp(model.materials[f.materialIndex].textureFile.c_str());
        std::optional<RgbImage> mask = loadBmp(model.materials[f.materialIndex + 1].textureFile.c_str());
        if (!colour || !mask) {
            shareable = false;
            break;
        }
        const bool sameSize = mask->width == colour->width && mask->height == colour->height &&
                              (tiles.empty() || (colour->width == tiles[0].colour.width &&
                                                 colour->height == tiles[0].colour.height));
        if (!sameSize || !powerOfTwo(colour->width) || !powerOfTwo(colour->height)) {
            shareable = false;
            break;
        }
        tileOf[size_t(f.materialIndex)] = int(tiles.size());
        tiles.push_back({f.materialIndex, std::move(*colour), std::move(*mask)});
    }
    // One row of slots, as many as the next power of two. A slot is twice as wide as its
    // picture and holds it in the middle with its wrapped halves on either side, so that
    // filtering across the picture's left and right edges meets the picture's other edge at
    // every mipmap level, as the picture's own repeating texture would; levels stop where the
    // picture's own chain ends. t wraps inside the slot as in the picture.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    int slots = 1;
    while (slots < int(tiles.size())) slots *= 2;
    const int tileWidth = tiles.empty() ? 0 : tiles[0].colour.width;
    const int tileHeight = tiles.empty() ? 0 : tiles[0].colour.height;
    if (!shareable || tiles.empty() || 2L * slots * tileWidth > maxSide || tileHeight > maxSide) {
        loadModelTextures(gpu, model);
        return;
    }

    // Colour from the picture, alpha from the mask's red; unused slots are clear (black,
    // alpha 1: the screen shows through).
    const int slotWidth = 2 * tileWidth;
    const int width = slots * slotWidth, height = tileHeight;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    for (size_t p = 3; p < rgba.size(); p += 4) rgba[p] = 255;
    for (size_t t = 0; t < tiles.size(); ++t) {
        const Tile& tile = tiles[t];
        for (int y = 0; y < tileHeight; ++y) {
            for (int x = 0; x < slotWidth; ++x) {
                const int column = (x + tileWidth / 2) % tileWidth;
                const size_t from = (size_t(y) * size_t(tileWidth) + size_t(column)) * 3;
                uint8_t* to = &rgba[(size_t(y) * size_t(width) + t * size_t(slotWidth) + size_t(x)) * 4];
                to[0] = tile.colour.pixels[from];
                to[1] = tile.colour.pixels[from + 1];
                to[2] = tile.colour.pixels[from + 2];
                to[3] = tile.mask.pixels[from];
            }
        }
    }
    int lastLevel = 0;
    while ((tileWidth > tileHeight ? tileWidth : tileHeight) >> (lastLevel + 1)) ++lastLevel;
    glGenTextures(1, &gpu.atlas);
    glBindTexture(GL_TEXTURE_2D, gpu.atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      rgba.data());

    // The corners in flattening order, texture coordinates moved into their tile; a tree
    // left out keeps its corners at the origin, where its faces cover no pixel.
    gpu.atlasCorners.assign(size_t(faceCount) * 3 * 5, 0.0f);
    for (int i = 0; i < faceCount; ++i) {
        const Face& f = faces[i];
        if (!keptTree(f.corners[0].position, keepShare)) continue;
        const int tile = model.hasPicturePair(f) ? tileOf[size_t(f.materialIndex)] : 0;
        float* out = &gpu.atlasCorners[size_t(model.faceOrigin(i)) * 15];
        for (const Face::Corner& c : f.corners) {
            *out++ = (float(tile * slotWidth + tileWidth / 2) + c.s * float(tileWidth)) / float(width);
            *out++ = c.t;
            *out++ = c.position[0];
            *out++ = c.position[1];
            *out++ = c.position[2];
        }
    }
}

void drawMasked(const Model& model, const ModelGpu& gpu) {
    if (gpu.atlas == 0) {
        drawMaskedFaceByFace(model, gpu);
        return;
    }
    // Colour + screen x alpha: the mask's product and the picture's sum in one blend.
    glpass::blended(GL_ONE, GL_SRC_ALPHA, true);
    glBindTexture(GL_TEXTURE_2D, gpu.atlas);
    glInterleavedArrays(GL_T2F_V3F, 0, gpu.atlasCorners.data());
    glDrawElements(GL_TRIANGLES, model.maskedCornerCount(), GL_UNSIGNED_INT, model.maskedCorners());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void drawShine(const Model& model, const ModelGpu& gpu, uint32_t shineTexture) {
    glpass::blended(GL_ONE, GL_ONE, true);
    // The glass's own colour comes from its material under the scene's light.
    glEnable(GL_LIGHTING);
    glColor4f(1, 1, 1, 0.5f);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glBindTexture(GL_TEXTURE_2D, shineTexture);
    sphereMapOn();
    if (gpu.shineList != 0) {
        glCallList(gpu.shineList);
    } else {
        sendShineFaces(model);
    }
    sphereMapOff();
}

void sphereMapOn() {
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glPushMatrix();
}

void sphereMapOff() {
    glPopMatrix();
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}
