// The model's bounds, its face list and the face list's order.
#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/model.h"

namespace {

// Stable merge sort of `n` keys, farthest first, through `scratch` (room for n keys), bottom up:
// it sorts without allocating.
template <typename Key>
void mergeSortFarthestFirst(Key* keys, Key* scratch, int n) {
    Key* from = keys;
    Key* to = scratch;
    for (int width = 1; width < n; width *= 2) {
        for (int low = 0; low < n; low += 2 * width) {
            const int middle = std::min(low + width, n), high = std::min(low + 2 * width, n);
            int a = low, b = middle, k = low;
            // The left run's key goes first unless the right one is strictly farther.
            while (a < middle && b < high)
                to[k++] = from[b].distance > from[a].distance ? from[b++] : from[a++];
            while (a < middle) to[k++] = from[a++];
            while (b < high) to[k++] = from[b++];
        }
        std::swap(from, to);
    }
    if (from != keys) std::copy(from, from + n, keys);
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
    maskedCorners_ = std::move(other.maskedCorners_);
    maskedCornerCount_ = std::exchange(other.maskedCornerCount_, 0);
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
    maskedCorners_.reset();
    maskedCornerCount_ = 0;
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

void Model::buildFaces() {
    faces.reset();
    sortKeys_.reset();
    maskedCorners_.reset();
    faceCount = maskedCornerCount_ = 0;
    int total = 0;
    for (int i = 0; i < meshCount; ++i) total += meshes[i].triangleCount;
    if (triangleCount > MaxFaces || total > MaxFaces) return;

    faces.reset(new Face[size_t(total)]);
    // The keys, then as many again for the merge sort's other half.
    sortKeys_.reset(new SortKey[size_t(total) * 2]);
    faceOrigins_.reset(new int32_t[size_t(total)]);
    maskedCorners_.reset(new uint32_t[size_t(total) * 3]);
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
    refreshMaskedCorners();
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
    // partial insertion sort kept equal keys in order, so the result is the same). Neither
    // allocates: a race frame sorts the forest.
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
    if (i < n) mergeSortFarthestFirst(keys, keys + n, n);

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
    refreshMaskedCorners();
}

void Model::refreshMaskedCorners() {
    int32_t count = 0;
    for (int i = 0; i < faceCount; ++i) {
        if (!hasPicturePair(faces[i])) continue;
        const uint32_t first = 3 * uint32_t(faceOrigins_[i]);
        maskedCorners_[count++] = first;
        maskedCorners_[count++] = first + 1;
        maskedCorners_[count++] = first + 2;
    }
    maskedCornerCount_ = count;
}

bool Model::hasPicturePair(const Face& f) const {
    return f.materialIndex >= 0 && f.materialIndex + 1 < materialCount;
}
