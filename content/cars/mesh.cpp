/*
 * Builds car parts as a triangle soup and writes them as MS3D data. Shape helpers (lathe,
 * roundedBox, cylinderX, sweepTube, prismZ) emit quads and triangles into a Mesh through quad()
 * and triangle(), and triangle() drops near-degenerate triangles. Parts built on sameSurfaces()
 * are joined with merge() using a placement from place(). simplified() welds the corners into an
 * indexed mesh for meshoptimizer and rebuilds a Mesh from the kept indices. toMs3d() finds each
 * corner's neighbours through a welded position key, computes per-corner normals from them and
 * emits one group per surface; every weld goes through keyOf(), so positions that round to the
 * same WeldStep grid cell count as one point.
 */
#include "mesh.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <meshoptimizer.h>

namespace carbake {
namespace {

constexpr float Pi = 3.14159265358979f;

// Positions closer than this (in the units given to the mesh) count as one point.
constexpr float WeldStep = 1e-4f;

// Position snapped to the WeldStep grid; it is the weld key in both simplified() and toMs3d().
struct PointKey {
    int64_t x, y, z;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
// Mixes the three grid coordinates into one value; equal keys always hash equally, which is all
// unordered_map needs.
struct PointKeyHash {
    size_t operator()(const PointKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};
// Rounds each coordinate to the nearest multiple of WeldStep, e.g. x = 0.00026 gives 0.00026 /
// 0.0001 = 2.6, rounded to 3; points giving the same three integers are treated as one.
PointKey keyOf(const neV3& p) {
    return {std::llround(p[0] / WeldStep), std::llround(p[1] / WeldStep),
            std::llround(p[2] / WeldStep)};
}

// Unit normal from the cross product of two edges, so counter-clockwise corners give a normal
// toward the viewer; a zero-length result falls back to +y instead of dividing by zero.
neV3 faceNormal(const std::array<neV3, 3>& p) {
    neV3 n = (p[1] - p[0]).Cross(p[2] - p[0]);
    float len = std::sqrt(n.Dot(n));
    return len > 0 ? n * (1.0f / len) : neV3(0, 1, 0);
}

// Interior angle at corner k between its two edges, used in toMs3d() as the weight of this face's
// normal; a zero-length edge gives 0, so such a corner adds nothing.
float cornerAngle(const std::array<neV3, 3>& p, int k) {
    neV3 a = p[(k + 1) % 3] - p[k];
    neV3 b = p[(k + 2) % 3] - p[k];
    float la = std::sqrt(a.Dot(a)), lb = std::sqrt(b.Dot(b));
    if (la <= 0 || lb <= 0) return 0;
    float c = a.Dot(b) / (la * lb);
    // Clamped before acos because rounding can push the cosine just past ±1, which would give NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c);
}

}  // namespace

// Ambient and diffuse are the tint scaled by the surface's shares, e.g. tint (0.8, 0.2, 0.2) with
// ambient 0.5 gives (0.4, 0.1, 0.1, 1); specular is fixed white and every alpha is 1.
writers::Ms3dMaterial toMaterial(const Surface& s) {
    writers::Ms3dMaterial m;
    m.name = s.name;
    m.ambient = {s.tint.r * s.ambient, s.tint.g * s.ambient, s.tint.b * s.ambient, 1.0f};
    m.diffuse = {s.tint.r * s.diffuse, s.tint.g * s.diffuse, s.tint.b * s.diffuse, 1.0f};
    m.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    m.emissive = {s.glow.r, s.glow.g, s.glow.b, 1.0f};
    m.shininess = s.shininess;
    m.transparency = s.transparency;
    m.texture = s.texture;
    return m;
}

// The returned index is the surface's position in surfaces_, which toMs3d() also uses as its
// material and group index.
int Mesh::addSurface(const Surface& s) {
    surfaces_.push_back(s);
    return static_cast<int>(surfaces_.size()) - 1;
}

void Mesh::triangle(int surface, int smoothGroup, const neV3& a, const neV3& b, const neV3& c,
                    TexCoord ta, TexCoord tb, TexCoord tc) {
    assert(surface >= 0 && surface < surfaceCount());
    neV3 n = (b - a).Cross(c - a);
    // The cross product's length is twice the area, so this drops triangles with an area under
    // about 5e-8 square units, whose face normal would be meaningless.
    if (n.Dot(n) < 1e-14f) return;
    tris_.push_back({surface, smoothGroup, {a, b, c}, {ta, tb, tc}});
}

void Mesh::quad(int surface, int smoothGroup, const neV3& a, const neV3& b, const neV3& c,
                const neV3& d, TexCoord ta, TexCoord tb, TexCoord tc, TexCoord td) {
    // Split along the shorter diagonal so that bent quads fold the gentle way.
    if ((a - c).Dot(a - c) <= (b - d).Dot(b - d)) {
        // Diagonal a–c: the fan (a, b, c), (a, c, d) keeps the quad's winding.
        triangle(surface, smoothGroup, a, b, c, ta, tb, tc);
        triangle(surface, smoothGroup, a, c, d, ta, tc, td);
    } else {
        // Diagonal b–d, again in the quad's winding order, so both triangles face the same way.
        triangle(surface, smoothGroup, a, b, d, ta, tb, td);
        triangle(surface, smoothGroup, b, c, d, tb, tc, td);
    }
}

// Copies only the surface list, so surface indices in the part mean the same as in the mesh it is
// merged into.
Mesh Mesh::sameSurfaces() const {
    Mesh m;
    m.surfaces_ = surfaces_;
    return m;
}

// Surface indices and smoothing groups pass through unchanged, which is why the part may not have
// more surfaces than this mesh; only positions are transformed, texture coordinates are kept.
void Mesh::merge(const Mesh& part, const neT3& t) {
    assert(part.surfaces_.size() <= surfaces_.size());
    for (Tri tri : part.tris_) {
        for (neV3& p : tri.p) p = t * p;
        tris_.push_back(tri);
    }
}

// Builds an indexed mesh from the soup, lets meshopt_simplify collapse edges with a target index
// count of 0 so only `error` limits it, then turns each kept index triple back into a triangle.
Mesh Mesh::simplified(float error) const {
    // One vertex per position, surface, smoothing group and picture place: where two meet at
    // one position, meshoptimizer sees a seam and collapses only along it.
    struct Key {
        PointKey p;
        int surface, group;
        int32_t s, t;
        bool operator==(const Key& o) const {
            return p == o.p && surface == o.surface && group == o.group && s == o.s && t == o.t;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = PointKeyHash()(k.p);
            for (int32_t v : {k.surface, k.group, k.s, k.t}) h = h * 31 + static_cast<size_t>(v);
            return h;
        }
    };
    std::unordered_map<Key, uint32_t, KeyHash> index;
    std::vector<float> positions;
    std::vector<const Tri*> source;  // a triangle holding each vertex
    std::vector<int> corner;         // and which of its corners it is
    std::vector<uint32_t> indices;
    for (const Tri& tri : tris_) {
        for (int k = 0; k < 3; ++k) {
            // Texture coordinates enter the key in 1/65536 steps, e.g. s = 0.5 becomes 32768, so
            // corners whose picture places differ by less than about half a step share a vertex.
            const Key key{keyOf(tri.p[k]), tri.surface, tri.group,
                          static_cast<int32_t>(std::lround(tri.uv[k].s * 65536)),
                          static_cast<int32_t>(std::lround(tri.uv[k].t * 65536))};
            // emplace keeps the first index for a key; a new vertex gets source.size(), the number
            // of vertices so far.
            auto [it, added] = index.emplace(key, static_cast<uint32_t>(source.size()));
            if (added) {
                positions.insert(positions.end(), {tri.p[k][0], tri.p[k][1], tri.p[k][2]});
                // The pointers into tris_ stay valid because this const method never changes
                // tris_.
                source.push_back(&tri);
                corner.push_back(k);
            }
            indices.push_back(it->second);
        }
    }
    // meshopt_simplify writes at most as many indices as it was given, so this size is enough;
    // count tells how many it filled.
    std::vector<uint32_t> kept(indices.size());
    const size_t count = meshopt_simplify(kept.data(), indices.data(), indices.size(), positions.data(),
                                          source.size(), 3 * sizeof(float), 0, error);
    Mesh out = sameSurfaces();
    for (size_t i = 0; i + 2 < count; i += 3) {
        // Surface and group are taken from the triangle that first produced the first corner's
        // vertex.
        const Tri* first = source[kept[i]];
        std::array<neV3, 3> p;
        std::array<TexCoord, 3> uv;
        for (int k = 0; k < 3; ++k) {
            p[k] = source[kept[i + k]]->p[corner[kept[i + k]]];
            uv[k] = source[kept[i + k]]->uv[corner[kept[i + k]]];
        }
        // triangle() again drops any triangle that the collapses have made degenerate.
        out.triangle(first->surface, first->group, p[0], p[1], p[2], uv[0], uv[1], uv[2]);
    }
    return out;
}

writers::Ms3dFile Mesh::toMs3d(float creaseDegrees, const neV3& offset, float scale) const {
    // Normals bending by less than creaseDegrees have a dot product above this cosine, e.g. 30
    // degrees gives about 0.866.
    const float creaseCos = std::cos(creaseDegrees * Pi / 180.0f);
    const size_t n = tris_.size();
    std::vector<neV3> normals(n);
    std::vector<std::array<float, 3>> angles(n);
    // Lists every (triangle, corner) at each welded position, so neighbours are found by position
    // rather than by shared vertex indices.
    std::unordered_map<PointKey, std::vector<std::pair<uint32_t, int>>, PointKeyHash> corners;
    for (size_t i = 0; i < n; ++i) {
        normals[i] = faceNormal(tris_[i].p);
        for (int k = 0; k < 3; ++k) {
            angles[i][k] = cornerAngle(tris_[i].p, k);
            corners[keyOf(tris_[i].p[k])].push_back({static_cast<uint32_t>(i), k});
        }
    }

    writers::Ms3dFile file;
    for (const Surface& s : surfaces_) file.materials.push_back(toMaterial(s));
    // Material indices are written as int8_t, hence at most 127 surfaces.
    assert(file.materials.size() <= 127);

    std::unordered_map<PointKey, uint16_t, PointKeyHash> vertexIndex;
    // Welds on the transformed position, so the weld step applies in output units. One vertex can
    // serve corners with different normals because normals and texture coordinates are stored per
    // triangle corner.
    auto vertexOf = [&](const neV3& p) -> uint16_t {
        neV3 q = (p + offset) * scale;
        PointKey key = keyOf(q);
        auto it = vertexIndex.find(key);
        if (it != vertexIndex.end()) return it->second;
        // Vertex indices in the file are 16-bit.
        assert(file.vertices.size() < 65535);
        uint16_t index = static_cast<uint16_t>(file.vertices.size());
        file.vertices.push_back({q[0], q[1], q[2], -1});
        vertexIndex.emplace(key, index);
        return index;
    };

    // One group per used surface, triangles in surface order.
    for (int surface = 0; surface < surfaceCount(); ++surface) {
        writers::Ms3dGroup group;
        group.name = surfaces_[surface].name;
        // The material index equals the surface index because the materials were pushed in surface
        // order above.
        group.materialIndex = static_cast<int8_t>(surface);
        for (size_t i = 0; i < n; ++i) {
            const Tri& tri = tris_[i];
            if (tri.surface != surface) continue;
            writers::Ms3dTriangle out;
            for (int k = 0; k < 3; ++k) {
                neV3 sum(0, 0, 0);
                // Sums the angle-weighted normals of triangles at this position that share the
                // smoothing group and bend by less than the crease. The triangle itself always
                // counts, since its own dot product is 1. E.g. at a cube corner with creaseDegrees
                // 30 the three faces stay apart, because their normals' dot product is 0.
                for (const auto& [j, m] : corners[keyOf(tri.p[k])]) {
                    if (tris_[j].group != tri.group) continue;
                    if (normals[j].Dot(normals[i]) < creaseCos) continue;
                    sum += normals[j] * angles[j][m];
                }
                float len = std::sqrt(sum.Dot(sum));
                // Falls back to the face normal when the weighted normals cancel out.
                neV3 nk = len > 1e-9f ? sum * (1.0f / len) : normals[i];
                out.vertexIndices[k] = vertexOf(tri.p[k]);
                out.normals[k] = {nk[0], nk[1], nk[2]};
                out.s[k] = tri.uv[k].s;
                out.t[k] = tri.uv[k].t;
            }
            // Equals the index this group gets when it is pushed below; empty groups are never
            // pushed, so the numbering stays dense.
            out.groupIndex = static_cast<uint8_t>(file.groups.size());
            assert(file.triangles.size() < 65535);
            group.triangles.push_back(static_cast<uint16_t>(file.triangles.size()));
            file.triangles.push_back(out);
        }
        if (!group.triangles.empty()) file.groups.push_back(group);
    }
    return file;
}

// Each of the `segments` slices spans angles a0..a1. s is scaled by sRepeat and then mapped into
// [s0, s1], e.g. segments 4, sRepeat 2, s0 0, s1 1 give s = 0, 0.5, 1, 1.5, 2 at the slice
// borders.
void lathe(Mesh& mesh, int surface, int group, const std::vector<LatheRow>& profile,
           int segments, float sRepeat, float s0, float s1) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float u0 = static_cast<float>(i) / static_cast<float>(segments) * sRepeat;
        float u1 = static_cast<float>(i + 1) / static_cast<float>(segments) * sRepeat;
        u0 = s0 + (s1 - s0) * u0;
        u1 = s0 + (s1 - s0) * u1;
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            const LatheRow& p = profile[k];
            const LatheRow& q = profile[k + 1];
            neV3 a(p.radius * std::cos(a0), p.radius * std::sin(a0), p.z);
            neV3 b(p.radius * std::cos(a1), p.radius * std::sin(a1), p.z);
            neV3 c(q.radius * std::cos(a1), q.radius * std::sin(a1), q.z);
            neV3 d(q.radius * std::cos(a0), q.radius * std::sin(a0), q.z);
            mesh.quad(surface, group, a, b, c, d, {u0, p.t}, {u1, p.t}, {u1, q.t}, {u0, q.t});
        }
    }
}

