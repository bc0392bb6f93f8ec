// Builds the map model triangle by triangle: shares vertices of equal position, keeps one
// group per material and winds every triangle to face along its corners' normals.
#pragma once

#include <algorithm>
#include <cassert>
#include <map>
#include <string>
#include <tuple>

#include "lighting.h"
#include "ms3d_writer.h"

namespace trackgen {

// Normals are used both for winding and as stored, without normalising here. s and t are texture
// coordinates.
struct Corner {
    double x, y, z;
    double nx, ny, nz;
    double s, t;  // t = 0 is the picture's top row
};

class MeshBuilder {
public:
    // The builder keeps a reference to file, so file must outlive it. folder is prefixed to every
    // picture name.
    MeshBuilder(writers::Ms3dFile& file, const std::string& folder) : file_(file), folder_(folder) {}

    // The material named `name` whose picture is <folder>/<picture>, added on first use.
    // Ambient and diffuse are the ones lighting.h counts with.
    int material(const std::string& name, const std::string& picture, float shininess) {
        // Materials are looked up by name alone. A repeated name returns the first index even if
        // its picture or shininess differs.
        for (size_t i = 0; i < file_.materials.size(); ++i)
            if (file_.materials[i].name == name) return static_cast<int>(i);
        writers::Ms3dMaterial m;
        m.name = name;
        const float a = static_cast<float>(MapAmbient), d = static_cast<float>(MapDiffuse);
        m.ambient = {a, a, a, 1};
        m.diffuse = {d, d, d, 1};
        m.specular = {0.05f, 0.05f, 0.05f, 1};
        m.shininess = shininess;
        m.texture = folder_ + picture;
        file_.materials.push_back(m);
        // At most 127 materials are allowed, because a group stores its material index as int8_t.
        assert(file_.materials.size() <= 127);
        return static_cast<int>(file_.materials.size()) - 1;
    }

    void triangle(int material, Corner a, Corner b, Corner c) {
        double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // f is the cross product (b - a) x (c - a). If it points against the summed corner
        // normals, swapping b and c reverses the winding. For example, corners (0,0,0), (1,0,0),
        // (0,0,1) give f = (0,-1,0). With up normals, b and c are swapped.
        double fx = uy * vz - uz * vy, fy = uz * vx - ux * vz, fz = ux * vy - uy * vx;
        double nx = a.nx + b.nx + c.nx, ny = a.ny + b.ny + c.ny, nz = a.nz + b.nz + c.nz;
        if (fx * nx + fy * ny + fz * nz < 0) std::swap(b, c);
        writers::Ms3dTriangle tri;
        const Corner* corners[3] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k) {
            const Corner& v = *corners[k];
            // Only positions are shared between triangles. Normals and texture coordinates stay
            // per corner, so shared vertices can still show different pictures and light.
            tri.vertexIndices[k] = vertex(v.x, v.y, v.z);
            tri.normals[k] = {static_cast<float>(v.nx), static_cast<float>(v.ny), static_cast<float>(v.nz)};
            tri.s[k] = static_cast<float>(v.s);
            tri.t[k] = static_cast<float>(v.t);
        }
        writers::Ms3dGroup& g = group(material);
        // Each triangle records its group's index, taken from the group's place in file_.groups.
        tri.groupIndex = static_cast<uint8_t>(&g - file_.groups.data());
        g.triangles.push_back(static_cast<uint16_t>(file_.triangles.size()));
        file_.triangles.push_back(tri);
    }

    // The quad is split along its a–c diagonal, and each half is wound on its own.
    void quad(int material, Corner a, Corner b, Corner c, Corner d) {
        triangle(material, a, b, c);
        triangle(material, a, c, d);
    }

private:
    uint16_t vertex(double x, double y, double z) {
        // Positions are compared after conversion to float, so corners that round to the same
        // float become one vertex.
        auto key = std::make_tuple(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        // The index must fit in uint16_t.
        assert(file_.vertices.size() < 65535);
        writers::Ms3dVertex v;
        v.x = std::get<0>(key), v.y = std::get<1>(key), v.z = std::get<2>(key);
        file_.vertices.push_back(v);
        uint16_t i = static_cast<uint16_t>(file_.vertices.size() - 1);
        index_.emplace(key, i);
        return i;
    }

    // There is one group per material, found by a linear search and named after the material.
    writers::Ms3dGroup& group(int material) {
        for (writers::Ms3dGroup& g : file_.groups)
            if (g.materialIndex == material) return g;
        writers::Ms3dGroup g;
        g.name = file_.materials[static_cast<size_t>(material)].name;
        g.materialIndex = static_cast<int8_t>(material);
        file_.groups.push_back(g);
        // At most 255 groups are allowed, so the uint8_t groupIndex of each triangle can hold
        // them.
        assert(file_.groups.size() <= 255);
        return file_.groups.back();
    }

    writers::Ms3dFile& file_;
    std::string folder_;
    std::map<std::tuple<float, float, float>, uint16_t> index_;
};

}  // namespace trackgen
