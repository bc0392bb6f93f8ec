// The MilkShape 3D reader: header, vertices, triangles, groups and materials. Every record is
// bounds-checked against the buffer and every index against the model before it is kept.
#include <cstring>
#include <new>

#include "assets/model.h"
#include "common/file_bytes.h"
#include "common/little_endian.h"

namespace {

// Reads a MilkShape 3D model from a byte buffer into a Model, section by section: header,
// vertices, triangles, groups, then materials. A Cursor walks the buffer, and each section's count
// is checked against the bytes left before its array is allocated. Triangle, group and material
// indices are checked against the counts already read. Any failure or allocation error makes
// loadFromMemory release the partial model; success computes its bounds.
constexpr size_t HeaderSize = 14;
constexpr size_t VertexSize = 15;
constexpr size_t TriangleSize = 70;
constexpr size_t GroupFixedSize = 36;  // plus 2 bytes per triangle index
constexpr size_t MaterialSize = 361;
constexpr size_t TextureNameSize = 128;

class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Written as a subtraction so pos_ + count cannot overflow; pos_ stays at or below size_
    // because every read is preceded by a has() check.
    bool has(size_t count) const { return count <= size_ - pos_; }
    void skip(size_t count) { pos_ += count; }
    uint8_t u8() { return data_[pos_++]; }
    uint16_t u16() {
        const uint16_t v = le::u16(data_ + pos_);
        pos_ += 2;
        return v;
    }
    int32_t i32() {
        const int32_t v = le::i32(data_ + pos_);
        pos_ += 4;
        return v;
    }
    float f32() {
        const float v = le::f32(data_ + pos_);
        pos_ += 4;
        return v;
    }
    void floats(float* out, int n) {
        for (int i = 0; i < n; ++i) out[i] = f32();
    }
    const uint8_t* here() const { return data_ + pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool parse(Cursor& in, Model& m) {
    // The 14 header bytes are a 10-byte magic followed by a 4-byte version.
    if (!in.has(HeaderSize) || std::memcmp(in.here(), "MS3D000000", 10) != 0) return false;
    in.skip(10);
    const int32_t version = in.i32();
    if (version < 3 || version > 4) return false;

    if (!in.has(2)) return false;
    const int vertexCount = in.u16();
    // Each vertex is 15 bytes: a flag byte, three position floats, a bone byte and one more byte.
    if (!in.has(size_t(vertexCount) * VertexSize)) return false;
    m.vertices.reset(new Vertex[size_t(vertexCount)]);
    m.vertexCount = vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        Vertex& v = m.vertices[i];
        in.skip(1);
        in.floats(v.position, 3);
        v.boneId = int8_t(in.u8());
        in.skip(1);
    }

    if (!in.has(2)) return false;
    const int triangleCount = in.u16();
    // Each triangle is 70 bytes: 2 flag bytes, three u16 indices, nine normal floats, three s and
    // three t floats, then 2 more bytes.
    if (!in.has(size_t(triangleCount) * TriangleSize)) return false;
    m.triangles.reset(new Triangle[size_t(triangleCount)]);
    m.triangleCount = triangleCount;
    for (int i = 0; i < triangleCount; ++i) {
        Triangle& t = m.triangles[i];
        in.skip(2);
        for (int c = 0; c < 3; ++c) {
            t.vertexIndices[c] = in.u16();
            if (t.vertexIndices[c] >= vertexCount) return false;
        }
        for (int c = 0; c < 3; ++c) in.floats(t.vertexNormals[c], 3);
        in.floats(t.s, 3);
        // The stored t is flipped, so 0.25 in the file becomes 0.75.
        for (int c = 0; c < 3; ++c) t.t[c] = 1.0f - in.f32();
        in.skip(2);
    }

    if (!in.has(2)) return false;
    const int meshCount = in.u16();
    // Each group takes at least its fixed part: a count that cannot fit is refused before
    // anything is allocated for it.
    if (!in.has(size_t(meshCount) * GroupFixedSize)) return false;
    m.meshes.reset(new Mesh[size_t(meshCount)]);
    m.meshCount = meshCount;
    for (int i = 0; i < meshCount; ++i) {
        Mesh& mesh = m.meshes[i];
        // The 35 bytes are the 33 skipped bytes plus the u16 triangle count; the last byte of the
        // fixed 36 is the material index, checked below.
        if (!in.has(GroupFixedSize - 1)) return false;
        in.skip(33);
        const int count = in.u16();
        // Covers the 2-byte triangle indices plus the trailing material byte, so a count of 10
        // needs 21 bytes.
        if (!in.has(size_t(count) * 2 + 1)) return false;
        mesh.triangleIndices.reset(new int32_t[size_t(count)]);
        mesh.triangleCount = count;
        for (int k = 0; k < count; ++k) {
            mesh.triangleIndices[k] = in.u16();
            if (mesh.triangleIndices[k] >= triangleCount) return false;
        }
        mesh.materialIndex = int8_t(in.u8());
    }

    if (!in.has(2)) return false;
    const int materialCount = in.u16();
    // Each material is 361 bytes: 32 skipped, sixteen colour floats, shininess, transparency, 1
    // byte, then two 128-byte names.
    if (!in.has(size_t(materialCount) * MaterialSize)) return false;
    m.materials.reset(new Material[size_t(materialCount)]);
    m.materialCount = materialCount;
    for (int i = 0; i < materialCount; ++i) {
        Material& mat = m.materials[i];
        in.skip(32);
        in.floats(mat.ambient, 4);
        in.floats(mat.diffuse, 4);
        in.floats(mat.specular, 4);
        in.floats(mat.emissive, 4);
        mat.shininess = in.f32();
        mat.transparency = in.f32();
        in.skip(1);
        const char* name = reinterpret_cast<const char*>(in.here());
        // The name may lack a terminator, so its length is capped at 128 bytes.
        mat.textureFile.assign(name, strnlen(name, TextureNameSize));
        in.skip(TextureNameSize * 2);
    }
    // Group material indices can only be checked here, once the material count is known.
    for (int i = 0; i < meshCount; ++i)
        if (m.meshes[i].materialIndex >= materialCount) return false;
    return true;
}

}  // namespace

// Any previous model is released first, so a failed load leaves the model empty, not
// half-replaced.
bool Ms3dModel::loadFromMemory(const uint8_t* data, size_t size) {
    release();
    if (data == nullptr) return false;
    Cursor in(data, size);
    bool ok = false;
    try {
        ok = parse(in, *this);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok) computeBounds();
    if (!ok) release();
    return ok;
}

bool Ms3dModel::load(const char* path) {
    release();
    std::vector<uint8_t> bytes;
    // Releasing first means a null path or an unreadable file also leaves an empty model.
    return path && readWholeFile(path, bytes) && loadFromMemory(bytes.data(), bytes.size());
}