void roundedBox(Mesh& mesh, int surface, int group, const neV3& lo, const neV3& hi, float r,
                float s0, float t0, float s1, float t1, bool inward) {
    neV3 centre = (lo + hi) * 0.5f;
    neV3 half = (hi - lo) * 0.5f;
    // The radius is capped at 95% of the smallest half extent so each face keeps a flat middle,
    // e.g. half sizes (1, 0.2, 1) with r 0.5 give r = 0.19.
    for (int a = 0; a < 3; ++a) r = std::fmin(r, half[a] * 0.95f);
    // Grid on each face of the unit cube; the inner samples sit where the rounding starts.
    const float g[4] = {-1.0f, 0, 0, 1.0f};
    // Maps a unit-cube point to the box, clamps it into the inner box shrunk by r, and puts it at
    // distance r from the clamped point. Points on a flat part stay where they are; edge and
    // corner points land on the rounding.
    auto place = [&](neV3 unit) {
        neV3 p;
        neV3 inner;
        for (int a = 0; a < 3; ++a) {
            p[a] = unit[a] * half[a];
            float lim = half[a] - r;
            inner[a] = std::fmax(-lim, std::fmin(lim, p[a]));
        }
        neV3 d = p - inner;
        float len = std::sqrt(d.Dot(d));
        if (len > 1e-9f) p = inner + d * (r / len);
        return centre + p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // The inner grid lines sit where the rounding starts, at ±(half − r) / half in unit
            // coordinates, e.g. half 1 and r 0.25 give ±0.75.
            float gu[4] = {g[0], -(half[u] - r) / half[u], (half[u] - r) / half[u], g[3]};
            float gv[4] = {g[0], -(half[v] - r) / half[v], (half[v] - r) / half[v], g[3]};
            // The picture stands upright (+y up; +x up on the top and bottom faces) and reads
            // unmirrored from outside: right = up x normal.
            neV3 normal(0, 0, 0), up(0, 0, 0);
            normal[axis] = static_cast<float>(sign);
            if (axis == 1)
                up[0] = 1;
            else
                up[1] = 1;
            neV3 right = up.Cross(normal);
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    neV3 c[4];
                    TexCoord tc[4];
                    const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
                    for (int k = 0; k < 4; ++k) {
                        neV3 unit;
                        unit[axis] = static_cast<float>(sign);
                        unit[u] = gu[i + di[k]];
                        unit[v] = gv[j + dj[k]];
                        c[k] = place(unit);
                        // Texture comes from the unit position projected on right and up, so each
                        // face spans the whole rectangle, with t growing as the point goes down.
                        tc[k] = {s0 + (s1 - s0) * (unit.Dot(right) + 1) * 0.5f,
                                 t0 + (t1 - t0) * (1 - unit.Dot(up)) * 0.5f};
                    }
                    // u x v = axis, so (u, v) order faces +axis.
                    bool flip = (sign < 0) != inward;
                    if (flip)
                        mesh.quad(surface, group, c[0], c[3], c[2], c[1], tc[0], tc[3], tc[2],
                                  tc[1]);
                    else
                        mesh.quad(surface, group, c[0], c[1], c[2], c[3], tc[0], tc[1], tc[2],
                                  tc[3]);
                }
            }
        }
    }
}

