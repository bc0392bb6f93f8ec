// The model's textures, its face list and its four draws.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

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

}  // namespace

Model::~Model() { release(); }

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
    faceCount = std::exchange(other.faceCount, 0);
    faces = std::move(other.faces);
    sortKeys_ = std::move(other.sortKeys_);
    return *this;
}

void Model::release() {
    meshCount = materialCount = triangleCount = vertexCount = faceCount = 0;
    meshes.reset();
    materials.reset();
    triangles.reset();
    vertices.reset();
    faces.reset();
    sortKeys_.reset();
}

void Model::loadTextures() {
    for (int i = 0; i < materialCount; ++i) {
        Material& m = materials[i];
        m.textureId = m.textureFile.empty() ? 0 : loadBmpTexture(m.textureFile.c_str());
    }
}

void Model::deleteTextures() {
    for (int i = 0; i < materialCount; ++i) {
        Material& m = materials[i];
        if (m.textureId != 0) glDeleteTextures(1, &m.textureId);
        m.textureId = 0;
    }
}

void Model::draw() const {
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
    for (int start = 0; start < n; ++start) {
        if (keys[start].face == start) continue;
        const Face held = faces[start];
        int k = start;
        while (keys[k].face != start) {
            const int from = keys[k].face;
            faces[k] = faces[from];
            keys[k].face = k;
            k = from;
        }
        faces[k] = held;
        keys[k].face = k;
    }
}

void Model::drawMasked() const {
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
    for (int i = 0; i < faceCount; ++i) {
        const Face& f = faces[i];
        if (f.materialIndex >= 0) applyMaterial(materials[f.materialIndex]);
        drawFace(f);
    }
    sphereMapOff();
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
