// Triangle soup with materials, per-corner texture coordinates and smoothing groups, turned
// into an MS3D file with per-corner normals. Shared by every part of the car baker.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ms3d_writer.h"
#include "physics/engine/ne_math.h"

namespace carbake {

// Texture coordinates as stored in the file: s across, t down from the picture's top row.
struct TexCoord {
    float s = 0, t = 0;
};

// A rectangle of a picture in fractions of its size (s across, t down).
struct PictureRect {
    float s0, t0, s1, t1;
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Surface description of one material. Textured materials carry their colour in the picture
// and use `tint` only to shade it; plain materials take their colour from `tint`.
struct Surface {
    Surface(std::string name, Rgb tint, float ambient, float diffuse, float shininess,
            std::string texture = "", float transparency = 1.0f, Rgb glow = {})
        : name(std::move(name)), tint(tint), ambient(ambient), diffuse(diffuse),
          shininess(shininess), transparency(transparency), glow(glow),
          texture(std::move(texture)) {}

    std::string name;
    Rgb tint;
    float ambient;       // share of the tint under ambient light
    float diffuse;       // share of the tint under direct light
    float shininess;     // specular exponent; the specular colour itself is the GL colour
    float transparency;  // 1 = opaque; 0.9 and below are drawn only by the shine pass
    Rgb glow;            // emission
    std::string texture; // path relative to the game's working folder, or empty
};

writers::Ms3dMaterial toMaterial(const Surface& s);

class Mesh {
public:
    // Adds a material and returns its index (materials keep their order in the file).
    int addSurface(const Surface& s);
    int surfaceCount() const { return static_cast<int>(surfaces_.size()); }

    // Corners counter-clockwise seen from the side the triangle faces. Triangles whose area is
    // (nearly) zero are dropped. Corners share a normal only within one smoothing group.
    void triangle(int surface, int smoothGroup, const neV3& a, const neV3& b, const neV3& c,
                  TexCoord ta, TexCoord tb, TexCoord tc);
    void quad(int surface, int smoothGroup, const neV3& a, const neV3& b, const neV3& c,
              const neV3& d, TexCoord ta, TexCoord tb, TexCoord tc, TexCoord td);

    // An empty mesh with the same surfaces, for building a part in its own frame.
    Mesh sameSurfaces() const;
    // Adds the triangles of a part built on the same surfaces, placed by t (a rotation and a
    // shift, which keep the winding).
    void merge(const Mesh& part, const neT3& t);

    size_t triangleCount() const { return tris_.size(); }

    // The same surface in fewer triangles (meshoptimizer's edge collapses), no point straying
    // further from it than `error`, a share of the mesh's largest extent. Material and
    // smoothing-group borders and picture seams are kept where they are.
    Mesh simplified(float error) const;

    // Per-corner normals: the angle-weighted mean of the face normals of the triangles of the
    // same smoothing group that meet at the corner's position and bend by less than
    // `creaseDegrees` from this triangle. Positions are written as (p + offset) * scale.
    writers::Ms3dFile toMs3d(float creaseDegrees, const neV3& offset = neV3(0, 0, 0),
                             float scale = 1.0f) const;

private:
    struct Tri {
        int surface;
        int group;
        std::array<neV3, 3> p;
        std::array<TexCoord, 3> uv;
    };
    std::vector<Surface> surfaces_;
    std::vector<Tri> tris_;
};

// Surface of revolution about the z axis. The profile is a list of (radius, z) points; the
// surface faces the right-hand side of the walk along the profile in the (z, r) half plane
// (walking toward +z at a fixed radius faces outward). `s` runs 0..1 around the axis, t is
// given per profile point; `sRepeat` wraps the picture that many times around.
struct LatheRow {
    float radius;
    float z;
    float t;
};
void lathe(Mesh& mesh, int surface, int group, const std::vector<LatheRow>& profile,
           int segments, float sRepeat, float s0 = 0.0f, float s1 = 1.0f);

// Box with rounded edges between lo and hi (radius r), faces projected onto the picture
// rectangle [s0, s1] x [t0, t1]; outward facing, or inward facing when `inward`.
void roundedBox(Mesh& mesh, int surface, int group, const neV3& lo, const neV3& hi, float r,
                float s0, float t0, float s1, float t1, bool inward = false);

// Cylinder along the x axis from x0 to x1 (capped), radius r, centred at (y, z).
void cylinderX(Mesh& mesh, int surface, int group, float x0, float x1, float y, float z, float r,
               int segments);

// Tube of radius r along a smooth polyline; a closed path joins its ends, an open one gets
// flat caps. Texture s runs along the path (0..1), t around it.
void sweepTube(Mesh& mesh, int surface, int group, const std::vector<neV3>& path, float r,
               int sides, bool closed, float s0 = 0, float t0 = 0, float s1 = 1, float t1 = 1);

// Prism between z0 and z1 over a convex polygon given counter-clockwise seen from +z.
// Texture coordinates: (x, y) scaled by `uvScale` plus `uvOffset`.
void prismZ(Mesh& mesh, int surface, int group, const std::vector<std::pair<float, float>>& poly,
            float z0, float z1, float uvScale = 0, TexCoord uvOffset = {});

// Rotation about one axis (0 x, 1 y, 2 z) by `degrees`, then a shift.
neT3 place(int axis, float degrees, const neV3& shift);

}  // namespace carbake