void cylinderX(Mesh& mesh, int surface, int group, float x0, float x1, float y, float z, float r,
               int segments) {
    // Rows are (radius, position along x, t): a cap disc at x0, the side, and a cap at x1, with
    // the caps taking t 0..0.2 and 0.8..1 of the picture.
    std::vector<LatheRow> profile = {{0.0f, x0, 0.0f}, {r, x0, 0.2f}, {r, x1, 0.8f},
                                     {0.0f, x1, 1.0f}};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            const LatheRow& p = profile[k];
            const LatheRow& q = profile[k + 1];
            // Axis along x: a point at angle a is (x, y + r cos a, z + r sin a).
            auto at = [&](float radius, float x, float a) {
                return neV3(x, y + radius * std::cos(a), z + radius * std::sin(a));
            };
            // The profile's z field carries the x position here.
            neV3 pa = at(p.radius, p.z, a0), pb = at(p.radius, p.z, a1);
            neV3 qb = at(q.radius, q.z, a1), qa = at(q.radius, q.z, a0);
            // (axis, radius, angle direction) is right-handed as in lathe(), so the same
            // corner order faces outward.
            mesh.quad(surface, group, pa, pb, qb, qa, {0, p.t}, {1, p.t}, {1, q.t}, {0, q.t});
        }
    }
}

