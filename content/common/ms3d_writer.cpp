/*
 * Serialises an Ms3dFile into MilkShape 3D bytes in one pass, section by section: magic and
 * version, vertices, triangles, groups, materials, then a fixed animation block with no joints.
 * Out accumulates the bytes, and each list is preceded by a 16-bit count. Flag bytes the model
 * struct does not hold are written as zero. writeMs3d only encodes and hands the buffer to
 * writeFile.
 */
#include "ms3d_writer.h"

#include <cassert>

#include "common/little_endian.h"
#include "file_writer.h"

namespace writers {
namespace {

struct Out {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint32_t v) {
        // This assert is the check the header promises for counts and indices that do not fit the
        // 16-bit fields.
        assert(v <= 0xffff);
        le::put16(bytes, v);
    }
    void i32(int32_t v) { le::put32(bytes, static_cast<uint32_t>(v)); }
    void f32(float v) { le::putF32(bytes, v); }
    // Fixed-size, NUL-padded text field; always leaves at least one NUL.
    void text(const std::string& s, size_t size) {
        // Example with size 32: a 40-character name keeps 31 characters and one NUL, a 5-character
        // name keeps 5 and gets 27 NULs, and an empty name gives 32 NULs.
        size_t n = s.size() < size ? s.size() : size - 1;
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<long>(n));
        bytes.insert(bytes.end(), size - n, 0);
    }
};

}  // namespace

std::vector<uint8_t> encodeMs3d(const Ms3dFile& m) {
    Out o;
    // Ten-byte magic, then the 32-bit version.
    o.bytes.insert(o.bytes.end(), {'M', 'S', '3', 'D', '0', '0', '0', '0', '0', '0'});
    o.i32(m.version);

    o.u16(static_cast<uint32_t>(m.vertices.size()));
    for (const Ms3dVertex& v : m.vertices) {
        // Each vertex is a zero flags byte, three floats, the bone id and a trailing zero byte.
        o.u8(0);
        o.f32(v.x);
        o.f32(v.y);
        o.f32(v.z);
        // A boneId of -1 is stored as the byte 255.
        o.u8(static_cast<uint8_t>(v.boneId));
        o.u8(0);
    }

    o.u16(static_cast<uint32_t>(m.triangles.size()));
    for (const Ms3dTriangle& t : m.triangles) {
        o.u16(0);
        for (uint16_t i : t.vertexIndices) o.u16(i);
        // Normals go corner by corner, x, y, z each, before the three s and then the three t
        // coordinates.
        for (const auto& n : t.normals)
            for (float c : n) o.f32(c);
        for (float s : t.s) o.f32(s);
        for (float tt : t.t) o.f32(tt);
        o.u8(t.smoothingGroup);
        o.u8(t.groupIndex);
    }

    o.u16(static_cast<uint32_t>(m.groups.size()));
    for (const Ms3dGroup& g : m.groups) {
        o.u8(0);
        o.text(g.name, 32);
        o.u16(static_cast<uint32_t>(g.triangles.size()));
        for (uint16_t i : g.triangles) o.u16(i);
        // A materialIndex of -1 is stored as 255.
        o.u8(static_cast<uint8_t>(g.materialIndex));
    }

    o.u16(static_cast<uint32_t>(m.materials.size()));
    for (const Ms3dMaterial& mat : m.materials) {
        o.text(mat.name, 32);
        for (float c : mat.ambient) o.f32(c);
        for (float c : mat.diffuse) o.f32(c);
        for (float c : mat.specular) o.f32(c);
        for (float c : mat.emissive) o.f32(c);
        o.f32(mat.shininess);
        o.f32(mat.transparency);
        o.u8(0);
        o.text(mat.texture, 128);
        o.text(mat.alphaMap, 128);
    }

    // Animation block (fps, current time, frame count) and no joints.
    o.f32(24.0f);
    o.f32(0.0f);
    // Frame count 30 after the fps and current time; the zero written next is the joint count,
    // which ends the file.
    o.i32(30);
    o.u16(0);
    return o.bytes;
}

bool writeMs3d(const std::string& path, const Ms3dFile& model) {
    return writeFile(path, encodeMs3d(model));
}

}  // namespace writers
