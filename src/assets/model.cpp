// The model's textures, its face list and its four draws.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "assets/gl_passes.h"
#include "assets/model.h"
#include "assets/picture.h"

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

// Meshes at or below this transparency are glass, drawn by drawShine instead.
constexpr float HiddenTransparency = 0.9f;

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Whether a face has the picture and mask pair drawMasked needs.
bool hasPicturePair(const Face& f, int materialCount) {
    return f.materialIndex >= 0 && f.materialIndex + 1 < materialCount;
}

}  // namespace

Model::~Model() = default;

Model::Model(Model&& other) noexcept { *this = std::move(other); }

Model& Model::operator=(Model&& other) noexcept {
    if (this == &other) return *this;
    meshCount = std::exchange(other.meshCount, 0);
    meshes = std::move(other.meshes);
    materialCount = std::exchange(other.materialCount, 0);
    materials = std::move(other.materials);
    triangleCount = std::exchange(other.triangleCount, 0);
    triangles = std::move(other.triangles);
    vertexCount = std::exchange(other.vertexCount, 0);
    vertices = std::move(other.vertices);
    std::copy_n(other.boundCentre, 3, boundCentre);
    boundRadius = std::exchange(other.boundRadius, 0.0f);
    faceCount = std::exchange(other.faceCount, 0);
    faces = std::move(other.faces);
    sortKeys_ = std::move(other.sortKeys_);
    faceOrigins_ = std::move(other.faceOrigins_);
    drawList_ = std::exchange(other.drawList_, 0);
    shineList_ = std::exchange(other.shineList_, 0);
    atlas_ = std::exchange(other.atlas_, 0);
    atlasCorners_ = std::move(other.atlasCorners_);
    drawOrder_ = std::move(other.drawOrder_);
    drawOrderCount_ = std::exchange(other.drawOrderCount_, 0);
    return *this;
}

void Model::release() {
    meshCount = materialCount = triangleCount = vertexCount = faceCount = 0;
    boundCentre[0] = boundCentre[1] = boundCentre[2] = boundRadius = 0;
    meshes.reset();
    materials.reset();
    triangles.reset();
    vertices.reset();
    faces.reset();
    sortKeys_.reset();
    faceOrigins_.reset();
    drawList_ = shineList_ = atlas_ = 0;
    atlasCorners_.reset();
    drawOrder_.reset();
    drawOrderCount_ = 0;
}

void Model::computeBounds() {
    boundCentre[0] = boundCentre[1] = boundCentre[2] = 0;
    boundRadius = 0;
    if (vertexCount == 0) return;
    float low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) low[axis] = high[axis] = vertices[0].position[axis];
    for (int i = 1; i < vertexCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], vertices[i].position[axis]);
            high[axis] = std::max(high[axis], vertices[i].position[axis]);
        }
    }
    for (int axis = 0; axis < 3; ++axis) boundCentre[axis] = 0.5f * (low[axis] + high[axis]);
    double farthest = 0;
    for (int i = 0; i < vertexCount; ++i) {
        double d = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const double delta = double(vertices[i].position[axis]) - boundCentre[axis];
            d += delta * delta;
        }
        farthest = std::max(farthest, d);
    }
    // A little over, so that rounding never puts a vertex outside.
    boundRadius = float(std::sqrt(farthest) * (1 + 1e-5)) + 1e-4f;
}

void Model::loadTextures() {
    for (int i = 0; i < materialCount; ++i) {
        Material& m = materials[i];
        m.textureId = m.textureFile.empty() ? 0 : loadBmpTexture(m.textureFile.c_str());
    }
}

void Model::buildLists() {
    if (drawList_ == 0) drawList_ = glGenLists(1);
    if (drawList_ != 0) {
        glNewList(drawList_, GL_COMPILE);
        sendMeshes();
        glEndList();
    }
    if (faceCount == 0) return;
    if (shineList_ == 0) shineList_ = glGenLists(1);
    if (shineList_ != 0) {
        glNewList(shineList_, GL_COMPILE);
        sendShineFaces();
        glEndList();
    }
}