void sweepTube(Mesh& mesh, int surface, int group, const std::vector<neV3>& path, float r,
               int sides, bool closed, float s0, float t0, float s1, float t1) {
    const size_t n = path.size();
    if (n < 2) return;
    // Difference of the neighbouring points; it wraps for closed paths and is one-sided at the
    // ends of open ones.
    auto tangent = [&](size_t i) {
        neV3 a = closed ? path[(i + n - 1) % n] : path[i == 0 ? 0 : i - 1];
        neV3 b = closed ? path[(i + 1) % n] : path[i + 1 < n ? i + 1 : n - 1];
        neV3 t = b - a;
        return t.Normalize();
    };
    // Frames carried along the path by projection, so planar paths never twist.
    std::vector<std::vector<neV3>> rings(n);
    neV3 t = tangent(0);
    // Picks a reference that is not nearly parallel to the tangent, so the projection below keeps
    // a usable length.
    neV3 ref = std::fabs(t[1]) < 0.9f ? neV3(0, 1, 0) : neV3(1, 0, 0);
    neV3 nrm = ref - t * t.Dot(ref);
    nrm.Normalize();
    for (size_t i = 0; i < n; ++i) {
        t = tangent(i);
        // Removing the tangent part of the previous normal turns the frame as little as possible
        // from ring to ring.
        nrm = nrm - t * t.Dot(nrm);
        nrm.Normalize();
        neV3 bin = t.Cross(nrm);
        for (int k = 0; k < sides; ++k) {
            float a = 2 * Pi * static_cast<float>(k) / static_cast<float>(sides);
            rings[i].push_back(path[i] + (nrm * std::cos(a) + bin * std::sin(a)) * r);
        }
    }
    // A closed path adds one more segment, from the last ring back to the first, through j = (i +
    // 1) % n.
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        // s advances evenly per segment, e.g. 4 segments with s0 0 and s1 1 give 0, 0.25, 0.5,
        // 0.75, 1.
        float sa = s0 + (s1 - s0) * static_cast<float>(i) / static_cast<float>(segs);
        float sb = s0 + (s1 - s0) * static_cast<float>(i + 1) / static_cast<float>(segs);
        for (int k = 0; k < sides; ++k) {
            int l = (k + 1) % sides;
            float ta = t0 + (t1 - t0) * static_cast<float>(k) / static_cast<float>(sides);
            float tb = t0 + (t1 - t0) * static_cast<float>(k + 1) / static_cast<float>(sides);
            mesh.quad(surface, group, rings[i][k], rings[i][l], rings[j][l], rings[j][k],
                      {sa, ta}, {sa, tb}, {sb, tb}, {sb, ta});
        }
    }
    if (closed) return;
    // Open ends get triangle fans to the end points, each with one texture coordinate; the corner
    // order is reversed between the start and the end so both caps face away from the tube.
    for (int k = 0; k < sides; ++k) {
        int l = (k + 1) % sides;
        mesh.triangle(surface, group, path[0], rings[0][l], rings[0][k], {s0, t0}, {s0, t0},
                      {s0, t0});
        mesh.triangle(surface, group, path[n - 1], rings[n - 1][k], rings[n - 1][l], {s1, t1},
                      {s1, t1}, {s1, t1});
    }
}

void prismZ(Mesh& mesh, int surface, int group, const std::vector<std::pair<float, float>>& poly,
            float z0, float z1, float uvScale, TexCoord uvOffset) {
    // t is subtracted because y grows upward while t grows down the picture.
    auto uv = [&](const std::pair<float, float>& p) {
        return TexCoord{uvOffset.s + p.first * uvScale, uvOffset.t - p.second * uvScale};
    };
    const size_t n = poly.size();
    auto at = [&](size_t k, float z) { return neV3(poly[k].first, poly[k].second, z); };
    // Caps are fans from corner 0, which covers convex polygons; the bottom cap reverses the
    // winding to face −z.
    for (size_t k = 1; k + 1 < n; ++k) {
        mesh.triangle(surface, group, at(0, z1), at(k, z1), at(k + 1, z1), uv(poly[0]),
                      uv(poly[k]), uv(poly[k + 1]));
        mesh.triangle(surface, group, at(0, z0), at(k + 1, z0), at(k, z0), uv(poly[0]),
                      uv(poly[k + 1]), uv(poly[k]));
    }
    // Each side quad wraps from the last corner back to the first; with a counter-clockwise
    // polygon it faces outward.
    for (size_t k = 0; k < n; ++k) {
        size_t l = (k + 1) % n;
        mesh.quad(surface, group, at(k, z0), at(l, z0), at(l, z1), at(k, z1), uv(poly[k]),
                  uv(poly[l]), uv(poly[l]), uv(poly[k]));
    }
}

neT3 place(int axis, float degrees, const neV3& shift) {
    neV3 angles(0, 0, 0);
    // Degrees become radians on the chosen axis only, e.g. place(1, 90, shift) turns a quarter
    // turn about y, then moves by shift.
    angles[axis] = degrees * Pi / 180.0f;
    neT3 t;
    t.rot.RotateXYZ(angles);
    t.pos = shift;
    return t;
}

}  // namespace carbake