void Model::deleteGlObjects() {
    if (drawList_ != 0) glDeleteLists(drawList_, 1);
    if (shineList_ != 0) glDeleteLists(shineList_, 1);
    if (atlas_ != 0) glDeleteTextures(1, &atlas_);
    drawList_ = shineList_ = atlas_ = 0;
    drawOrderCount_ = 0;
    for (int i = 0; i < materialCount; ++i) {
        Material& m = materials[i];
        if (m.textureId != 0) glDeleteTextures(1, &m.textureId);
        m.textureId = 0;
    }
}

void Model::draw() const {
    if (drawList_ != 0) {
        glCallList(drawList_);
    } else {
        sendMeshes();
    }
}

void Model::sendMeshes() const {
    for (int i = 0; i < meshCount; ++i) {
        const Mesh& mesh = meshes[i];
        const Material* m = mesh.materialIndex >= 0 ? &materials[mesh.materialIndex] : nullptr;
        if (m) {
            applyMaterial(*m);
            if (m->textureId != 0) {
                glBindTexture(GL_TEXTURE_2D, m->textureId);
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
            const Triangle& t = triangles[mesh.triangleIndices[k]];
            for (int c = 0; c < 3; ++c) {
                glNormal3fv(t.vertexNormals[c]);
                glTexCoord2f(t.s[c], t.t[c]);
                glVertex3fv(vertices[t.vertexIndices[c]].position);
            }
        }
        glEnd();
    }
}

void Model::buildFaces() {
    faces.reset();
    sortKeys_.reset();
    faceCount = 0;
    int total = 0;
    for (int i = 0; i < meshCount; ++i) total += meshes[i].triangleCount;
    if (triangleCount > MaxFaces || total > MaxFaces) return;

    faces.reset(new Face[size_t(total)]);
    sortKeys_.reset(new SortKey[size_t(total)]);
    faceOrigins_.reset(new int32_t[size_t(total)]);
    int n = 0;
    for (int i = 0; i < meshCount; ++i) {
        const Mesh& mesh = meshes[i];
        for (int k = 0; k < mesh.triangleCount; ++k, ++n) {
            const Triangle& t = triangles[mesh.triangleIndices[k]];
            Face& f = faces[n];
            f.materialIndex = mesh.materialIndex;
            for (int c = 0; c < 3; ++c) {
                Face::Corner& corner = f.corners[c];
                std::copy_n(vertices[t.vertexIndices[c]].position, 3, corner.position);
                corner.s = t.s[c];
                corner.t = t.t[c];
                std::copy_n(t.vertexNormals[c], 3, corner.normal);
            }
            for (int axis = 0; axis < 3; ++axis) {
                const double sum = double(f.corners[0].position[axis]) +
                                   double(f.corners[1].position[axis]) +
                                   double(f.corners[2].position[axis]);
                f.centroid[axis] = float(sum / 3.0);
            }
            f.distance = 0;
            faceOrigins_[n] = n;
        }
    }
    faceCount = n;
}

void Model::sortFaces(float eyeX, float eyeY, float eyeZ) {
    const int n = faceCount;
    for (int i = 0; i < n; ++i) {
        Face& f = faces[i];
        const float dx = eyeX - f.centroid[0], dy = eyeY - f.centroid[1], dz = eyeZ - f.centroid[2];
        f.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        sortKeys_[i] = SortKey{f.distance, i};
    }
    // Stable insertion sort on small keys, farthest first. From last frame's order only a few
    // keys move a short way; if too much moves, a stable merge sort finishes the job (the
    // partial insertion sort kept equal keys in order, so the result is the same).
    SortKey* keys = sortKeys_.get();
    const long budget = 8L * n + 64;
    long moves = 0;
    int i = 1;
    for (; i < n && moves <= budget; ++i) {
        const SortKey key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1].distance < key.distance; --j) keys[j] = keys[j - 1];
        keys[j] = key;
        moves += i - j;
    }
    if (i < n)
        std::stable_sort(keys, keys + n,
                         [](const SortKey& a, const SortKey& b) { return a.distance > b.distance; });

    // Apply the permutation in place, one cycle at a time: slot k receives face keys[k].face.
    int32_t* origins = faceOrigins_.get();
    for (int start = 0; start < n; ++start) {
        if (keys[start].face == start) continue;
        const Face held = faces[start];
        const int32_t heldOrigin = origins[start];
        int k = start;
        while (keys[k].face != start) {
            const int from = keys[k].face;
            faces[k] = faces[from];
            origins[k] = origins[from];
            keys[k].face = k;
            k = from;
        }
        faces[k] = held;
        origins[k] = heldOrigin;
        keys[k].face = k;
    }
    if (atlas_ != 0) refreshDrawOrder();
}

void Model::refreshDrawOrder() {
    int32_t count = 0;
    for (int i = 0; i < faceCount; ++i) {
        if (!hasPicturePair(faces[i], materialCount)) continue;
        const uint32_t first = 3 * uint32_t(faceOrigins_[i]);
        drawOrder_[count++] = first;
        drawOrder_[count++] = first + 1;
        drawOrder_[count++] = first + 2;
    }
    drawOrderCount_ = count;
}

void Model::loadMaskedTextures() {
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
        if (!hasPicturePair(f, materialCount)) continue;
        for (const Face::Corner& c : f.corners)
            if (c.s < 0 || c.s > 1 || c.t < 0 || c.t > 1) shareable = false;
        if (tileOf[size_t(f.materialIndex)] >= 0) continue;
        std::optional<RgbImage> colour = loadBmp(materials[f.materialIndex].textureFile.c_str());
        std::optional<RgbImage> mask = loadBmp(materials[f.materialIndex + 1].textureFile.c_str());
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
        loadTextures();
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
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      rgba.data());

    // The corners in flattening order, texture coordinates moved into their tile.
    atlasCorners_.reset(new float[size_t(faceCount) * 3 * 5]);
    drawOrder_.reset(new uint32_t[size_t(faceCount) * 3]);
    for (int i = 0; i < faceCount; ++i) {
        const Face& f = faces[i];
        const int tile = hasPicturePair(f, materialCount) ? tileOf[size_t(f.materialIndex)] : 0;
        float* out = &atlasCorners_[size_t(faceOrigins_[i]) * 15];
        for (const Face::Corner& c : f.corners) {
            *out++ = (float(tile * slotWidth + tileWidth / 2) + c.s * float(tileWidth)) / float(width);
            *out++ = c.t;
            *out++ = c.position[0];
            *out++ = c.position[1];
            *out++ = c.position[2];
        }
    }
    refreshDrawOrder();
}

void Model::drawMasked() const {
    if (atlas_ == 0) {
        drawMaskedFaceByFace();
        return;
    }
    // Colour + screen x alpha: the mask's product and the picture's sum in one blend.
    glpass::blended(GL_ONE, GL_SRC_ALPHA, true);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glInterleavedArrays(GL_T2F_V3F, 0, atlasCorners_.get());
    glDrawElements(GL_TRIANGLES, drawOrderCount_, GL_UNSIGNED_INT, drawOrder_.get());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void Model::drawMaskedFaceByFace() const {
    glpass::blended(GL_DST_COLOR, GL_ZERO, true);
    for (int i = 0; i < faceCount; ++i) {
        const Face& f = faces[i];
        const int m = f.materialIndex;
        if (m < 0 || m + 1 >= materialCount) continue;  // no picture and mask pair
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, materials[m + 1].textureId);
        drawFace(f);
        glBlendFunc(GL_ONE, GL_ONE);
        glBindTexture(GL_TEXTURE_2D, materials[m].textureId);
        drawFace(f);
    }
}

void Model::drawShine(uint32_t shineTexture) const {
    glpass::blended(GL_ONE, GL_ONE, true);
    // The glass's own colour comes from its material under the scene's light.
    glEnable(GL_LIGHTING);
    glColor4f(1, 1, 1, 0.5f);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    glBindTexture(GL_TEXTURE_2D, shineTexture);
    sphereMapOn();
    if (shineList_ != 0) {
        glCallList(shineList_);
    } else {
        sendShineFaces();
    }
    sphereMapOff();
}

void Model::sendShineFaces() const {
    // One run of triangles per stretch of faces that share a material; a face without one
    // keeps the material before it.
    int i = 0;
    while (i < faceCount) {
        const int material = faces[i].materialIndex;
        if (material >= 0) applyMaterial(materials[material]);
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

void Model::sphereMapOn() {
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glPushMatrix();
}

void Model::sphereMapOff() {
    glPopMatrix();
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
}
